#pragma once
// Runs build/makeover headless in a fresh save folder with a script, keeping what it printed.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class GameRun {
public:
    GameRun();
    ~GameRun();

    // Writes the script beside the save folder and runs the game on it; the exit code.
    int Play(const std::string& script, const std::vector<std::string>& extraArgs = {});

    // Every `dump` line printed, parsed.
    std::vector<nlohmann::json> Dumps() const;

    // Seconds the run may take before it is stopped (exit code 124); 0: no limit.
    int timeLimit = 0;
    // False: a window is opened (under `wrapper`, e.g. "xvfb-run -a").
    bool headless = true;
    std::string wrapper;
    std::filesystem::path folder;  // scripts, screenshots and output go here
    std::filesystem::path saveDir;
    std::string out, err;
};

// Plays `script` in a fresh save set up by `seed`, killed at its first store write
// (MAKEOVER_STORE_KILL_AT_WRITE), then at its second, and so on until a run gets through;
// `check` looks at each save after its run. Returns how many runs were killed; a run neither
// killed nor through, or none through within `maxWrites`, fails the test.
int KillAtEveryStoreWrite(const std::string& script, const std::vector<std::string>& args,
                          const std::function<void(GameRun&)>& seed,
                          const std::function<void(GameRun&)>& check, int maxWrites = 40);
