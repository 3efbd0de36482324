/*
 * Keeps a pair of GLSL sources and turns them into a linked GL program the first time the shader
 * is used. The factory functions only store text, so shaders can be made before a GL context
 * exists. Use calls Build when the context generation differs from the one last built for; Build
 * tries the program binary on disk, else has Link compile both stages, then lists the active
 * uniforms. The cache folder is one setting shared by all shaders and takes effect at the next
 * build.
 */
#include "platform/render/Shader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "SpriteShaderSource.h"
#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/Gpu.h"

namespace {
// Binary mode keeps the bytes as they are. False means only that the file did not open; an empty
// file gives an empty source and true.
bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::shared_ptr<Shader>& DefaultSlot() {
    static std::shared_ptr<Shader> shader =
        Shader::FromSource("shaders/sprite", kSpriteVertexSource, kSpriteFragmentSource);
    return shader;
}

// The page counts the default sprite shader has programs for: each program costs a link and the
// rasteriser's code for it, each page fewer a texture read less for every pixel.
constexpr int kSpritePages[] = {1, 2, 3, 4, 5, 6, 7, 8};

// The sprite fragment source for `pages` pages: PAGES defined right after the version line.
std::string WithPages(const std::string& source, int pages) {
    // GLSL wants #version ahead of everything but comments and blanks, so the define goes in as
    // the second line: for 3 pages, "#define PAGES 3". A source without a line break gets it
    // appended on a line of its own.
    const size_t line = source.find('\n');
    const std::string define = "#define PAGES " + std::to_string(pages) + "\n";
    if (line == std::string::npos) return source + "\n" + define;
    return source.substr(0, line + 1) + define + source.substr(line + 1);
}

std::filesystem::path g_cacheFolder;

#ifndef __EMSCRIPTEN__  // WebGL has no program binaries
// Program binaries: "PBIN", then the binary format and the byte count as 32-bit little-endian
// words, then the bytes. The file's name is a hash of the driver and both sources.
constexpr char kBinaryMagic[4] = {'P', 'B', 'I', 'N'};

// A binary suits only the driver that made it, so a new driver or an edited source leads to
// another file name and the old file is no longer looked up.
std::filesystem::path CacheFile(const std::string& vertex, const std::string& fragment) {
    uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
    auto add = [&h](const char* text, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(text[i])) * 0x100000001B3ull;
        // Without it "ab" then "c" would hash like "a" then "bc".
        h = (h ^ 0xFF) * 0x100000001B3ull;  // a separator no text holds
    };
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION}) {
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        if (s) add(s, std::strlen(s));
    }
    static const char kLayout[] = "a_position a_uv a_color a_page a_local";  // the attribute slots Link binds
    // Slots are fixed at link time and live on inside the binary, so a change to the names or
    // order in Link has to change this text too, or old binaries with other slots would load.
    add(kLayout, sizeof kLayout - 1);
    add(vertex.data(), vertex.size());
    add(fragment.data(), fragment.size());
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
    return g_cacheFolder / name;
}

// True when the file held a binary the driver took and linked.
bool LoadBinary(unsigned program, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char header[12];
    if (!in.read(header, sizeof header) || std::memcmp(header, kBinaryMagic, 4) != 0) return false;
    uint32_t format = 0, length = 0;
    std::memcpy(&format, header + 4, 4);
    std::memcpy(&length, header + 8, 4);
    // The length comes from the file, so it is bounded to 64 MiB before memory is set aside for
    // it.
    if (length == 0 || length > (64u << 20)) return false;
    std::vector<char> bytes(length);
    // The file must end right after the binary: 12 header bytes plus `length`, neither fewer nor
    // more.
    if (!in.read(bytes.data(), length) || in.peek() != std::char_traits<char>::eof()) return false;
    // The driver may refuse the bytes, for instance after an update. The link status then reads
    // false and Build links the sources into the same program object.
    glProgramBinary(program, format, bytes.data(), static_cast<GLsizei>(length));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok != 0;
}

// Written beside and renamed over, so a start that stops midway leaves no half file.
void SaveBinary(unsigned program, const std::filesystem::path& file) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> bytes(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data());
    if (written <= 0) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const uint32_t words[2] = {static_cast<uint32_t>(format), static_cast<uint32_t>(written)};
        out.write(kBinaryMagic, 4);
        out.write(reinterpret_cast<const char*>(words), sizeof words);
        out.write(bytes.data(), written);
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}
#endif

// Returns the shader's GL name, or 0 with the driver's message in `log`, cut at 2047 characters. A
// failed shader object is already deleted.
unsigned Compile(GLenum stage, const std::string& source, std::string& log) {
    unsigned s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetShaderInfoLog(s, sizeof buffer, nullptr, buffer);
        log = buffer;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

std::shared_ptr<Shader> Shader::FromFiles(const std::filesystem::path& vertexFile,
                                          const std::filesystem::path& fragmentFile, std::string& error) {
    auto s = std::make_shared<Shader>();
    if (!ReadFile(vertexFile, s->m_vertex)) {
        error = "cannot read " + vertexFile.string();
        return nullptr;
    }
    if (!ReadFile(fragmentFile, s->m_fragment)) {
        error = "cannot read " + fragmentFile.string();
        return nullptr;
    }
    s->id = vertexFile.stem().string();
    return s;
}

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string vertex, std::string fragment) {
    auto s = std::make_shared<Shader>();
    s->id = std::move(name);
    s->m_vertex = std::move(vertex);
    s->m_fragment = std::move(fragment);
    return s;
}

