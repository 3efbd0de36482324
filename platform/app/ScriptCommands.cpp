/*
 * Maps command names to a run function and an argument check, and holds the parsers the two share.
 * The table fills itself with the built-in commands on first use, whether that is a registration
 * or a lookup. The check tests arguments while a script is being read; run parses them again when
 * the command's turn comes, then queues its work on the ScriptContext. Points in scripts count
 * from the top left and are flipped to a bottom-left origin in run, when the screen height is
 * known. Parsers return false with the reason in `error`, worded to follow the command's name.
 */
#include "platform/app/ScriptCommands.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/app/ScriptContext.h"
#include "platform/app/ScriptDump.h"
#include "platform/app/ScriptMonkey.h"
#include "platform/core/NumberText.h"
#include "platform/core/WallClock.h"

namespace {
using Args = std::vector<std::string>;

// `shape` completes the message: a point with one number missing gives "expected X Y". `error` is
// left alone when the count is right.
bool Count(const Args& args, size_t n, const char* shape, std::string& error) {
    if (args.size() == n) return true;
    error = std::string("expected ") + shape;
    return false;
}

// p.x may already be set when the second number turns out bad, so callers use p only after a true
// result.
bool ParsePoint(const Args& args, vec2& p, std::string& error) {
    if (!Count(args, 2, "X Y", error)) return false;
    if (!ScriptCommands::ParseNumber(args[0], p.x) || !ScriptCommands::ParseNumber(args[1], p.y)) {
        error = "'" + args[0] + " " + args[1] + "' is not a point X Y";
        return false;
    }
    return true;
}

// The tap target is the rest of the line, so names with spaces need no quotes.
std::string Joined(const Args& args) {
    std::string out;
    for (const auto& a : args) out += (out.empty() ? "" : " ") + a;
    return out;
}

// A command taking one point in script pixels, queued as `gesture`.
template <class G>
void PointCommand(const char* name, G gesture) {
    // Both lambdas outlive this call, so `gesture` is captured by value. The check half parses
    // into a throwaway point just to get the error. On a screen 800 pixels high, "tap_at 10 100"
    // reaches the gesture as (10, 700).
    ScriptCommands::Register(
        name,
        [gesture](ScriptContext& c, const Args& a, std::string& e) {
            vec2 p;
            if (!ParsePoint(a, p, e)) return false;
            gesture(c, c.FromTopLeft(p));
            return true;
        },
        [](const Args& a, std::string& e) {
            vec2 p;
            return ParsePoint(a, p, e);
        });
}

bool ParseWait(const Args& a, float& s, std::string& e) {
    if (!Count(a, 1, "SECONDS", e)) return false;
    if (!ScriptCommands::ParseSeconds(a[0], s)) {
        e = "'" + a[0] + "' is not a number of seconds from 0 to " +
            std::to_string(ScriptCommands::kMaxSeconds);
        return false;
    }
    return true;
}

void RegisterBuiltIns() {
    ScriptCommands::Register(
        "wait",
        [](ScriptContext& c, const Args& a, std::string& e) {
            float s = 0;
            if (!ParseWait(a, s, e)) return false;
            c.Wait(s);
            return true;
        },
        [](const Args& a, std::string& e) {
            float s = 0;
            return ParseWait(a, s, e);
        });
    ScriptCommands::Register(
        "tap",
        [](ScriptContext& c, const Args& a, std::string& e) {
            vec2 p;
            // The object is looked up when the command runs, not when the script is read, so it
            // may be one that earlier gestures brought up.
            if (!ScriptContext::TapPoint(Joined(a), p, e)) return false;
            c.Tap(p);
            return true;
        },
        [](const Args& a, std::string& e) {
            // Only the presence of a path can be tested this early: the object may not exist until
            // the commands before it have run.
            if (!a.empty()) return true;
            e = "expected a scene PATH";
            return false;
        });
    PointCommand("tap_at", [](ScriptContext& c, vec2 p) { c.Tap(p); });
    PointCommand("press", [](ScriptContext& c, vec2 p) { c.Press(p); });
    PointCommand("move", [](ScriptContext& c, vec2 p) { c.Move(p); });
    PointCommand("release", [](ScriptContext& c, vec2 p) { c.Release(p); });
    ScriptCommands::Register(
        "drag",
        [](ScriptContext& c, const Args& a, std::string& e) {
            std::vector<float> xy;
            float seconds = 0;
            if (!ScriptCommands::ParsePoints(a, 2, xy, seconds, e)) return false;
            std::vector<vec2> points;
            // ParsePoints has made sure of an even count and at least two points, so the pairs
            // come out whole and Drag gets a start and an end.
            for (size_t i = 0; i + 1 < xy.size(); i += 2) points.push_back(c.FromTopLeft({xy[i], xy[i + 1]}));
            c.Drag(std::move(points), seconds);
            return true;
        },
        [](const Args& a, std::string& e) {
            std::vector<float> xy;
            float seconds = 0;
            return ScriptCommands::ParsePoints(a, 2, xy, seconds, e);
        });
    ScriptCommands::Register(
        "screenshot",
        [](ScriptContext& c, const Args& a, std::string& e) {
            if (!Count(a, 1, "a FILE", e)) return false;
            c.Screenshot(a[0]);
            return true;
        },
        [](const Args& a, std::string& e) { return Count(a, 1, "a FILE", e); });
    ScriptCommands::Register(
        "dump",
        [](ScriptContext& c, const Args& a, std::string& e) {
            if (!Count(a, 0, "no arguments", e)) return false;
            // Of the state the frames so far left, so it waits for the queued gestures.
            c.Queue([](double) {
                std::printf("%s\n", ScriptDump::Line().c_str());
                // Output to a pipe or file is buffered, so without the flush a program reading the
                // dumps would get them late.
                std::fflush(stdout);
                return true;
            });
            return true;
        },
        [](const Args& a, std::string& e) { return Count(a, 0, "no arguments", e); });
    ScriptCommands::Register(
        "clock",
        [](ScriptContext& c, const Args& a, std::string& e) {
            if (!ScriptCommands::ParseClock(a, e)) return false;
            // In turn with the gestures before it, so "wait 5" then "clock ..." moves it after 5 s.
            c.Queue([a](double) {
                std::string unused;
                // ParseClock accepted this value before the step was queued, and ApplyClock takes
                // the same forms, so there is no message to pass on. The step keeps its own copy
                // of the arguments because it runs after this function has returned.
                ScriptCommands::ApplyClock(a[0], unused);
                return true;
            });
            return true;
        },
        [](const Args& a, std::string& e) { return ScriptCommands::ParseClock(a, e); });
    ScriptCommands::Register(
        "quit",
        [](ScriptContext& c, const Args& a, std::string& e) {
            if (!Count(a, 0, "no arguments", e)) return false;
            c.Quit(0);
            return true;
        },
        [](const Args& a, std::string& e) { return Count(a, 0, "no arguments", e); });
}

// Function-local statics, so a static registration in another source file finds the table built,
// whatever order the files are initialised in. The built-ins go in before the caller gets the
// table, so a game command of the same name replaces the built-in one and not the other way round.
std::map<std::string, ScriptCommands::Entry>& Table() {
    static std::map<std::string, ScriptCommands::Entry> table;
    static bool builtIns = false;
    if (!builtIns) {
        // Must be set before the registrations below: each one calls Table() again, and with the
        // flag still false that would recurse without end.
        builtIns = true;
        RegisterBuiltIns();
        ScriptMonkey::Register();
    }
    return table;
}
}  // namespace

