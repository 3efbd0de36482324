#pragma once
// The chain being dragged: same-kind candies through neighbouring cells, diagonals included,
// without repeats; stepping back onto the previous candy takes the last one off. Stepping from
// the fourth candy or later back onto the first closes the chain, on layouts that allow it: it
// then takes every candy of its colour on the board.
#include <vector>

#include "core/ContentEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Dazzlet {

class Dot;

class ConnectionSystem : public Component {
public:
    static inline Event<Dot*> DotConnected;

    std::vector<Ref<Dot>> activeConnections;  // in the order of selection
    DotType currentType = DotType::EMPTY;     // set by the chain's first piece
    float startPitch = 0.7f;                  // base pitch of the chain's select notes
    // Set from the layout laid out: whether a chain may close at all.
    bool canClose = false;
    // Candies a loop needs before it can close.
    static constexpr size_t kLoopLength = 4;
    // A closed chain: its first piece is held again at its end.
    bool isSquare = false;

    void Start() override;
    void OnDestroy() override;
    // Empties a chain the grid did not consume when the primary pointer lifts.
    void Update() override;

    void HandleNewDot(Dot* dot);

private:
    bool Contains(const Dot* dot) const;
    void UpdateSquare();
};

}  // namespace Dazzlet
