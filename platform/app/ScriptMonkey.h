#pragma once
// The `monkey SEED EVENTS` script command: random taps, drags and press-move-release anywhere on
// the screen and beyond its edges (some presses never released), from a seeded generator, with the
// game's invariants checked after every event. A broken invariant ends the run with exit code 1 and
// a line naming the seed and the event, so `monkey SEED EVENTS` with the same seed replays it.
//
// Invariants, read from the dump's fields when the game has them: "coins" never below 0, "day" never
// lower than before, and no screen other than a transition ("splash", "stream", "none") without
// anything to tap for more than kStuckSeconds of game time.
class ScriptMonkey {
public:
    static constexpr double kStuckSeconds = 10;
    static void Register();
};
