#pragma once
// Loads assets by id (the path under content/ without extension), once each, shared by every
// referrer. Each asset type registers a loader next to its declaration; data assets registered with
// MAKEOVER_ASSET load from content/data/<...>.json without a loader of their own.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>

#include "platform/core/Asset.h"
#include "platform/core/Log.h"

class World;

class AssetDatabase {
public:
    // Fills `error` (one sentence: why) and returns nullptr on failure.
    using Loader =
        std::function<std::shared_ptr<Asset>(const std::string& id, AssetDatabase& db, std::string& error)>;

    // Process-wide, called from static registration in the asset type's .cpp.
    static bool RegisterLoader(std::type_index type, Loader loader);
    // The same, naming how the failure message calls the asset ("template") and the extension of
    // the file under content/ it comes from (".json"), so the message names that file.
    static bool RegisterLoader(std::type_index type, Loader loader, std::string kind, std::string extension);
    static bool HasLoader(std::type_index type);

    // The database of a world (its service), bound to that world.
    static AssetDatabase& Of(World& world);

    AssetDatabase();
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // content: the authored content/ folder; cooked: the build's cooked/ folder (atlases, sounds, fonts).
    // Both default to "content" and "cooked" in the working folder.
    void SetRoots(std::filesystem::path content, std::filesystem::path cooked);
    const std::filesystem::path& contentDir() const { return m_content; }
    const std::filesystem::path& cookedDir() const { return m_cooked; }
    // The world whose objects loaders build (templates); the current world unless bound by Of().
    World& world() const;

    // Cached by (type, id). A failure logs "Failed to load asset '<id>': <why>." once and returns nullptr
    // (templates and data assets name their file: "Failed to load template 'templates/piece.json': ...").
    std::shared_ptr<Asset> Load(std::type_index type, const std::string& id);
    // The same without logging; the reason goes to `error`.
    std::shared_ptr<Asset> TryLoad(std::type_index type, const std::string& id, std::string& error);
    template <class T>
    std::shared_ptr<T> Load(const std::string& id) {
        return std::dynamic_pointer_cast<T>(Load(typeid(T), id));
    }
    // The message Load logs for that failure.
    std::string FailureMessage(std::type_index type, const std::string& id, const std::string& why) const;

    // An id must be relative and stay inside content/ ("art/candy/blue", never "/x" or "../x").
    static bool IsSafeId(const std::string& id);
    // content/<id><extension>, or empty when the id is unsafe.
    std::filesystem::path ContentPath(const std::string& id, const std::string& extension) const;

    // The registered name of a type, or its C++ name.
    static std::string TypeName(std::type_index type);

    // Text that stands in for content/<id><extension>: every JSON load of that file (data assets,
    // templates, scenes, animations) parses it instead of reading the disk, so content made on the
    // fly needs no file. Assets already loaded from the file stay until Clear.
    void SetText(const std::string& id, const std::string& extension, std::string text);
    // The text set for content/<id><extension>, or nullptr when the file is read from disk.
    const std::string* TextOf(const std::string& id, const std::string& extension) const;

    // Forgets every loaded asset and every remembered failure (holders keep what they have).
    void Clear();

private:
    using Key = std::pair<std::type_index, std::string>;
    // Data assets share one cache slot per id whatever type asks, so a file is one asset.
    static bool IsDataType(std::type_index type);
    static Key KeyOf(std::type_index type, const std::string& id);
    std::shared_ptr<Asset> LoadData(const std::string& id, std::string& error);
    // Empty when the asset fits the requested type.
    static std::string Mismatch(const Asset& asset, std::type_index requested);

    std::filesystem::path m_content;
    std::filesystem::path m_cooked;
    World* m_world = nullptr;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> m_cache;
    std::map<Key, std::string> m_failed;
    std::set<Key> m_logged;
    std::set<Key> m_loading;                     // a load that reaches its own key again is a cycle
    std::map<std::string, std::string> m_texts;  // by id + extension
};
