// The live stream's numbers in the game scene: the overlay's follower count moves only with a comment
// the player can read, ends where the result panel counts to, and the menu shows the same score;
// the counts keep one look throughout.
#include <gtest/gtest.h>

#include <regex>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "stream/StreamEndPanel.h"
#include "stream/StreamView.h"
#include "tests/scenes/GameScene.h"

namespace {
int ReadableComments(const StreamView* s) {
    int n = 0;
    for (Transform* bubble : s->CommentHolder->transform()->children()) n += bubble->localScale().x > 0.6f;
    return n;
}
}  // namespace

TEST(StreamNumbersTest, TheOverlayTheResultAndTheMenuAgree) {
    for (float value : {1.0f, 0.75f, 0.3f}) {
        GameScene g({540, 960}, 1);
        StreamView* s = StreamView::Instance.Get();
        const std::regex oneLook(R"(\d{1,3}|\d+K)");
        const int before = StreamView::TotalFollower();
        s->StartStream(value);
        StreamEndPanel* shown = nullptr;
        int changes = 0;
        std::string last = s->FollowerTxt->text;
        for (int frame = 0; frame < 12 * 60 && !shown; ++frame) {
            g.w.Frames(1);
            EXPECT_TRUE(std::regex_match(s->ViewerTxt->text, oneLook)) << s->ViewerTxt->text;
            if (s->FollowerTxt->text != last) {
                last = s->FollowerTxt->text;
                ++changes;
                EXPECT_GE(ReadableComments(s), 1)
                    << "followers moved with no comment to read, value " << value;
            }
            for (StreamEndPanel* p : {s->SuccessPanel.Get(), s->FailPanel.Get()}) {
                if (p->gameObject()->activeInHierarchy() && p->CG->alpha > 0) shown = p;
            }
        }
        ASSERT_NE(shown, nullptr) << value;
        g.w.Step(1);
        // The overlay's last count is where the result counts to, and the saved score.
        const int after = StreamView::TotalFollower();
        EXPECT_EQ(after - before, s->NewFollowers) << value;
        EXPECT_EQ(s->FollowerTxt->text, std::to_string(after)) << value;
        EXPECT_NE(shown->FollowerText->text.find(std::to_string(s->NewFollowers)), std::string::npos)
            << shown->FollowerText->text;
        g.loop->OnGameStart(GameState::HOME);
        EXPECT_EQ(g.ui->m_FollowersText->text, std::to_string(after)) << value;
        if (value == 1.0f) {
            EXPECT_GT(changes, 0);
        }
    }
}
