/*
 * Carries a merge puzzle through goal banner, board layout, merges, win and leaving. Init sets the
 * goal and shows the banner, whose callback has InitialiseGrid raise the event for a saved or an
 * authored board and slide it in. OnItemMerged snapshots and stores the board, and schedules
 * OnTargetComplete when the goal was made. The saved board, the tier counter and the GOAL_MADE
 * mark carry the state over a restart, so Start has to read them before a board is laid out.
 */
#include "merge/MergeGameManager.h"

#include <algorithm>
#include <string>

#include "merge/MergeItem.h"
#include "platform/content/TextTable.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "widgets/ObjectivePanel.h"

using MergeGame::MergeGameManager;

MAKEOVER_COMPONENT(MergeGameManager, Component) {
    // The name InitialiseGrid is bound to InitialiseFirstGrid, which takes no argument and passes
    // level 0 on.
    type.Field("AllLevels", &MergeGameManager::AllLevels)
        .Field("RenderCam", &MergeGameManager::RenderCam)
        .Field("selectedTheme", &MergeGameManager::selectedTheme)
        .Field("m_PuzzleBoard", &MergeGameManager::m_PuzzleBoard)
        .Field("InCameraPosition", &MergeGameManager::InCameraPosition)
        .Field("OutOfCameraPosition", &MergeGameManager::OutOfCameraPosition)
        .Field("ParticleSprites", &MergeGameManager::ParticleSprites)
        .Field("objectivepanel", &MergeGameManager::objectivepanel)
        .Field("Confetti", &MergeGameManager::Confetti)
        .Field("CurrentMergeItemIndicator", &MergeGameManager::CurrentMergeItemIndicator)
        .Field("CurrentTargetItem", &MergeGameManager::CurrentTargetItem)
        .Field("AllTypesInSequence", &MergeGameManager::AllTypesInSequence)
        .Field("TutHand", &MergeGameManager::TutHand)
        .Method("OnTargetComplete", &MergeGameManager::OnTargetComplete)
        .Method("InitialiseGrid", &MergeGameManager::InitialiseFirstGrid)
        .Method("Seize_Input", &MergeGameManager::Seize_Input)
        .Method("Restore_Input", &MergeGameManager::Restore_Input);
}

