#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "avatar/CamaraManager.h"
#include "avatar/PlayerController.h"
#include "core/CameraViewData.h"
#include "core/SaveKeys.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/content/TextTable.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "services/Tolvik/Utility.h"
#include "tests/platform/ui/UiTestWorld.h"
#include "ui/DialogData.h"
#include "ui/DialogManager.h"

namespace fs = std::filesystem;

// Stands in for the day loop: counts the hand-overs.
class IntroDoneCounter : public Component {
public:
    int calls = 0;
    void OnIntroDone() { ++calls; }
};
MAKEOVER_COMPONENT(IntroDoneCounter, Component) {
    // The dialog manager cannot know this test class, so it can reach the method only through the
    // name registered here. Another string would leave the counter at 0.
    type.Method("OnIntroDone", &IntroDoneCounter::OnIntroDone);
}

namespace {
using Avatar = DialogManager::AvatarType;

std::shared_ptr<DialogData> Lines(std::vector<std::string> texts, const std::string& id = "test") {
    auto data = std::make_shared<DialogData>();
    data->id = id;
    // Each line gets the same portrait, as these tests look at text and timing. The id matters
    // where a test asks which dialogue was picked.
    for (auto& t : texts) data->Dialogs.push_back({std::move(t), Avatar::Thinking});
    return data;
}

// The authored panel with its authored dialogues, an avatar and a stand-in day loop.
struct Panel {
    UiTestWorld ui;
    DialogManager* dm = nullptr;
    IntroDoneCounter* dayLoop = nullptr;
    PlayerController* player = nullptr;
    ParticleSystem* tears = nullptr;
    CamaraManager* rig = nullptr;

    // 0 leaves the flag unwritten, as on a first run; any other value is stored before the
    // template is copied.
    explicit Panel(int introDone = 0) {
        if (introDone != 0) Prefs::SetInt(SaveKeys::INTRO_SEQUENCE_DONE, introDone);
        auto& assets = AssetDatabase::Of(ui.tw.world());
        assets.SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content", fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        // The typing effect needs this service; the last test destroys it to see how lines show
        // without it.
        GameObject::New("Utility")->AddComponent<Tolvik::Utility>();
        GameObject* avatar = GameObject::New("Avatar");
        player = avatar->AddComponent<PlayerController>();
        tears = GameObject::New("Tears", avatar->transform())->AddComponent<ParticleSystem>();
        // Off, so that tears found playing in the intro test were started by the crying and not by
        // the particle system itself.
        tears->playOnAwake = false;
        player->m_CryParticle = tears;
        rig = GameObject::New("CameraRig")->AddComponent<CamaraManager>();
        dayLoop = GameObject::New("GameManager")->AddComponent<IntroDoneCounter>();
        GameObject* copy = Instantiate(assets.Load<Prefab>("templates/ui/DialoguePanel"));
        dm = copy ? copy->GetComponent<DialogManager>() : nullptr;
        // The template cannot refer to an object made by the test, so the day loop is bound after
        // copying and before the first step.
        if (dm) dm->m_GameManger = dayLoop;
    }

    bool Shown() const { return dm->m_holderRect->gameObject()->activeInHierarchy(); }
    // The arrow appears once a line is complete, which is why TypeOut waits for it.
    bool ArrowShown() const { return dm->m_nextArrow->gameObject()->activeInHierarchy(); }
    Label& Text() const { return *dm->m_dialogText; }
    bool LineFullyShown() const { return Text().maxVisibleCharacters == Text().characterCount(); }

    // A real tap on the middle of the text box.
    void Tap() {
        vec2 p{0};
        // A failed ASSERT leaves this helper only; the test that called it carries on. The
        // position is taken at the moment of the tap, so it follows a box that is still moving.
        ASSERT_TRUE(UiSystem::ScreenCenter(dm->m_boxRect.Get(), p));
        ui.Tap(p);
    }
    // Steps until the line on screen is fully typed; false if it never is.
    bool TypeOut(float limit = 5) {
        // The limit is in simulated seconds. The arrow is checked before each step, so a line that
        // is already complete costs no time.
        for (float t = 0; t < limit; t += TestWorld::kStep) {
            if (ArrowShown()) return true;
            ui.tw.Step();
        }
        return false;
    }
};
}  // namespace

