/*
 * Text reveals, slow motion, counting labels, number formatting, curves and range mapping are
 * checked mostly by counting frames of 1/60 s. Timed effects run on a utility component, so the
 * fixture installs a fresh one in its own world for each test. The pure functions need no fixture
 * and are called directly. Slow motion writes to the global time scale, which has to be restored
 * before another test runs.
 */
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/Tolvik/ExtensionMethods.h"
#include "services/Tolvik/Utility.h"
#include "services/Utility.h"
#include "tests/support/TestWorld.h"

using Tolvik::ExtensionMethods;

namespace {
struct UtilityFixture {
    TestWorld w;
    Tolvik::Utility* utility = nullptr;
    UtilityFixture() {
        Tolvik::Utility::instance.Reset();
        utility = GameObject::New("Utility")->AddComponent<Tolvik::Utility>();
    }
    // The time scale and fixed step are global, so a test that leaves them changed would slow down
    // the next one.
    ~UtilityFixture() { Time::Reset(); }
    Label* NewLabel(const char* name, GameObject* parent = nullptr) {
        auto* go =
            GameObject::New(name, parent ? parent->transform() : nullptr, std::make_unique<RectTransform>());
        return go->AddComponent<Label>();
    }
};
}  // namespace

TEST(TolvikUtilityTest, RevealCountsRawCharactersAndEndsFullyVisible) {
    struct Case {
        std::string text;
        float speed;
        int frames;  // 1/60 s frames until completion
    };
    // At 45 characters a second, 45 letters take 1 s, or 60 frames. The second text has 29 raw
    // characters, tags included: 29 / 45 s is 38.7 frames, so it completes on frame 39.
    for (const Case& c :
         {Case{std::string(45, 'a'), 45, 60}, Case{"<color=\"red\">Hi</color> there", 45, 39}}) {
        UtilityFixture f;
        Label* label = f.NewLabel("Text");
        int done = 0;
        f.utility->RevealText(c.text, label, c.speed, [&] { ++done; });
        EXPECT_EQ(label->maxVisibleCharacters, 0);
        EXPECT_EQ(label->text, c.text);
        f.w.Frames(c.frames - 1);
        EXPECT_EQ(done, 0) << c.text;
        f.w.Frames(1);
        EXPECT_EQ(done, 1) << c.text;
        EXPECT_EQ(label->maxVisibleCharacters, static_cast<int>(c.text.size()));
    }
}

TEST(TolvikUtilityTest, EmptyRevealCompletesOnTheNextStep) {
    UtilityFixture f;
    Label* label = f.NewLabel("Text");
    int done = 0;
    f.utility->RevealText("", label, 45, [&] { ++done; });
    f.w.Frames(1);
    EXPECT_EQ(done, 1);
}

TEST(TolvikUtilityTest, WorldRevealIgnoresSlowMotion) {
    UtilityFixture f;
    Label* label = f.NewLabel("Bubble");
    // Unlike the overload that takes a string, this one leaves the tags out of the count: 8
    // characters at 8 a second need 1 s. On scaled time, 60 frames at quarter speed would give
    // only 0.25 s and the reveal would not finish.
    label->SetText("<color=#4485DE>abcd</color>efgh");  // 8 shown characters
    int done = 0;
    Time::timeScale = 0.25f;
    f.utility->RevealText(label, 8, [&] { ++done; });
    f.w.Frames(60, 1.0f / 60.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label->maxVisibleCharacters, 8);
}

