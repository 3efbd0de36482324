/*
 * Checks the hand that points the player at a button. ShowTutorial finds the anchor for a tutorial
 * type, switches the hand on while still transparent, and moves it there once the delay is over;
 * it then pops in and goes on pulsing. The tests step time and read the hand's position, alpha and
 * scale. The current tutorial step is a separate value kept in the preferences.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"
#include "ui/TutorialManager.h"

namespace {
struct TutorialFixture {
    // Declared first so that the world exists before the constructor makes objects.
    TestWorld w;
    TutorialManager* manager = nullptr;
    CanvasGroup* hand = nullptr;
    GameObject* anchor = nullptr;
    TutorialFixture() {
        GameObject* root = GameObject::New("Tutorial");
        manager = root->AddComponent<TutorialManager>();
        GameObject* handObject =
            GameObject::New("Hand", root->transform(), std::make_unique<RectTransform>());
        hand = handObject->AddComponent<CanvasGroup>();
        handObject->SetActive(false);
        anchor = GameObject::New("MakeoverButton", root->transform());
        // A place away from the origin, so that a hand that never moved cannot pass for one that
        // arrived.
        anchor->transform()->SetPosition(vec3(120, -300, 0));
        manager->HandHolder = hand;
        // Only MAKEOVER gets an anchor; SELECT serves below as the type without one.
        manager->TutorialDatas.push_back({TutorialType::MAKEOVER, Ref<GameObject>(anchor)});
    }
    vec3 HandPosition() const { return hand->transform()->position(); }
    float HandScale() const { return hand->transform()->localScale().x; }
};
}  // namespace

TEST(TutorialManagerTest, HandArrivesAfterTheDelayAndPopsIn) {
    TutorialFixture f;
    f.manager->ShowTutorial(TutorialType::MAKEOVER);
    EXPECT_TRUE(Log::Contains(" ShowTutorial  tutorialType :   MAKEOVER  isActive : True"));
    EXPECT_TRUE(f.hand->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(f.hand->alpha, 0);
    // The default delay is bracketed: not there at 2.9 s, there at 3.05 s. By 3.4 s the hand is
    // opaque and larger than its normal size.
    f.w.Step(2.9f);
    EXPECT_NE(f.HandPosition(), vec3(120, -300, 0));
    f.w.Step(0.15f);
    EXPECT_EQ(f.HandPosition(), vec3(120, -300, 0));
    f.w.Step(0.35f);
    EXPECT_FLOAT_EQ(f.hand->alpha, 1);
    EXPECT_GT(f.HandScale(), 1.0f);
}

TEST(TutorialManagerTest, ZeroDelayJumpsOnTheNextUpdate) {
    TutorialFixture f;
    f.manager->ShowTutorial(TutorialType::MAKEOVER, true, 0);
    f.w.Frames(1);
    EXPECT_EQ(f.HandPosition(), vec3(120, -300, 0));
    f.w.Frames(3);
    EXPECT_GT(f.HandScale(), 0.0f);  // popping in at once
}

TEST(TutorialManagerTest, MissingAnchorOrHidingPutsTheHandAway) {
    TutorialFixture f;
    f.manager->ShowTutorial(TutorialType::MAKEOVER, true, 0);
    // Lets the hand appear fully, so that the next call has an alpha and a scale to put back to 0.
    f.w.Step(1);
    f.manager->ShowTutorial(TutorialType::SELECT);
    EXPECT_FALSE(f.hand->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(f.hand->alpha, 0);
    EXPECT_EQ(f.hand->transform()->localScale(), vec3(0));
    EXPECT_TRUE(Log::Contains(" ShowTutorial  tutorialType :   SELECT  isActive : True"));

    f.manager->ShowTutorial(TutorialType::MAKEOVER, false);
    EXPECT_TRUE(Log::Contains("  isActive : False"));
    EXPECT_FALSE(f.hand->gameObject()->activeSelf());
}

TEST(TutorialManagerTest, ShowingAgainLeavesOnePulse) {
    TutorialFixture f;
    f.manager->ShowTutorial(TutorialType::MAKEOVER, true, 0);
    f.w.Step(1);
    f.manager->ShowTutorial(TutorialType::MAKEOVER, true, 0);
    f.w.Step(1);
    // The count covers the whole world, so a pulse left from the first call, or a pop-in still
    // running, would make it 2 or more. The next line ties the one that remains to the hand.
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 1u);
    EXPECT_TRUE(Tweens::IsTweening(f.hand->transform()));
}

TEST(TutorialManagerTest, CurrentStepIsStored) {
    TutorialFixture f;
    EXPECT_EQ(f.manager->CurrentTutorialType(), TutorialType::NONE);
    f.manager->SetCurrentTutorialType(TutorialType::LIVE);
    // The step is stored as the enum's number, so renumbering TutorialType would change the
    // meaning of progress already saved.
    EXPECT_EQ(Prefs::GetInt("qev_CurrentTutorialType", 0), 5);
    EXPECT_EQ(f.manager->CurrentTutorialType(), TutorialType::LIVE);
}