TEST(DialogManagerTest, IntroDoneCountsOnlyForOne) {
    struct Case {
        int stored;
        bool done;
    };
    // 2 and -1 make sure the flag is compared with 1 and not merely tested for being non-zero.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        TestWorld w;
        Prefs::SetInt(SaveKeys::INTRO_SEQUENCE_DONE, c.stored);
        EXPECT_EQ(DialogManager::isDone(), c.done) << c.stored;
    }
    TestWorld w;
    DialogManager::SetIsDone(true);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::INTRO_SEQUENCE_DONE), 1);
    DialogManager::SetIsDone(false);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::INTRO_SEQUENCE_DONE), 0);
}

// First run: she cries, the intro is read line by line, and only its end hands over and marks it done.
TEST(DialogManagerTest, FirstRunPlaysTheWholeIntroThenHandsOverOnce) {
    Panel f;
    ASSERT_NE(f.dm, nullptr);
    const auto& intro = f.dm->introDialogData->Dialogs;
    // With a single line the loop below could not show that the hand-over waits for the last one.
    ASSERT_GE(intro.size(), 2u);
    f.ui.tw.Step();
    EXPECT_EQ(f.player->CurrentAnimationType, AnimationType::CRY);
    EXPECT_TRUE(f.tears->IsPlaying());
    // One step plus 1.4 s stays short of the 1.5 s wait, and the 0.2 s that follows carries it
    // past.
    f.ui.tw.Step(1.4f);
    EXPECT_FALSE(f.Shown()) << "the panel waits 1.5 s";
    // The camera is already in the intro view while the panel is still waiting.
    EXPECT_NEAR(glm::distance(f.rig->transform()->position(), f.dm->m_introViewData->ViewPosition), 0, 1e-3f);
    f.ui.tw.Step(0.2f);
    EXPECT_TRUE(f.Shown());

    for (size_t i = 0; i < intro.size(); ++i) {
        ASSERT_TRUE(f.TypeOut()) << "line " << i;
        // An authored line holds a text key, so it is compared after the same lookup.
        EXPECT_EQ(f.Text().text, Texts::Get(intro[i].text));
        EXPECT_TRUE(f.LineFullyShown());
        // Checked before every tap, also on the last line: that line being fully typed is not
        // enough, it takes the tap after it.
        EXPECT_EQ(f.dayLoop->calls, 0);
        EXPECT_FALSE(DialogManager::isDone()) << "quitting mid-intro shows it again";
        f.Tap();
    }
    EXPECT_EQ(f.dayLoop->calls, 1);
    EXPECT_TRUE(DialogManager::isDone());
    EXPECT_EQ(f.player->CurrentAnimationType, AnimationType::IDLE_MOVE);
    EXPECT_FALSE(f.tears->IsPlaying());
    // Input stops at once, before the panel has slid away, so a quick extra tap cannot hand over a
    // second time.
    EXPECT_FALSE(f.dm->TakesInput());
    f.ui.tw.Step(0.4f);
    EXPECT_FALSE(f.Shown());
    f.Tap();
    EXPECT_EQ(f.dayLoop->calls, 1);
}

TEST(DialogManagerTest, LaterRunHandsOverAtOnceWithoutADialogue) {
    Panel f(1);
    ASSERT_NE(f.dm, nullptr);
    f.ui.tw.Step();
    EXPECT_EQ(f.dayLoop->calls, 1);
    EXPECT_NE(f.player->CurrentAnimationType, AnimationType::CRY);
    // 3 s is twice the intro's wait, so an intro that was merely late would show up here.
    f.ui.tw.Step(3);
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(f.dayLoop->calls, 1);
}