bool ScriptCommands::Register(const std::string& name, Run run, Check check) {
    Table()[name] = Entry{std::move(run), std::move(check)};
    return true;
}

// The pointer survives later registrations, since map nodes do not move; registering the same name
// again changes the entry it points to.
const ScriptCommands::Entry* ScriptCommands::Find(const std::string& name) {
    auto& table = Table();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// Infinity and NaN are refused here, so callers can rely on plain range comparisons. `out` may
// hold the refused value after a false result.
bool ScriptCommands::ParseNumber(const std::string& text, float& out) {
    return NumberText::ParseFloat(text, out) && std::isfinite(out);
}

// Both ends are allowed: "0" and "3600" pass, "-1" and "3600.5" do not.
bool ScriptCommands::ParseSeconds(const std::string& text, float& out) {
    return ParseNumber(text, out) && out >= 0 && out <= kMaxSeconds;
}

// A gesture's optional trailing 'over SECONDS': read into seconds and dropped from the n arguments.
static bool TakeOver(const std::vector<std::string>& args, size_t& n, float& seconds, std::string& error) {
    // The size test comes first because n is unsigned and n - 2 would wrap for short lists. With
    // no 'over' in the last place but one, this succeeds and leaves the caller's default in
    // `seconds`. For "1 2 3 4 over 2", n goes from 6 to 4 and `seconds` becomes 2.
    if (n < 2 || args[n - 2] != "over") return true;
    if (!ScriptCommands::ParseSeconds(args[n - 1], seconds)) {
        error = "'" + args[n - 1] + "' after 'over' is not a number of seconds from 0 to " +
                std::to_string(ScriptCommands::kMaxSeconds);
        return false;
    }
    n -= 2;
    return true;
}

bool ScriptCommands::ParsePoints(const std::vector<std::string>& args, size_t minPoints,
                                 std::vector<float>& xy, float& seconds, std::string& error) {
    size_t n = args.size();
    // The duration when the script names none.
    seconds = 0.3f;
    if (!TakeOver(args, n, seconds, error)) return false;
    // Counted after 'over SECONDS' is taken off: with minPoints 2, "10 20 over 1" leaves n = 2,
    // which is one point, and is refused.
    if (n % 2 != 0 || n / 2 < minPoints) {
        error = "expected at least " + std::to_string(minPoints) +
                " points X Y, optionally followed by 'over SECONDS'";
        return false;
    }
    // Cleared only once the shape is right. If a number below is bad, `xy` is left with those
    // before it, so it is of use only after a true result.
    xy.clear();
    for (size_t i = 0; i < n; ++i) {
        float v = 0;
        if (!ParseNumber(args[i], v)) {
            error = "'" + args[i] + "' is not a number";
            return false;
        }
        xy.push_back(v);
    }
    return true;
}

bool ScriptCommands::ParseCells(const std::vector<std::string>& args, std::vector<std::pair<int, int>>& cells,
                                float& seconds, std::string& error) {
    size_t n = args.size();
    // Still -1 afterwards means no 'over' was given; ParseSeconds refuses negatives, so a script
    // cannot produce this value itself.
    seconds = -1;
    if (!TakeOver(args, n, seconds, error)) return false;
    if (n < 2 || n % 2 != 0) {
        error = "it needs pairs of column and row, at least one";
        return false;
    }
    cells.clear();
    for (size_t i = 0; i < n; i += 2) {
        float column = 0, row = 0;
        // The range tests stand before the casts because converting a float that does not fit in
        // an int is undefined, and || stops at the first true test. The casts then catch
        // fractions: 3.5 becomes 3, which differs, so "3.5 2" is refused.
        if (!ParseNumber(args[i], column) || !ParseNumber(args[i + 1], row) || column < 0 || row < 0 ||
            column > 255 || row > 255 || column != static_cast<int>(column) || row != static_cast<int>(row)) {
            error = "'" + args[i] + " " + args[i + 1] + "' is not a cell (two whole numbers from 0 to 255)";
            return false;
        }
        cells.emplace_back(static_cast<int>(column), static_cast<int>(row));
    }
    return true;
}

// Only tests the value and leaves the clock alone, so it can serve as the check while a script is
// read.
bool ScriptCommands::ParseClock(const std::vector<std::string>& args, std::string& error) {
    if (!Count(args, 1, "YYYY-MM-DDTHH:MM, system or none", error)) return false;
    if (args[0] == "system" || args[0] == "none" || WallClock::Parse(args[0])) return true;
    error = "'" + args[0] + "' is not a local time YYYY-MM-DDTHH:MM, system or none";
    return false;
}

// Does its own validation, so it can be called without ParseClock; a value it does not know leaves
// the clock as it was.
bool ScriptCommands::ApplyClock(const std::string& value, std::string& error) {
    if (value == "system") {
        WallClock::UseSystem();
    } else if (value == "none") {
        WallClock::Stop();
    } else if (const std::optional<int64_t> local = WallClock::Parse(value)) {
        WallClock::Set(*local);
    } else {
        error = "'" + value + "' is not a local time YYYY-MM-DDTHH:MM, system or none";
        return false;
    }
    return true;
}
