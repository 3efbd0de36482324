#pragma once
// The chain of a merge drag: the dragged piece and the current target, never more than two. Any
// piece of the dragged kind anywhere on the board can be the target.
#include <vector>

#include "core/ContentEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace MergeGame {

class MergeItem;

class ConnectionSystem : public Component {
public:
    static inline Event<MergeItem*> DotConnected;

    std::vector<Ref<MergeItem>> activeConnections;  // [0] the dragged piece, [1] the current target
    MergeType currentType = MergeType::EMPTY;       // the dragged piece's kind
    Ref<Transform> CurrentItemIndicator;            // the floating image that follows the pointer

    void HandleNewDot(MergeItem* piece);
    void HandleOldDot(MergeItem* piece);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Contains(const MergeItem* piece) const;
};

}  // namespace MergeGame
