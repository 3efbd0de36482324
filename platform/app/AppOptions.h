#pragma once
// The command line of the game. Every option is for testing and tooling; a player passes none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::string saveDir;  // empty: the per-user data folder
    std::optional<uint32_t> seed;
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<float> seconds;  // game time to run before exiting
    std::string screenshot;        // PNG written at the end of the run
    std::string script;
    // The game plays itself from the current save (a script of the one command "autoplay"), and
    // writes one row per puzzle and per day to the report file when one is given.
    bool autoplay = false;
    std::string autoplayReport;
    std::string scene = "Game";
    bool sceneGiven = false;  // --scene named it (a missing one is then an error, not a fallback)
    bool help = false;
    bool stats = false;    // a line a second of what the frames cost
    std::string language;  // a table of content/texts (or "pseudo") instead of the player's choice
    // The wall clock: a local time YYYY-MM-DDTHH:MM, "system" or "none"; empty: the system's in a
    // window, none in headless and scripted runs (so they play the same on any date).
    std::string clock;
    // Not on the command line: tests point the game at fixture content.
    std::string contentDir;  // empty: the source tree's content/

    // False with `error` (one sentence naming the option) when the line does not parse.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static const char* Usage();
};
