/*
 * Runs the content check over the good fixtures and over a temporary folder of mostly broken
 * files, to show that it counts what loads and goes on past each failure.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/platform/content/ContentCheck.h"
#include "tests/platform/content/ContentFixture.h"

namespace fs = std::filesystem;

TEST(ContentCheckTest, LoadsEveryFixtureFile) {
    ContentCheck checked = CheckContentFolder(FixtureContent(), fs::path(MAKEOVER_BINARY_DIR) / "cooked");
    EXPECT_EQ(checked.failures, std::vector<std::string>{});
    // One scene, one template, three data assets.
    EXPECT_EQ(checked.loaded, 5);
}

TEST(ContentCheckTest, ReportsEveryBrokenFileNotOnlyTheFirst) {
    fs::path dir = fs::temp_directory_path() / ("content_tests_check_" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left, since a stray file would
    // change the counts.
    fs::remove_all(dir);
    // One good scene among three broken files. The .txt file must be skipped, counting neither as
    // loaded nor as failed.
    const std::pair<const char*, const char*> files[] = {
        {"scenes/Good.json", R"({"objects": [{"name": "A"}]})"},
        {"scenes/Broken.json", "{\"objects\": [}"},
        {"templates/deep/t.json", R"({"name": "T", "components": [{"type": "Nope"}]})"},
        {"data/x.json", R"({"type": "Nope"})"},
        {"data/notes.txt", "not content"},
    };
    for (const auto& [path, text] : files) {
        fs::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }
    ContentCheck checked = CheckContentFolder(dir, dir / "cooked");
    EXPECT_EQ(checked.loaded, 1);
    // Failures come in the order the folders are visited: scenes, templates, then data. In the
    // broken scene the '[' is character 13, so the stray '}' is reported at column 14.
    EXPECT_EQ(checked.failures,
              (std::vector<std::string>{
                  "Failed to load scene 'scenes/Broken.json': line 1, column 14: syntax error while parsing "
                  "value - "
                  "unexpected '}'; expected '[', '{', or a literal.",
                  "Failed to load template 'templates/deep/t.json': T: unknown component 'Nope'.",
                  "Failed to load asset 'data/x.json': unknown type 'Nope'.",
              }));
    fs::remove_all(dir);
}
