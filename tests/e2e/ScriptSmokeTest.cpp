/*
 * Drives the game through short command scripts and judges it from outside: by its exit code, its
 * captured output, the dumps and the files it leaves. One script runs to its quit; the other taps
 * an object that does not exist and must end the game with code 1.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {
// Width and height from a PNG's header chunk, or zeros when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N' || h[3] != 'G')
        return {0, 0};
    // PNG numbers are big-endian, with the width at byte 16 and the height at byte 20. A width of
    // 540 is stored as 0, 0, 2, 28, which gives 2 * 256 + 28.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

bool HasGameScene() {
    return fs::exists(MAKEOVER_SOURCE_DIR "/content/scenes/Game.json");
}
}  // namespace

TEST(ScriptSmoke, GameRunsHeadlessDumpsAndShootsThenQuits) {
    if (!HasGameScene()) GTEST_SKIP() << "no game scene yet";
    GameRun run;
    ASSERT_EQ(run.Play("wait 1\ndump\nscreenshot shot.png\nwait 0.5\ndump\nquit\n"), 0) << run.err;

    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    EXPECT_NEAR(dumps[0]["time"].get<double>(), 1.0, 1e-3);
    EXPECT_TRUE(dumps[0]["elements"].is_array());
    // The screenshot took a frame of its own.
    EXPECT_NEAR(dumps[1]["time"].get<double>(), 1.0 + 1 / 60.0 + 0.5, 1e-3);

    EXPECT_EQ(PngSize(run.folder / "shot.png"), std::make_pair(540, 960));
    EXPECT_TRUE(fs::exists(run.saveDir / "prefs.sqlite"));
}

TEST(ScriptSmoke, FailingLineEndsTheGameWithItsNumber) {
    if (!HasGameScene()) GTEST_SKIP() << "no game scene yet";
    GameRun run;
    EXPECT_EQ(run.Play("wait 0.1\ntap Nowhere/At/All\nquit\n"), 1);
    EXPECT_NE(run.err.find("line 2: tap: there is no object at 'Nowhere/At/All'."), std::string::npos)
        << run.err;
}
