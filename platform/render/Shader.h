#pragma once
// A GLSL ES 3.00 program from content/shaders/<name>.vert and <name>.frag, compiled on first use.
// Vertex inputs: a_position (vec3), a_uv (vec2), a_color (vec4, premultiplied). Uniforms the
// renderer sets: u_viewProjection (mat4) and _MainTex (sampler2D, unit 0). Every other uniform is a
// material property of the same name ("_Color", "_Ratio", ...). Fragment output is premultiplied.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Asset.h"

class Shader : public Asset {
public:
    // Reads both sources now (so a missing file fails at load); nullptr and `error` on failure.
    static std::shared_ptr<Shader> FromFiles(const std::filesystem::path& vertexFile,
                                             const std::filesystem::path& fragmentFile, std::string& error);
    static std::shared_ptr<Shader> FromSource(std::string name, std::string vertex, std::string fragment);
    // content/shaders/<name>.vert + .frag; `id` is "shaders/<name>".
    static std::shared_ptr<Shader> Load(const std::string& id, const std::filesystem::path& contentDir,
                                        std::string& error);

    // The default sprite shader: content/shaders/sprite.*, built into the program at build time.
    // It samples up to eight pages (textures) a draw call.
    static std::shared_ptr<Shader> Default();
    // The smallest program of the default sprite shader that samples `pages` pages (the same
    // pictures as Default(), which it is for eight).
    static const std::shared_ptr<Shader>& Sprite(int pages);

    // Where linked programs are kept (GL program binaries, one file each, named by a hash of the
    // driver and both sources), so a later start links without compiling; empty: nowhere.
    static void SetCacheFolder(const std::filesystem::path& folder);

    ~Shader() override;

    // Uses the program, compiling first when needed; false when it does not compile (logged once).
    bool Use();
    // -1 when the program has no such active uniform.
    int UniformLocation(const std::string& name);

    struct Uniform {
        std::string name;
        unsigned type;  // GL_FLOAT, GL_FLOAT_VEC4, GL_SAMPLER_2D, ...
        int location;
    };
    // The program's active uniforms (after a successful Use).
    const std::vector<Uniform>& uniforms() const { return m_active; }

    const std::string& vertexSource() const { return m_vertex; }
    const std::string& fragmentSource() const { return m_fragment; }
    // The program in use came from the cache folder, not from a compile.
    bool fromCache() const { return m_fromCache; }

private:
    bool Build();
    bool Link(unsigned program);
    std::string m_vertex, m_fragment;
    unsigned m_program = 0;
    int m_generation = -1;
    bool m_failed = false;
    bool m_fromCache = false;
    std::unordered_map<std::string, int> m_uniforms;
    std::vector<Uniform> m_active;
};
