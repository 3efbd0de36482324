#pragma once
// A shader and its named properties (floats, colours, textures), set by name. Materials are shared
// assets; a renderer changes its own copy (Renderer::material()), never the asset.
// A content material is JSON at content/<id>.json:
//   {"shader": "shaders/wipe", "floats": {"_Ratio": -0.3}, "colors": {"_Color": "#FFFFFFFF"}}
// (colours as "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1; textures are set from code).
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"

class Shader;
class Texture;

class Material : public Asset {
public:
    Material();  // the default sprite shader, "_Color" white
    explicit Material(std::shared_ptr<Shader> shader);

    const std::shared_ptr<Shader>& shader() const { return m_shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    void SetFloat(const std::string& name, float value);
    // The property, or 0 when it was never set.
    float GetFloat(const std::string& name) const;
    void SetColor(const std::string& name, const Color& value);
    // The property, or white when it was never set.
    Color GetColor(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasProperty(const std::string& name) const;

    // "_Color", the tint every built-in shader multiplies by.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

    // A copy with the same shader and values; its id is "<id> (Instance)".
    std::shared_ptr<Material> Clone() const;
    // Counts every change, so the renderer re-sends uniforms only when needed.
    uint64_t version() const { return m_version; }
    // Never the same for two materials of one run, even when one takes the memory of a freed one.
    uint64_t serial() const { return m_serial; }

    // Binds the properties to the uniforms of `program` (in use): the material's shader or another
    // program of it (the sprite shader's for fewer pages). Texture units from 1.
    void Apply(Shader& program);

    // content/<id>.json as above; nullptr and `error` (why, naming the field) on failure.
    static std::shared_ptr<Material> Load(const std::string& id, const std::filesystem::path& contentDir,
                                          std::string& error);
    // The shared material of renderers that have none.
    static const std::shared_ptr<Material>& Default();

    const std::map<std::string, float>& floats() const { return m_floats; }
    const std::map<std::string, Color>& colors() const { return m_colors; }

private:
    std::shared_ptr<Shader> m_shader;
    std::map<std::string, float> m_floats;
    std::map<std::string, Color> m_colors;
    std::map<std::string, std::shared_ptr<Texture>> m_textures;
    uint64_t m_version = 0;
    uint64_t m_serial;
};
