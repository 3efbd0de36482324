#pragma once
// The boards of the day, one entry a layout: the layout's id and the goal it was made and proved
// for. Holding ids, not layouts, keeps a start from loading a year of boards to play one.
#include <string>
#include <vector>

#include "core/ContentEnums.h"
#include "platform/core/Asset.h"

struct DailyBoardEntry {
    std::string Layout;             // a candy layout's asset id, e.g. "levels/daily/daily_001"
    DotType Goal = DotType::EMPTY;  // the colour to collect
    int Amount = 0;                 // and how many
};

class DailyBoardList : public Asset {
public:
    std::vector<DailyBoardEntry> Boards;

    // The entry a calendar day plays (days since 1970-01-01); none when the list is empty.
    const DailyBoardEntry* For(int64_t day) const;

    void CheckFields(std::vector<std::string>& problems) override;
};
