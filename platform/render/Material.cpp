/*
 * Stores shader properties by name and hands them to a GL program. Setters write into the maps and
 * raise the version, while Apply goes the other way round: it walks the program's uniforms and
 * looks each one up by name, so a property without a matching uniform is simply not sent. Load
 * builds a new material from JSON and shares shaders between materials through a cache. Clone
 * copies the values but shares the shader and the textures.
 */
#include "platform/render/Material.h"

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/render/Gl.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace {
// Atomic, so materials made on different threads still get different numbers. The first is 1; 0 is
// not handed out.
uint64_t NextSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}
}  // namespace

Material::Material() : Material(Shader::Default()) {}

Material::Material(std::shared_ptr<Shader> shader) : m_shader(std::move(shader)), m_serial(NextSerial()) {
    // Written to the map directly, so a new material starts at version 0 and already has "_Color"
    // for HasProperty.
    m_colors["_Color"] = Color::White();
}

// The properties stay as they are; those the new shader also names take effect there.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    m_shader = std::move(shader);
    ++m_version;
}

// The version rises even when the value is the same as before.
void Material::SetFloat(const std::string& name, float value) {
    m_floats[name] = value;
    ++m_version;
}

float Material::GetFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& name, const Color& value) {
    m_colors[name] = value;
    ++m_version;
}

Color Material::GetColor(const std::string& name) const {
    auto it = m_colors.find(name);
    return it == m_colors.end() ? Color::White() : it->second;
}

// A null texture is stored too: HasProperty then reports the name, GetTexture returns null and
// Apply binds white.
void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> value) {
    m_textures[name] = std::move(value);
    ++m_version;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    return m_floats.count(name) || m_colors.count(name) || m_textures.count(name);
}

std::shared_ptr<Material> Material::Clone() const {
    // The constructor gives the copy its own serial and version 0, so it cannot be mistaken for
    // its source. The maps are then replaced whole, including the white "_Color" set there.
    auto m = std::make_shared<Material>(m_shader);
    m->id = id.empty() ? "(Instance)" : id + " (Instance)";
    m->m_floats = m_floats;
    m->m_colors = m_colors;
    m->m_textures = m_textures;
    return m;
}

void Material::Apply(Shader& program) {
    // Every property uniform is set, from this material or its default: a program keeps the values
    // of the last material drawn with it, which must not leak into the next one.
    int unit = 1;
    // A uniform location of -1 means the program has no such active uniform.
    for (const Shader::Uniform& u : program.uniforms()) {
        // The batch binds the pages (_MainTex and u_page<n>) itself.
        if (u.location < 0 || u.name == "u_viewProjection" || u.name == "_MainTex" ||
            u.name.rfind("u_page", 0) == 0)
            continue;
        switch (u.type) {
            case GL_FLOAT:
                glUniform1f(u.location, GetFloat(u.name));
                break;
            case GL_FLOAT_VEC4: {
                Color c = GetColor(u.name);
                glUniform4f(u.location, c.r, c.g, c.b, c.a);
                break;
            }
            case GL_SAMPLER_2D: {
                auto t = GetTexture(u.name);
                // Each sampler gets the next unit: two of them in one program use units 1 and 2.
                glActiveTexture(GL_TEXTURE0 + unit);
                glBindTexture(GL_TEXTURE_2D, t ? t->GlName() : Texture::White().GlName());
                glUniform1i(u.location, unit);
                ++unit;
                break;
            }
            default:
                break;
        }
    }
    // Texture binds act on the active unit, so unit 0 is made active again for code that binds
    // without choosing one.
    if (unit > 1) glActiveTexture(GL_TEXTURE0);
}

// Made on the first call and then shared by all callers, so a change to it shows in everything
// drawn with it.
const std::shared_ptr<Material>& Material::Default() {
    static std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>();
        m->id = "materials/sprite";
        return m;
    }();
    return material;
}

namespace {
// `out` is written only once the whole value has proved valid. Three numbers leave alpha at 1: [1,
// 0.5, 0] becomes (1, 0.5, 0, 1). The range of the numbers is not checked.
bool ParseColor(const nlohmann::json& v, Color& out) {
    if (v.is_string()) {
        auto c = Color::FromHex(v.get<std::string>());
        if (!c) return false;
        out = *c;
        return true;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            c[i] = v[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}
}  // namespace

std::shared_ptr<Material> Material::Load(const std::string& id, const std::filesystem::path& contentDir,
                                         std::string& error) {
    std::filesystem::path file = contentDir / (id + ".json");
    std::ifstream in(file);
    if (!in) {
        error = "there is no file " + file.string();
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check turns into `error`.
    nlohmann::json j =
        nlohmann::json::parse(in, nullptr, false, true);  // comments allowed, as in all content
    if (j.is_discarded() || !j.is_object()) {
        error = "it is not a JSON object";
        return nullptr;
    }
    std::shared_ptr<Shader> shader = Shader::Default();
    if (j.contains("shader")) {
        if (!j["shader"].is_string()) {
            error = "field 'shader' is not a text";
            return nullptr;
        }
        std::string shaderId = j["shader"].get<std::string>();
        // The test for ".." looks at the whole text, so a name such as "a..b" is refused as well.
        if (shaderId.empty() || shaderId.front() == '/' || shaderId.find("..") != std::string::npos) {
            error = "field 'shader' must be a shader id inside content/, not '" + shaderId + "'";
            return nullptr;
        }
        // Shaders are shared by every material that names them.
        static std::map<std::filesystem::path, std::weak_ptr<Shader>> cache;
        // The key holds the content directory too, so equal ids under two roots stay apart. The
        // slot is weak: it is empty on first use and again once the last owner has let the shader
        // go, and a failed load leaves it empty so that the next material tries again.
        auto& slot = cache[contentDir / shaderId];
        shader = slot.lock();
        if (!shader) {
            std::string why;
            shader = Shader::Load(shaderId, contentDir, why);
            if (!shader) {
                error = "field 'shader': " + why;
                return nullptr;
            }
            slot = shader;
        }
    }
    auto m = std::make_shared<Material>(shader);
    m->id = id;
    if (j.contains("floats")) {
        if (!j["floats"].is_object()) {
            error = "field 'floats' is not an object";
            return nullptr;
        }
        for (const auto& [name, v] : j["floats"].items()) {
            if (!v.is_number()) {
                error = "field 'floats." + name + "' is not a number";
                return nullptr;
            }
            m->m_floats[name] = v.get<float>();
        }
    }
    if (j.contains("colors")) {
        if (!j["colors"].is_object()) {
            error = "field 'colors' is not an object";
            return nullptr;
        }
        for (const auto& [name, v] : j["colors"].items()) {
            Color c;
            if (!ParseColor(v, c)) {
                error = "field 'colors." + name + "' is not a colour";
                return nullptr;
            }
            // A "_Color" in the file replaces the constructor's white.
            m->m_colors[name] = c;
        }
    }
    return m;
}
