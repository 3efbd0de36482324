/*
 * Loads, examines, cuts and saves pictures held as four bytes per pixel. stb does the PNG decoding
 * and encoding in memory, while CookFiles does the file access, so both save methods replace their
 * target in one step.
 */
#include "tools/cookkit/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "tools/cookkit/CookError.h"
#include "tools/cookkit/CookFiles.h"

Image Image::LoadPng(const std::filesystem::path& path) {
    std::string bytes = CookFiles::Read(path);
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds, which is why the copy below can
    // use the size of rgba.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) throw CookError("read picture", path.string(), stbi_failure_reason());
    Image image(w, h);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    return image;
}

bool Image::Opaque() const {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

Image::Box Image::InkBox(int margin) const {
    // Starts as an inside-out box, so the first inked pixel sets all four edges, and x1 still at
    // -1 means none was found.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y)[3] != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, std::min(width, 1), std::min(height, 1)};
    x0 = std::max(0, x0 - margin), y0 = std::max(0, y0 - margin);
    // Edges are inclusive until the return: ink in columns 3 to 5 with margin 2 and width 7 gives
    // columns 1 to 6, a width of 6.
    x1 = std::min(width - 1, x1 + margin), y1 = std::min(height - 1, y1 + margin);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The box must lie inside the picture, since rows are copied without a bounds check.
Image Image::Crop(const Box& box) const {
    Image out(box.w, box.h);
    for (int y = 0; y < box.h; ++y) {
        const std::uint8_t* row = At(box.x, box.y + y);
        std::copy(row, row + static_cast<size_t>(box.w) * 4, out.At(0, y));
    }
    return out;
}

void Image::SaveUploadReady(const std::filesystem::path& path) const {
    std::string bytes(16 + rgba.size(), '\0');
    auto word = [&](size_t at, std::uint32_t v) {
        // Shifting out single bytes gives little-endian words on any host.
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    bytes.replace(0, 4, "PMA8");
    word(4, static_cast<std::uint32_t>(width));
    word(8, static_cast<std::uint32_t>(height));
    word(12, 0);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // Adding 127 rounds to nearest: 201 at alpha 128 is 25728 / 255 = 100.9 and is stored as
        // 101, where plain division would give 100.
        for (size_t c = 0; c < 3; ++c)
            bytes[16 + i + c] = static_cast<char>(a == 255 ? rgba[i + c] : (rgba[i + c] * a + 127) / 255);
        bytes[16 + i + 3] = static_cast<char>(a);
    }
    CookFiles::WriteAtomic(path, bytes);
}

void Image::SavePng(const std::filesystem::path& path) const {
    std::string bytes;
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets the
    // string through context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4))
        throw CookError("encode picture", path.string(), "the PNG encoder refused it");
    CookFiles::WriteAtomic(path, bytes);
}
