// The puzzle screens in the game scene: the goal banner says what to make, and the hint hand
// leaves the board the moment the player drags and once the puzzle is won.
#include <gtest/gtest.h>

#include "candy/DotTouchIO.h"
#include "candy/DotsGrid.h"
#include "merge/MergeGameManager.h"
#include "merge/MergeGrid.h"
#include "merge/MergeItem.h"
#include "merge/MergeTouchIO.h"
#include "platform/content/TextTable.h"
#include "platform/core/FindObjects.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/scenes/GameScene.h"
#include "widgets/ObjectivePanel.h"

namespace {
// Steps until the hand shows (true) or `seconds` pass.
bool HandShows(GameScene& g, const SpriteRenderer* hand, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (hand->color.a > 0.5f) return true;
        g.w.Frames(1);
    }
    return false;
}
// The most the hand shows over the next `seconds`.
float MostShown(GameScene& g, const SpriteRenderer* hand, float seconds) {
    float most = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        g.w.Frames(1);
        most = std::max(most, hand->color.a);
    }
    return most;
}
}  // namespace

TEST(PuzzleScreenTest, TheCandyHintLeavesWhenADragBegins) {
    GameScene g({540, 960});
    g.Makeover();
    g.Open(ItemType::FACE_CLEAR);
    auto* manager = Dazzlet::MatchGameManager::Instance.Get();
    ASSERT_TRUE(HandShows(g, manager->TutHand.Get(), 12));
    EXPECT_EQ(manager->objectivepanel->Caption->text, "Collect");
    auto* grid = FindObjectOfType<Dazzlet::DotsGrid>();
    Dazzlet::DotTouchIO::SelectionStarted.Invoke(grid->dots[0].Get());
    EXPECT_EQ(MostShown(g, manager->TutHand.Get(), 3), 0);
}

TEST(PuzzleScreenTest, TheMergeBannerSaysWhichMergeMakesTheGoalAndTheHintLeaves) {
    GameScene g({540, 960}, 1);
    g.Makeover();
    g.Open(ItemType::ROOM_CLEAR);
    auto* manager = MergeGame::MergeGameManager::Instance.Get();
    g.w.Step(0.5f);
    ObjectivePanel* banner = manager->objectivepanel.Get();
    ASSERT_EQ(manager->CurrentRequiredItem.type, MergeType::VACUME);
    ASSERT_TRUE(banner->MergeGoal && banner->MergeGoal->activeInHierarchy());
    EXPECT_FALSE(banner->Goal->activeInHierarchy());
    EXPECT_EQ(banner->MergeText->text, "Merge two brooms into a vacuum");
    auto* theme = manager->selectedTheme.get();
    const auto& order = manager->AllTypesInSequence;
    EXPECT_EQ(banner->MergeFrom->sprite, theme->GetSpriteForType(MergeType::BROOM));
    EXPECT_EQ(banner->MergeFromAgain->sprite, theme->GetSpriteForType(MergeType::BROOM));
    EXPECT_EQ(banner->MergeTo->sprite, theme->GetSpriteForType(MergeType::VACUME));
    // Whatever the goal, the banner has its words: every step of the merge order has a sentence.
    for (size_t i = 1; i < order.size(); ++i) {
        const std::string key = ObjectivePanel::MergeSentenceKey(order[i - 1], order[i]);
        EXPECT_NE(Texts::Get(key), key) << "no text for the merge " << ToString(order[i - 1]) << " + "
                                        << ToString(order[i - 1]) << " = " << ToString(order[i]);
    }

    SpriteRenderer* hand = manager->TutHand.Get();
    ASSERT_TRUE(HandShows(g, hand, 12));
    auto* grid = FindObjectOfType<MergeGame::MergeGrid>();
    MergeGame::MergeTouchIO::SelectionStarted.Invoke(grid->AllMergeItems[0].Get());
    EXPECT_EQ(MostShown(g, hand, 2), 0);
    MergeGame::MergeTouchIO::SelectionEnded.Invoke();
    ASSERT_TRUE(HandShows(g, hand, 6));
    manager->OnTargetComplete();  // the win: the board goes, the banner shows what was unlocked
    EXPECT_EQ(MostShown(g, hand, 4), 0);
}
