// The back key in the game scene: it takes the way back that is shown, the innermost first
// (the settings panel, then the puzzle, then the makeover screen), and does nothing on the menu.
#include <gtest/gtest.h>

#include "platform/app/BackButtons.h"
#include "platform/core/FindObjects.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/scenes/ReturningGame.h"
#include "ui/SettingsMenu.h"

namespace {
bool Shown(Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}
}  // namespace

TEST(BackButtonsTest, BackLeavesTheInnermostScreenShownAndNothingOnTheMenu) {
    Game g;
    EXPECT_FALSE(BackButtons::Press()) << "the main menu has no way back";

    auto* settings = FindObjectOfType<SettingsMenu>();
    ASSERT_NE(settings, nullptr);
    settings->m_OpenButton->Press();
    g.w.Step(0.5f);
    ASSERT_TRUE(settings->IsOpen());
    EXPECT_TRUE(BackButtons::Press());
    g.w.Step(0.5f);
    EXPECT_FALSE(settings->IsOpen());

    g.Makeover();
    ASSERT_TRUE(Shown(g.ui->m_HomeButton.Get()));
    g.Card(ItemType::HAIR)->GetComponent<Button>()->Press();
    g.w.Step(6);
    ASSERT_TRUE(Shown(g.ui->m_PuzzleBackButton.Get()));
    EXPECT_TRUE(BackButtons::Press());
    g.w.Step(2);
    EXPECT_FALSE(Shown(g.ui->m_PuzzleBackButton.Get())) << "back leaves the puzzle first";
    EXPECT_TRUE(Shown(g.ui->m_HomeButton.Get()));

    EXPECT_TRUE(BackButtons::Press());
    g.w.Step(2);
    EXPECT_FALSE(Shown(g.ui->m_HomeButton.Get()));
    EXPECT_EQ(g.ui->m_MainMenu->alpha, 1.0f);
    EXPECT_FALSE(BackButtons::Press());
}
