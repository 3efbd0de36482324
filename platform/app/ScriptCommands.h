#pragma once
// The commands an automation script may use, by name. The built-in ones (wait, tap, tap_at, press,
// move, release, drag, screenshot, dump, quit) are always there; the game adds its own, e.g.
//   static const bool kDragCells = ScriptCommands::Register("drag_cells", RunDragCells, CheckDragCells);
// Register before the script is read (static registration, or a component's Awake in the scene).
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ScriptContext;

class ScriptCommands {
public:
    // Queues what the command does; false with `error` (why, no full stop) when it cannot.
    using Run =
        std::function<bool(ScriptContext& context, const std::vector<std::string>& args, std::string& error)>;
    // Checks the arguments when the script is read, before anything runs; empty: any are taken.
    using Check = std::function<bool(const std::vector<std::string>& args, std::string& error)>;

    struct Entry {
        Run run;
        Check check;
    };

    // Replaces a command of the same name. Returns true, for static registration.
    static bool Register(const std::string& name, Run run, Check check = {});
    static const Entry* Find(const std::string& name);

    // Helpers for commands' arguments.
    static bool ParseNumber(const std::string& text, float& out);
    // A duration in seconds, 0 to kMaxSeconds: a longer wait would never end a test run.
    static constexpr int kMaxSeconds = 3600;
    static bool ParseSeconds(const std::string& text, float& out);
    // Pairs of numbers, optionally followed by "over SECONDS"; at least `minPoints` points.
    static bool ParsePoints(const std::vector<std::string>& args, size_t minPoints, std::vector<float>& xy,
                            float& seconds, std::string& error);
    // Pairs of board cells (column, row: whole numbers from 0 to 255), at least one, optionally
    // followed by "over SECONDS"; `seconds` is -1 when no time is given.
    // The wall clock's setting: a local time "YYYY-MM-DDTHH:MM" (from then running with the game),
    // "system" or "none" (no clock: nothing is granted by the date). Apply sets it.
    static bool ParseClock(const std::vector<std::string>& args, std::string& error);
    static bool ApplyClock(const std::string& value, std::string& error);
    static bool ParseCells(const std::vector<std::string>& args, std::vector<std::pair<int, int>>& cells,
                           float& seconds, std::string& error);
};
