#pragma once
// The chain of a merge drag (board/PieceChain.h): the dragged piece and the current target, never
// more than two. Any piece of the dragged kind anywhere on the board can be the target; leaving
// the target takes it off.
#include "board/PieceChain.h"
#include "core/ContentEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace MergeGame {

class MergeItem;

// The merge board's part of the chain rules.
struct MergeChain {
    using Piece = MergeItem;
    using Kind = MergeType;
    static constexpr ChainRules rules{.oneTarget = true, .leavingTakesOff = true};
    static MergeType KindOf(const MergeItem& piece);
    // Only an item is dragged; neither an empty cell nor a stone.
    static bool CanStart(const MergeItem& piece);
};

class ConnectionSystem : public Component, public PieceChain<MergeChain> {
public:
    Ref<Transform> CurrentItemIndicator;  // the floating image that follows the pointer

    void HandleNewDot(MergeItem* piece);
    void HandleOldDot(MergeItem* piece);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace MergeGame
