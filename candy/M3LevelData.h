#pragma once
// An authored candy board: the kind of every cell at level start.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ContentEnums.h"
#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace Match3Editor {

// One painted cell; position, size, colour and IsEndPos only matter to the painting tool.
struct Cell {
    vec3 position{0, 0, 0};
    float size = 0;
    Color color{0, 0, 0, 1};
    DotType myType = DotType::EMPTY;
    bool IsEndPos = false;

    void Init(const vec3& pos, float size, DotType type);
    void ApplyColor();
};

class M3LevelData : public Asset {
public:
    // One entry per cell, x fastest: index = y * ROW + x, y from the bottom.
    std::vector<Cell> types;
    int ROW = 0;  // cells across
    int COL = 0;  // cells upwards
    // Starts the refills' own generator, so every player meets the same candies; 0 (or absent, as
    // in layouts older than it) leaves them to the game's generator.
    uint32_t Seed = 0;
    // A chain may close back onto its first candy and take its whole colour; layouts older than
    // the rule leave it off.
    bool ClosedChains = false;
    // The median chains its day's candy puzzles are meant to take, one after the other; the content
    // checker holds the layout to it within a fifth. 0: no target.
    int Target = 0;

    // Cells each way a board may have: more would not fit the screen (and 1000 would not finish
    // laying out), fewer than one leaves nothing to play.
    static constexpr int kMaxCells = 16;

    void SetData(const std::vector<Cell>& types, int row, int col);
    void CheckFields(std::vector<std::string>& problems) override;
};

}  // namespace Match3Editor
