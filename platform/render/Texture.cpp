#include "platform/render/Texture.h"

#include <fcntl.h>
#include <stb_image.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/Gpu.h"

namespace {
void Premultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        // Adding 127 rounds to the nearest value: a channel of 201 at alpha 128 gives 25855 / 255
        // = 101, where plain division would give 100.
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}
// Bytes before the pixels: the tag, then width at offset 4 and height at offset 8. The last four
// are read but not examined.
constexpr size_t kReadyHeader = 16;

// Textures given GL storage: what gpuBytes counts and ReleaseUnused walks.
// Never destroyed: static textures (White(), caches) leave it in their destructors at exit, after
// function statics made later would be gone.
std::vector<Texture*>& Listed() {
    static auto* list = new std::vector<Texture*>;
    return *list;
}

// Little-endian. The top byte is made unsigned before its shift, because a value of 128 or more
// moved up 24 bits does not fit an int.
uint32_t Word(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The size an upload-ready file gives, when it is one that holds its pixels in full.
bool ReadyHeader(const std::filesystem::path& file, int& w, int& h) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size < kReadyHeader) return false;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    unsigned char header[kReadyHeader];
    const bool read = std::fread(header, 1, kReadyHeader, f) == kReadyHeader;
    std::fclose(f);
    if (!read || std::memcmp(header, "PMA8", 4) != 0) return false;
    const uint32_t width = Word(header + 4), height = Word(header + 8);
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return false;
    // The length must match exactly: a 2 × 3 picture is 16 + 2 * 3 * 4 = 40 bytes. A cut-off copy
    // is turned down here, since UploadReady maps the computed length without checking it again.
    if (size != kReadyHeader + static_cast<uint64_t>(width) * height * 4) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels)) {
        std::error_code ec;
        error = std::filesystem::exists(path, ec) ? "it is not a PNG picture" : "the file does not exist";
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->m_file = path;
    t->m_width = w;
    t->m_height = h;
    t->id = path.string();
    std::filesystem::path ready = std::filesystem::path(path).replace_extension(".rgba");
    std::error_code ec;
    int rw = 0, rh = 0;
    // The copy must have the picture's size and be at least as new, so an edited picture is not
    // drawn from stale pixels. Equal times pass. ec is tested last because the time reads before
    // it set it.
    if (ReadyHeader(ready, rw, rh) && rw == w && rh == h &&
        std::filesystem::last_write_time(ready, ec) >= std::filesystem::last_write_time(path, ec) && !ec)
        t->m_ready = std::move(ready);
    return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>();
    t->m_width = width;
    t->m_height = height;
    // Makes the buffer exactly the length the upload reads: missing bytes become zero and extra
    // ones are cut off.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    Premultiply(rgba);
    t->m_pixels = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::Blank(int width, int height) {
    auto t = std::make_shared<Texture>();
    t->m_width = width;
    t->m_height = height;
    t->m_pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return t;
}

std::shared_ptr<Texture> Texture::BlankCoverage(int width, int height, int keptRows) {
    auto t = std::make_shared<Texture>();
    t->m_width = width;
    t->m_height = height;
    t->m_coverage = true;
    // For a height of 512, keptRows of -1 keeps 512 rows, 64 keeps 64 and 900 keeps 512.
    const int rows = keptRows < 0 ? height : std::min(keptRows, height);
    t->m_pixels.assign(static_cast<size_t>(width) * rows, 0);
    return t;
}

// The range is half open. Marks made before an upload merge into one span covering both: 10 to 20
// and then 40 to 50 gives 10 to 50, with the rows between sent too. A `to` below `from` becomes an
// empty range.
void Texture::MarkRowsDirty(int from, int to) {
    from = std::clamp(from, 0, m_height);
    to = std::clamp(to, from, m_height);
    if (m_dirty) {
        m_rowsFrom = std::min(m_rowsFrom, from);
        m_rowsTo = std::max(m_rowsTo, to);
    } else {
        m_rowsFrom = from;
        m_rowsTo = to;
    }
    m_dirty = true;
}

Texture& Texture::White() {
    static std::shared_ptr<Texture> white = FromPixels(1, 1, {255, 255, 255, 255});
    return *white;
}

Texture::~Texture() {
    if (m_listed) std::erase(Listed(), this);
    // A name from an earlier context is left alone: the same number may belong to another texture
    // in the current one.
    if (m_name && m_generation == Gpu::generation()) glDeleteTextures(1, &m_name);
}

size_t Texture::gpuBytes() {
    size_t bytes = 0;
    for (const Texture* t : Listed()) {
        // Textures from a lost context stay listed until the next ReleaseUnused, so they are
        // passed over here.
        if (t->m_name && t->m_generation == Gpu::generation()) bytes += t->m_gpuBytes;
    }
    return bytes;
}

void Texture::Allocated(size_t bytes) {
    m_gpuBytes = bytes;  // a new image replaces the old one's storage
    // Counts as a use, so that storage just made is not taken for idle.
    m_usedAt = s_now;
    // One entry a texture, however often its storage is made again; a second would count its bytes
    // twice.
    if (!m_listed) {
        Listed().push_back(this);
        m_listed = true;
    }
}

void Texture::ReleaseUnused(double now, double idleSeconds) {
    // The clock that MarkUsed, GlName and Allocated stamp with. It moves only here, so idle times
    // are as fine as the calls to this method.
    s_now = now;
    std::vector<Texture*>& list = Listed();
    for (size_t i = 0; i < list.size();) {
        Texture* t = list[i];
        const bool current = t->m_name && t->m_generation == Gpu::generation();
        const bool rereadable = !t->m_file.empty();
        // In-memory textures stay, as no file could bring them back. With idleSeconds 60 and now
        // 100, a picture used at 40 stays and one used at 39 goes.
        if (current && (!rereadable || now - t->m_usedAt <= idleSeconds)) {
            ++i;
            continue;
        }
        if (current) {
            glDeleteTextures(1, &t->m_name);
            t->m_name = 0;
            t->m_dirty = true;
        }
        // Gone with a lost context, or let go: listed again at its next upload.
        t->m_listed = false;
        // The last entry fills the gap and i stays put, so the moved entry is looked at next. The
        // order of the list does not matter.
        list[i] = list.back();
        list.pop_back();
    }
}

unsigned Texture::GlName() {
    if (!Gpu::available()) return 0;
    if (m_generation != Gpu::generation()) {
        m_name = 0;  // made in a context that is gone
        m_dirty = true;
    }
    // After a failed decode m_dirty stays set; m_failed is what stops another try, and another
    // error line, at each call.
    if (m_dirty && !m_failed) Upload();
    m_usedAt = s_now;
    return m_name;
}

// Maps the cooked pixels and hands them to GL as they are, a strip at a time: each strip's pages
// leave the process once they are copied, so the file never adds its whole size to the peak.
// False (and the PNG is decoded) when the file cannot be mapped.
bool Texture::UploadReady() {
    const int fd = open(m_ready.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const size_t rowBytes = static_cast<size_t>(m_width) * 4;
    const size_t bytes = kReadyHeader + rowBytes * m_height;
    void* map = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping stays valid after the descriptor is closed.
    close(fd);
    if (map == MAP_FAILED) return false;
    const auto* base = static_cast<const unsigned char*>(map);
    BindForUpload();
    // Only makes the storage, whether or not the name is new; the strips below fill it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Allocated(rowBytes * m_height);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // About 1 MiB a strip: 1024 pixels are 4096 bytes a row, so 256 rows go at once. At least one
    // row, or the loop would not advance.
    const int strip = std::max(1, static_cast<int>((size_t{1} << 20) / rowBytes));
    size_t released = 0;
    for (int y = 0; y < m_height; y += strip) {
        const int rows = std::min(strip, m_height - y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, m_width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        base + kReadyHeader + rowBytes * y);
        // Rounded down to a whole page, as madvise needs an aligned start and the next strip may
        // still read the rest of this page. With 4096-byte pages, 1048592 bytes done release
        // 1048576.
        const size_t done = (kReadyHeader + rowBytes * (y + rows)) / page * page;
        if (done > released) {
            madvise(const_cast<unsigned char*>(base) + released, done - released, MADV_DONTNEED);
            released = done;
        }
    }
    munmap(map, bytes);
    m_dirty = false;
    return true;
}

bool Texture::BindForUpload() {
    const bool fresh = m_name == 0;
    if (fresh) {
        glGenTextures(1, &m_name);
        m_generation = Gpu::generation();
    }
    glBindTexture(GL_TEXTURE_2D, m_name);
    // Set each time, because a coverage upload leaves it at 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (fresh) {
        // `smooth` is read only when a name is made; changing it later has no effect until the
        // texture gets a new one.
        GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#ifndef __EMSCRIPTEN__
        if (m_coverage) {
            // One red channel read as (a, a, a, a): premultiplied white.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
#endif
    }
    return fresh;
}

void Texture::Upload() {
    if (!m_ready.empty() && UploadReady()) return;
    if (m_file.empty()) {
        UploadPixels(BindForUpload());
        return;
    }
#ifdef __EMSCRIPTEN__
    // The page fetches later screens' pages in the background: one not there yet is drawn from
    // the frame it arrives in, and as a clear pixel until then (an unfilled texture draws black).
    if (struct stat st; stat(m_file.c_str(), &st) != 0) {
        if (BindForUpload()) {
            const uint8_t clear[4] = {0, 0, 0, 0};
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
            m_standIn = true;
        }
        return;
    }
#endif
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(m_file.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::ErrorF("Failed to load picture '{}': {}.", m_file.string(), stbi_failure_reason());
        m_failed = true;
        return;
    }
    std::vector<uint8_t> decoded(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    Premultiply(decoded);
    m_width = w;
    m_height = h;
    if (BindForUpload() || m_standIn) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     decoded.data());
        Allocated(decoded.size());
        m_standIn = false;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, decoded.data());
    }
    m_dirty = false;
}

