// Transitions in the game scene, frame by frame: the splash reveals the saved state and nothing
// before it, a camera change between the room and a puzzle board never shows half of each, and a
// puzzle's way in and out always shows its banner or its board over the backdrop.
#include <gtest/gtest.h>

#include "avatar/CamaraManager.h"
#include "candy/UnlockableItem.h"
#include "merge/MergeGameManager.h"
#include "platform/core/FindObjects.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/scenes/GameScene.h"
#include "widgets/BoardFit.h"
#include "widgets/SplashScreen.h"

TEST(TransitionTest, TheSplashRevealsOnlyTheSavedState) {
    GameScene g(
        {540, 960}, 2, false, [] { Prefs::SetInt(SaveKeys::FOLLOWER_NUMBER, 480); }, 0);
    Image* cover = SplashScreen::instance->BackgroindImage.Get();
    // Counts the frames where the fading cover is partly see-through, so the text checks below
    // can't pass merely because no such frame came up.
    int revealing = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        g.w.Frames(1);
        // An inactive or practically opaque cover reveals nothing, so only frames with the cover
        // active and alpha under 0.999 have their text checked.
        if (!cover->gameObject()->activeInHierarchy() || cover->alpha() >= 0.999f) continue;
        ++revealing;
        // The day is zero-based in the scene and one-based on the label, so day 2 reads "DAY 3".
        EXPECT_EQ(g.ui->m_DayText->text, "DAY 3") << "frame " << frame;
        EXPECT_EQ(g.ui->m_FollowersText->text, "480") << "frame " << frame;
    }
    EXPECT_GT(revealing, 3);
}

TEST(TransitionTest, TheCameraCutsBetweenTheRoomAndABoardBehindTheCurtain) {
    for (const ScreenSize& size : kPhoneScreens) {
        GameScene g(size);
        CamaraManager* rig = CamaraManager::Instance.Get();
        ASSERT_TRUE(rig && rig->Curtain);
        g.Makeover();
        const float room = rig->transform()->position().x;
        // Steps the given seconds at 60 frames each, so 1.5 gives 90, and checks the rig's x after
        // every one. It captures the scene and rig by reference, so both calls below follow the
        // same camera through one continuous run.
        auto watch = [&](float seconds, float from, float to) {
            bool arrived = false;
            for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
                g.w.Frames(1);
                const float x = rig->transform()->position().x;
                // Within 8 units of either end counts as being at that stage. For the board at 40
                // that is an x between 32 and 48; anywhere further from both ends needs the
                // curtain opaque.
                const bool atAStage = std::abs(x - from) < 8 || std::abs(x - to) < 8;
                EXPECT_TRUE(atAStage || rig->Curtain->alpha >= 0.999f)
                    << "x " << x << " seen through a curtain at " << rig->Curtain->alpha << " on "
                    << g.Where();
                // Latches once the rig comes within 0.01 of its target, so a view that merely
                // stays inside the 8-unit margin does not count as arriving.
                arrived = arrived || std::abs(x - to) < 0.01f;
            }
            EXPECT_TRUE(arrived) << g.Where();
            // The curtain must be fully open again when the time runs out, or the player would be
            // left looking through it.
            EXPECT_EQ(rig->Curtain->alpha, 0) << g.Where();
        };
        g.Open(ItemType::FACE_CLEAR);
        watch(1.5f, room, 40);  // to the candy board
        // Reports the target as complete directly instead of playing the board, which starts the
        // way back.
        g.loop->OnRequiredItemTargetComplete();
        watch(1.5f, 40, room);  // back to her face for the cleaning
    }
}

namespace {
// The part of a board's content (grid, frame, box) that the camera shows, in screen pixels.
Rect BoardOnScreen(const GameScene& g, const BoardFit* fit) {
    const Rect content = fit->ContentRect();
    // The bounds start inverted and far out, so the first corner replaces both; the four corners
    // then grow them into an upright box in pixels, whichever way the y axis runs between the two
    // spaces.
    vec2 lo(1e9f), hi(-1e9f);
    for (vec2 c : {content.min(), content.max(), vec2(content.xMin(), content.yMax()),
                   vec2(content.xMax(), content.yMin())}) {
        const vec2 p = g.OnScreen(fit->transform()->TransformPoint(vec3(c, 0)));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Clipped to the screen, so the height that Watch tests counts visible pixels only, and a
    // board wholly outside contributes none.
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y).Intersect(g.ScreenRect());
}
float Area(const Rect& r) {
    return r.empty() ? 0 : r.width * r.height;
}

// Steps frame by frame and fails on any frame where the camera looks at a puzzle and the player
// sees only its backdrop: no banner, no board, no opaque curtain.
struct Timeline {
    // The test fills these fields by position in a braced list, so their order must match it;
    // puzzleFrames is left out there and keeps its 0.
    GameScene& g;
    BoardFit* board;
    SpriteRenderer* backdrop;
    RectTransform* banner;
    CanvasGroup* curtain;
    float puzzleX;
    int puzzleFrames = 0;

