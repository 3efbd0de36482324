#include "platform/render/Texture.h"

#include <stb_image.h>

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

void Texture::Upload() {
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
    bool fresh = m_name == 0;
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
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     source->data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, source->data());
    }
    m_dirty = false;
}
