#pragma once
// The candy layout rules: every cell authored, and no cell that nothing refills. Crates and stones
// never fall and an emptied cell is refilled only from the three cells above it, so a layout keeps
// three fixed pieces out of any row run and two out of a run against a side edge.
#include <string>

#include "candy/M3LevelData.h"
#include "tools/contentcheck/Finding.h"

namespace ContentCheck {

// "column 3, row 5 (from the bottom)", both counted from 1.
std::string CellName(int column, int row);

void CheckCandyLayout(const Match3Editor::M3LevelData& layout, const std::string& file, Findings& out);

}  // namespace ContentCheck