// The in-memory pixels: all of them into a fresh texture, else only the rows that changed.
void Texture::UploadPixels(bool fresh) {
    const size_t pixelBytes = m_coverage ? 1 : 4;
    // Only the rows kept in memory go up; the rest of a fresh texture is left as GL makes it.
    const int kept = m_width > 0 ? static_cast<int>(m_pixels.size() / (pixelBytes * m_width)) : 0;
    const int from = fresh ? 0 : m_rowsFrom, to = std::min(fresh ? m_height : m_rowsTo, kept);
    m_dirty = false;
    m_rowsFrom = m_rowsTo = 0;
    // Nothing changed among the kept rows. A fresh texture goes on even so, since it still needs
    // its storage.
    if (to <= from && !fresh) return;
    const uint8_t* rows = m_pixels.data() + static_cast<size_t>(from) * m_width * pixelBytes;
    GLenum internal = GL_RGBA8, format = GL_RGBA;
#ifdef __EMSCRIPTEN__
    // WebGL has no texture swizzle: coverage goes up as white premultiplied RGBA.
    std::vector<uint8_t> expanded;
    if (m_coverage) {
        const size_t count = static_cast<size_t>(to - from) * m_width;
        expanded.resize(count * 4);
        // A coverage byte of 128 becomes the pixel (128, 128, 128, 128).
        for (size_t i = 0; i < count; ++i) std::memset(&expanded[i * 4], rows[i], 4);
        rows = expanded.data();
    }
#else
    if (m_coverage) {
        internal = GL_R8;
        format = GL_RED;
        // One-byte pixels make rows of any length: at width 5, an alignment of 4 would have GL
        // step 8 bytes a row and skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
#endif
    if (fresh) Allocated(static_cast<size_t>(m_width) * m_height * pixelBytes);
    if (fresh && to == m_height) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), m_width, m_height, 0, format,
                     GL_UNSIGNED_BYTE, rows);
    } else if (fresh) {
        // Storage for the full height comes first, because handing over `rows` here would make GL
        // read past the kept ones.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), m_width, m_height, 0, format,
                     GL_UNSIGNED_BYTE, nullptr);
        if (to > 0) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, to, format, GL_UNSIGNED_BYTE, rows);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, m_width, to - from, format, GL_UNSIGNED_BYTE, rows);
    }
}
