// The settings panel in the game as shipped: opened from the main menu, its switches stored under
// their own keys and shown again as they were on the next start; Close shuts it.
#include <gtest/gtest.h>

#include "platform/store/SqliteStore.h"
#include "tests/e2e/GameRun.h"

namespace {
std::string IntroThenMenu() {
    std::string s = "wait 3.25\n";
    for (int i = 0; i < 5; ++i) s += "tap Dialogue/DialogueCanvas/Holder\nwait 2.5\n";
    return s + "wait 1\n";
}
std::string TextOf(const nlohmann::json& dump, const std::string& path) {
    for (const auto& e : dump["elements"]) {
        if (e["path"] == path) return e.value("text", "");
    }
    return "<not shown>";
}
const std::string kPanel = "Interface/SettingsPanel/Window/Panel/";
}  // namespace

TEST(SettingsTest, SwitchesAreStoredAndShownAgainOnTheNextStart) {
    GameRun run;
    ASSERT_EQ(run.Play(IntroThenMenu() + "tap Interface/MainMenu/SettingsButton\nwait 0.5\ndump\n" + "tap " +
                       kPanel + "Sound\nwait 0.3\ntap " + kPanel + "Vibration\nwait 0.3\ndump\ntap " +
                       kPanel + "Close\nwait 0.5\ndump\nquit\n"),
              0)
        << run.err;
    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(TextOf(dumps[0], kPanel + "Sound"), "SOUND  ON");
    EXPECT_EQ(TextOf(dumps[0], kPanel + "Music"), "MUSIC  ON");
    EXPECT_EQ(TextOf(dumps[1], kPanel + "Sound"), "SOUND  OFF");
    EXPECT_EQ(TextOf(dumps[1], kPanel + "Music"), "MUSIC  ON");
    EXPECT_EQ(TextOf(dumps[1], kPanel + "Vibration"), "VIBRATION  OFF");
    EXPECT_EQ(TextOf(dumps[2], kPanel + "Sound"), "<not shown>");
    EXPECT_NE(TextOf(dumps[2], "Interface/MainMenu/MakeoverButton"), "<not shown>");
    {
        // The block closes the store before the second Play, since the game exits with 1 while
        // another store holds the save folder.
        SqliteStore store(run.saveDir);
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(store.GetInt("Settings_Sound", -1), 0);
        // Music was shown but not tapped, and a switch left alone writes no key.
        EXPECT_FALSE(store.HasKey("Settings_Music"));
        EXPECT_EQ(store.GetInt("Settings_Vibration", -1), 0);
    }

    // With vibration off, the candy chain's impacts stay silent.
    ASSERT_EQ(run.Play("wait 4\ntap Interface/MainMenu/SettingsButton\nwait 0.5\ndump\ntap " + kPanel +
                       "Close\nwait 0.5\ntap Interface/MainMenu/MakeoverButton\nwait 2\n"
                       "tap Interface/GameplayUI/ItemTypes/Viewport/Content/Type0\nwait 7\n"
                       "drag_cells 3 5 3 4 over 0.4\nwait 3\ndump\nquit\n"),
              0)
        << run.err;
    dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(TextOf(dumps[0], kPanel + "Sound"), "SOUND  OFF");
    EXPECT_EQ(TextOf(dumps[0], kPanel + "Vibration"), "VIBRATION  OFF");
    ASSERT_TRUE(dumps[1]["board"].is_object());
    // A goal count of 2 shows that the drag made a chain and it was collected, so the missing
    // haptics lines below mean silence and not a chain that failed.
    EXPECT_EQ(dumps[1]["board"]["goal"]["current"], 2);
    EXPECT_EQ((run.out + run.err).find("Haptics:"), std::string::npos);
}

// The language follows the system's until the player picks one in the settings; the pick is stored
// and read again on the next start.
TEST(SettingsTest, LanguageFollowsTheSystemUntilChosenThenStaysChosen) {
    GameRun run;
    run.wrapper = "env LANG=fr_FR.UTF-8";
    // The French lines are longer: each is given time to type out whole.
    std::string intro = "wait 3.25\n";
    for (int i = 0; i < 5; ++i) intro += "tap Dialogue/DialogueCanvas/Holder\nwait 6\n";
    ASSERT_EQ(run.Play(intro + "tap Interface/MainMenu/SettingsButton\nwait 0.5\ndump\ntap " + kPanel +
                       "Language\nwait 0.3\ndump\nquit\n"),
              0)
        << run.err;
    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(TextOf(dumps[0], kPanel + "Sound"), "SON  OUI");
    EXPECT_EQ(TextOf(dumps[0], kPanel + "Language"), "LANGUE  Français");
    EXPECT_EQ(TextOf(dumps[1], kPanel + "Language"), "IDIOMA  Português (Brasil)");
    EXPECT_EQ(TextOf(dumps[1], kPanel + "Sound"), "SOM  SIM");

    // Back with the system in German: the stored choice wins.
    run.wrapper = "env LANG=de_DE.UTF-8";
    ASSERT_EQ(run.Play("wait 4\ntap Interface/MainMenu/SettingsButton\nwait 0.5\ndump\nquit\n"), 0)
        << run.err;
    dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(TextOf(dumps[0], kPanel + "Language"), "IDIOMA  Português (Brasil)");
    SqliteStore store(run.saveDir);
    EXPECT_EQ(store.GetString("Settings_Language", ""), "pt-BR");
}
