/*
 * Picks the board for a calendar day. CheckFields cuts the list down to usable entries, and For
 * wraps the day round what is left, so dropping an entry also changes which days play the others.
 */
#include "core/DailyBoardList.h"

#include <fmt/format.h>

#include "core/DailyBoard.h"
#include "platform/core/Reflect.h"

MAKEOVER_RECORD(DailyBoardEntry) {
    type.Field("Layout", &DailyBoardEntry::Layout)
        .Field("Goal", &DailyBoardEntry::Goal)
        .Field("Amount", &DailyBoardEntry::Amount);
}

MAKEOVER_ASSET(DailyBoardList, Asset) {
    type.Field("Boards", &DailyBoardList::Boards);
}

const DailyBoardEntry* DailyBoardList::For(int64_t day) const {
    // IndexFor gives 0 for an empty list, which would be out of range here.
    if (Boards.empty()) return nullptr;
    // With 3 entries, kFirstDay + 4 plays index 1 and kFirstDay - 1 plays index 2. The pointer is
    // good only while Boards is unchanged.
    return &Boards[DailyBoard::IndexFor(day, Boards.size())];
}

void DailyBoardList::CheckFields(std::vector<std::string>& problems) {
    // A bad entry is dropped: a date that would pick it plays the next good one instead.
    std::vector<DailyBoardEntry> kept;
    for (size_t i = 0; i < Boards.size(); ++i) {
        const DailyBoardEntry& entry = Boards[i];
        // The candy colours run from BLUE (1) to RED (6), so EMPTY (0) and BREAKABLE (7) both fail
        // the range test below.
        const int colour = static_cast<int>(entry.Goal);
        if (entry.Layout.empty())
            problems.push_back(
                fmt::format("Boards[{}]: field 'Layout' names no layout; the entry is left out", i));
        else if (colour < static_cast<int>(DotType::BLUE) || colour > static_cast<int>(DotType::RED))
            problems.push_back(
                fmt::format("Boards[{}]: field 'Goal' is {}, not a candy colour; the entry is left out", i,
                            ToString(entry.Goal)));
        else if (entry.Amount < 1)
            problems.push_back(
                fmt::format("Boards[{}]: field 'Amount' is {}; a goal asks for 1 candy or more, "
                            "the entry is left out",
                            i, entry.Amount));
        else
            kept.push_back(entry);
    }
    // Replaced only after the loop, so the reported indexes are positions in the list as loaded.
    Boards = std::move(kept);
}