    // May be called repeatedly on one Timeline: puzzleFrames adds up over the calls, and the stage
    // text only labels failures.
    void Watch(float seconds, const char* stage) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            g.w.Frames(1);
            // Frames with the camera more than 8 units from the puzzle show another stage, so they
            // are neither checked nor counted.
            if (std::abs(g.camera->transform()->position().x - puzzleX) > 8) continue;
            ++puzzleFrames;
            const std::string where =
                std::string(stage) + " frame " + std::to_string(frame) + " on " + g.Where();
            const Rect screen = g.ScreenRect();
            // The backdrop's visible part must cover the whole screen, with one square pixel
            // allowed for rounding. This is checked even behind an opaque curtain, as the curtain
            // test comes after it.
            EXPECT_GE(Area(g.RectOf(backdrop).Intersect(screen)), Area(screen) - 1)
                << "the backdrop leaves the camera's clear colour showing, " << where;
            if (curtain->alpha >= 0.999f) continue;
            const Rect shownBanner = GameScene::RectOf(banner->GetComponent<Image>()).Intersect(screen);
            const Rect shownBoard = BoardOnScreen(g, board);
            // Either one is enough: more than a quarter of the banner's own area on screen, or at
            // least 16 pixels of board height. A 400 by 100 banner, for example, needs over 10000
            // of its 40000 square pixels showing.
            EXPECT_TRUE(Area(shownBanner) > 0.25f * Area(GameScene::RectOf(banner->GetComponent<Image>())) ||
                        shownBoard.height >= 16)
                << "only the backdrop shows, " << where;
        }
    }
};
}  // namespace

TEST(TransitionTest, NoFrameIntoOrOutOfAPuzzleShowsOnlyItsBackdrop) {
    struct Case {
        ItemType type;
        int day;
        const char* puzzle;
        bool merge;
    };
    for (const ScreenSize& size : kPhoneScreens) {
        for (Case c : {Case{ItemType::HAIR, 0, "/CandyPuzzle", false},
                       Case{ItemType::ROOM_CLEAR, 1, "/MergePuzzle", true}}) {
            GameScene g(size, c.day);
            GameObject* root = GameObject::Find(c.puzzle);
            ASSERT_NE(root, nullptr);
            GameObject* backdrop = GameObject::Find(std::string(c.puzzle) + "/Backdrop");
            ASSERT_NE(backdrop, nullptr) << c.puzzle;
            auto* banner =
                dynamic_cast<RectTransform*>(GameObject::Find("/Interface/ObjectiveBanner")->transform());
            Timeline t{
                g,      root->GetComponentInChildren<BoardFit>(), backdrop->GetComponent<SpriteRenderer>(),
                banner, CamaraManager::Instance->Curtain.Get(),   root->transform()->position().x};
            ASSERT_TRUE(t.board && t.backdrop);
            g.Makeover();
            g.Open(c.type);
            // Each puzzle keeps its input lock in a different manager, so this picks the right one
            // and reads its state afresh at every call.
            auto seized = [&] {
                return c.merge ? FindObjectOfType<MergeGame::MergeGameManager>()->seizeInput
                               : Dazzlet::MatchGameManager::Instance->InputSeized();
            };
            // The way in is watched in two parts so that the lock can be read in between: still
            // held after 2 seconds, released after 6.
            t.Watch(2, (std::string("into ") + c.puzzle).c_str());
            EXPECT_TRUE(seized()) << "the board peeking under the banner takes touches, " << c.puzzle;
            t.Watch(4, (std::string("into ") + c.puzzle).c_str());
            EXPECT_FALSE(seized()) << c.puzzle << " on " << g.Where();
            // Neither puzzle is played out: the merge board is told its target is complete, while
            // the candy goal is counted up 100 times.
            if (c.merge) {
                FindObjectOfType<MergeGame::MergeGameManager>()->OnTargetComplete();
            } else {
                auto* goal = FindObjectOfType<UnlockableItem>();
                for (int i = 0; i < 100; ++i) goal->IncreamentAmount();
            }
            t.Watch(7, (std::string("out of ") + c.puzzle).c_str());
            // The three watches run 2 + 4 + 7 = 13 seconds, or 780 frames. More than 480 of them
            // must have had the camera at the puzzle, otherwise Watch could pass by skipping
            // nearly everything.
            EXPECT_GT(t.puzzleFrames, 8 * 60) << c.puzzle << " on " << g.Where();
        }
    }
}
