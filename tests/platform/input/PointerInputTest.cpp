/*
 * Checks the pointer state that game code polls. The Feed calls hand in raw samples, and the next
 * Step turns them into the state of that frame: held, pressed, released, position and touches. The
 * pressed and released flags last for one frame only.
 */
#include <gtest/gtest.h>

#include "platform/input/PointerInput.h"
#include "tests/support/TestWorld.h"

TEST(PointerInputTest, MouseReleaseIsSeenForExactlyOneFrame) {
    TestWorld w;
    PointerInput::FeedDown(PointerInput::kMouse, {10, 20});
    w.Step();
    EXPECT_TRUE(PointerInput::PrimaryHeld());
    EXPECT_TRUE(PointerInput::PrimaryPressedThisFrame());
    EXPECT_EQ(PointerInput::MousePosition(), vec2(10, 20));

    PointerInput::FeedMove(PointerInput::kMouse, {30, 40});
    // The move and the release fall into one frame, and the position of the last sample, (35, 45),
    // is the one reported.
    PointerInput::FeedUp(PointerInput::kMouse, {35, 45});
    w.Step();
    EXPECT_FALSE(PointerInput::PrimaryHeld());
    EXPECT_FALSE(PointerInput::PrimaryPressedThisFrame());
    EXPECT_TRUE(PointerInput::PrimaryReleasedThisFrame());
    EXPECT_EQ(PointerInput::MousePosition(), vec2(35, 45));
    w.Step();
    EXPECT_FALSE(PointerInput::PrimaryReleasedThisFrame());
}

TEST(PointerInputTest, FirstFingerIsPrimaryAndItsLiftCountsAsRelease) {
    TestWorld w;
    PointerInput::SetTouchSupported(true);
    PointerInput::FeedDown(7, {100, 100});
    PointerInput::FeedDown(9, {300, 300});
    w.Step();
    // A fatal check, so that GetTouch is not called with an index that does not exist.
    ASSERT_EQ(PointerInput::TouchCount(), 2);
    EXPECT_EQ(PointerInput::GetTouch(0).fingerId, 7);
    EXPECT_EQ(PointerInput::GetTouch(0).phase, PointerPhase::Down);
    EXPECT_EQ(PointerInput::PrimaryPosition(), vec2(100, 100));

    // The second finger lifting is not the primary button.
    PointerInput::FeedMove(7, {110, 90});
    PointerInput::FeedUp(9, {300, 300});
    w.Step();
    EXPECT_FALSE(PointerInput::PrimaryReleasedThisFrame());
    // The delta is the movement since the previous frame: 110 - 100 = 10 and 90 - 100 = -10.
    EXPECT_EQ(PointerInput::GetTouch(0).deltaPosition, vec2(10, -10));
    // A lifted finger stays in the list for the frame of its lift, so that its Up phase can be
    // read.
    EXPECT_EQ(PointerInput::GetTouch(1).phase, PointerPhase::Up);
    EXPECT_EQ(PointerInput::MousePosition(), vec2(110, 90));

    w.Step();  // the lifted finger is gone, the held one stands still
    ASSERT_EQ(PointerInput::TouchCount(), 1);
    // A finger that is held still reports Move with a zero delta.
    EXPECT_EQ(PointerInput::GetTouch(0).phase, PointerPhase::Move);
    EXPECT_EQ(PointerInput::GetTouch(0).deltaPosition, vec2(0));

    PointerInput::FeedCancel(7);
    w.Step();
    // A cancelled primary finger counts as released, so code waiting for the release is not left
    // hanging.
    EXPECT_TRUE(PointerInput::PrimaryReleasedThisFrame());
    EXPECT_FALSE(PointerInput::PrimaryHeld());
    EXPECT_TRUE(PointerInput::TouchSupported());
}

TEST(PointerInputTest, TapInsideOneFrameStillReportsPressAndRelease) {
    TestWorld w;
    PointerInput::FeedDown(1, {5, 5});
    PointerInput::FeedUp(1, {5, 5});
    w.Step();
    // Press and release may both be true in one frame, so a held flag alone would miss such a tap.
    EXPECT_TRUE(PointerInput::PrimaryPressedThisFrame());
    EXPECT_TRUE(PointerInput::PrimaryReleasedThisFrame());
    EXPECT_FALSE(PointerInput::PrimaryHeld());
    ASSERT_EQ(PointerInput::TouchCount(), 1);
    EXPECT_EQ(PointerInput::GetTouch(0).phase, PointerPhase::Up);
}
