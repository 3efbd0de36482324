/*
 * Checks how command line arguments become options, without starting a window or a run. Good
 * arguments must fill their fields, absent ones must leave the defaults, and bad ones must fail
 * with a message naming what was wrong. The last test goes through the app's entry point to see
 * the same message reach the user.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/app/AppOptions.h"

TEST(AppOptions, ReadsEveryOption) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(AppOptions::Parse(
        {"--headless", "--save-dir", "/tmp/s", "--seed", "42", "--window", "720x1280", "--seconds", "2.5",
         "--screenshot", "a.png", "--script", "s.txt", "--scene", "Showcase", "--stats"},
        o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.saveDir, "/tmp/s");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_FLOAT_EQ(*o.seconds, 2.5f);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.scene, "Showcase");
    EXPECT_TRUE(o.sceneGiven);
    EXPECT_TRUE(o.stats);

    AppOptions defaults;
    // An empty command line is valid.
    ASSERT_TRUE(AppOptions::Parse({}, defaults, error));
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.stats);
    EXPECT_EQ(defaults.windowWidth, 540);
    EXPECT_EQ(defaults.windowHeight, 960);
    EXPECT_EQ(defaults.scene, "Game");
    // The seed stays empty rather than 0, so a seed that was really given can be told from none.
    EXPECT_FALSE(defaults.seed.has_value());
}

TEST(AppOptions, RejectsWhatDoesNotParseNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The entries are matched as parts of the message, so some give the full sentence and others
    // just the reason. Numbers must use up the whole argument, which is why "12abc" is refused
    // although it starts with digits. A scene is a plain name, not a path, so "../secrets" is
    // refused too. The last row shows that parsing goes on past a valid option to the bad one.
    const Case cases[] = {
        {{"--fullscreen"}, "Failed to read option '--fullscreen': unknown option."},
        {{"stray"}, "Failed to read option 'stray': unexpected argument."},
        {{"--seed"}, "Failed to read option '--seed': a value is missing."},
        {{"--seed", "-3"}, "'-3' is not a whole number"},
        {{"--seed", "12abc"}, "'12abc' is not a whole number"},
        {{"--window", "540"}, "'540' is not WIDTHxHEIGHT"},
        {{"--window", "0x960"}, "'0x960' is not WIDTHxHEIGHT"},
        {{"--window", "540x99999"}, "'540x99999' is not WIDTHxHEIGHT"},
        {{"--seconds", "-1"}, "'-1' is not a number of seconds"},
        {{"--seconds", "nan"}, "'nan' is not a number of seconds"},
        {{"--scene", "../secrets"}, "'../secrets' is not a scene name"},
        {{"--headless", "--screenshot"}, "Failed to read option '--screenshot': a value is missing."},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AppOptions, BadCommandLineExitsWithUsageCode) {
    // Capturing has to start before the call, since the message and the usage text go to standard
    // error.
    testing::internal::CaptureStderr();
    EXPECT_EQ(App::Main({"--headless", "--bogus"}), App::kUsage);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Failed to read option '--bogus': unknown option."), std::string::npos);
    EXPECT_NE(err.find("Usage: makeover"), std::string::npos);
}
