#pragma once
// Writes proposed layouts through the level painter itself, so the files are the painter's own
// (its legend and picture of the board, its cell places and colours) and open in it again.
#include <filesystem>
#include <string>

#include "candy/M3LevelData.h"
#include "merge/MergeLevelData.h"

namespace LevelGen {

// `id` under content/, e.g. "levels/candy/level_09"; replaces a file already there.
bool WriteCandyLayout(const Match3Editor::M3LevelData& layout, const std::filesystem::path& content,
                      const std::string& id, std::string& error);
bool WriteMergeLayout(const MergeEditor::MergeLevelData& layout, const std::filesystem::path& content,
                      const std::string& id, std::string& error);

}  // namespace LevelGen
