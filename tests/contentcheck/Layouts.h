#pragma once
// Candy layouts drawn as text for the checker's tests, top row first:
// B G O K(pink) P(purple) R candies, X crate, $ piggy, # stone, . empty.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "candy/M3LevelData.h"

inline Match3Editor::M3LevelData DrawnLayout(const std::vector<std::string>& rows, uint32_t seed = 0) {
    const std::string kinds = ".BGOKPRX$#";
    Match3Editor::M3LevelData layout;
    layout.ROW = static_cast<int>(rows[0].size());
    layout.COL = static_cast<int>(rows.size());
    layout.Seed = seed;
    for (int y = 0; y < layout.COL; ++y) {
        for (int x = 0; x < layout.ROW; ++x) {
            Match3Editor::Cell cell;
            cell.myType = static_cast<DotType>(
                kinds.find(rows[static_cast<size_t>(layout.COL - 1 - y)][static_cast<size_t>(x)]));
            layout.types.push_back(cell);
        }
    }
    return layout;
}

// The same layout as a file's text.
inline std::string LayoutJson(const Match3Editor::M3LevelData& layout) {
    std::string text = fmt::format(
        "{{\"type\": \"Match3Editor::M3LevelData\", \"ROW\": {}, \"COL\": {}, \"Seed\": {}, \"types\": [",
        layout.ROW, layout.COL, layout.Seed);
    for (size_t i = 0; i < layout.types.size(); ++i)
        text += fmt::format("{}{{\"myType\": \"{}\"}}", i ? ", " : "", ToString(layout.types[i].myType));
    return text + "]}";
}
