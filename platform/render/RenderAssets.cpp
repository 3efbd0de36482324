// Loaders of the render assets for the asset database, so content can name them by id:
//   "art/<...>"      Sprite    from the cooked art index (<cooked>/art/index.json)
//   "materials/<..>" Material  from content/<id>.json
//   "shaders/<..>"   Shader    from content/<id>.vert and .frag
//   "fonts/<name>"   Font      from <cooked>/fonts/<name>.ttf
#include "platform/content/AssetDatabase.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"

namespace {
bool Safe(const std::string& id, std::string& error) {
    if (AssetDatabase::IsSafeId(id)) return true;
    error = "the id must be a relative path inside content/";
    return false;
}

std::shared_ptr<Asset> LoadSprite(const std::string& id, AssetDatabase& db, std::string& error) {
    if (!Safe(id, error)) return nullptr;
    return Sprite::Load(id, db.cookedDir(), error);
}

std::shared_ptr<Asset> LoadMaterial(const std::string& id, AssetDatabase& db, std::string& error) {
    if (!Safe(id, error)) return nullptr;
    return Material::Load(id, db.contentDir(), error);
}

std::shared_ptr<Asset> LoadShader(const std::string& id, AssetDatabase& db, std::string& error) {
    if (!Safe(id, error)) return nullptr;
    return Shader::Load(id, db.contentDir(), error);
}

std::shared_ptr<Asset> LoadFont(const std::string& id, AssetDatabase& db, std::string& error) {
    if (!Safe(id, error)) return nullptr;
    return Font::Load(id, db.cookedDir(), error);
}

[[maybe_unused]] const bool g_registered =
    AssetDatabase::RegisterLoader(typeid(Sprite), LoadSprite, "picture", "") &&
    AssetDatabase::RegisterLoader(typeid(Material), LoadMaterial, "material", ".json") &&
    AssetDatabase::RegisterLoader(typeid(Shader), LoadShader, "shader", "") &&
    AssetDatabase::RegisterLoader(typeid(Font), LoadFont, "font", "");
}  // namespace
