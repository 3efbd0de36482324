#include <gtest/gtest.h>

#include "platform/app/ScriptContext.h"
#include "platform/input/PointerInput.h"
#include "tests/support/TestWorld.h"

namespace {
// Plays the queued steps frame by frame, keeping every pointer sample each frame got.
std::vector<std::vector<PointerSample>> Play(TestWorld& tw, ScriptContext& context) {
    std::vector<std::vector<PointerSample>> frames;
    while (context.RunSteps()) {
        tw.Frames(1);
        frames.push_back(PointerInput::FrameSamples());
    }
    return frames;
}
}  // namespace

TEST(ScriptGesture, DragPassesEveryCornerInOrderOverItsTime) {
    TestWorld tw;
    PointerInput::Get();
    ScriptContext context({});
    const std::vector<vec2> corners{{10, 10}, {200, 10}, {200, 300}, {20, 300}};
    context.Drag(corners, 0.05f);
    auto frames = Play(tw, context);

    // A press frame, three frames of movement (0.05 s at 1/60 s), a release frame.
    ASSERT_EQ(frames.size(), 5u);
    ASSERT_EQ(frames.front().size(), 1u);
    EXPECT_EQ(frames.front()[0].phase, PointerPhase::Down);
    EXPECT_EQ(frames.front()[0].position, corners.front());
    ASSERT_EQ(frames.back().size(), 1u);
    EXPECT_EQ(frames.back()[0].phase, PointerPhase::Up);
    EXPECT_EQ(frames.back()[0].position, corners.back());

    // Even though a frame covers more than one side, no corner is cut.
    size_t next = 1;
    for (size_t f = 1; f + 1 < frames.size(); ++f) {
        for (const PointerSample& s : frames[f]) {
            EXPECT_EQ(s.phase, PointerPhase::Move);
            if (next < corners.size() && s.position == corners[next]) ++next;
        }
    }
    EXPECT_EQ(next, corners.size());
}

TEST(ScriptGesture, WaitTakesWholeFramesOfItsTime) {
    TestWorld tw;
    ScriptContext context({});
    context.Wait(1);
    EXPECT_EQ(Play(tw, context).size(), 60u);
    context.Wait(0);
    EXPECT_EQ(Play(tw, context).size(), 0u);
}
