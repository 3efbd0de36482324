#pragma once
// One piece of the candy board: its kind and visual, its lives, its chain highlight and every move
// it makes (drop-in on spawn, queued falls and slides, snaps).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "candy/DotExtras.h"
#include "candy/GridCoordinates.h"
#include "core/ContentEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Sequence.h"

class ParticleSystem;
class Sprite;

namespace Dazzlet {

class Dot : public Component {
public:
    static constexpr float Y_DOT_SPAWN = 7.0f;          // local height a spawn drops in from
    static constexpr float PER_ROW_LERP_DELAY = 0.07f;  // seconds per row before a timed move starts

    GridCoordinates coordinates;
    bool isLerping = false;
    Ref<GameObject> Child;  // the visual; none while EMPTY
    vec3 initialScale{1, 1, 1};
    std::vector<std::function<void()>> AllPositionstoGotoAct;
    std::vector<std::shared_ptr<Sprite>> BreakableSprites;  // after the first hit, after the second
    Ref<ParticleSystem> BreakParticle;
    Ref<DotExtras> Extra;
    Sequence toonSeq;
    int life = 1;

    DotType dotType() const { return static_cast<DotType>(m_dotType); }
    // Rebuilds the visual from the selected theme.
    void SetDotType(DotType value);

    void Update() override;
    void OnDestroy() override;

    GameObject* GetChild() const { return Child.Get(); }
    DotExtras* GetChildComponent() const { return Extra.Get(); }

    void DecreaseLife();
    void Break();
    void ClearDot(std::function<void()> callback, float delay = 0);

    void PopScale();
    void ResetScale();
    void DoToonSequence();
    void SetOutLine(bool state);
    void Disable();
    void Enable();

    // Starts DoSpawn as a routine of this piece.
    void Spawn(vec2 targetPosition, float delay, int offset = 0, DotType type = DotType::EMPTY);
    // Waits while the piece moves, picks the kind, then drops in from Y_DOT_SPAWN.
    Routine DoSpawn(vec2 targetPosition, float delay, int offset = 0, DotType type = DotType::EMPTY);
    void MoveToPosition(vec2 targetPosition, float delay, std::function<void()> callback = {},
                        float duration = 0.2f);
    void SnapToPosition(vec2 targetPosition);
    void SetMoveQueue(vec2 targetPosition, float delay = 0, std::function<void()> callback = {},
                      float duration = 0.15f);
    void MoveFromQueue(vec2 targetPosition, float delay = 0, std::function<void()> callback = {},
                       float duration = 0.15f);

    bool IsValidNeighbor(const Dot* other, bool adjacentOnly = false, bool sameTypeOnly = true) const;
    // Row first, then column.
    int CompareTo(const Dot* other) const;

private:
    uint8_t m_dotType = 0;
};

}  // namespace Dazzlet
