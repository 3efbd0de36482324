#include "platform/render/Shader.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "SpriteShaderSource.h"
#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/Gpu.h"

namespace {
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

Shader::~Shader() {
    if (m_program && m_generation == Gpu::generation()) glDeleteProgram(m_program);
}

bool Shader::Build() {
    m_uniforms.clear();
    m_active.clear();
    m_program = 0;
    m_generation = Gpu::generation();
    std::string log;
    unsigned vs = Compile(GL_VERTEX_SHADER, m_vertex, log);
    if (!vs) {
        Log::ErrorF("Failed to compile shader '{}': vertex stage: {}.", id, log);
        return false;
    }
    unsigned fs = Compile(GL_FRAGMENT_SHADER, m_fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        Log::ErrorF("Failed to compile shader '{}': fragment stage: {}.", id, log);
        return false;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Fixed attribute slots, so one vertex layout serves every program.
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_uv");
    glBindAttribLocation(p, 2, "a_color");
    glBindAttribLocation(p, 3, "a_page");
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

bool Shader::Use() {
    if (!Gpu::available()) return false;
    if (m_generation != Gpu::generation()) {
        m_failed = false;
        if (!Build()) m_failed = true;
    }
    if (m_failed || !m_program) return false;
    glUseProgram(m_program);
    return true;
}

int Shader::UniformLocation(const std::string& name) {
    if (!m_program) return -1;
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    int loc = glGetUniformLocation(m_program, name.c_str());
    m_uniforms.emplace(name, loc);
    return loc;
}
