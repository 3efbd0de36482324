/*
 * Runs one piece of the merge board: its kind, the visual that shows it, its moves and its life. A
 * change of kind swaps the visual, taken from the board's pool when the piece sits on a grid.
 * Moves are tweens that hold isLerping until they land; a spawn waits for that flag, and Update
 * uses it to start queued moves one at a time. Losing the last life or being merged away empties
 * the piece but keeps the object, which a later spawn fills again.
 */
#include "merge/MergeItem.h"

#include <cstdlib>

#include "merge/MergeGameManager.h"
#include "merge/MergeGrid.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

using MergeGame::MergeItem;

MAKEOVER_COMPONENT(MergeItem, Component) {
    type.Field("coordinates", &MergeItem::coordinates)
        .Field("BreakParticle", &MergeItem::BreakParticle)
        .Field("life", &MergeItem::life);
}

namespace MergeGame {

namespace {
constexpr float kGrowTime = 0.5f;
constexpr float kClearTime = 0.2f;
constexpr float kJumpHeight = 0.5f;
constexpr float kArriveTime = 0.25f;
constexpr float kWobbleTurn = 10.0f;
constexpr float kWobbleTime = 0.6f;
constexpr float kWobbleGrow = 1.05f;
constexpr float kResetTime = 0.25f;

std::shared_ptr<MergeTheme> SelectedTheme() {
    MergeGameManager* manager = MergeGameManager::Instance.Get();
    return manager ? manager->selectedTheme : nullptr;
}

// The board's pool, for a piece on a board; a piece on its own makes and destroys its visuals.
Dazzlet::PieceVisualPool* VisualPoolOf(MergeItem* item) {
    Transform* parent = item->transform()->parent();
    MergeGrid* grid = parent ? parent->gameObject()->GetComponent<MergeGrid>() : nullptr;
    return grid ? grid->VisualPool() : nullptr;
}
}  // namespace

// Replaces the visual on every call, even when the kind stays the same. Without a manager, a theme
// or a prefab for the kind, the piece has its kind but shows nothing.
void MergeItem::SetMergeType(::MergeType value) {
    _mergeType = value;
    // The wobble loops endlessly on the visual's transform, so it has to stop before that visual
    // goes back to the pool and serves another piece.
    if (toonSeq.IsActive()) toonSeq.Kill();

    Dazzlet::PieceVisualPool* pool = VisualPoolOf(this);
    if (pool) {
        pool->Return(Child.Get());
    } else {
        if (Extra) Destroy(Extra.Get());
        if (Child) Destroy(Child.Get());
    }
    Extra = nullptr;
    Child = nullptr;
    // An empty piece has no visual and keeps its old life count; the next real kind sets it again.
    if (value == ::MergeType::EMPTY) return;

    std::shared_ptr<MergeTheme> theme = SelectedTheme();
    std::shared_ptr<Prefab> prefab = theme ? theme->FromDotType(value) : nullptr;
    GameObject* visual = !prefab ? nullptr
                         : pool  ? pool->Get(prefab, transform())
                                 : Instantiate(prefab, transform());
    if (visual) {
        Child = visual;
        Transform* t = visual->transform();
        // A visual from the pool may still carry the turn, place and size of its last use.
        t->SetLocalPosition(vec3(0));
        t->SetLocalRotation(quat(1, 0, 0, 0));
        t->SetLocalScale(vec3(0));
        // The final size comes from the prefab, because the visual's own scale has just been set
        // to zero.
        ScaleTo(t, prefab->root()->transform()->localScale(), kGrowTime).SetEase(Ease::OutBack);
        Extra = visual->GetComponentInChildren<MergeItemExtras>(true);
    }
    // Every non-empty kind starts with one life, so a stone breaks at the first merge beside it: 1
    // - 1 = 0.
    life = 1;
}

// The kind becomes EMPTY immediately, while the callback waits for the delay and the shrink: with
// a delay of 0.3 it comes after 0.5 s. The piece itself is left at scale zero.
void MergeItem::ClearDot(std::function<void()> callback, float delay) {
    SetMergeType(::MergeType::EMPTY);
    ScaleTo(transform(), vec3(0), kClearTime).SetDelay(delay).OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void MergeItem::Spawn(vec2 startPosition, vec2 targetPosition, float delay, ::MergeType type) {
    StartCoroutine(DoSpawn(startPosition, targetPosition, delay, type));
}

Routine MergeItem::DoSpawn(vec2 startPosition, vec2 targetPosition, float delay, ::MergeType type) {
    // A refill never starts before the piece's previous move has ended.
    while (isLerping) co_await NextFrame{};
    // The kind is set before the move begins, so that MoveToPosition raises the sorting order of
    // the new visual and not of the old one.
    SetMergeType(type);
    // ClearDot left the piece at scale zero, which would hide the new visual.
    transform()->SetLocalScale(vec3(1));
    Transform* t = transform();
    MoveToPosition(targetPosition, delay, [t] { ScaleTo(t, vec3(1), kArriveTime).SetEase(Ease::OutBack); });
    // The jump reads its start when it first runs, so it leaves from here.
    t->SetLocalPosition(vec3(startPosition, 0));
}

void MergeItem::MoveToPosition(vec2 targetPosition, float, std::function<void()> callback, float duration) {
    // Stays set until the landing; a new spawn or a queued move waits for it.
    isLerping = true;
    if (Extra) Extra->IncreamentSortingOrder();
    Ref<MergeItem> self(this);
    JumpLocalTo(transform(), vec3(targetPosition, 0), kJumpHeight, 1, duration)
        .SetEase(Ease::Linear)
        .OnComplete([self, callback = std::move(callback)] {
            if (!self) return;
            // Cleared before the callback, so the callback may begin another move without its flag
            // being overwritten here.
            self->isLerping = false;
            if (self->Extra) self->Extra->DecreamentSortingOrder();
            if (callback) callback();
        });
}

// Moves at once and leaves isLerping alone, so waiting moves are not held up.
void MergeItem::SnapToPosition(vec2 targetPosition) {
    transform()->SetLocalPosition(vec3(targetPosition, 0));
}

void MergeItem::SetMoveQueue(vec2 targetPosition, float delay, std::function<void()> callback,
                             float duration) {
    Ref<MergeItem> self(this);
    // The move is only stored here; Update starts it once the piece is at rest.
    AllPositionstoGotoAct.push_back([self, targetPosition, delay, callback = std::move(callback), duration] {
        if (self) self->MoveFromQueue(targetPosition, delay, callback, duration);
    });
}

void MergeItem::MoveFromQueue(vec2 targetPosition, float, std::function<void()> callback, float duration) {
    isLerping = true;
    if (!AllPositionstoGotoAct.empty()) AllPositionstoGotoAct.erase(AllPositionstoGotoAct.begin());
    // Lower rows travel further when pieces fall, so they take a little longer.
    float time = (1.5f - coordinates.row / 12.0f) * duration;
    vec3 target(targetPosition, 0);
    Ref<MergeItem> self(this);
    auto done = [self, callback = std::move(callback)] {
        if (!self) return;
        // This move has already left the queue, so an empty queue means it was the last; callbacks
        // of earlier moves are skipped if more are waiting.
        if (self->AllPositionstoGotoAct.empty() && callback) callback();
        self->isLerping = false;
    };
    // A visible piece that changes column hops; a straight move, or any move of an empty piece,
    // slides.
    if (transform()->localPosition().x != targetPosition.x && _mergeType != ::MergeType::EMPTY) {
        JumpLocalTo(transform(), target, kJumpHeight, 1, time).SetEase(Ease::Linear).OnComplete(done);
    } else {
        MoveLocalTo(transform(), target, time).SetEase(Ease::Linear).OnComplete(done);
    }
}

void MergeItem::Update() {
    if (isLerping || AllPositionstoGotoAct.empty()) return;
    // Copied because the call erases the front of the queue, which would destroy the function
    // while it is still running.
    auto next = AllPositionstoGotoAct.front();
    next();
}

void MergeItem::DecreaseLife() {
    --life;
    // The break comes before the clearing, since it picks the particle's sprite by the current
    // kind and ClearDot sets that to EMPTY.
    Break();
    if (life <= 0) ClearDot({}, 0);
}

void MergeItem::Break() {
    if (MergeGameManager* manager = MergeGameManager::Instance.Get()) {
        if (BreakParticle) BreakParticle->SetSprite(0, manager->GetSpriteOfType(_mergeType));
    }
    if (BreakParticle) BreakParticle->Play();
}

void MergeItem::Disable() {
    if (IsRealItem() && Extra) Extra->Disable();
}

void MergeItem::Enable() {
    if (IsRealItem() && Extra) Extra->Enable();
}

// Starts a wobble that has no end of its own; ResetScale or a change of kind stops it.
void MergeItem::PopScale() {
    if (!Child) return;
    initialScale = Child->transform()->localScale();
    DoToonSequence();
}

void MergeItem::DoToonSequence() {
    if (!Child) return;
    Transform* t = Child->transform();
    initialScale = t->localScale();
    vec3 rest = initialScale;
    auto swing = [t, rest](float turn) {
        // One swing turns for 0.6 s while the visual grows by 5 percent for 0.3 s and shrinks back
        // for 0.3 s. The turns are relative, so 10 one way and 10 back cancel out and the loop
        // does not creep.
        return std::make_pair(RotateLocalTo(t, vec3(0, 0, turn), kWobbleTime).SetRelative(),
                              ScaleTo(t, rest * kWobbleGrow, kWobbleTime / 2).OnComplete([t, rest] {
                                  ScaleTo(t, rest, kWobbleTime / 2);
                              }));
    };
    auto [turnUp, growUp] = swing(kWobbleTurn);
    auto [turnDown, growDown] = swing(-kWobbleTurn);
    toonSeq = Tweens::NewSequence(t);
    toonSeq.Append(turnUp)
        .Join(growUp)
        .Append(turnDown)
        .Join(growDown)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

void MergeItem::ResetScale() {
    if (!Child) return;
    // The loop is stopped first, or it would pull against the two tweens back to rest. The size to
    // return to is the one recorded when the wobble began.
    toonSeq.Kill();
    Transform* t = Child->transform();
    ScaleTo(t, initialScale, kResetTime).SetEase(Ease::OutBack);
    RotateLocalTo(t, vec3(0), kResetTime).SetEase(Ease::OutBack);
}

// A piece is never its own neighbour. From row 2, column 2, the cell at row 2, column 3 always
// passes the distance test, while row 3, column 3 passes only when adjacentOnly is false.
bool MergeItem::IsValidNeighbor(const MergeItem* other, bool adjacentOnly, bool sameTypeOnly) const {
    if (!other) return false;
    if (other == this) {
        if (!sameTypeOnly) Log::Debug("WTF");
        return false;
    }
    if (sameTypeOnly && other->_mergeType != _mergeType) return false;
    int dr = std::abs(static_cast<int>(coordinates.row) - static_cast<int>(other->coordinates.row));
    int dc = std::abs(static_cast<int>(coordinates.column) - static_cast<int>(other->coordinates.column));
    return dr <= 1 && dc <= 1 && (!adjacentOnly || dr == 0 || dc == 0);
}

// Sorts by row and then by column, the order in which the board is built: row 1, column 5 comes
// before row 2, column 0. `other` must not be null.
int MergeItem::CompareTo(const MergeItem* other) const {
    if (coordinates.row != other->coordinates.row) return coordinates.row < other->coordinates.row ? -1 : 1;
    if (coordinates.column != other->coordinates.column)
        return coordinates.column < other->coordinates.column ? -1 : 1;
    return 0;
}

void MergeItem::OnDestroy() {
    // The landing callback from DoSpawn holds a plain Transform pointer, so tweens on this object
    // must not outlive it.
    Tweens::Kill(gameObject());
}

}  // namespace MergeGame
