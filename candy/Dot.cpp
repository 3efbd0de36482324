/*
 * Runs one board piece through its life: it takes a kind, drops in, moves, is highlighted, hit and
 * cleared. SetDotType is the centre, swapping the visual under the piece, while moves animate the
 * piece's own transform and the highlight animates the visual. The isLerping flag ties the moves
 * together: a spawn waits for it to drop, and Update starts the next queued move only when it is
 * down. Clearing makes the piece EMPTY but keeps the object, which a later spawn can fill again.
 */
#include "candy/Dot.h"

#include <cstdlib>

#include "candy/DotsGrid.h"
#include "candy/DotsTheme.h"
#include "candy/MatchGameManager.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(Dot, Component) {
    type.Field("coordinates", &Dot::coordinates)
        .Field("BreakableSprites", &Dot::BreakableSprites)
        .Field("BreakParticle", &Dot::BreakParticle)
        .Field("life", &Dot::life);
}

namespace {
constexpr int kDotTypeCount = 10;

// The default theme stands in only when there is no manager; a manager without a selected theme
// yields null, and the piece then gets no visual.
std::shared_ptr<DotsTheme> SelectedTheme() {
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) return manager->selectedTheme;
    return DotsTheme::defaultTheme;
}

// The board's pool, for a piece on a board; a piece on its own makes and destroys its visuals.
PieceVisualPool* VisualPoolOf(Dot* dot) {
    // Only the direct parent is checked, so a piece must be parented to the grid before it takes a
    // kind, or it will not use the pool.
    Transform* parent = dot->transform()->parent();
    DotsGrid* grid = parent ? parent->gameObject()->GetComponent<DotsGrid>() : nullptr;
    return grid ? grid->VisualPool() : nullptr;
}
}  // namespace

void Dot::SetDotType(DotType value) {
    m_dotType = static_cast<uint8_t>(value);
    // The highlight sequence animates the visual, so it has to stop before that visual is pooled
    // or destroyed.
    if (toonSeq.IsActive()) toonSeq.Kill();
    PieceVisualPool* pool = VisualPoolOf(this);
    if (pool) {
        pool->Return(Child.Get());
    } else {
        if (Extra) Destroy(Extra.Get());
        if (Child) Destroy(Child.Get());
    }
    // Cleared ahead of the early return, so an EMPTY piece holds no reference to a visual it has
    // given up.
    Extra.Reset();
    Child.Reset();
    if (value == DotType::EMPTY) return;

    std::shared_ptr<DotsTheme> theme = SelectedTheme();
    std::shared_ptr<Prefab> prefab = theme ? theme->FromDotType(value) : nullptr;
    if (prefab && prefab->root()) {
        GameObject* visual = pool ? pool->Get(prefab, transform())
                                  : Instantiate(prefab, vec3(0), quat(1, 0, 0, 0), transform());
        if (visual) {
            // A pooled visual may come back tilted or scaled by its last use, so the pose is set
            // again from the template.
            visual->transform()->SetRotation(quat(1, 0, 0, 0));
            visual->transform()->SetLocalScale(prefab->root()->transform()->localScale());
            visual->transform()->SetLocalPosition(vec3(0));
            Child = visual;
            Extra = visual->GetComponentInChildren<DotExtras>(true);
        }
    }
    // Lives restart with each new kind, so a saved count must be written after this call, as
    // ResumeLevel does. EMPTY returned earlier and leaves the count alone.
    life = value == DotType::BREAKABLE ? 3 : 1;
}

// Starts one queued move at a time: MoveFromQueue raises isLerping, which holds back the rest
// until that move ends.
void Dot::Update() {
    if (!isLerping && !AllPositionstoGotoAct.empty()) {
        // Copied: the action removes itself from the queue while it runs.
        std::function<void()> next = AllPositionstoGotoAct.front();
        next();
    }
}

void Dot::OnDestroy() {
    Tweens::Kill(gameObject());
}

