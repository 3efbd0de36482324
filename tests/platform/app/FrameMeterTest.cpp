#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/app/FrameMeter.h"
#include "tests/platform/app/AppFixture.h"

TEST(FrameMeter, SummarisesEachSecondOfFrames) {
    FrameMeter meter;
    EXPECT_FALSE(meter.Roll(10.0));
    // Logic 1..100 ms, submission a tenth of it, the whole frame with its present twice the logic;
    // the last frame's counts are reported.
    for (int i = 1; i <= 100; ++i) {
        FrameStats stats;
        stats.drawCalls = i;
        stats.quads = 10 * i;
        meter.Add(i / 1000.0, i / 10000.0, stats, true, i / 500.0);
    }
    EXPECT_FALSE(meter.Roll(10.5));
    ASSERT_TRUE(meter.Roll(11.0));
    FrameMeter::Figures f = meter.last();
    EXPECT_EQ(f.frames, 100);
    EXPECT_DOUBLE_EQ(f.logicP50Ms, 50);
    EXPECT_DOUBLE_EQ(f.logicP95Ms, 95);
    EXPECT_DOUBLE_EQ(f.renderP95Ms, 9.5);
    EXPECT_DOUBLE_EQ(f.frameMaxMs, 200);
    EXPECT_EQ(f.slowFrames, 92);
    EXPECT_EQ(f.drawCalls, 100);
    EXPECT_EQ(f.quads, 1000);
    EXPECT_GT(f.residentMiB, 0);
    EXPECT_EQ(FrameMeter::Line(f).rfind(
                  "frame: logic 50.000/95.000 ms, render 5.000/9.500 ms, whole 100.000/190.000 ms (p50/p95), "
                  "longest 200.0 ms, 92 over 16 ms, 100 draw calls, 1000 quads, ",
                  0),
              0u);

    // A new window starts empty; until it closes, the closed one is what is shown.
    meter.Add(0.002, 0, {});
    EXPECT_EQ(meter.last().frames, 100);
    // Without a whole frame's time, logic and submission stand for it.
    ASSERT_TRUE(meter.Roll(12.0));
    EXPECT_DOUBLE_EQ(meter.last().frameMaxMs, 2);
}

TEST(FrameMeter, DumpShowsTheFrameFiguresOfAHeadlessRun) {
    AppRun run;
    testing::internal::CaptureStdout();
    int code = run.RunScript("wait 0.2\ndump\nquit\n", run.Options());
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, App::kOk);
    nlohmann::json frame = nlohmann::json::parse(out.substr(0, out.find('\n')))["frame"];
    ASSERT_TRUE(frame.is_object()) << out;
    EXPECT_GT(frame["frames"].get<int>(), 0);
    // Undrawn headless frames are counted as they would be drawn: the fixture shows quads.
    EXPECT_GT(frame["drawCalls"].get<int>(), 0);
    EXPECT_GT(frame["quads"].get<int>(), 0);
    EXPECT_GT(frame["logicMs"]["p95"].get<double>(), 0);
    EXPECT_GT(frame["residentMiB"].get<double>(), 0);
}
