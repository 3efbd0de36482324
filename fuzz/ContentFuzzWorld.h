#pragma once
// A world whose content folder is a fresh temporary one, where a fuzz input is written as one file
// and loaded as players' machines load content: through the asset database or the scene loader.
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
        root_ = std::filesystem::temp_directory_path() / ("content-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(root_);
        world_ = std::make_unique<World>();
        world_->CreateScene("Fuzz");
        AssetDatabase::Of(*world_).SetRoots(root_, std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
    }

    // Writes the bytes as content/<id><extension> and forgets what was loaded before.
    void Put(const std::string& id, const std::string& extension, const uint8_t* data, size_t size) {
        const auto file = root_ / (id + extension);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        AssetDatabase::Of(*world_).Clear();
        Log::ClearCaptured();
    }

    World& world() { return *world_; }
    AssetDatabase& db() { return AssetDatabase::Of(*world_); }

private:
    MemoryStore store_;
    std::filesystem::path root_;
    std::unique_ptr<World> world_;
};
