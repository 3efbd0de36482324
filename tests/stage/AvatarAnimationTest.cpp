// The avatar's authored animation: a trigger for every animation name, the kiss calling back at its
// two marked moments, the dances looping until their end, and the make-up brush's one pass.
#include <gtest/gtest.h>

#include <filesystem>

#include "avatar/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

// Each test gets a newly instantiated avatar in its own world, built from the real content and not
// from test fixtures. Time moves only through Step, so the durations in the tests are offsets into
// the authored clips.
class AvatarAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssetDatabase::Of(tw.world())
            .SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content", fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        avatar = Instantiate(Prefab::Load("templates/avatar/Avatar"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use avatar
        // and player without checking them again.
        ASSERT_TRUE(avatar) << "see the log above";
        player = avatar->GetComponent<PlayerController>();
        ASSERT_TRUE(player && player->Animator);
        tw.Step();
    }
    std::string State() const { return player->Animator->GetCurrentState(); }

    TestWorld tw;
    GameObject* avatar = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(AvatarAnimationTest, EveryAnimationNameIsATriggerAndReactionsReturnToIdle) {
    // The triggers are fired back to back, because only the warning for an unknown name matters
    // here. The loop covers the values from 0 up to CRY, so an animation added after CRY would go
    // unchecked.
    for (int v = 0; v <= static_cast<int>(AnimationType::CRY); ++v)
        player->AnimationPlay(static_cast<AnimationType>(v));
    EXPECT_FALSE(Log::Contains("no such trigger", LogLevel::Warning));

    // One-shot reactions play once and fall back to Idle; idles and crying keep going.
    struct Case {
        AnimationType type;
        const char* state;
        bool loops;
    } cases[] = {{AnimationType::EXCITED, "Excited", false},
                 {AnimationType::HAPPY, "Happy", false},
                 {AnimationType::LOOK_AROUND, "LookAround", false},
                 {AnimationType::LOOK_ROOM, "LookRoom", false},
                 {AnimationType::UPSET, "Upset", false},
                 {AnimationType::CRY, "Cry", true},
                 {AnimationType::IDLE_MOVE, "IdleMove", true}};
    for (const Case& c : cases) {
        // Going back to Idle first gives each case the same start, even after a looping state such
        // as Cry, which would not end by itself.
        player->AnimationPlay(AnimationType::IDLE);
        tw.Step(0.5f);
        player->AnimationPlay(c.type);
        tw.Step(0.3f);
        EXPECT_EQ(State(), c.state);
        // By now 5.3 s have passed since the trigger, enough for the one-shot clips to finish and
        // return to Idle, while a looping state must still be the current one.
        tw.Step(5.0f);
        EXPECT_EQ(State(), c.loops ? c.state : "Idle") << c.state;
    }
}

TEST_F(AvatarAnimationTest, KissSendsHeartsMidwayAndCallsBackAtItsEnd) {
    auto* hearts = player->m_HeartExplosion.Get();
    ASSERT_TRUE(hearts);
    int ended = 0;
    // The checks bracket the two moments: the hearts must start between 0.8 and 1.6 s, and the
    // callback must come between 1.6 and 2.8 s.
    player->KissAnimationPlay([&] { ++ended; });
    tw.Step(0.8f);
    EXPECT_FALSE(hearts->IsPlaying());
    EXPECT_EQ(ended, 0);
    tw.Step(0.8f);
    EXPECT_TRUE(hearts->IsPlaying());
    EXPECT_EQ(ended, 0);
    tw.Step(1.2f);
    EXPECT_EQ(ended, 1);
    // Further time after the callback shows that it fires once and not again when the avatar
    // settles into Idle.
    tw.Step(3.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AvatarAnimationTest, DancesLoopUntilTheirEndAndTheBrushMakesOnePass) {
    for (auto [dance, state] : {std::pair{AnimationType::SALSA_DANCING, "Salsa"},
                                {AnimationType::RUMBA_DANCING, "Rumba"},
                                {AnimationType::HIPHOP_DANCING, "HipHop"},
                                {AnimationType::SILLY_DANCING, "Silly"}}) {
        player->AnimationPlay(dance);
        // After six seconds the dance must still be running, since only DANCE_END may finish it.
        tw.Step(6.0f);
        EXPECT_EQ(State(), state);
        // The second animation layer must have no weight during a dance, so that it does not blend
        // over the dance's own movement.
        EXPECT_FLOAT_EQ(player->Animator->GetLayerWeight(1), 0.0f);
        player->AnimationPlay(AnimationType::DANCE_END);
        // The ending is a state of its own: it is still current after 0.4 s and has given way to
        // Idle by 1.9 s.
        tw.Step(0.4f);
        EXPECT_EQ(State(), "DanceEnd");
        tw.Step(1.5f);
        EXPECT_EQ(State(), "Idle");
    }

    // The brush has its own animator, separate from the avatar's. It shows itself for one pass and
    // is hidden again within 1.9 s, without a second call.
    Animator* brush = player->m_brushAnimator.Get();
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->GetCurrentState(), "Hidden");
    player->PlayBrushAnimation();
    tw.Step(0.1f);
    EXPECT_EQ(brush->GetCurrentState(), "Clean");
    tw.Step(1.8f);
    EXPECT_EQ(brush->GetCurrentState(), "Hidden");
}
