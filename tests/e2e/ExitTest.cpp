// The game ends cleanly after it has drawn: headless after a screenshot, and in a window under a
// virtual display. Built with the sanitizers (./test --sanitize) this is where a fault at exit, such
// as a texture outliving the list it is on, makes the exit code non-zero.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/GameRun.h"

TEST(ExitTest, AHeadlessScreenshotAndAWindowedRunExitCleanly) {
    {
        GameRun run;
        run.timeLimit = 300;
        EXPECT_EQ(run.Play("wait 6\nscreenshot shot.png\nwait 1\nquit\n"), 0) << run.err;
        EXPECT_TRUE(std::filesystem::exists(run.folder / "shot.png"));
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    }
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run for the windowed run";
    GameRun run;
    run.timeLimit = 300;
    run.headless = false;
    run.wrapper = "xvfb-run -a";
    EXPECT_EQ(run.Play("wait 6\nscreenshot shot.png\nwait 1\nquit\n"), 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(run.folder / "shot.png"));
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
}
