#pragma once
// The chain being dragged (board/PieceChain.h): same-kind candies through neighbouring cells,
// diagonals included, without repeats; stepping back onto the previous candy takes the last one
// off. Stepping from the fourth candy or later back onto the first closes the chain, on layouts
// that allow it: it then takes every candy of its colour on the board.
#include <cstddef>

#include "board/PieceChain.h"
#include "core/ContentEnums.h"
#include "platform/core/Component.h"

namespace Dazzlet {

class Dot;

// The candy board's part of the chain rules.
struct CandyChain {
    using Piece = Dot;
    using Kind = DotType;
    static constexpr ChainRules rules{.neighboursOnly = true, .stepBackTakesOff = true, .loopLength = 4};
    static DotType KindOf(const Dot& dot);
    // Only a candy starts a chain; obstacles never do.
    static bool CanStart(const Dot& dot);
};

class ConnectionSystem : public Component, public PieceChain<CandyChain> {
public:
    float startPitch = 0.7f;  // base pitch of the chain's select notes
    // Set from the layout laid out: whether a chain may close at all.
    bool canClose = false;
    // Candies a loop needs before it can close.
    static constexpr size_t kLoopLength = CandyChain::rules.loopLength;

    void Start() override;
    void OnDestroy() override;
    // Empties a chain the grid did not consume when the primary pointer lifts.
    void Update() override;

    void HandleNewDot(Dot* dot);
    void HandleOldDot(Dot* dot);
};

}  // namespace Dazzlet