// 45 characters a second; no tap counts while the panel opens or a line types.
TEST(DialogManagerTest, LinesTypeAtFortyFiveCharactersASecondAndATapShowsTheRestAtOnce) {
    Panel f(1);
    f.ui.tw.Step();
    const std::string first(90, 'a');  // two seconds of typing
    f.dm->ShowDialogUI(Lines({first, "Second line."}));
    f.ui.tw.Step(0.35f);
    EXPECT_TRUE(f.Shown());
    f.Tap();  // during the opening
    f.ui.tw.Step(0.4f);
    EXPECT_EQ(f.dm->currentDialogIndex, 0);
    EXPECT_EQ(f.Text().text, first);

    f.ui.tw.Step(1.0f);  // about a second into the line
    // One second at 45 a second gives 45 characters. The margin of 6, about 0.13 s, allows for the
    // moment at which typing began.
    EXPECT_NEAR(f.Text().maxVisibleCharacters, 45, 6);
    EXPECT_FALSE(f.ArrowShown());
    f.Tap();  // while typing: the whole line, not the next one
    EXPECT_EQ(f.dm->currentDialogIndex, 0);
    EXPECT_TRUE(f.LineFullyShown());
    EXPECT_TRUE(f.ArrowShown());
    // The full reveal of 90 characters would have ended about a second into this step. Were it
    // still running, it would set the visible count back.
    f.ui.tw.Step(1.5f);  // the finished reveal does not come back
    EXPECT_TRUE(f.LineFullyShown());

    f.Tap();
    EXPECT_EQ(f.dm->currentDialogIndex, 1);
    EXPECT_EQ(f.Text().text, "Second line.");
    EXPECT_FALSE(f.ArrowShown());
    // 0.1 s is worth four or five of the twelve characters.
    f.ui.tw.Step(0.1f);
    EXPECT_FALSE(f.LineFullyShown());
    ASSERT_TRUE(f.TypeOut(0.5f)) << "12 characters take about 0.27 s";
}

// The day loop's return to the menu runs on the tap after the last line, while the panel still slides away.
TEST(DialogManagerTest, DayDialogueCompletesOnTheTapAfterItsLastLine) {
    Panel f(1);
    f.ui.tw.Step();
    // Day 3 means the third entry, at index 2. It has two lines, so there is a tap in between that
    // must not complete the dialogue.
    f.dm->daysDialogData = {Lines({"d1"}, "d1"), Lines({"d2"}, "d2"), Lines({"d3a", "d3b"}, "d3"),
                            Lines({"d4"}, "d4"), Lines({"d5"}, "d5")};
    int completed = 0;
    bool shownAtCompletion = false;
    f.dm->ShowDayDialog(3, [&] {
        ++completed;
        // Noted inside the callback, because after the tap a test could no longer tell whether the
        // panel was up when it ran.
        shownAtCompletion = f.Shown();
    });
    f.ui.tw.Step(0.9f);
    EXPECT_FALSE(f.Shown()) << "the day dialogue waits 1 s";
    f.ui.tw.Step(0.2f);
    ASSERT_TRUE(f.Shown());
    EXPECT_EQ(f.dm->currentDialogData->id, "d3");
    ASSERT_TRUE(f.TypeOut());
    f.Tap();
    ASSERT_TRUE(f.TypeOut());
    EXPECT_EQ(completed, 0);
    f.Tap();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(shownAtCompletion);
    f.ui.tw.Step(0.4f);
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(f.dayLoop->calls, 1) << "only the start hands over";
}

