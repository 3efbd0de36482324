// The level painter as an author uses it, and the game playing what was painted: the whole app in
// this process on a copy of content/, first the painter scene, then the game scene on that copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A copy of the authored content in a temporary folder, so saving never touches the tree.
class AppOnCopy {
public:
    fs::path folder = fs::temp_directory_path() / ("painter-app-" + std::to_string(std::random_device{}()));
    fs::path content = folder / "content";
    fs::path save = folder / "save";

    AppOnCopy() {
        fs::create_directories(folder);
        fs::copy(fs::path(MAKEOVER_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    }
    ~AppOnCopy() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Runs the scene on the script; the exit code. The dump lines land in `dumps`.
    int Play(const std::string& scene, const std::string& script) {
        fs::create_directories(save);
        AppOptions o;
        o.headless = true;
        o.seed = 1;
        o.saveDir = save.string();
        o.contentDir = content.string();
        o.scene = scene;
        o.sceneGiven = true;
        o.script = (folder / "script.txt").string();
        std::ofstream(o.script) << script;
        const fs::path out = folder / "out.txt";
        // The dump prints to standard output; it goes to a file for the length of the run.
        std::fflush(stdout);
        const int saved = dup(STDOUT_FILENO);
        std::FILE* file = std::fopen(out.c_str(), "w");
        dup2(fileno(file), STDOUT_FILENO);
        int code = 0;
        {
            App app(o);
            code = app.Run();
        }
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
        std::fclose(file);
        dumps.clear();
        std::istringstream lines(Read(out));
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("{\"time\"")) dumps.push_back(nlohmann::json::parse(line, nullptr, false));
        }
        return code;
    }

    std::vector<nlohmann::json> dumps;
};
}  // namespace

TEST(LevelPainterTest, APaintedMergeBoardIsSavedAskedOverAndThenPlayed) {
    AppOnCopy app;
    const fs::path layout = app.content / "levels/merge/level_01.json";
    const std::string authored = Read(layout);
    // A fresh 6 x 6 merge board: a row of stones painted in one drag along the top, two stones at
    // the bottom corners, a pair of brooms, and saved over the first layout (asked, then replaced).
    const std::string script =
        "wait 0.2\ntap Canvas/Tabs/Merge\ntap Canvas/Size/New\n"
        "tap Canvas/Palette/STONE\npaint_cells 0 5 5 5\npaint_cells 0 0\npaint_cells 5 0\n"
        "tap Canvas/Palette/BROOM\npaint_cells 1 1\npaint_cells 4 1\n"
        "paint_name ../../../outside\ntap Canvas/Saving/Save\ndump\n"
        "paint_name level_01\ntap Canvas/Saving/Save\ndump\ntap Canvas/Saving/Save\ndump\n"
        // A candy board beside it, under a new name.
        "tap Canvas/Tabs/Candy\ntap Canvas/Palette/PIGGY\npaint_cells 6 0\ntap "
        "Canvas/Saving/SaveAsNew\ndump\nquit\n";
    ASSERT_EQ(app.Play("LevelPainter", script), 0);
    ASSERT_EQ(app.dumps.size(), 4u);
    const nlohmann::json painted = app.dumps[0]["painter"];
    EXPECT_EQ(painted["cells"][0],
              nlohmann::json::array({"STONE", "STONE", "STONE", "STONE", "STONE", "STONE"}));
    EXPECT_EQ(painted["cells"][4],
              nlohmann::json::array({"EMPTY", "BROOM", "EMPTY", "EMPTY", "BROOM", "EMPTY"}));
    EXPECT_EQ(painted["cells"][5],
              nlohmann::json::array({"STONE", "EMPTY", "EMPTY", "EMPTY", "EMPTY", "STONE"}));
    EXPECT_EQ(painted["message"], "Cannot save merge layout: '../../../outside' would leave content/.");
    EXPECT_FALSE(fs::exists(app.folder / "outside.json"));
    EXPECT_EQ(app.dumps[1]["painter"]["message"],
              "content/levels/merge/level_01.json exists: press SAVE again to replace it.");
    EXPECT_EQ(app.dumps[2]["painter"]["message"], "Saved content/levels/merge/level_01.json.");

    EXPECT_EQ(app.dumps[3]["painter"]["message"], "Saved content/levels/candy/level_33.json.");
    const std::string candy = Read(app.content / "levels/candy/level_33.json");
    EXPECT_NE(candy.find("//   .......\n//   ......$\n{\n  \"type\": \"Match3Editor::M3LevelData\""),
              std::string::npos)
        << candy;

    const std::string saved = Read(layout);
    EXPECT_NE(saved, authored);
    EXPECT_NE(saved.find("//   ######\n//   ......\n//   ......\n//   ......\n//   .C..C.\n//   #....#\n{"),
              std::string::npos)
        << saved;

    // The game on that content: the second day's room cleaning lays out the painted board.
    {
        SqliteStore store(app.save);
        store.SetInt("IntroSequenceDone", 1);
        store.SetInt("qev_MakeOverCurrentLevel", 1);
        store.SetInt("level_1_index_0", 1);
        store.SetInt("level_1_index_1", 1);
    }
    ASSERT_EQ(app.Play("Game",
                       "wait 4\ntap Interface/MainMenu/MakeoverButton\nwait 2\n"
                       "tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type2\nwait 5\ndump\n"
                       "drag_merge 1 1 4 1\nwait 0.5\ndump\nquit\n"),
              0);
    ASSERT_EQ(app.dumps.size(), 2u);
    ASSERT_TRUE(app.dumps[0]["board"].is_object()) << app.dumps[0].dump();
    EXPECT_EQ(app.dumps[0]["board"]["cells"], painted["cells"]);
    EXPECT_EQ(app.dumps[1]["board"]["goal"]["reached"], true);
    SqliteStore store(app.save);
    EXPECT_EQ(store.GetString("DZLT_gridData"),
              "{\"allItems\":[1,0,0,0,0,1,0,0,0,0,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1,1,1,1,1],"
              "\"level\":2}");
}
