/*
 * Plays whole streams in a stepped world and checks the counts, comment bubbles, emoji reactions,
 * result panels, saved followers and events that come out. StreamFixture wires a StreamView by
 * hand, using the real comment prefabs and emoji sprites, and records the hide and close
 * callbacks. A test usually calls StartStream with a value, advances time with Step and then reads
 * the view. The static StreamView::Instance and the Prefs store are shared state: Instance is
 * reset before a view is created, and saved followers are written before the scene's first frame.
 * The closing tests play the authored prefab and check which comments fit what the player owns.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/PlayerItemData.h"
#include "core/RoomItemData.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <regex>

#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/RecordingSdkSink.h"
#include "platform/sdk/SdkEvents.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "stream/Comment.h"
#include "stream/StreamEndPanel.h"
#include "stream/StreamView.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {
GameObject* NewRect(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::New(name, parent ? parent->transform() : nullptr, std::make_unique<RectTransform>());
}

// The CanvasGroup sits on the panel's root and fades the whole panel, while the box is a child
// with its own scale for the pop-in. The close button hangs under the box.
StreamEndPanel* NewPanel(const std::string& name, GameObject* parent) {
    GameObject* root = NewRect(name, parent);
    auto* panel = root->AddComponent<StreamEndPanel>();
    panel->CG = root->AddComponent<CanvasGroup>();
    panel->FollowerText = NewRect("Followers", root)->AddComponent<Label>();
    panel->MsgText = NewRect("Message", root)->AddComponent<Label>();
    panel->Panel = NewRect("Box", root);
    panel->m_Button = NewRect("Close", panel->Panel.Get())->AddComponent<Button>();
    return panel;
}

// The overlay built as the scene holds it, with the real comment bubbles and emoji pictures.
struct StreamFixture {
    TestWorld w;
    StreamView* view = nullptr;
    // Counts OnHideStream. It is already 1 when the constructor returns, because the view hides
    // itself at scene start, so tests expect 1 before a stream ends and 2 after.
    int hidden = 0;
    // One element per closed result panel, true for success.
    std::vector<bool> closed;

    explicit StreamFixture(std::optional<int> savedFollowers = std::nullopt, uint32_t seed = 1234) : w(seed) {
        // The static outlives each world, so it is cleared before the new view takes its place.
        StreamView::Instance.Reset();
        auto& assets = AssetDatabase::Of(w.world());
        assets.SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content", fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        // Has to be saved before the Step at the end of the constructor, since the view takes its
        // follower count at scene start. With nullopt the key stays absent and the view starts
        // from 100.
        if (savedFollowers) Prefs::SetInt("FOLLOWER_NUMBER", *savedFollowers);

        GameObject* root = NewRect("Stream");
        view = root->AddComponent<StreamView>();
        view->CG = root->AddComponent<CanvasGroup>();
        view->FollowerTxt = NewRect("Followers", root)->AddComponent<Label>();
        view->ViewerTxt = NewRect("Viewers", root)->AddComponent<Label>();
        view->CommentHolder = NewRect("Comments", root);
        // The column's height as in the scene: the newest comments that fit stay.
        dynamic_cast<RectTransform*>(view->CommentHolder->transform())->SetSizeDelta({520, 660});
        // The file name prefix decides the list: a stem beginning with "positive" goes to
        // PositiveComments, one beginning with "negative" to NegetiveComments.
        for (const std::string kind : {"positive", "negative"}) {
            auto& list = kind == "positive" ? view->PositiveComments : view->NegetiveComments;
            // The iteration order of a directory is unspecified, so the tests recognise bubbles by
            // name and not by their place in these lists.
            for (const auto& entry :
                 fs::directory_iterator(assets.contentDir() / "templates/stream/comments")) {
                const std::string stem = entry.path().stem().string();
                if (stem.starts_with(kind))
                    list.push_back(assets.Load<Prefab>("templates/stream/comments/" + stem));
            }
        }
        // Adding or removing a comment prefab means changing these totals. EXPECT is used because
        // a fatal ASSERT cannot be used in a constructor.
        EXPECT_EQ(view->PositiveComments.size(), 14u);
        EXPECT_EQ(view->NegetiveComments.size(), 10u);
        for (int i = 0; i < 4; ++i) {
            view->PositiveEmojis.push_back(
                assets.Load<Sprite>("art/stream/emoji_happy_" + std::to_string(i)));
            view->NegetiveEmojis.push_back(
                assets.Load<Sprite>("art/stream/emoji_unhappy_" + std::to_string(i)));
        }
        // Later tests search these lists for an emitter's sprite. A null entry would match an
        // emitter that has no sprite at all.
        for (const auto& picture : view->PositiveEmojis) EXPECT_NE(picture, nullptr);
        for (const auto& picture : view->NegetiveEmojis) EXPECT_NE(picture, nullptr);
        for (int i = 0; i < 2; ++i) {
            auto* emitter = GameObject::New("Reaction" + std::to_string(i))->AddComponent<ParticleSystem>();
            // Without playOnAwake an emitter plays only once the stream starts it, and with loop
            // it does not run out by itself, so a stopped emitter shows that the view stopped it.
            emitter->playOnAwake = false;
            emitter->loop = true;
            view->ReactionParticles.emplace_back(emitter);
        }
        auto* live = GameObject::New("Live")->AddComponent<ParticleSystem>();
        live->playOnAwake = false;
        live->loop = true;
        view->LiveParticle = live;
        view->FailPanel = NewPanel("FailPanel", root);
        view->SuccessPanel = NewPanel("SuccessPanel", root);

        // Subscribed before the first frame, so the hide at scene start is counted too.
        view->OnHideStream.Subscribe([this] { ++hidden; });
        view->OnStreamClosed.Subscribe([this](bool success) { closed.push_back(success); });
        w.Step();  // the scene starts
    }

    // Returns bubbles in child order, which the tests read as oldest first. Destroyed objects are
    // left out, but inactive ones stay in, so a caller that wants visible bubbles has to check
    // activeSelf.
    std::vector<GameObject*> Bubbles() const {
        std::vector<GameObject*> out;
        for (Transform* t : view->CommentHolder->transform()->children())
            if (!t->gameObject()->IsDestroyed()) out.push_back(t->gameObject());
        return out;
    }
    // Reads blocksRaycasts and not alpha, because the flag flips at once while alpha takes several
    // frames to fade.
    bool Shown(StreamEndPanel* panel) const { return panel->CG->blocksRaycasts; }
};
}  // namespace

TEST(StreamViewTest, CountTextsInBothFormats) {
    struct Case {
        int n;
        const char* start;
        const char* running;
        int after;  // the count once the running format has seen it
    };
    // Thousands are cut off, not rounded: 1500 gives 1K and 2500 gives 2K. Below 1000 the plain
    // number is shown, and a negative count shows as 0.
    const Case cases[] = {
        {-5, "0", "0", 0},
        {0, "0", "0", 0},
        {999, "999", "999", 999},
        {1000, "1K", "1K", 1000},
        {1500, "1K", "1K", 1500},
        {2500, "2K", "2K", 2500},
        {1234567, "1,234K", "1,234K", 1234567},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StreamView::StartCountText(c.n), c.start) << c.n;
        // A separate copy, because RunningCountText takes its argument by reference and writes the
        // clamped count back: -5 becomes 0.
        int n = c.n;
        EXPECT_EQ(StreamView::RunningCountText(n), c.running) << c.n;
        EXPECT_EQ(n, c.after);
    }
}

TEST(StreamViewTest, SceneStartShowsSavedFollowersAndFourToEightTimesAsManyViewers) {
    struct Case {
        std::optional<int> saved;
        int followers;
        const char* followerText;
    };
    // A missing key starts at 100 and a negative saved value is raised to 0. INT_MAX checks that
    // the viewer multiplication does not wrap.
    const Case cases[] = {
        {2500, 2500, "2K"}, {std::nullopt, 100, "100"}, {-7, 0, "0"}, {INT_MAX, INT_MAX, "2,147,483K"}};
    for (const Case& c : cases) {
        StreamFixture f(c.saved);
        EXPECT_EQ(f.view->FollowerCount, c.followers);
        EXPECT_EQ(f.view->FollowerTxt->text, c.followerText);
        // Computed in 64 bits, as 4 x INT_MAX does not fit an int. The cap at INT_MAX means the
        // last case must land exactly on INT_MAX viewers.
        EXPECT_GE(f.view->ViewerCount, std::min<int64_t>(4 * int64_t{c.followers}, INT_MAX));
        EXPECT_LE(f.view->ViewerCount, 8 * int64_t{c.followers});
        EXPECT_EQ(f.view->ViewerTxt->text, StreamView::StartCountText(f.view->ViewerCount));
        // Hidden at once, both panels fading out, and the day loop told so.
        EXPECT_EQ(f.hidden, 1);
        EXPECT_FLOAT_EQ(f.view->CG->alpha, 0);
        EXPECT_FALSE(f.view->CG->blocksRaycasts);
        EXPECT_FALSE(f.view->StreamOngoing);
        EXPECT_EQ(StreamView::Instance.Get(), f.view);
    }
    StreamFixture thousands(2500);
    // 2500 followers give 10,000 to 20,000 viewers, so the text must be 10K to 20K.
    EXPECT_TRUE(std::regex_match(thousands.view->ViewerTxt->text, std::regex(R"((1\d|20)K)")))
        << thousands.view->ViewerTxt->text;
}

// With the comment ticks held back the followers only move as the test says, so every row of the
// result table can be reached.
TEST(StreamViewTest, ResultPanelLengthAndTextsFollowTheStreamValueAndTheFollowerChange) {
    struct Case {
        float value;
        int gained;
        float length;
        bool success;
        const char* line;
        const char* message;
    };
    // In these rows values from 0.8 up last 7 s and succeed even without a gain, and values of 0.5
    // and below last 4 s and fail. At 0.75 the stream lasts 5.5 s and the follower change decides:
    // any gain listed succeeds, 10 is the first to earn the SUCCESS message, and 0 or a loss fails
    // with its own line.
    const Case cases[] = {
        {0.95f, 0, 7, true, "<color=\"#4485DE\">0</color> New Followers", "Stream is a SUCCESS !"},
        {0.95f, 31, 7, true, "<color=\"#4485DE\">31</color> New Followers", "Stream is a SUCCESS !"},
        {0.8f, 0, 7, true, "<color=\"#4485DE\">0</color> New Followers", "Stream is a SUCCESS !"},
        {0.75f, 5, 5.5f, true, "<color=\"#4485DE\">5</color> New Followers", "Not great but, OK"},
        {0.75f, 9, 5.5f, true, "<color=\"#4485DE\">9</color> New Followers", "Not great but, OK"},
        {0.75f, 10, 5.5f, true, "<color=\"#4485DE\">10</color> New Followers", "Stream is a SUCCESS !"},
        {0.75f, 0, 5.5f, false, "<color=\"red\">No new Follower !",
         "Stream is Not going great ! Let's do a MAKEOVER ..."},
        {0.75f, -4, 5.5f, false, "<color=\"red\">-4</color> Followers lost !",
         "Stream is Not going great ! Let's do a MAKEOVER ..."},
        {0.5f, 0, 4, false, "<color=\"red\">0</color> Followers lost !",
         "Stream is going poorly ! We need a new MAKEOVER..."},
        {0.2f, -12, 4, false, "<color=\"red\">-12</color> Followers lost !",
         "Stream is going poorly ! We need a new MAKEOVER..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << ", gained " << c.gained);
        StreamFixture f(300);
        RecordingSdkSink& events = SdkEvents::Get().UseRecording();
        f.view->StartStream(c.value);
        // Must come before any frame runs, while the first tick is still pending. A tick would
        // move the followers away from the row's number.
        f.view->CancelInvoke("SetComments");
        EXPECT_TRUE(f.view->StreamOngoing);
        EXPECT_TRUE(f.view->CG->blocksRaycasts);
        EXPECT_TRUE(f.view->LiveParticle->IsPlaying());
        // The result is the difference from the count at the start: 300 + 31 = 331 gives 31 new
        // followers.
        f.view->FollowerCount += c.gained;

        // Stops six frames short of the end, then steps nine frames across it. For 7 s that is
        // frame 414, then 423, with the end at 420.
        f.w.Step(c.length - 0.1f);
        EXPECT_NEAR(f.view->CG->alpha, 1, 1e-4);
        EXPECT_FALSE(f.Shown(f.view->SuccessPanel.Get()) || f.Shown(f.view->FailPanel.Get()));
        EXPECT_EQ(f.hidden, 1);
        f.w.Step(0.15f);
        StreamEndPanel* shown = c.success ? f.view->SuccessPanel.Get() : f.view->FailPanel.Get();
        StreamEndPanel* other = c.success ? f.view->FailPanel.Get() : f.view->SuccessPanel.Get();
        ASSERT_TRUE(f.Shown(shown));
        EXPECT_FALSE(f.Shown(other));
        EXPECT_EQ(shown->FollowerText->text, c.line);
        EXPECT_EQ(shown->MsgText->text, c.message);
        EXPECT_EQ(f.view->NewFollowers, c.gained);
        // The result goes to analytics as a design event, once.
        const auto design = events.Named("design");
        ASSERT_EQ(design.size(), 1u);
        // For example "stream:fail:-4" when four followers were lost.
        EXPECT_EQ(design[0]["id"],
                  std::string("stream:") + (c.success ? "success:" : "fail:") + std::to_string(c.gained));
        EXPECT_FALSE(f.view->StreamOngoing);
        EXPECT_EQ(f.hidden, 2);
        EXPECT_FALSE(f.view->LiveParticle->IsPlaying());
        EXPECT_FALSE(f.view->CG->blocksRaycasts);

        f.w.Step(0.7f);  // the box has popped in, the overlay faded out behind it
        EXPECT_FLOAT_EQ(shown->CG->alpha, 1);
        EXPECT_NEAR(shown->Panel->transform()->localScale().x, 1, 1e-4);
        EXPECT_FLOAT_EQ(f.view->CG->alpha, 0);
        // Showing the result does not close the stream. OnStreamClosed waits for the panel's
        // button.
        EXPECT_TRUE(f.closed.empty());

        shown->m_Button->Press();
        ASSERT_EQ(f.closed.size(), 1u);
        EXPECT_EQ(f.closed[0], c.success);
        EXPECT_FALSE(f.Shown(shown));
        // Input is cut off as soon as the button is pressed, while the fade needs these 16 frames.
        f.w.Step(0.26f);
        EXPECT_FLOAT_EQ(shown->CG->alpha, 0);
    }
}

TEST(StreamViewTest, GoodStreamOnlyGainsAndSavesEveryChangeInTheRunningFormat) {
    StreamFixture f(2500);
    f.view->StartStream(1.0f);
    int last = f.view->FollowerCount;
    int viewers = f.view->ViewerCount;
    bool changed = false;
    size_t mostShown = 0;
    // One frame at a time for the full 7 s, so that each tick's change is seen by itself and can
    // be held to 10 to 49.
    for (int frame = 0; frame < 7 * 60; ++frame) {
        f.w.Step();
        size_t shown = 0;
        // Counts active bubbles only, as hidden ones remain under the holder.
        for (GameObject* b : f.Bubbles()) shown += b->activeSelf();
        mostShown = std::max(mostShown, shown);
        const int now = f.view->FollowerCount;
        if (now != last) {
            EXPECT_GE(now - last, 10);
            EXPECT_LE(now - last, 49);
            // The member itself is passed because the parameter is a reference. The count is
            // positive here, so the call leaves it unchanged.
            EXPECT_EQ(f.view->FollowerTxt->text, StreamView::RunningCountText(f.view->FollowerCount));
            EXPECT_EQ(Prefs::GetInt("FOLLOWER_NUMBER"), now);
            changed = true;
            last = now;
        }
        if (f.view->ViewerCount != viewers) {
            viewers = f.view->ViewerCount;
            // Viewers start between 10,000 and 20,000, so integer division gives the text without
            // a thousands separator: 12,345 reads 12K.
            EXPECT_EQ(f.view->ViewerTxt->text, std::to_string(viewers / 1000) + "K");
        }
    }
    ASSERT_TRUE(changed);
    // Stays at 2K only while the stream gains fewer than 500 followers. The fixed seed makes the
    // run repeatable.
    EXPECT_EQ(f.view->FollowerTxt->text, "2K");
    EXPECT_EQ(StreamView::TotalFollower(), f.view->FollowerCount);
    EXPECT_EQ(f.view->NewFollowers, f.view->FollowerCount - 2500);
    ASSERT_TRUE(f.Shown(f.view->SuccessPanel.Get()));

    // Only friendly bubbles and happy emojis at a value of 1.
    const auto bubbles = f.Bubbles();
    // More bubbles than were ever visible together, because the ones that left the column are only
    // deactivated.
    ASSERT_GE(bubbles.size(), 5u);
    EXPECT_EQ(mostShown, 3u);  // as many as the column holds, the oldest leaving for the newest
    for (GameObject* b : bubbles) EXPECT_TRUE(b->name().starts_with("Comment_positive")) << b->name();
    for (const auto& emitter : f.view->ReactionParticles) {
        EXPECT_FALSE(emitter->IsPlaying());
        // The sprite can still be read after the emitter has stopped, so the last emoji chosen is
        // the one checked.
        const auto picture = emitter->GetSprite(0);
        EXPECT_NE(std::find(f.view->PositiveEmojis.begin(), f.view->PositiveEmojis.end(), picture),
                  f.view->PositiveEmojis.end());
    }
}

TEST(StreamViewTest, BubblesPopInTakeAnAvatarAndGoAwayAfterThreeSeconds) {
    StreamFixture f;
    // A value of 0 brings unfriendly bubbles only, which the name checks below rely on.
    f.view->StartStream(0.0f);
    f.w.Step(0.95f);  // the first tick comes 0.5 to 0.9 s in
    auto bubbles = f.Bubbles();
    ASSERT_EQ(bubbles.size(), 1u);
    GameObject* first = bubbles[0];
    EXPECT_TRUE(first->name().starts_with("Comment_negative")) << first->name();
    EXPECT_NEAR(first->transform()->localScale().x, 1.0f, 1e-4);
    auto* comment = first->GetComponent<Comment>();
    ASSERT_NE(comment, nullptr);
    EXPECT_NE(std::find(comment->AllAvatars.begin(), comment->AllAvatars.end(), comment->Avatar->sprite),
              comment->AllAvatars.end());
    EXPECT_TRUE(first->activeSelf());
    // Long enough for the first bubble's three seconds to run out whenever in the first 0.95 s it
    // appeared.
    f.w.Step(3.0f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(f.Bubbles()[0], first);  // still held until the next stream
    for (GameObject* b : f.Bubbles()) EXPECT_TRUE(b->name().starts_with("Comment_negative")) << b->name();

    // The stream is over; the pending tick adds one last bubble and the chain ends there.
    f.w.Step(1.0f);
    // 4.95 s have passed since the start, and a stream this poor lasts 4 s.
    EXPECT_FALSE(f.view->StreamOngoing);
    const size_t count = f.Bubbles().size();
    EXPECT_FALSE(f.view->IsInvoking("SetComments"));
    f.w.Step(2.0f);
    // An unchanged count after two more seconds shows that no tick scheduled another.
    EXPECT_EQ(f.Bubbles().size(), count);

    f.view->StartStream(0.9f);
    // Starting a stream clears the old bubbles at once. No frame has run yet, and Bubbles()
    // already skips destroyed objects.
    EXPECT_TRUE(f.Bubbles().empty());
}

TEST(StreamViewTest, EdgeValuesLeaveFollowersOrViewersAlone) {
    struct Case {
        float value;
        bool followersMove;
        int viewerLow, viewerHigh;  // each change per tick, when viewers move
    };
    // At 0.5 only the viewers move, by -5 to 19 a tick. At 0.8 the viewers stand still, and at 0.4
    // only the followers move.
    const Case cases[] = {{0.5f, false, -5, 19}, {0.8f, false, 0, 0}, {0.4f, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        StreamFixture f(500);
        f.view->StartStream(c.value);
        const int followers = f.view->FollowerCount;
        int viewers = f.view->ViewerCount;
        bool followersMoved = false;
        // Eight seconds outlast the longest stream of 7 s. Frames without a tick give a change of
        // 0, which lies inside each range.
        for (int frame = 0; frame < 8 * 60; ++frame) {
            f.w.Step();
            if (f.view->FollowerCount != followers) followersMoved = true;
            const int change = f.view->ViewerCount - viewers;
            EXPECT_GE(change, c.viewerLow);
            EXPECT_LE(change, c.viewerHigh);
            viewers = f.view->ViewerCount;
        }
        EXPECT_EQ(followersMoved, c.followersMove);
    }
}

TEST(StreamViewTest, NoFollowersStayAtZeroAndTheSavedValueNeverGoesNegative) {
    StreamFixture f(0);
    // The second pass starts a stream from the zero the first one ended on.
    for (int stream = 0; stream < 2; ++stream) {
        f.view->StartStream(-0.5f);
        for (int frame = 0; frame < 5 * 60; ++frame) {
            f.w.Step();
            ASSERT_EQ(f.view->FollowerCount, 0);
            // With -1 as the default, a missing key fails here instead of passing as 0.
            ASSERT_EQ(Prefs::GetInt("FOLLOWER_NUMBER", -1), 0);
            ASSERT_GE(f.view->ViewerCount, 0);
            if (f.view->ViewerCount == 0) {
                ASSERT_EQ(f.view->ViewerTxt->text, "0");
            }
        }
        EXPECT_EQ(f.view->FollowerTxt->text, "0");
        EXPECT_EQ(f.view->FailPanel->FollowerText->text, "<color=\"red\">0</color> Followers lost !");
        // Each close adds one false to closed, hence the two elements expected below.
        f.view->FailPanel->m_Button->Press();
    }
    EXPECT_EQ(f.closed, (std::vector<bool>{false, false}));
    // Only unfriendly bubbles and unhappy emojis at a value below 0.
    for (GameObject* b : f.Bubbles()) EXPECT_TRUE(b->name().starts_with("Comment_negative")) << b->name();
    for (const auto& emitter : f.view->ReactionParticles) {
        const auto picture = emitter->GetSprite(0);
        EXPECT_NE(std::find(f.view->NegetiveEmojis.begin(), f.view->NegetiveEmojis.end(), picture),
                  f.view->NegetiveEmojis.end());
    }
}

TEST(StreamViewTest, StopStreamEndsAtOnceAndNoResultFollows) {
    StreamFixture f;
    f.view->StartStream(0.95f);
    f.w.Step(2.0f);
    f.view->StopStream();
    EXPECT_FALSE(f.view->StreamOngoing);
    // One hide from scene start and one from StopStream.
    EXPECT_EQ(f.hidden, 2);
    // Runs past the 7 s mark where the result would have come. A timeline still running would show
    // the panel and raise hidden to 3.
    f.w.Step(8.0f);
    EXPECT_FALSE(f.Shown(f.view->SuccessPanel.Get()));
    EXPECT_FLOAT_EQ(f.view->SuccessPanel->CG->alpha, 0);
    EXPECT_EQ(f.hidden, 2);
    EXPECT_FALSE(f.view->IsInvoking("SetComments"));
}

TEST(StreamViewTest, StartingAgainMidStreamKeepsOneTimelineAndOneResult) {
    StreamFixture f;
    f.view->StartStream(0.95f);
    f.w.Step(3.0f);
    f.view->StartStream(0.95f);
    // The second stream began at 3 s and ends at 10 s; the clock now stands at 9.9 s.
    f.w.Step(6.9f);  // the first stream's end (7 s) has passed; the second's has not
    EXPECT_TRUE(f.view->StreamOngoing);
    EXPECT_EQ(f.hidden, 1);
    f.w.Step(0.2f);
    // A second surviving timeline would have hidden the overlay once more and made this 3.
    EXPECT_EQ(f.hidden, 2);
    EXPECT_TRUE(f.Shown(f.view->SuccessPanel.Get()));
}

TEST(StreamViewTest, PanelsAreReleasedWhenTheViewIsDisabled) {
    StreamFixture f;
    // Disabling the view detaches it from both panels' buttons, so the presses below must not
    // reach OnStreamClosed.
    f.view->SetEnabled(false);
    f.view->SuccessPanel->m_Button->Press();
    f.view->FailPanel->m_Button->Press();
    EXPECT_TRUE(f.closed.empty());
}

// The authored stream as the game scene holds it: every field bound and a whole stream played.
TEST(StreamViewTest, AuthoredStreamPlaysToItsResultAndCloses) {
    TestWorld w;
    // No StreamFixture here, so the static is cleared by hand before the prefab is instantiated.
    StreamView::Instance.Reset();
    AssetDatabase::Of(w.world()).SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content",
                                          fs::path(MAKEOVER_BINARY_DIR) / "cooked");
    Prefs::SetInt("FOLLOWER_NUMBER", 1200);
    GameObject* stream =
        Instantiate(AssetDatabase::Of(w.world()).Load<Prefab>("templates/stream/StreamView"));
    ASSERT_NE(stream, nullptr);
    // Already set by Instantiate, before the first frame.
    StreamView* view = StreamView::Instance.Get();
    ASSERT_EQ(view, stream->GetComponent<StreamView>());
    for (const auto& list : {view->PositiveComments, view->NegetiveComments}) {
        ASSERT_FALSE(list.empty());
        // Checks the prefabs themselves, so a bubble without a Comment is caught even if the
        // random choice never picks it.
        for (const auto& bubble : list) ASSERT_NE(bubble->root()->GetComponent<Comment>(), nullptr);
    }
    ASSERT_FALSE(view->ReactionParticles.empty());
    ASSERT_TRUE(view->LiveParticle && view->CG && view->FailPanel && view->SuccessPanel);
    // The panels must not sit under the overlay, or they would fade out with it.
    EXPECT_FALSE(view->SuccessPanel->transform()->IsChildOf(view->CG->transform()));
    EXPECT_FALSE(view->FailPanel->transform()->IsChildOf(view->CG->transform()));
    std::vector<bool> closed;
    view->OnStreamClosed.Subscribe([&](bool success) { closed.push_back(success); });

    w.Step();
    EXPECT_EQ(view->FollowerTxt->text, "1K");
    view->StartStream(0.95f);
    w.Step(3.0f);
    EXPECT_FALSE(view->CommentHolder->transform()->children().empty());
    for (const auto& emitter : view->ReactionParticles) EXPECT_TRUE(emitter->IsPlaying());
    // 7.1 s in all, just past the 7 s end of a stream at 0.95.
    w.Step(4.1f);
    StreamEndPanel* panel = view->SuccessPanel.Get();
    EXPECT_EQ(panel->MsgText->text, "Stream is a SUCCESS !");
    w.Step(0.8f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(panel->gameObject()), 1);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(view->CG->gameObject()), 0);
    panel->m_Button->Press();
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_EQ(StreamView::TotalFollower(), view->FollowerCount);
    EXPECT_GT(view->FollowerCount, 1200);
}

TEST(StreamViewTest, CommentsFitWhatSheHasAndNeverComeTwiceInARow) {
    struct Case {
        std::vector<std::string> tags;
        std::set<std::string> facts;
        bool fits;
    };
    // All tags in a list have to hold, so "hair" with "!shoe" fails once she has shoes. A "|"
    // accepts either name, a leading "!" asks for the fact to be absent, and a comment without
    // tags fits everyone.
    for (const Case& c :
         {Case{{}, {}, true}, Case{{"shoe"}, {}, false}, Case{{"shoe"}, {"shoe", "hair"}, true},
          Case{{"couch|window"}, {"window"}, true}, Case{{"!hair"}, {"hair"}, false},
          Case{{"!couch|window"}, {"shoe"}, true}, Case{{"!couch|window"}, {"couch"}, false},
          Case{{"hair", "!shoe"}, {"hair", "shoe"}, false}}) {
        EXPECT_EQ(Comment::Fits(c.tags, c.facts), c.fits) << ::testing::PrintToString(c.tags);
    }

    // A first day's stream: a bare room, no shoes, no hairstyle; then one in shoes with a couch.
    for (bool dressed : {false, true}) {
        StreamFixture f;  // its own store: what she has is saved into it
        if (dressed) {
            PlayerItemData look;
            look.SetData(ItemType::SHOE, 0);
            look.SetData(ItemType::HAIR, 1);
            // Saved before StartStream, so the streams below are played with the shoes, hairstyle
            // and couch in place.
            PlayerItemData::Save(look);
            RoomItemData room;
            room.SetData(ItemType::COUCH, 2);
            RoomItemData::Save(room);
        }
        std::set<std::string> said;
        // One poor stream draws the unfriendly comments and three good ones the friendly comments.
        // Names collect in said across all four.
        for (float value : {0.0f, 1.0f, 1.0f, 1.0f}) {
            f.view->StartStream(value);
            // 80 steps of 0.1 s make 8 s, longer than either stream lasts.
            for (int tick = 0; tick < 80; ++tick) {
                f.w.Step(0.1f);
                const auto bubbles = f.Bubbles();
                if (bubbles.empty()) continue;
                const std::string newest = bubbles.back()->name();
                // Needs two bubbles to compare. The holder is cleared at each start, so this
                // covers repeats within one stream, not across two.
                if (bubbles.size() >= 2) {
                    EXPECT_NE(bubbles[bubbles.size() - 2]->name(), newest)
                        << "the same comment twice in a row";
                }
                said.insert(newest);
            }
        }
        // Matches by prefix, so the numbered part of a bubble's name is enough.
        auto spoke = [&said](const std::string& comment) {
            return std::any_of(said.begin(), said.end(),
                               [&](const std::string& s) { return s.starts_with(comment); });
        };
        const bool shoes = spoke("Comment_positive_08"), room = spoke("Comment_positive_03");
        const bool messyHair = spoke("Comment_negative_03");
        if (dressed) {
            EXPECT_FALSE(messyHair) << "her hair called a mess in a hairstyle";
            // Comments are picked at random, so hearing about either the shoes or the room is
            // enough.
            EXPECT_TRUE(shoes || room) << "what she has is never spoken of";
        } else {
            EXPECT_FALSE(shoes) << "shoes praised before she has any";
            EXPECT_FALSE(room) << "a bare room called cute";
        }
    }
}
