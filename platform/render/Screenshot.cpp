#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/RegularFile.h"
#include "platform/render/Gl.h"
#include "platform/render/Gpu.h"

Screenshot Screenshot::Capture(int width, int height) {
    Screenshot s;
    if (!Gpu::available() || width <= 0 || height <= 0) return s;
    s.width = width;
    s.height = height;
    s.rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, s.rgba.data());
    return s;
}

Color Screenshot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color::Bytes(p[0], p[1], p[2], p[3]);
}

bool Screenshot::WritePng(const std::filesystem::path& file, std::string& error) const {
    if (width <= 0 || height <= 0) {
        error = "there is no frame to write (no GL context)";
        return false;
    }
    // PNG rows go top first; the frame is opaque whatever the alpha left by blending.
    std::vector<uint8_t> flipped(rgba.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(&flipped[static_cast<size_t>(height - 1 - y) * row], &rgba[static_cast<size_t>(y) * row],
                    row);
    }
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // A FIFO would block the open until something reads it; a device is not a picture.
    if (const std::string other = RegularFile::WhatElse(file); !other.empty()) {
        error = "cannot write " + file.string() + ": it is " + other + ", not a regular file";
        return false;
    }
    // Every write and the close are checked: a full disk must not pass for a written picture.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    struct Sink {
        std::FILE* file;
        int error = 0;  // errno of the first failed write
    } sink{out};
    const int encoded = stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* s = static_cast<Sink*>(context);
            if (s->error == 0 &&
                std::fwrite(data, 1, static_cast<size_t>(size), s->file) != static_cast<size_t>(size))
                s->error = errno ? errno : EIO;
        },
        &sink, width, height, 4, flipped.data(), static_cast<int>(row));
    if (std::fflush(out) != 0 && sink.error == 0) sink.error = errno ? errno : EIO;
    if (std::fclose(out) != 0 && sink.error == 0) sink.error = errno ? errno : EIO;
    if (!encoded || sink.error != 0) {
        error = "cannot write " + file.string() +
                (sink.error ? std::string(": ") + std::strerror(sink.error) : "");
        // A half-written picture is not left behind; a device such as /dev/full is not a picture.
        if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
        return false;
    }
    return true;
}
