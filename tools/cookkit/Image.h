#pragma once
// A straight-alpha RGBA8 picture, rows from the top.
#include <cstdint>
#include <filesystem>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    std::uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }

    // Every pixel has alpha 255: the game may draw it without blending.
    bool Opaque() const;
    // The smallest box holding every pixel with alpha > 0, grown by `margin` on each side within
    // the picture: x, y (from the top left), width, height. A picture with no such pixel gives
    // its top-left pixel.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Box InkBox(int margin) const;
    Image Crop(const Box& box) const;

    // Both throw CookError naming the file.
    static Image LoadPng(const std::filesystem::path& path);
    void SavePng(const std::filesystem::path& path) const;
    // The pixels as the game uploads them, so it neither decodes nor premultiplies at start: "PMA8",
    // then width, height and 0 as 32-bit little-endian words, then premultiplied RGBA8 rows from the
    // top (each channel c * a / 255, rounded). Throws CookError naming the file.
    void SaveUploadReady(const std::filesystem::path& path) const;
};
