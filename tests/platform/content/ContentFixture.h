#pragma once
// A test world whose asset database reads a given content folder (the fixtures by default).
#include <filesystem>

#include "platform/content/AssetDatabase.h"
#include "tests/support/TestWorld.h"

inline std::filesystem::path FixtureContent() {
    return std::filesystem::path(MAKEOVER_SOURCE_DIR) / "tests/platform/content/fixtures";
}

struct ContentWorld : TestWorld {
    explicit ContentWorld(const std::filesystem::path& content = FixtureContent())
        : db(AssetDatabase::Of(world())) {
        db.SetRoots(content, std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
    }
    AssetDatabase& db;
};