std::shared_ptr<Shader> Shader::Load(const std::string& id, const std::filesystem::path& contentDir,
                                     std::string& error) {
    auto s = FromFiles(contentDir / (id + ".vert"), contentDir / (id + ".frag"), error);
    if (s) s->id = id;
    return s;
}

std::shared_ptr<Shader> Shader::Default() {
    return DefaultSlot();
}

// Takes the first entry of the ascending list that is at least `pages`: 3 gives the three-page
// program, 0 the one-page one. More than eight falls through to the default program.
const std::shared_ptr<Shader>& Shader::Sprite(int pages) {
    static std::shared_ptr<Shader> programs[std::size(kSpritePages)];
    for (size_t i = 0; i < std::size(kSpritePages); ++i) {
        const int count = kSpritePages[i];
        if (count < pages) continue;
        if (count >= 8) return DefaultSlot();
        if (!programs[i])
            programs[i] = FromSource("shaders/sprite" + std::to_string(count), kSpriteVertexSource,
                                     WithPages(kSpriteFragmentSource, count));
        return programs[i];
    }
    return DefaultSlot();
}

void Shader::SetCacheFolder(const std::filesystem::path& folder) {
    g_cacheFolder = folder;
}

Shader::~Shader() {
    // A program from another generation belongs to a context that is gone; its number may now name
    // something else in the present one, so it is not deleted.
    if (m_program && m_generation == Gpu::generation()) glDeleteProgram(m_program);
}

// Called from Use when the generation changed. The old program name is dropped without a delete
// because it belonged to the earlier context. m_generation is set before anything can fail, so a
// broken shader is tried once per generation and not every frame.
bool Shader::Build() {
    m_uniforms.clear();
    m_active.clear();
    m_program = 0;
    m_fromCache = false;
    m_generation = Gpu::generation();
    unsigned p = glCreateProgram();
#ifndef __EMSCRIPTEN__
    const std::filesystem::path cached =
        g_cacheFolder.empty() ? std::filesystem::path() : CacheFile(m_vertex, m_fragment);
    m_fromCache = !cached.empty() && LoadBinary(p, cached);
    if (!m_fromCache) {
        if (!Link(p)) return false;
        if (!cached.empty()) SaveBinary(p, cached);
    }
#else
    if (!Link(p)) return false;
#endif
    m_program = p;
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        m_active.push_back({name, type, glGetUniformLocation(p, name)});
    }
    return true;
}

// Compiles both stages into `p` and links it; on failure logs why and deletes `p`.
bool Shader::Link(unsigned p) {
    std::string log;
    unsigned vs = Compile(GL_VERTEX_SHADER, m_vertex, log);
    if (!vs) {
        glDeleteProgram(p);
        Log::ErrorF("Failed to compile shader '{}': vertex stage: {}.", id, log);
        return false;
    }
    unsigned fs = Compile(GL_FRAGMENT_SHADER, m_fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        glDeleteProgram(p);
        Log::ErrorF("Failed to compile shader '{}': fragment stage: {}.", id, log);
        return false;
    }
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Fixed attribute slots, so one vertex layout serves every program.
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_uv");
    glBindAttribLocation(p, 2, "a_color");
    glBindAttribLocation(p, 3, "a_page");
    // Bindings count only from the next link, so all five come before glLinkProgram. The numbers
    // must agree with the attribute pointers SpriteBatch::Draw sets.
    glBindAttribLocation(p, 4, "a_local");
#ifndef __EMSCRIPTEN__
    // This hint too is read at link time; it asks the driver to keep the binary ready for
    // SaveBinary.
    if (!g_cacheFolder.empty()) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#endif
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetProgramInfoLog(p, sizeof buffer, nullptr, buffer);
        glDeleteProgram(p);
        Log::ErrorF("Failed to link shader '{}': {}.", id, buffer);
        return false;
    }
    return true;
}

bool Shader::Use() {
    if (!Gpu::available()) return false;
    // The result of the build is remembered, so a shader that failed returns false quietly until
    // the generation changes.
    if (m_generation != Gpu::generation()) {
        m_failed = false;
        if (!Build()) m_failed = true;
    }
    if (m_failed || !m_program) return false;
    glUseProgram(m_program);
    return true;
}

// Needs a successful Use first. Misses are stored as well, so a name the program lacks asks the
// driver just once; Build empties the map, since locations belong to one link.
int Shader::UniformLocation(const std::string& name) {
    if (!m_program) return -1;
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    int loc = glGetUniformLocation(m_program, name.c_str());
    m_uniforms.emplace(name, loc);
    return loc;
}