void Dot::DecreaseLife() {
    --life;
    // Has to come before ClearDot, which makes the piece EMPTY, because Break picks the particle
    // picture by the current kind.
    Break();
    if (life <= 0) {
        ClearDot({}, 0);
        return;
    }
    // A crate starts with 3 lives: the first hit leaves 2 and picks picture 0, the second leaves 1
    // and picks picture 1. A life above 2 wraps to a huge index, which the size check rejects.
    size_t index = static_cast<size_t>(2 - life);
    if (Child && index < BreakableSprites.size()) {
        if (auto* image = Child->GetComponent<SpriteRenderer>()) image->sprite = BreakableSprites[index];
    }
    // The position is taken before the shake and written back after it, so no offset remains.
    vec3 rest = transform()->localPosition();
    Transform* t = transform();
    ShakePosition(t, 0.5f, vec3(0.1f, 0, 0), 15, 1, false, true).OnComplete([t, rest] {
        t->SetLocalPosition(rest);
    });
}

void Dot::Break() {
    if (BreakParticle) {
        if (MatchGameManager* manager = MatchGameManager::Instance.Get()) {
            if (std::shared_ptr<Sprite> picture = manager->GetSpriteOfType(dotType())) {
                BreakParticle->SetSprite(0, picture);
            }
        }
        BreakParticle->Play();
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(AudioType::CANDY_BREAK, 1, false, 1);
}

void Dot::ClearDot(std::function<void()> callback, float delay) {
    // The kind turns EMPTY and the visual goes at once, whatever the delay; only the shrinking of
    // the piece and the callback wait.
    SetDotType(DotType::EMPTY);
    ScaleTo(transform(), vec3(0), 0.2f).SetDelay(delay).OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void Dot::PopScale() {
    if (!Child) return;
    if (Extra) Extra->SetOutline(true);
    initialScale = Child->transform()->localScale();
    DoToonSequence();
    if (VibrationManager* haptics = VibrationManager::instance.Get()) haptics->PlayHapticMedium();
}

void Dot::DoToonSequence() {
    if (!Child) return;
    Transform* visual = Child->transform();
    initialScale = visual->localScale();
    const vec3 rest = initialScale;
    // Growing for 0.3 s and shrinking for 0.3 s fills the 0.6 s of the turn it is joined to.
    auto pulse = [visual, rest] {
        return ScaleTo(visual, rest * 1.05f, 0.3f).OnComplete([visual, rest] {
            ScaleTo(visual, rest, 0.3f);
        });
    };
    // The relative turns of +10 and -10 degrees cancel out, so each restart begins where the last
    // loop ended. The loop runs until ResetScale or SetDotType kills it.
    toonSeq = Tweens::NewSequence(Child.Get());
    toonSeq.Append(RotateLocalTo(visual, vec3(0, 0, 10), 0.6f).SetRelative())
        .Join(pulse())
        .Append(RotateLocalTo(visual, vec3(0, 0, -10), 0.6f).SetRelative())
        .Join(pulse())
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

void Dot::ResetScale() {
    if (!Child) return;
    if (Extra) Extra->SetOutline(false);
    // Stopped first, or the loop and the tweens below would pull the same scale and rotation in
    // different directions.
    if (toonSeq.IsActive()) toonSeq.Kill();
    Transform* visual = Child->transform();
    ScaleTo(visual, initialScale, 0.25f).SetEase(Ease::OutBack);
    RotateLocalTo(visual, vec3(0), 0.25f).SetEase(Ease::OutBack);
}

void Dot::SetOutLine(bool state) {
    if (Extra) Extra->SetOutline(state);
}

void Dot::Disable() {
    if (Extra) Extra->Disable();
}

void Dot::Enable() {
    if (Extra) Extra->Enable();
}

void Dot::Spawn(vec2 targetPosition, float delay, int offset, DotType type) {
    StartCoroutine(DoSpawn(targetPosition, delay, offset, type));
}

Routine Dot::DoSpawn(vec2 targetPosition, float delay, int offset, DotType type) {
    while (isLerping) co_await NextFrame{};
    DotType kind = type;
    // EMPTY here asks for a pick. A nonzero offset leaves it to the manager, or to the narrower
    // random range without one; offset 0 draws from the wider range.
    if (kind == DotType::EMPTY) {
        if (offset != 0) {
            MatchGameManager* manager = MatchGameManager::Instance.Get();
            kind = manager ? manager->GetReasonableDotType() : static_cast<DotType>(Random::Range(1, 7));
        } else {
            kind = static_cast<DotType>(Random::Range(1, kDotTypeCount));
        }
    }
    SetDotType(kind);
    // ClearDot shrinks the piece itself to zero, so without this a refilled piece would stay
    // invisible as it drops.
    transform()->SetLocalScale(vec3(1));
    Transform* t = transform();
    MoveToPosition(
        targetPosition, delay, [t] { ScaleTo(t, vec3(1), 0.25f).SetEase(Ease::OutBack); }, 0.2f);
    // The move reads its start when it first plays, so it drops from here.
    t->SetLocalPosition(vec3(targetPosition.x, Y_DOT_SPAWN, 0));
}

void Dot::MoveToPosition(vec2 targetPosition, float delay, std::function<void()> callback, float duration) {
    // Raised before the delay runs out, so a queued move cannot start while this one is still
    // waiting.
    isLerping = true;
    // Higher rows start later: row 4 waits 4 * 0.07 = 0.28 s on top of the delay.
    float wait = delay + static_cast<float>(coordinates.row) * PER_ROW_LERP_DELAY;
    MoveLocalTo(transform(), vec3(targetPosition.x, targetPosition.y, 0), duration)
        .SetEase(Ease::Linear)
        .SetDelay(wait)
        .OnComplete([this, callback = std::move(callback)] {
            // Lowered before the callback, so a move started from the callback keeps its own flag.
            isLerping = false;
            if (callback) callback();
        });
}

void Dot::SnapToPosition(vec2 targetPosition) {
    transform()->SetLocalPosition(vec3(targetPosition.x, targetPosition.y, 0));
}

void Dot::SetMoveQueue(vec2 targetPosition, float delay, std::function<void()> callback, float duration) {
    AllPositionstoGotoAct.push_back([this, targetPosition, delay, callback = std::move(callback), duration] {
        MoveFromQueue(targetPosition, delay, callback, duration);
    });
}

void Dot::MoveFromQueue(vec2 targetPosition, float /*delay*/, std::function<void()> callback,
                        float duration) {
    isLerping = true;
    if (!AllPositionstoGotoAct.empty()) AllPositionstoGotoAct.erase(AllPositionstoGotoAct.begin());
    // Higher rows move faster: with a duration of 0.15, row 0 takes 1.5 * 0.15 = 0.225 s and row 6
    // takes 1.0 * 0.15 = 0.15 s.
    float d = (1.5f - static_cast<float>(coordinates.row) / 12.0f) * duration;
    vec3 end(targetPosition.x, targetPosition.y, 0);
    auto done = [this, callback = std::move(callback)] {
        // The callback runs only if no further move is queued, and before isLerping drops, so
        // moves it queues wait for a later Update.
        if (AllPositionstoGotoAct.empty() && callback) callback();
        isLerping = false;
    };
    if (transform()->localPosition().x != targetPosition.x && dotType() != DotType::EMPTY) {
        // Sideways slides hop over the pieces in between.
        Sequence jump = Tweens::NewSequence(transform());
        jump.Append(JumpLocalTo(transform(), end, 0.5f, 1, d)).SetEase(Ease::Linear).OnComplete(done);
    } else {
        MoveLocalTo(transform(), end, d).SetEase(Ease::Linear).OnComplete(done);
    }
}

bool Dot::IsValidNeighbor(const Dot* other, bool adjacentOnly, bool sameTypeOnly) const {
    if (!other) return false;
    if (other == this) {
        if (!sameTypeOnly) Log::Debug("WTF");
        return false;
    }
    if (sameTypeOnly && other->dotType() != dotType()) return false;
    int dr = std::abs(static_cast<int>(other->coordinates.row) - static_cast<int>(coordinates.row));
    int dc = std::abs(static_cast<int>(other->coordinates.column) - static_cast<int>(coordinates.column));
    // The eight surrounding cells qualify; adjacentOnly drops the diagonals, where both
    // differences are 1.
    return dr <= 1 && dc <= 1 && (dr == 0 || dc == 0 || !adjacentOnly);
}

// The other piece is read without a check, so it must not be null.
int Dot::CompareTo(const Dot* other) const {
    if (coordinates.row != other->coordinates.row) return coordinates.row < other->coordinates.row ? -1 : 1;
    if (coordinates.column != other->coordinates.column) {
        return coordinates.column < other->coordinates.column ? -1 : 1;
    }
    return 0;
}

}  // namespace Dazzlet
