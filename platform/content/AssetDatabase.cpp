#include "platform/content/AssetDatabase.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <string_view>

#include "platform/content/ContentError.h"
#include "platform/content/ContentJson.h"
#include "platform/content/FieldBinder.h"
#include "platform/content/TextTable.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace {
// The kind and extension shape the text of a failure message; the loader finds its own file.
struct LoaderEntry {
    AssetDatabase::Loader loader;
    std::string kind = "asset";
    std::string extension;  // empty: messages name the id
};

// The map is a local static because loaders register during static initialisation, whose order
// across source files is not fixed. The first call builds it, so a registration cannot meet an
// unbuilt map.
std::map<std::type_index, LoaderEntry>& Loaders() {
    static std::map<std::type_index, LoaderEntry> loaders;
    return loaders;
}

const LoaderEntry* FindLoader(std::type_index type) {
    auto it = Loaders().find(type);
    return it == Loaders().end() ? nullptr : &it->second;
}

// Reasons end up inside a sentence that FailureMessage closes with its own period: "no such file.
// " becomes "no such file".
void TrimSentence(std::string& text) {
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
}
}  // namespace

bool AssetDatabase::RegisterLoader(std::type_index type, Loader loader) {
    return RegisterLoader(type, std::move(loader), "asset", "");
}

bool AssetDatabase::RegisterLoader(std::type_index type, Loader loader, std::string kind,
                                   std::string extension) {
    // A second registration for the same type replaces the first. The constant true lets a static
    // variable's initialiser make the call.
    Loaders()[type] = {std::move(loader), std::move(kind), std::move(extension)};
    return true;
}

bool AssetDatabase::HasLoader(std::type_index type) {
    return FindLoader(type) != nullptr;
}

AssetDatabase& AssetDatabase::Of(World& world) {
    AssetDatabase& db = world.Service<AssetDatabase>();
    // Bound again on each call, because the constructor can only take whichever world is current,
    // which may be another one or none.
    db.m_world = &world;
    return db;
}

AssetDatabase::AssetDatabase() : m_content("content"), m_cooked("cooked"), m_world(World::CurrentOrNull()) {}

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::SetRoots(std::filesystem::path content, std::filesystem::path cooked) {
    m_content = std::move(content);
    m_cooked = std::move(cooked);
    // The texts come with the content; fixture folders without any keep the ones in use.
    std::error_code ec;
    // With the error code, a folder that cannot be examined counts as having no texts instead of
    // throwing.
    if (std::filesystem::is_regular_file(m_content / "texts" / "en.json", ec))
        Texts::SetFolder(m_content / "texts");
}

World& AssetDatabase::world() const {
    return m_world ? *m_world : World::Current();
}

