#pragma once
// A GPU texture: premultiplied RGBA8, row 0 at the top of the picture (v = 0 is the top edge).
// Made without a GL context; a file is decoded and everything is uploaded the first time it is bound.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/render/Gpu.h"

class Texture : public Asset {
public:
    // Reads only the file's header now; fails (nullptr, `error` set) when it is missing or not a picture.
    // A PNG with an upload-ready copy beside it (same name, ".rgba", from the cooker, not older) is
    // uploaded from that copy, without decoding.
    static std::shared_ptr<Texture> FromFile(const std::filesystem::path& path, std::string& error);
    // Straight (not premultiplied) RGBA8 pixels, top row first.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    // A blank texture whose pixels are filled in later (glyph atlases); all transparent.
    static std::shared_ptr<Texture> Blank(int width, int height);
    // The 1×1 white texture plain-colour quads and lines draw with.
    static Texture& White();

    Texture() = default;
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool smooth = true;  // linear filtering; false: nearest

    // The GL name, uploading first when needed; 0 when the file could not be decoded (logged once).
    unsigned GlName();

    // Premultiplied pixels kept in memory for in-memory textures; after changing them call MarkDirty.
    std::vector<uint8_t>& pixels() { return m_pixels; }
    void MarkDirty() { m_dirty = true; }
    // Changed since it was last uploaded (or never uploaded).
    bool dirty() const { return m_dirty || m_generation != Gpu::generation(); }

private:
    void Upload();
    bool UploadReady();
    // Binds the texture for an upload, making it (and setting its sampling) the first time: true then.
    bool BindForUpload();
    std::filesystem::path m_file;   // decoded on first upload
    std::filesystem::path m_ready;  // or, when set, mapped and uploaded as it is
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
    unsigned m_name = 0;
    int m_generation = -1;
    bool m_dirty = true;
    bool m_failed = false;
};