namespace MergeGame {

// The first manager to wake keeps Instance; a later one leaves it alone.
void MergeGameManager::Awake() {
    if (!Instance) Instance = this;
}

// The check keeps a destroyed second manager from clearing the Instance that belongs to the first.
void MergeGameManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// Input stays seized until the slide-in of InitialiseGrid ends. Without a readable save Grid_data
// stays empty, which sends InitialiseGrid to the authored level.
void MergeGameManager::Start() {
    seizeInput = true;
    wasGridInitialized = Prefs::GetInt(GRID_INIT_BOOL, SaveKeys::GRID_INIT_BOOL_DEFAULT) == 0;
    std::string saved = Prefs::GetString(GRID_DATA, "");
    Grid_data.reset();
    if (saved.empty()) return;
    GridData data;
    // A text that does not parse is logged and left in the store; the first level is laid out.
    if (!GridData::FromJson(saved, data, GRID_DATA)) return;
    Grid_data = std::move(data);
    CurrentLevel = Grid_data->level;
    Log::Debug("No Null ");
}

void MergeGameManager::Init(::MergeType type) {
    stopTutorial = false;
    std::shared_ptr<Sprite> image = selectedTheme ? selectedTheme->GetSpriteForType(type) : nullptr;
    CurrentRequiredItem = RequiredMergeItem{type, image};
    if (CurrentTargetItem) CurrentTargetItem->sprite = image;
    m_left = false;
    m_won = false;
    // Each Init and each Leave takes a new number, so a banner callback that still holds an older
    // one does nothing.
    const int session = ++m_session;
    Ref<MergeGameManager> self(this);
    auto next = [self, session] {
        if (!self || self->m_session != session) return;
        self->ShowPuzzleBoard(false, {}, 0);
        self->InitialiseGrid(0);
    };
    if (!objectivepanel) {
        next();
        return;
    }
    // The goal as the merge that makes it: two of the tier below.
    const auto at = std::find(AllTypesInSequence.begin(), AllTypesInSequence.end(), type);
    // The first tier has no entry before it and an unknown kind has no place in the list, so
    // stepping back one entry would be invalid; a plain goal is shown instead.
    if (at == AllTypesInSequence.end() || at == AllTypesInSequence.begin()) {
        objectivepanel->ShowGoal(image, Texts::Get("goal.make"), "", next, 1.5f);
        return;
    }
    const ::MergeType from = *(at - 1);
    objectivepanel->ShowMergeGoal(from, selectedTheme ? selectedTheme->GetSpriteForType(from) : nullptr, type,
                                  image, next, 1.5f);
}

void MergeGameManager::InitialiseGrid(int currentLevel) {
    if (wasGridInitialized && Grid_data) {
        OnMatchGridResumed.Invoke(*Grid_data);
    } else if (!AllLevels.empty()) {
        // An index outside AllLevels falls back to 0: with one level, both -1 and 3 give entry 0.
        size_t k = currentLevel >= 0 && static_cast<size_t>(currentLevel) < AllLevels.size()
                       ? static_cast<size_t>(currentLevel)
                       : 0;
        if (AllLevels[k]) OnMatchGridInitialised.Invoke(*AllLevels[k]);
    } else {
        Log::ErrorF("Failed to lay out merge board '{}': no level is set and no board is saved.",
                    gameObject()->Path());
    }
    Ref<MergeGameManager> self(this);
    ShowPuzzleBoard(
        true,
        [self] {
            if (self) self->seizeInput = false;
        },
        1);
    // Set after the choice above, which reads the flag. From here on, a board snapshot taken by a
    // merge is resumed by the next puzzle instead of the authored level.
    wasGridInitialized = true;
    // The goal was made before a restart and its unlock not stored: the win goes on once the board is
    // in, without another merge. A mark for another goal is stale.
    if (Prefs::HasKey(GOAL_MADE)) {
        if (SaveKeys::Read(GOAL_MADE) == static_cast<int>(CurrentRequiredItem.type)) {
            // CurrentLevel is not raised again here: the stored board's level already includes the
            // +2 of this goal.
            if (!IsInvoking("OnTargetComplete")) Invoke("OnTargetComplete", 1.25f);
        } else {
            Prefs::DeleteKey(GOAL_MADE);
        }
    }
}

void MergeGameManager::ShowPuzzleBoard(bool show, std::function<void()> action, float durationTime) {
    GameObject* marker = show ? InCameraPosition.Get() : OutOfCameraPosition.Get();
    // Without a board or marker there is nothing to slide, but the action still runs, so
    // InitialiseGrid gives input back in that case too.
    if (!m_PuzzleBoard || !marker) {
        if (action) action();
        return;
    }
    MoveYTo(m_PuzzleBoard->transform(), marker->transform()->position().y, durationTime)
        .SetEase(Ease::InOutBack)
        .OnComplete([action = std::move(action)] {
            if (action) action();
        });
}

void MergeGameManager::OnItemMerged(::MergeType mergedType, const std::vector<Ref<MergeItem>>& griddata) {
    // A second goal merge while the first win is pending would raise the win twice and skip a tier.
    const bool goal = mergedType == CurrentRequiredItem.type && !IsInvoking("OnTargetComplete");
    if (goal) {
        // Raised before the snapshot below copies it, so the stored level matches the goal just
        // made: from 0 the board is saved with level 2.
        CurrentLevel += 2;
        Invoke("OnTargetComplete", 1.25f);
        if (Confetti) Confetti->Play();
    }
    GridData data;
    data.level = CurrentLevel;
    data.allItems.reserve(griddata.size());
    // A missing piece is written as EMPTY instead of being skipped, since the position in the list
    // is what ties a kind to its cell.
    for (const auto& item : griddata) data.allItems.push_back(item ? item->MergeType() : ::MergeType::EMPTY);
    Grid_data = std::move(data);
    // The board with its goal piece and the pending win go in together: a restart before the unlock
    // is stored finds both.
    Store([&] {
        if (goal) Prefs::SetInt(GOAL_MADE, static_cast<int>(mergedType));
        StoreGrid();
    });
}

void MergeGameManager::StoreGrid() const {
    if (Grid_data) Prefs::SetString(GRID_DATA, Grid_data->ToJson());
}

::MergeType MergeGameManager::GetMinimumType() {
    if (AllTypesInSequence.empty()) {
        // Nothing to spawn from: the box drops the natural first tier.
        return ::MergeType::GLOVES;
    }
    // CurrentLevel can run past the list, as each goal adds 2. With four tiers, 2 becomes 4 and is
    // cut back to 3, the last index; the cut value is kept in the field.
    int last = static_cast<int>(AllTypesInSequence.size()) - 1;
    if (CurrentLevel >= last) CurrentLevel = last;
    if (CurrentLevel < 0) CurrentLevel = 0;
    return AllTypesInSequence[static_cast<size_t>(CurrentLevel)];
}

std::shared_ptr<Sprite> MergeGameManager::GetSpriteOfType(::MergeType type) const {
    if (type == ::MergeType::STONE && !ParticleSprites.empty()) return ParticleSprites[0];
    return nullptr;
}

// Callers check TutHand first, as it is used here unchecked. A hand without a parent is moved
// itself.
Transform* MergeGameManager::HandMover() const {
    Transform* hand = TutHand->transform();
    return hand->parent() ? hand->parent() : hand;
}

// Needs at least two points. A pass fades in, slides and fades out in 0.2 + 0.7 + 0.1 = 1.0, then
// its completion calls this method again with its own copy of the points.
void MergeGameManager::ShowTutorial(std::vector<vec3> pos) {
    if (pos.size() < 2 || stopTutorial || !TutHand) return;
    SpriteRenderer* hand = TutHand.Get();
    Transform* mover = HandMover();
    // A new hint replaces the one still running, so the hand never follows two loops at once.
    Tweens::Kill(mover);
    Tweens::Kill(hand);
    hand->color.a = 0;
    mover->SetPosition(pos[0]);
    Ref<MergeGameManager> self(this);
    Sequence pass = Tweens::NewSequence(mover);
    pass.Append(FadeTo(hand, 1, 0.2f))
        .Append(MoveAlongPath(mover, pos, 0.7f, PathType::Linear))
        .Append(FadeTo(hand, 0, 0.1f))
        .OnComplete([self, pos] {
            if (self) self->ShowTutorial(pos);
        });
}

// Loops like ShowTutorial, but swells to 1.1 and returns to 1.0 in place, so the next pass starts
// at normal size.
void MergeGameManager::ShowTapTut(vec3 pos) {
    if (stopTutorial || !TutHand) return;
    SpriteRenderer* hand = TutHand.Get();
    Transform* mover = HandMover();
    Tweens::Kill(mover);
    Tweens::Kill(hand);
    hand->color.a = 0;
    mover->SetPosition(pos);
    Ref<MergeGameManager> self(this);
    Sequence pass = Tweens::NewSequence(mover);
    pass.Append(FadeTo(hand, 1, 0.2f))
        .Append(ScaleTo(mover, 1.1f, 0.5f))
        .Append(ScaleTo(mover, 1.0f, 0.2f))
        .Append(FadeTo(hand, 0, 0.1f))
        .OnComplete([self, pos] {
            if (self) self->ShowTapTut(pos);
        });
}

void MergeGameManager::HideHint() {
    // Besides ending the loop, this blocks new hints until the next Init clears it.
    stopTutorial = true;
    if (!TutHand) return;
    Tweens::Kill(TutHand.Get());
    if (Transform* mover = HandMover()) Tweens::Kill(mover);
    TutHand->color.a = 0;
}

void MergeGameManager::OnTargetComplete() {
    Log::Debug("OnTargetComplete");
    // Once this delayed call has begun, the flag takes over from the pending Invoke in keeping
    // CanLeave false. GOAL_MADE stays stored until StoreWin, so a restart while the panel is
    // showing can still pick up the win.
    m_won = true;
    HideHint();
    seizeInput = true;
    ShowPuzzleBoard(false, {}, 1);
    Ref<MergeGameManager> self(this);
    auto done = [self] {
        // The day loop stores the unlock and, with it, the end of the pending win.
        if (self) self->OnRequiredItemTargetComplete.Invoke();
    };
    if (!objectivepanel) {
        done();
        return;
    }
    objectivepanel->ShowItemUnlocked(CurrentRequiredItem.sprite, done, 1.5f);
}

void MergeGameManager::StoreWin() {
    Prefs::DeleteKey(GOAL_MADE);
}

bool MergeGameManager::Leave() {
    if (!CanLeave()) return false;
    // Makes the callback of a goal banner still on screen stale, so it cannot bring the board back
    // in.
    ++m_session;
    m_left = true;
    seizeInput = true;
    HideHint();
    if (objectivepanel && objectivepanel->Rect) {
        // The banner may be halfway through its move; it is stopped and put back at its start
        // position for the next goal.
        Tweens::Kill(objectivepanel->Rect.Get());
        objectivepanel->Rect->SetAnchoredPosition(objectivepanel->StartPosition);
    }
    // A slide-in may still be running, and it must not pull against the slide-out started next.
    if (m_PuzzleBoard) Tweens::Kill(m_PuzzleBoard->transform());
    ShowPuzzleBoard(false, {}, 0.5f);
    return true;
}

}  // namespace MergeGame
