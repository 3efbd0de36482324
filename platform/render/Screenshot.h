#pragma once
// The pixels of the bound framebuffer, read back after drawing (before the window swaps).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Color.h"

struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows bottom first, as GL reads them

    // Reads width × height pixels from the bottom-left corner of the bound framebuffer.
    static Screenshot Capture(int width, int height);

    // Origin bottom left; transparent black outside.
    Color Pixel(int x, int y) const;
    // Writes a PNG (top row first, opaque); false and `error` (why) on failure.
    bool WritePng(const std::filesystem::path& file, std::string& error) const;
};
