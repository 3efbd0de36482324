#include "platform/render/Texture.h"

#include <fcntl.h>
#include <stb_image.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/Gpu.h"

namespace {
void Premultiply(std::vector<uint8_t>& rgba) {
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
    }
}
constexpr size_t kReadyHeader = 16;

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
    if (ReadyHeader(ready, rw, rh) && rw == w && rh == h &&
        std::filesystem::last_write_time(ready, ec) >= std::filesystem::last_write_time(path, ec) && !ec)
        t->m_ready = std::move(ready);
    return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto t = std::make_shared<Texture>();
    t->m_width = width;
    t->m_height = height;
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

Texture& Texture::White() {
    static std::shared_ptr<Texture> white = FromPixels(1, 1, {255, 255, 255, 255});
    return *white;
}

Texture::~Texture() {
    if (m_name && m_generation == Gpu::generation()) glDeleteTextures(1, &m_name);
}

unsigned Texture::GlName() {
    if (!Gpu::available()) return 0;
    if (m_generation != Gpu::generation()) {
        m_name = 0;  // made in a context that is gone
        m_dirty = true;
    }
    if (m_dirty && !m_failed) Upload();
    return m_name;
}

// Maps the cooked pixels and hands them to GL as they are; false (and the PNG is decoded) when the
// file cannot be mapped.
bool Texture::UploadReady() {
    const int fd = open(m_ready.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const size_t bytes = kReadyHeader + static_cast<size_t>(m_width) * m_height * 4;
    void* map = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (map == MAP_FAILED) return false;
    BindForUpload();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 static_cast<const unsigned char*>(map) + kReadyHeader);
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (fresh) {
        GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return fresh;
}

void Texture::Upload() {
    if (!m_ready.empty() && UploadReady()) return;
    std::vector<uint8_t> decoded;
    const std::vector<uint8_t>* source = &m_pixels;
    if (!m_file.empty()) {
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(m_file.c_str(), &w, &h, &n, 4);
        if (!data) {
            Log::ErrorF("Failed to load picture '{}': {}.", m_file.string(), stbi_failure_reason());
            m_failed = true;
            return;
        }
        decoded.assign(data, data + static_cast<size_t>(w) * h * 4);
        stbi_image_free(data);
        Premultiply(decoded);
        m_width = w;
        m_height = h;
        source = &decoded;
    }
    if (BindForUpload()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     source->data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, source->data());
    }
    m_dirty = false;
}
