/*
 * Gives each test its own temporary sounds folder, which the asset database gets as its second
 * root, after the checked-in fixtures, so a file saved with Write can be loaded by id.
 */
#pragma once
// A test's own folder of cooked sounds beside the fixtures, and a file read whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/content/AssetDatabase.h"
#include "tests/support/TestWorld.h"

inline const std::filesystem::path kSoundFixtures =
    std::filesystem::path(MAKEOVER_SOURCE_DIR) / "tests/platform/audio/fixtures";

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SoundFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. Tests of one suite in
        // one process share the name and rely on TearDown between them.
        dir = std::filesystem::temp_directory_path() /
              (std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) + "-" +
               std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sounds");
        db.SetRoots(kSoundFixtures, dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // A file in the folder's sounds/, written whole.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        auto path = dir / "sounds" / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TestWorld world;
    AssetDatabase db;
    std::filesystem::path dir;
};
