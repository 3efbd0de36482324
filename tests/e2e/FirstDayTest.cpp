// A fresh install played as a player would: the splash, the intro, the main menu, the makeover and
// the first candy puzzle; then a second start that skips the intro.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/store/SqliteStore.h"
#include "tests/e2e/GameRun.h"

namespace {
// The intro has four lines; a tap shows the next one once a line is fully typed.
std::string IntroThenMenu() {
    std::string s = "wait 3.25\n";
    for (int i = 0; i < 5; ++i) s += "tap Dialogue/DialogueCanvas/Holder\nwait 2.5\n";
    return s + "wait 1\n";
}
bool HasElement(const nlohmann::json& dump, const std::string& path) {
    for (const auto& e : dump["elements"]) {
        if (e["path"] == path) return true;
    }
    return false;
}
}  // namespace

TEST(FirstDayTest, IntroPlaysOnceThenTheMenuOffersTheMakeover) {
    GameRun run;
    ASSERT_EQ(run.Play(IntroThenMenu() + "dump\nquit\n"), 0) << run.err;
    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(HasElement(dumps[0], "Interface/MainMenu/MakeoverButton"));
    {
        SqliteStore store(run.saveDir);
        EXPECT_EQ(store.GetInt("IntroSequenceDone", 0), 1);
    }
    std::ifstream analytics(run.saveDir / "analytics.jsonl");
    const std::string events((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_NE(events.find("\"activate_app\""), std::string::npos);

    // Second start: straight to the menu once the splash has gone.
    ASSERT_EQ(run.Play("wait 4\ndump\nquit\n"), 0) << run.err;
    dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(HasElement(dumps[0], "Interface/MainMenu/MakeoverButton"));
    EXPECT_FALSE(HasElement(dumps[0], "Dialogue/DialogueCanvas/Holder"));
}

TEST(FirstDayTest, MakeoverListsTheDayAndItsFirstTypeOpensTheCandyPuzzle) {
    GameRun run;
    const std::string script = IntroThenMenu() +
                               "tap Interface/MainMenu/MakeoverButton\nwait 2\ndump\n"
                               "tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type0\nwait 7\n"
                               "drag_cells 3 5 3 4 over 0.4\nwait 3\ndump\nquit\n";
    ASSERT_EQ(run.Play(script), 0) << run.err;
    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(HasElement(dumps[0], "Interface/GameplayUI/ItemTypes/Viewport/Content/Type0"));
    EXPECT_TRUE(HasElement(dumps[0], "Interface/GameplayUI/ItemTypes/Viewport/Content/Type2"));
    EXPECT_FALSE(HasElement(dumps[0], "Interface/GameplayUI/ItemTypes/Viewport/Content/Type3"));
    const auto& board = dumps[1]["board"];
    ASSERT_TRUE(board.is_object()) << dumps[1].dump();
    EXPECT_EQ(board["puzzle"], "candy");
    EXPECT_EQ(board["goal"]["kind"], "PINK");
    EXPECT_EQ(board["goal"]["current"], 2);
    EXPECT_EQ(board["goal"]["required"], 8);
}
