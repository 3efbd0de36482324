#pragma once
// A world whose content folder is empty: a fuzz input is handed to the asset database as the text of
// one file and loaded as players' machines load content, through the asset database or the scene
// loader, without touching the disk.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/content/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

class ContentFuzzWorld {
public:
    ContentFuzzWorld() {
        Log::SetEcho(false);
        Prefs::Install(&store_);
        world_ = std::make_unique<World>();
        world_->CreateScene("Fuzz");
        // Nothing is read from the content folder: references to other files fail as missing ones.
        AssetDatabase::Of(*world_).SetRoots(std::filesystem::temp_directory_path() / "content-fuzz-empty",
                                            std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
    }

    // The bytes become content/<id><extension>; what was loaded before is forgotten.
    void Put(const std::string& id, const std::string& extension, const uint8_t* data, size_t size) {
        AssetDatabase& assets = db();
        assets.SetText(id, extension, std::string(reinterpret_cast<const char*>(data), size));
        assets.Clear();
        // A forgotten template's objects are freed at the end of a frame.
        world_->Step(0);
        Log::ClearCaptured();
    }

    World& world() { return *world_; }
    AssetDatabase& db() { return AssetDatabase::Of(*world_); }

private:
    MemoryStore store_;
    std::unique_ptr<World> world_;
};
