/*
 * Checks timed widgets: progression markers, the objective banner, the splash bar, the button
 * punch and the spinner. Each widget test builds its objects in a TestWorld, wires public fields
 * by hand, advances time with Step or Frames, and reads back positions, colours, text or callback
 * counts. Where timing matters, a test steps to just before and just after a moment to pin down
 * when it happens. AudioManager and SplashScreen keep a static instance that can outlast a test,
 * so a test that needs a known starting state resets it first.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/AudioManager.h"
#include "tests/support/TestWorld.h"
#include "widgets/LevelProgression.h"
#include "widgets/ObjectivePanel.h"
#include "widgets/Rotate.h"
#include "widgets/SplashScreen.h"
#include "widgets/UIAnimation.h"

namespace {
// Supplies a RectTransform in place of the default transform, which widgets moved by
// anchoredPosition need. Without a parent the object is made with a null parent transform.
GameObject* NewRect(const char* name, GameObject* parent = nullptr) {
    return GameObject::New(name, parent ? parent->transform() : nullptr, std::make_unique<RectTransform>());
}

// Four points stand at x = 0, 100, 200 and 300, all at y = 50, so a marker's x tells which day it
// is on. They start grey, which is neither white nor TargetColor, so either colour seen later
// proves that Show painted it.
struct ProgressionFixture {
    // Declared first so that the world exists before the constructor body makes any object in it.
    TestWorld w;
    LevelProgression* progression = nullptr;
    std::vector<Image*> points;
    ProgressionFixture() {
        GameObject* root = NewRect("Progression");
        progression = root->AddComponent<LevelProgression>();
        for (int i = 0; i < 4; ++i) {
            GameObject* p = NewRect(("Point" + std::to_string(i)).c_str(), root);
            p->transform()->SetPosition(vec3(100.0f * i, 50, 0));
            auto* image = p->AddComponent<Image>();
            image->color = *Color::FromHex("#808080");
            points.push_back(image);
            progression->ProgressionPoints.emplace_back(image);
        }
        progression->PlayerPoint = NewRect("Player", root);
        progression->TargetPoint = NewRect("Target", root);
        progression->TargetColor = *Color::FromHex("#FF6FA5");
    }
};
}  // namespace

TEST(LevelProgressionTest, MarkersAndColoursFollowTheDay) {
    ProgressionFixture f;
    f.progression->Show(0, 0, 0);
    f.w.Step();
    EXPECT_EQ(f.progression->PlayerPoint->transform()->position(), vec3(0, 50, 0));
    // The target marker goes to the last point, index 3, whatever day is shown.
    EXPECT_EQ(f.progression->TargetPoint->transform()->position(), vec3(300, 50, 0));
    for (Image* p : f.points) EXPECT_EQ(p->color, Color::White());

    // The marker walks to day 2 after the pause.
    f.progression->Show(2, 0.5f, 0.3f);
    // Points before the shown day take TargetColor; the day itself, index 2, stays white.
    EXPECT_EQ(f.points[0]->color, f.progression->TargetColor);
    EXPECT_EQ(f.points[1]->color, f.progression->TargetColor);
    EXPECT_EQ(f.points[2]->color, Color::White());
    // At 0.25 s the marker is still waiting. The next step brings the total to 0.85 s, past the
    // 0.8 s that pause and walk take together.
    f.w.Step(0.25f);
    EXPECT_EQ(f.progression->PlayerPoint->transform()->position(), vec3(0, 50, 0));
    f.w.Step(0.6f);
    EXPECT_EQ(f.progression->PlayerPoint->transform()->position(), vec3(200, 50, 0));
}

TEST(LevelProgressionTest, IndexPastTheLastPointShowsTheWholeWeekDone) {
    ProgressionFixture f;
    // The last index is 3, so 4 colours all four points while the marker is held at the last one,
    // x = 300.
    f.progression->Show(4, 0, 0);
    f.w.Step();
    for (Image* p : f.points) EXPECT_EQ(p->color, f.progression->TargetColor);
    EXPECT_EQ(f.progression->PlayerPoint->transform()->position(), vec3(300, 50, 0));
    f.progression->Show(-1, 0, 0);  // no day before the first: nothing moves
    f.w.Step();
    // Had -1 been treated as day 0, this point would have turned white.
    EXPECT_EQ(f.points[0]->color, f.progression->TargetColor);
}

TEST(ObjectivePanelTest, GoalSlidesInAndOutWithTwoRevealSoundsAndOneCompletion) {
    TestWorld w;
    // Recording is switched on before any sound can play, so the play counts below start from
    // zero.
    RecordingAudioBackend& rec = AudioDevice::Get().UseRecording();
    Dazzlet::AudioManager::Instance.Reset();
    auto* audio = GameObject::New("Audio")->AddComponent<Dazzlet::AudioManager>();
    GameObject* player = GameObject::New("Reveal");
    auto* source = player->AddComponent<AudioSource>();
    Dazzlet::AudioData reveal;
    reveal.AudioType = Dazzlet::AudioType::REVEAL;
    // 4410 samples at 44100 per second make a clip of 0.1 s.
    reveal.AudioClip = AudioClip::FromSamples(std::vector<int16_t>(4410, 10), 44100);
    reveal.AudioSources.emplace_back(source);
    audio->m_AudioDataList.push_back(reveal);

    GameObject* banner = NewRect("Banner");
    auto* panel = banner->AddComponent<ObjectivePanel>();
    panel->Candy = NewRect("Candy", banner)->AddComponent<Image>();
    panel->Amount = NewRect("Amount", banner)->AddComponent<Label>();
    panel->Goal = NewRect("Goal", banner);
    panel->ItemUnlocked = NewRect("ItemUnlocked", banner);
    panel->StartPosition = {-1200, 0};
    panel->MidPosition = {0, 0};
    panel->EndPosition = {1200, 0};
    w.Step();
    auto* rect = dynamic_cast<RectTransform*>(banner->transform());
    // The first step already parks the banner at StartPosition, before any goal is shown.
    EXPECT_EQ(rect->anchoredPosition(), vec2(-1200, 0));

    int completed = 0;
    panel->ShowGoal(nullptr, 25, [&] { ++completed; });
    EXPECT_EQ(panel->Amount->text, "25");
    EXPECT_TRUE(panel->Goal->activeSelf());
    EXPECT_FALSE(panel->ItemUnlocked->activeSelf());

    // Nothing has played at 0.3 s and one sound has by 0.4 s, so the first reveal falls between
    // the two.
    w.Step(0.3f);
    EXPECT_EQ(rec.plays().size(), 0u);
    w.Step(0.1f);  // 0.4 s
    ASSERT_EQ(rec.plays().size(), 1u);
    EXPECT_FLOAT_EQ(rec.plays()[0].volume, 0.35f);
    EXPECT_FLOAT_EQ(rec.plays()[0].pitch, 1.5f);
    w.Step(1.0f);  // 1.4 s: resting in the middle
    EXPECT_NEAR(rect->anchoredPosition().x, 0, 1e-3);
    w.Step(1.5f);  // 2.9 s: the slide out began at 2.5 s
    EXPECT_EQ(rec.plays().size(), 2u);
    EXPECT_EQ(completed, 0);
    // Completion must wait for the slide out to finish: not yet at 3.45 s, done by 3.55 s, which
    // gives the slide about one second from its start at 2.5 s.
    w.Step(0.55f);  // 3.45 s
    EXPECT_EQ(completed, 0);
    w.Step(0.1f);  // 3.55 s
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(rect->anchoredPosition().x, 1200, 1e-3);
    // A further second shows that neither the callback nor the sounds repeat.
    w.Step(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rec.plays().size(), 2u);
}

TEST(ObjectivePanelTest, BannerWithoutARectangleStillCompletes) {
    TestWorld w;
    // A plain object has no RectTransform to slide. The callback must then run inside ShowGoal
    // itself, with no step after it, or a caller waiting for it would hang.
    auto* panel = GameObject::New("Flat")->AddComponent<ObjectivePanel>();
    w.Step();
    int completed = 0;
    panel->ShowGoal(nullptr, 3, [&] { ++completed; });
    EXPECT_EQ(completed, 1);
}

TEST(SplashScreenTest, WithoutASplashTheActionRunsAtOnce) {
    TestWorld w;
    // Clears an instance an earlier test may have left, so that SetActive finds no splash to show.
    SplashScreen::instance.Reset();
    int ran = 0;
    SplashScreen::SetActive(true, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
}

TEST(SplashScreenTest, BarFillsToOneHundredPercentThenWhatFollowsIsRevealedByTheFade) {
    TestWorld w;
    GameObject* background = NewRect("Splash");
    auto* splash = background->AddComponent<SplashScreen>();
    splash->BackgroindImage = background->AddComponent<Image>();
    splash->SliderImage = NewRect("Bar", background)->AddComponent<Image>();
    splash->SliderText = NewRect("Percent", background)->AddComponent<Label>();
    // Switched off after wiring, so SetActive has to find the splash while it is inactive and turn
    // it on.
    background->SetActive(false);
    int ran = 0;
    SplashScreen::SetActive(true, [&] { ++ran; });
    EXPECT_TRUE(background->activeSelf());
    EXPECT_FLOAT_EQ(splash->SliderImage->fillAmount, 0);
    w.Step(1.5f);
    // stoi reads the leading digits and stops at the percent sign. Halfway through a fill of about
    // 3 s, out-quad gives 1 - 0.5 * 0.5 = 0.75, so roughly 75 where a linear bar would show 50.
    const int shown = std::stoi(splash->SliderText->text);
    EXPECT_GT(shown, 50);  // out-quad fills faster at first
    EXPECT_LT(shown, 100);
    w.Step(1.4f);
    EXPECT_EQ(ran, 0);
    w.Step(0.15f);
    EXPECT_EQ(splash->SliderText->text, "100%");
    EXPECT_FLOAT_EQ(splash->SliderImage->fillAmount, 1);
    // What follows is set up while the splash still covers the screen, then revealed.
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(background->activeSelf());
    EXPECT_GT(splash->BackgroindImage->alpha(), 0.5f);
    // The fade is over within this step, and the background is switched off only once it has
    // ended.
    w.Step(0.32f);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(background->activeSelf());
    EXPECT_FLOAT_EQ(splash->BackgroindImage->alpha(), 0);
}

TEST(SplashScreenTest, PercentRoundsHalvesToEven) {
    // 12.5 goes down to the even 12, where rounding halves up would give 13. The next case, 13.5,
    // gives 14 under both rules.
    EXPECT_EQ(SplashScreen::PercentText(0.125f), "12%");
    EXPECT_EQ(SplashScreen::PercentText(0.135f), "14%");
    EXPECT_EQ(SplashScreen::PercentText(1.0f), "100%");
}

TEST(UIAnimationTest, RepeatedPressesNeverGrowTheButton) {
    TestWorld w;
    GameObject* go = NewRect("Button");
    auto* button = go->AddComponent<Button>();
    auto* anim = go->AddComponent<UIAnimation>();
    anim->punchRotation = true;
    w.Step();
    button->Press();
    // Three frames leave the first punch part way, so the next press lands on a button that is not
    // at scale 1.
    w.Frames(3);
    EXPECT_NE(go->transform()->localScale(), vec3(1));
    button->Press();  // the first punch jumps to its end (scale 1) before the second starts
    w.Step(0.5f);
    // A second punch that took the enlarged scale as its base would settle there instead of at 1.
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 0.0f, 1e-3);

    button->Press();
    w.Frames(2);
    Destroy(go);
    w.Step(0.5f);  // destroyed mid-punch: nothing left running
}

TEST(RotateTest, SpinsAboutTheVerticalAxisAndShowsTheAverageOncePerSecond) {
    TestWorld w;
    GameObject* go = GameObject::New("Spinner");
    auto* rotate = go->AddComponent<Rotate>();
    rotate->_fpsText = NewRect("Fps")->AddComponent<Label>();
    w.Frames(30);
    EXPECT_EQ(Application::targetFrameRate, 60);
    // 30 frames at 60 per second last 0.5 s, so 10 degrees means a spin of 20 degrees per second.
    EXPECT_NEAR(go->transform()->eulerAngles().y, 10.0f, 0.01f);
    EXPECT_NEAR(std::stof(rotate->_fpsText->text), 60.0f, 0.01f);
    // These 60 frames add 2 s, making 90 frames in 2.5 s, an average of 36. The label may lag
    // behind that because it is refreshed once per second, hence the wide bounds.
    w.Frames(60, 1.0f / 30.0f);
    EXPECT_EQ(rotate->framesPassed, 90);
    const float average = std::stof(rotate->_fpsText->text);
    EXPECT_GT(average, 35.0f);
    EXPECT_LT(average, 60.0f);
}
