#pragma once
// The occupant of one board cell. It keeps its cell for life; what changes is its kind, and with
// it the visual: a fresh copy of the kind's template from the theme, grown in with a spring.
#include <functional>
#include <vector>

#include "core/ContentEnums.h"
#include "merge/GridCoordinates.h"
#include "merge/MergeItemExtras.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

class ParticleSystem;

namespace MergeGame {

class MergeItem : public Component {
public:
    GridCoordinates coordinates;
    bool isLerping = false;  // a move of the piece runs
    ::MergeType _mergeType = ::MergeType::EMPTY;
    Ref<GameObject> Child;  // the kind's visual; none for EMPTY
    vec3 initialScale{1};   // the visual's scale when the idle wobble began
    std::vector<std::function<void()>> AllPositionstoGotoAct;
    Ref<ParticleSystem> BreakParticle;
    Ref<MergeItemExtras> Extra;
    Sequence toonSeq;
    int life = 1;

    ::MergeType MergeType() const { return _mergeType; }
    // Swaps the visual for the new kind's, even when the kind stays the same.
    void SetMergeType(::MergeType value);

    GameObject* GetChild() const { return Child.Get(); }
    MergeItemExtras* GetChildComponent() const { return Extra.Get(); }
    // A real item is neither EMPTY nor STONE.
    bool IsRealItem() const { return static_cast<int>(_mergeType) >= 2; }

    // Becomes EMPTY at once and shrinks to nothing over 0.2 s after `delay`.
    void ClearDot(std::function<void()> callback = {}, float delay = 0);
    // Takes `type` and jumps from `startPosition` into `targetPosition` (local positions).
    void Spawn(vec2 startPosition, vec2 targetPosition, float delay, ::MergeType type = ::MergeType::EMPTY);
    // One hop to the local position; `delay` is not applied.
    void MoveToPosition(vec2 targetPosition, float delay, std::function<void()> callback = {},
                        float duration = 0.35f);
    void SnapToPosition(vec2 targetPosition);
    void SetMoveQueue(vec2 targetPosition, float delay = 0, std::function<void()> callback = {},
                      float duration = 0.15f);
    void MoveFromQueue(vec2 targetPosition, float delay = 0, std::function<void()> callback = {},
                       float duration = 0.15f);

    void DecreaseLife();
    void Break();

    // Dim and restore a real item while a drag of another kind runs.
    void Disable();
    void Enable();

    void PopScale();
    void DoToonSequence();
    void ResetScale();

    bool IsValidNeighbor(const MergeItem* other, bool adjacentOnly = false, bool sameTypeOnly = true) const;
    // By row, then column, ascending.
    int CompareTo(const MergeItem* other) const;

    void Update() override;
    void OnDestroy() override;

private:
    Routine DoSpawn(vec2 startPosition, vec2 targetPosition, float delay, ::MergeType type);
};

}  // namespace MergeGame
