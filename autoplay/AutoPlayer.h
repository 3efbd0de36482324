#pragma once
// Plays the game from the current save as a player would: every action is a tap or a drag on what
// is on screen, fed through the automation context (the dialogue box, Makeover, the day's cards,
// the puzzles through their solvers, the item row with its coin buttons, Done, the day-complete
// panel, a stream and its result panel). It checks as it goes that the coins never drop below 0
// and the stored day never goes back, writes the report and quits when the week is done (exit 1
// when something is wrong or nothing moves for two minutes).
#include <optional>
#include <string>

#include "autoplay/AutoplayReport.h"
#include "core/ContentEnums.h"

class GameObject;
class ScriptContext;

namespace Autoplay {

class AutoPlayer {
public:
    // `days` > 0: done once that many days are played, else once every day is.
    explicit AutoPlayer(AutoplayReport report, int days = 0) : m_report(std::move(report)), m_days(days) {}

    // One look at the game before a frame: true when it queued an action (and its next look).
    bool Look(ScriptContext& context);

private:
    struct Puzzle {
        bool open = false;
        ItemType type = ItemType::NONE;
        int day = 0;
        int entry = -1;
        bool merge = false;
        int moves = 0;
        double start = 0;
        int earned = 0;
        int spent = 0;
    };
    struct Day {
        int day = -1;
        int moves = 0;
        double start = 0;
        int earned = 0;
        int spent = 0;
    };
    // The item row of one visit: buy, wear, then Done.
    struct Row {
        ItemType type = ItemType::NONE;
        int step = 0;
        int wear = -1;
        double since = 0;
        bool nudged = false;
        int tapped = -1;  // the look whose coin button was tapped last, and how often
        int taps = 0;
        int centred = -1;  // the look last scrolled to the middle of the row
    };

    bool Observe(ScriptContext& context);
    bool Act(ScriptContext& context);
    bool ActOnItemRow(ScriptContext& context);
    bool ActOnCandy(ScriptContext& context);
    bool ActOnMerge(ScriptContext& context);
    bool Tap(ScriptContext& context, const GameObject* object, float wait);
    void Fail(ScriptContext& context, const std::string& why);
    void Finish(ScriptContext& context);
    void WriteRow(const ReportRow& row);
    // The last win's row goes out once the visit of the item row it opened ends (or the next
    // puzzle or the day's row comes first), with what was bought there.
    void WriteWin();
    ReportRow Totals(const char* kind) const;

    AutoplayReport m_report;
    int m_days = 0;
    bool m_started = false;
    bool m_done = false;
    int m_storedDay = -1;
    int m_coins = 0;
    double m_lastAction = 0;
    Puzzle m_puzzle;
    Day m_day;
    Row m_row;
    std::optional<ReportRow> m_won;
    std::string m_lastBoard;
    std::string m_draggedKinds;  // the candy board's kinds when the last chain was dragged
    int m_idleDrags = 0;
    int m_mergeLevel = -1;   // the box's tier index when the merge puzzle began
    std::string m_lastDrag;  // its cells and what a finger there touches
    std::string m_waiting;  // why the last look did nothing, for the message when nothing moves  // the board
                            // as last seen, to act only once it stands still
};

}  // namespace Autoplay