TEST(DialogManagerTest, DayDialogueIsTheFinishedDaysOrARandomOneOnceDaysOutnumberThem) {
    Panel f(1);
    f.ui.tw.Step();
    // A copy, as the manager's list is replaced further down. Day n is expected at index n - 1.
    const auto authored = f.dm->daysDialogData;
    ASSERT_EQ(authored.size(), 8u);
    for (int day = 1; day <= 8; ++day) {
        f.dm->ShowDayDialog(day, {});
        // 1.1 s just passes the 1 s wait. Each dialogue is left unread and has to be replaced by
        // the next.
        f.ui.tw.Step(1.1f);
        EXPECT_EQ(f.dm->currentDialogData, authored[static_cast<size_t>(day - 1)]) << day;
    }
    f.dm->daysDialogData = {Lines({"a"}, "a"), Lines({"b"}, "b")};
    std::set<std::string> picked;
    // With even odds, twenty picks miss one of the two dialogues about once in 524,288 runs (2 in
    // 2 to the power of 20).
    for (int i = 0; i < 20; ++i) {
        f.dm->ShowDayDialog(3, {});
        f.ui.tw.Step(1.1f);
        picked.insert(f.dm->currentDialogData->id);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b"}));
}

// Nothing to read must not leave the game waiting on the panel.
TEST(DialogManagerTest, DialogueWithoutLinesCompletesAtOnceAndSaysWhich) {
    Panel f(1);
    f.ui.tw.Step();
    int completed = 0;
    f.dm->ShowDialogUI(Lines({}, "data/dialogues/empty"), [&] { ++completed; });
    // No step has run since the call, so completion happens inside it.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Log::Contains("Failed to show dialogue 'data/dialogues/empty': it has no lines."));
    // With no day dialogues at all there is nothing to pick from, and the callback must still run,
    // here checked after the 1 s wait.
    f.dm->daysDialogData.clear();
    f.dm->ShowDayDialog(2, [&] { ++completed; });
    f.ui.tw.Step(1.1f);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(f.Shown());
}

// Every authored dialogue has lines, each with a portrait the panel holds.
TEST(DialogManagerTest, AuthoredDialoguesHaveLinesAndPortraits) {
    Panel f(1);
    ASSERT_NE(f.dm, nullptr);
    ASSERT_EQ(f.dm->m_idolSprites.size(), 2u);
    for (const auto& sprite : f.dm->m_idolSprites) EXPECT_NE(sprite, nullptr);
    ASSERT_NE(f.dm->m_introViewData, nullptr);
    // A copy, so that adding the intro does not change the manager's own list.
    std::vector<std::shared_ptr<DialogData>> all = f.dm->daysDialogData;
    all.push_back(f.dm->introDialogData);
    for (const auto& data : all) {
        ASSERT_NE(data, nullptr);
        EXPECT_FALSE(data->Dialogs.empty()) << data->id;
        for (const auto& line : data->Dialogs) {
            EXPECT_FALSE(line.text.empty()) << data->id;
            // The portrait type is used as an index into the sprites; with two sprites only 0 and
            // 1 will do.
            EXPECT_LT(static_cast<size_t>(line.avatarType), f.dm->m_idolSprites.size()) << data->id;
        }
    }
}

// A dialogue opened while the last one still slides away stays up and comes in from the authored layout.
TEST(DialogManagerTest, DialogueOpenedWhileTheLastLeavesStaysUp) {
    Panel f(1);
    f.ui.tw.Step();
    RectTransform* box = f.dm->m_boxRect.Get();
    RectTransform* portrait = f.dm->m_idolImage->rectTransform();
    // Read at rest, before anything has moved. An entrance that took a half-way position for its
    // target would settle somewhere else and miss these by more than half a unit.
    const vec2 boxAt = box->anchoredPosition();
    const vec2 portraitAt = portrait->anchoredPosition();
    f.dm->ShowDialogUI(Lines({"one"}));
    f.ui.tw.Step(0.3f);  // mid-entrance
    f.dm->ShowDialogUI(Lines({"two"}));
    ASSERT_TRUE(f.TypeOut());
    f.Tap();
    f.ui.tw.Step(0.1f);  // the panel is leaving
    f.dm->ShowDialogUI(Lines({"three"}));
    // Long enough for the exit of "two" to have run out. A hide left over from it would have taken
    // the panel down by now.
    f.ui.tw.Step(2);
    EXPECT_TRUE(f.Shown());
    EXPECT_EQ(f.Text().text, "three");
    EXPECT_NEAR(glm::distance(box->anchoredPosition(), boxAt), 0, 0.5f);
    EXPECT_NEAR(glm::distance(portrait->anchoredPosition(), portraitAt), 0, 0.5f);
    EXPECT_NEAR(f.dm->m_idolImage->transform()->localScale().x, 1, 1e-4f);
    EXPECT_FLOAT_EQ(f.dm->m_canvasGroup->alpha, 1);
}

// Without the text service a line shows whole at once rather than leaving the panel waiting.
TEST(DialogManagerTest, WithoutTheTextServiceLinesShowWhole) {
    Panel f(1);
    f.ui.tw.Step();
    Destroy(Tolvik::Utility::instance->gameObject());
    // Lets the destruction take effect before the dialogue opens.
    f.ui.tw.Step();
    f.dm->ShowDialogUI(Lines({"whole", "next"}));
    // Past the opening. No typing is left to wait for, so the panel already takes input and the
    // next tap moves on.
    f.ui.tw.Step(0.8f);
    EXPECT_EQ(f.Text().text, "whole");
    EXPECT_TRUE(f.dm->TakesInput());
    f.Tap();
    EXPECT_EQ(f.Text().text, "next");
}
