/*
 * Checks that haptic impacts go to the debug log at first and, once UseRecording is called, into a
 * list with the world's time.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/RecordingHaptics.h"
#include "tests/support/TestWorld.h"

namespace {
TEST(Haptics, DesktopWritesALineAndRecordingKeepsImpactsWithTheirTime) {
    TestWorld world;
    Haptics& haptics = Haptics::Get();
    haptics.Light();
    haptics.Medium();
    EXPECT_TRUE(Log::Contains("Haptics: light impact.", LogLevel::Debug));
    EXPECT_TRUE(Log::Contains("Haptics: medium impact.", LogLevel::Debug));

    RecordingHaptics& recorded = haptics.UseRecording();
    haptics.Medium();
    // Three frames of 0.25 s put the last impact at 0.75. The two impacts made before the switch
    // are not in the list.
    world.Frames(3, 0.25f);
    haptics.Light();
    ASSERT_EQ(recorded.impacts().size(), 2u);
    EXPECT_EQ(recorded.impacts()[0].impact, HapticImpact::Medium);
    EXPECT_DOUBLE_EQ(recorded.impacts()[0].time, 0);
    EXPECT_EQ(recorded.impacts()[1].impact, HapticImpact::Light);
    EXPECT_DOUBLE_EQ(recorded.impacts()[1].time, 0.75);
}
}  // namespace
