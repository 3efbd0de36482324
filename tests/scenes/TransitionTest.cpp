// Transitions in the game scene, frame by frame: the splash reveals the saved state and nothing
// before it, and a camera change between the room and a puzzle board never shows half of each.
#include <gtest/gtest.h>

#include "avatar/CamaraManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/scenes/GameScene.h"
#include "widgets/SplashScreen.h"

TEST(TransitionTest, TheSplashRevealsOnlyTheSavedState) {
    GameScene g(
        {540, 960}, 2, false, [] { Prefs::SetInt(SaveKeys::FOLLOWER_NUMBER, 480); }, 0);
    Image* cover = SplashScreen::instance->BackgroindImage.Get();
    int revealing = 0;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        g.w.Frames(1);
        if (!cover->gameObject()->activeInHierarchy() || cover->alpha() >= 0.999f) continue;
        ++revealing;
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
        auto watch = [&](float seconds, float from, float to) {
            bool arrived = false;
            for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
                g.w.Frames(1);
                const float x = rig->transform()->position().x;
                const bool atAStage = std::abs(x - from) < 8 || std::abs(x - to) < 8;
                EXPECT_TRUE(atAStage || rig->Curtain->alpha >= 0.999f)
                    << "x " << x << " seen through a curtain at " << rig->Curtain->alpha << " on "
                    << g.Where();
                arrived = arrived || std::abs(x - to) < 0.01f;
            }
            EXPECT_TRUE(arrived) << g.Where();
            EXPECT_EQ(rig->Curtain->alpha, 0) << g.Where();
        };
        g.Open(ItemType::FACE_CLEAR);
        watch(1.5f, room, 40);  // to the candy board
        g.loop->OnRequiredItemTargetComplete();
        watch(1.5f, 40, room);  // back to her face for the cleaning
    }
}
