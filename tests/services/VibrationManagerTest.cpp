/*
 * Haptic requests go to a recorder instead of a device, and the tests set the game clock by hand
 * to place each request to the millisecond. Ordinary impacts are dropped when they follow the last
 * played one too closely; forced ones skip that check, yet still count as the last one played. The
 * vibration switch outranks both.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/RecordingHaptics.h"
#include "services/GameSettings.h"
#include "services/VibrationManager.h"
#include "tests/support/TestWorld.h"

namespace {
struct HapticsFixture {
    TestWorld w;
    RecordingHaptics& rec = Haptics::Get().UseRecording();
    VibrationManager* manager = nullptr;
    HapticsFixture() {
        VibrationManager::instance.Reset();
        manager = GameObject::New("Vibration")->AddComponent<VibrationManager>();
    }
    // Only the clock value changes and no frame runs, so nothing but the time between requests can
    // affect the outcome.
    void At(double seconds) { Time::time = seconds; }
};
}  // namespace

TEST(VibrationManagerTest, ThrottleDropsImpactsInsideTheWindowInclusive) {
    HapticsFixture f;
    struct Case {
        double at;
        bool plays;
    };
    // Window is measured from the last impact that played.
    for (Case c :
         {Case{1.000, true}, Case{1.080, false}, Case{1.101, true}, Case{1.201, false}, Case{1.2015, true}}) {
        size_t before = f.rec.impacts().size();
        f.At(c.at);
        f.manager->PlayHapticLight();
        EXPECT_EQ(f.rec.impacts().size() - before, c.plays ? 1u : 0u) << "at " << c.at;
    }
}

TEST(VibrationManagerTest, ForcedImpactsIgnoreTheWindowButRestartIt) {
    HapticsFixture f;
    f.At(2.0);
    f.manager->PlayHapticMedium();
    f.At(2.01);
    f.manager->PlayHapticMediumForced();
    f.At(2.105);  // 105 ms after the first, 95 ms after the forced one
    f.manager->PlayHapticLight();
    // Only the two medium impacts are recorded. Had the forced one not restarted the window, the
    // light one would have played, 105 ms after the first.
    ASSERT_EQ(f.rec.impacts().size(), 2u);
    EXPECT_EQ(f.rec.impacts()[0].impact, HapticImpact::Medium);
    EXPECT_EQ(f.rec.impacts()[1].impact, HapticImpact::Medium);
    f.manager->PlayHapticLightForced();
    EXPECT_EQ(f.rec.impacts().back().impact, HapticImpact::Light);
}

TEST(VibrationManagerTest, FirstImpactPlaysAndSecondManagerRemovesItself) {
    HapticsFixture f;
    // At time zero, a last-played time that simply began at 0 would put the very first impact
    // inside the window and lose it.
    f.At(0);
    f.manager->PlayHapticLight();
    EXPECT_EQ(f.rec.impacts().size(), 1u);
    GameObject* second = GameObject::New("Second");
    second->AddComponent<VibrationManager>();
    f.w.Step();
    EXPECT_EQ(VibrationManager::instance.Get(), f.manager);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

TEST(VibrationManagerTest, SwitchedOffNothingPlaysForcedOrNot) {
    HapticsFixture f;
    GameSettings::Set(GameSettings::VIBRATION, false);
    f.At(3.0);
    f.manager->PlayHapticLight();
    f.manager->PlayHapticMediumForced();
    f.manager->PlayHapticLightForced();
    EXPECT_TRUE(f.rec.impacts().empty());
    GameSettings::Set(GameSettings::VIBRATION, true);
    // The clock still reads 3.0, so this plays only if the silenced requests did not start a
    // window.
    f.manager->PlayHapticMedium();
    EXPECT_EQ(f.rec.impacts().size(), 1u);
}
