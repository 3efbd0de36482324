#pragma once
// The day's candy board as saved: the kind and the hits left of every cell, and the piggies broken on
// it so far with the coins they paid. Stored with every chain, so a Back, a restart or a kill lays
// out the board as it stands and a piggy pays once a day.
#include <string>
#include <string_view>
#include <vector>

#include "core/ContentEnums.h"

namespace Dazzlet {

struct CandyBoardData {
    int day = -1;  // the day index whose board this is
    int columns = 0;
    int rows = 0;
    std::vector<DotType> cells;  // index = row * columns + column, row 0 at the bottom
    std::vector<int> lives;      // hits left, by cell (a crate takes three)
    int piggies = 0;             // broken on this board
    int coins = 0;               // and what they paid
    int goalItem = -1;           // the item type whose puzzle was played on it last (-1: none)
    int goalCount = 0;           // and the goal candies it had collected

    // Compact JSON, e.g. {"day":0,"columns":2,"rows":1,"cells":[1,8],"lives":[1,1],"piggies":0,"coins":0}.
    std::string ToJson() const;
    // Reads the text: a text that does not parse, or a board that does not hold together (cells
    // for another size, an unknown kind, a count below 0), gives the empty record and one error
    // line naming `what` and the field; false then.
    static bool FromJson(std::string_view text, CandyBoardData& out, std::string_view what);
};

}  // namespace Dazzlet