bool AssetDatabase::IsSafeId(const std::string& id) {
    if (id.empty() || id.front() == '/') return false;
    if (id.find('\\') != std::string::npos || id.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "art/" the second round
    // starts at 4, the size, finds an empty part and refuses the id. "art//blue" fails the same
    // way at its middle part.
    while (start <= id.size()) {
        size_t slash = id.find('/', start);
        std::string_view part(id.data() + start, (slash == std::string::npos ? id.size() : slash) - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::filesystem::path AssetDatabase::ContentPath(const std::string& id, const std::string& extension) const {
    if (!IsSafeId(id)) return {};
    return m_content / (id + extension);
}

std::string AssetDatabase::TypeName(std::type_index type) {
    if (type == typeid(Asset)) return "Asset";
    if (const TypeInfo* info = TypeRegistry::Find(type)) return info->name;
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : type.name();
    // The demangled text is allocated with malloc and belongs to the caller; freeing null after a
    // failed demangle does nothing.
    std::free(text);
    return name;
}

bool AssetDatabase::IsDataType(std::type_index type) {
    if (type == typeid(Asset)) return true;
    const TypeInfo* info = TypeRegistry::Find(type);
    return info && info->kind == TypeInfo::Kind::Asset;
}

// A type with its own loader keeps its own slot. Two data types asking for "data/x" both get the
// key {Asset, "data/x"}, and so does a request for plain Asset unless a loader is registered for
// that.
AssetDatabase::Key AssetDatabase::KeyOf(std::type_index type, const std::string& id) {
    if (!FindLoader(type) && IsDataType(type)) return {typeid(Asset), id};
    return {type, id};
}

// Compares the asset's dynamic type with the requested one; a subclass fits. If either type is
// missing from the registry, the answer is a mismatch.
std::string AssetDatabase::Mismatch(const Asset& asset, std::type_index requested) {
    if (requested == typeid(Asset)) return {};
    const TypeInfo* have = TypeRegistry::Find(std::type_index(typeid(asset)));
    const TypeInfo* want = TypeRegistry::Find(requested);
    if (have && want && have->IsA(*want)) return {};
    return fmt::format("it is a {}, not a {}", TypeName(typeid(asset)), TypeName(requested));
}

std::shared_ptr<Asset> AssetDatabase::TryLoad(std::type_index type, const std::string& id,
                                              std::string& error) {
    if (!IsSafeId(id)) {
        error = fmt::format("the id '{}' is empty, absolute or leaves content/", id);
        return nullptr;
    }
    const LoaderEntry* entry = FindLoader(type);
    bool data = !entry && IsDataType(type);
    if (!entry && !data) {
        error = fmt::format("no loader is registered for {} assets", TypeName(type));
        return nullptr;
    }
    Key key = KeyOf(type, id);
    if (auto it = m_cache.find(key); it != m_cache.end()) {
        // A wrong type is an error of this request alone. It is not put in m_failed, since the
        // same slot still serves callers that ask for the right type.
        error = data ? Mismatch(*it->second, type) : std::string();
        return error.empty() ? it->second : nullptr;
    }
    // A failed load is not tried again until Clear, even if the file has been mended since.
    if (auto it = m_failed.find(key); it != m_failed.end()) {
        error = it->second;
        return nullptr;
    }
    // Reached when a loader, directly or through other assets, asks for an asset still being
    // built: a loads b, b loads a. The inner request fails here instead of recursing without end.
    if (m_loading.count(key)) {
        error = fmt::format("'{}' refers back to itself", id);
        return nullptr;
    }
    m_loading.insert(key);
    std::shared_ptr<Asset> asset;
    error.clear();
    // An exception becomes an ordinary failure, so the key leaves m_loading below and the reason
    // is remembered like any other.
    try {
        asset = data ? LoadData(id, error) : entry->loader(id, *this, error);
    } catch (const std::exception& e) {
        asset = nullptr;
        error = e.what();
    }
    m_loading.erase(key);
    if (!asset) {
        if (error.empty()) error = "the loader gave nothing";
        TrimSentence(error);
        m_failed[key] = error;
        return nullptr;
    }
    if (asset->id.empty()) asset->id = id;
    // Cached before the type check, so a file asked for under the wrong type is still parsed just
    // once.
    m_cache[key] = asset;
    // A registered loader answers for its own type; a data file names its type itself.
    error = data ? Mismatch(*asset, type) : std::string();
    return error.empty() ? asset : nullptr;
}

std::shared_ptr<Asset> AssetDatabase::Load(std::type_index type, const std::string& id) {
    std::string error;
    std::shared_ptr<Asset> asset = TryLoad(type, id, error);
    // Keyed by the requested type, not by KeyOf: one data file asked for as two wrong types logs
    // twice, since the reasons differ.
    if (!asset && m_logged.insert({type, id}).second) Log::Error(FailureMessage(type, id, error));
    return asset;
}

std::string AssetDatabase::FailureMessage(std::type_index type, const std::string& id,
                                          const std::string& why) const {
    std::string kind = "asset";
    std::string file = id;
    // An unsafe id names no file, so the message quotes it as given, without kind or extension.
    if (IsSafeId(id)) {
        if (const LoaderEntry* entry = FindLoader(type)) {
            kind = entry->kind;
            file = id + entry->extension;
        } else if (IsDataType(type)) {
            file = id + ".json";
        }
    }
    std::string reason = why;
    TrimSentence(reason);
    return fmt::format("Failed to load {} '{}': {}.", kind, file, reason);
}

std::shared_ptr<Asset> AssetDatabase::LoadData(const std::string& id, std::string& error) {
    Json doc;
    if (!ContentJson::Read(*this, id, ".json", doc, error)) return nullptr;
    if (!doc.is_object()) {
        error = "the file holds no JSON object";
        return nullptr;
    }
    auto typeKey = doc.find("type");
    if (typeKey == doc.end() || !typeKey->is_string()) {
        error = "the file names no \"type\"";
        return nullptr;
    }
    const std::string& typeName = typeKey->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) {
        error = fmt::format("unknown type '{}'", typeName);
        return nullptr;
    }
    if (type->kind != TypeInfo::Kind::Asset || !type->createAsset) {
        error = fmt::format("'{}' is not a data asset type", typeName);
        return nullptr;
    }
    std::shared_ptr<Asset> asset = type->createAsset();
    asset->id = id;
    try {
        // The null list makes object and component references an error, as a data asset has no
        // objects to point at.
        FieldBinder binder(*this, nullptr);
        binder.BindFields(*type, static_cast<Asset*>(asset.get()), doc, {}, {"type"});
    } catch (const ContentError& e) {
        error = e.Describe();
        return nullptr;
    }
    std::vector<std::string> problems;
    // These problems are logged, but the asset is still returned and cached.
    asset->CheckFields(problems);
    for (const std::string& problem : problems)
        Log::ErrorF("Failed to read data '{}': {}.", ContentPath(id, ".json").string(), problem);
    return asset;
}

void AssetDatabase::SetText(const std::string& id, const std::string& extension, std::string text) {
    // Neither cache is touched: a load of this id that failed earlier also stays failed until
    // Clear.
    m_texts[id + extension] = std::move(text);
}

const std::string* AssetDatabase::TextOf(const std::string& id, const std::string& extension) const {
    if (m_texts.empty()) return nullptr;
    auto it = m_texts.find(id + extension);
    return it == m_texts.end() ? nullptr : &it->second;
}

void AssetDatabase::Clear() {
    m_cache.clear();
    m_failed.clear();
    m_logged.clear();
}
