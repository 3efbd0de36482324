#pragma once
// A GPU texture: premultiplied RGBA8, row 0 at the top of the picture (v = 0 is the top edge), or a
// coverage texture of one byte a pixel that samples as premultiplied white (glyph atlases).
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
    // A blank texture whose pixels are filled in later; all transparent.
    static std::shared_ptr<Texture> Blank(int width, int height);
    // A blank coverage texture: one byte a pixel (a), drawn as (a, a, a, a); a quarter of the memory.
    // `keptRows` of its rows are kept in memory now (all when negative); grow pixels() by whole rows
    // as more are drawn into. Rows past those are never to be drawn from.
    static std::shared_ptr<Texture> BlankCoverage(int width, int height, int keptRows = -1);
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

    // Pixels kept in memory for in-memory textures (premultiplied RGBA, or one byte each for coverage),
    // rows from the top; after changing them call MarkDirty, or MarkRowsDirty when only those rows
    // changed.
    std::vector<uint8_t>& pixels() { return m_pixels; }
    bool coverage() const { return m_coverage; }
    void MarkDirty() {
        m_dirty = true;
        m_rowsFrom = 0;
        m_rowsTo = m_height;
    }
    void MarkRowsDirty(int from, int to);
    // Changed since it was last uploaded (or never uploaded).
    bool dirty() const { return m_dirty || m_generation != Gpu::generation(); }
    // Bytes of GL storage the live textures of the current context were given (what the driver holds
    // for pictures: the largest part of the game's own memory).
    static size_t gpuBytes();
    // Wanted by the frame being drawn (bound, or submitted in a pass).
    void MarkUsed() { m_usedAt = s_now; }
    // Lets go of the GL storage of pictures read from files that no frame has wanted for
    // `idleSeconds` (a screen left long ago): they are read and uploaded again when next drawn, so the
    // pages of every screen seen in a session do not pile up. `now`: seconds, any origin.
    static void ReleaseUnused(double now, double idleSeconds);

private:
    void Upload();
    bool UploadReady();
    // Binds the texture for an upload, making it (and setting its sampling) the first time: true then.
    bool BindForUpload();
    void UploadPixels(bool fresh);
    // Counts the storage glTexImage2D has just given this texture.
    void Allocated(size_t bytes);
    std::filesystem::path m_file;   // decoded on first upload
    std::filesystem::path m_ready;  // or, when set, mapped and uploaded as it is
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
    unsigned m_name = 0;
    int m_generation = -1;
    bool m_dirty = true;
    bool m_failed = false;
    bool m_standIn = false;  // a clear pixel while the page's file is on its way (browser)
    bool m_coverage = false;
    int m_rowsFrom = 0, m_rowsTo = 0;  // rows changed since the last upload, when it was made
    size_t m_gpuBytes = 0;             // of its storage while it has a name in this context
    double m_usedAt = 0;               // the s_now of the last MarkUsed
    bool m_listed = false;             // in the list ReleaseUnused walks
    static inline double s_now = 0;
};