TEST(TolvikUtilityTest, SecondSlowMoContinuesFromTheScaleReached) {
    UtilityFixture f;
    f.utility->SlowMo(0.0f, 1.0f);
    f.w.Frames(30);  // unscaled: half way
    EXPECT_NEAR(Time::timeScale, 0.5f, 0.02f);
    // The physics step shrinks along with the time scale, from its base of 0.02 s.
    EXPECT_NEAR(Time::fixedDeltaTime, Time::timeScale * 0.02f, 1e-6);
    bool done = false;
    f.utility->SlowMo(1.0f, 0.5f, Ease::Linear, [&] { done = true; });
    f.w.Frames(1);
    EXPECT_NEAR(Time::timeScale, 0.5f, 0.05f);  // no jump back to where the first began
    // The second ramp lasts 0.5 s, or 30 frames; 32 in total leave room for rounding.
    f.w.Frames(31);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    f.utility->SlowMo(0.2f, 1.0f);
    f.w.Frames(10);
    // The reset must also stop the ramp towards 0.2 that is still running, otherwise the next 30
    // frames would pull the scale down again.
    f.utility->ResetTimeScale();
    f.w.Frames(30);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

TEST(TolvikUtilityTest, UpdateTextCountsInGroupedDigitsAndStartsAfterItsDelay) {
    UtilityFixture f;
    Label* label = f.NewLabel("Coins");
    int started = 0, updates = 0, done = 0;
    // The 0.5 s delay holds back only the start callback. The count runs from the call itself and
    // ends after 1 s, at frame 60, not after 1.5 s.
    f.utility->UpdateText(
        label, 900, 12500, 1.0f, [&] { ++started; }, [&] { ++done; }, [&] { ++updates; }, 0.5f);
    EXPECT_EQ(label->text, "900");
    f.w.Frames(29);
    EXPECT_EQ(started, 0);
    EXPECT_GT(updates, 0);  // the count itself does not wait
    f.w.Frames(1);
    EXPECT_EQ(started, 1);
    f.w.Frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label->text, "12,500");
}

TEST(TolvikUtilityTest, NumbersCurvesAndMapping) {
    EXPECT_EQ(Tolvik::Utility::FormatN0(1234567.5), "1,234,568");
    EXPECT_EQ(Tolvik::Utility::FormatN0(-1000), "-1,000");
    EXPECT_EQ(Tolvik::Utility::FormatN0(999.4), "999");

    vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{4, 0, 2};
    EXPECT_EQ(Tolvik::Utility::CalculateQuadraticeCurve(0, p0, p1, p2), p0);
    EXPECT_EQ(Tolvik::Utility::CalculateQuadraticeCurve(1, p0, p1, p2), p2);
    // Halfway along, the weights are a quarter, a half and a quarter, which gives (1.5, 1, 0.5)
    // for these points.
    EXPECT_EQ(Tolvik::Utility::CalculateQuadraticeCurve(0.5f, p0, p1, p2), (p0 + 2.0f * p1 + p2) / 4.0f);
    // Four segments need five points, so the sixth slot holds a marker that must survive.
    vec3 points[6];
    points[5] = vec3(9);
    Tolvik::Utility::CreatePathBetweenPoints(4, points, p0, p1, p2);
    EXPECT_EQ(points[0], p0);
    EXPECT_EQ(points[4], p2);
    EXPECT_EQ(points[5], vec3(9));  // exactly numberOfPoints + 1 written
    // A negative count must write nothing; a single write would replace the first point with p2.
    Tolvik::Utility::CreatePathBetweenPoints(-1, points, p2, p2, p2);
    EXPECT_EQ(points[0], p0);

    // Map clamps to the target range, so 11 gives 100 and -1 gives 0, while Remap extends the same
    // line and gives 110.
    EXPECT_FLOAT_EQ(Utility::Map(5, 0, 10, 0, 100), 50);
    EXPECT_FLOAT_EQ(Utility::Map(-1, 0, 10, 0, 100), 0);
    EXPECT_FLOAT_EQ(Utility::Map(11, 0, 10, 0, 100), 100);
    EXPECT_FLOAT_EQ(ExtensionMethods::Remap(11, 0, 10, 0, 100), 110);
}

TEST(TolvikUtilityTest, SecondUtilityDestroysItselfAndToggleWaitsGameTime) {
    UtilityFixture f;
    GameObject::New("Other")->AddComponent<Tolvik::Utility>();
    f.w.Frames(1);
    EXPECT_EQ(GameObject::Find("Other"), nullptr);
    EXPECT_EQ(Tolvik::Utility::instance.Get(), f.utility);

    GameObject* panel = GameObject::New("Panel");
    ExtensionMethods::Toggle(panel, false, 0.5f);
    // 29 frames are about 0.483 s, just short of the 0.5 s delay.
    f.w.Frames(29);
    EXPECT_TRUE(panel->activeSelf());
    f.w.Frames(1);
    EXPECT_FALSE(panel->activeSelf());
}
