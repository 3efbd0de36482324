#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/Shader.h"
#include "tests/platform/render/RenderFixture.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {
std::vector<fs::path> Files(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Draws a white square with the default shader in a fresh context; true when it shows.
bool DrawsWhite() {
    RenderFixture f;
    if (!f.gl.ok()) return false;
    f.AddSprite("White", RenderFixture::Solid(Color::White()), {0, 0, 0});
    return Near(f.Frame().Pixel(270, 480), Color::White());
}
}  // namespace

TEST(ShaderCacheTest, LinkedProgramsAreKeptAndABadFileIsCompiledOver) {
    const fs::path folder = fs::temp_directory_path() / ("shader-cache-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    Shader::SetCacheFolder(folder);
    auto shader = Shader::Sprite(1);  // the program a one-page square draws with

    ASSERT_TRUE(DrawsWhite());
    EXPECT_FALSE(shader->fromCache());
    const auto kept = Files(folder);
    ASSERT_EQ(kept.size(), 1u);

    // The next context links from the file, and draws the same.
    EXPECT_TRUE(DrawsWhite());
    EXPECT_TRUE(shader->fromCache());

    // A damaged or cut file is compiled over and replaced.
    for (const std::string& bytes : {"PBIN\x01\0\0\0\x08\0\0\0garbage!"s, "PBIN"s, "not a binary at all"s}) {
        std::ofstream(kept[0], std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_TRUE(DrawsWhite()) << bytes;
        EXPECT_FALSE(shader->fromCache()) << bytes;
        EXPECT_TRUE(DrawsWhite()) << bytes;
        EXPECT_TRUE(shader->fromCache()) << bytes;
    }

    // Another text is another program.
    auto other =
        Shader::FromSource("other", shader->vertexSource(), shader->fragmentSource() + "\n// other\n");
    {
        RenderFixture f;
        ASSERT_TRUE(f.gl.ok());
        EXPECT_TRUE(other->Use());
        EXPECT_FALSE(other->fromCache());
    }
    EXPECT_EQ(Files(folder).size(), 2u);

    Shader::SetCacheFolder({});
    fs::remove_all(folder);
}
