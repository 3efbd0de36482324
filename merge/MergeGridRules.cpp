// The merge board's rules: what a drag does while it runs and when it ends, the box refill and
// when the two hints are shown.
#include <algorithm>

#include "merge/MergeGameManager.h"
#include "merge/MergeGrid.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Motion.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "services/AudioManager.h"

namespace MergeGame {

namespace {
MergeGameManager* Manager() {
    return MergeGameManager::Instance.Get();
}

void PlaySound(Dazzlet::AudioType sound) {
    if (auto* audio = Dazzlet::AudioManager::Instance.Get()) audio->Play(sound, 1, false, 1);
}
}  // namespace

void MergeGrid::OnSelectionStart(MergeItem* mergeItem) {
    if (auto* manager = Manager()) manager->HideHint();
    // The hint goes away on any press, but dimming needs a real item to compare the others with.
    if (!mergeItem || !mergeItem->IsRealItem()) return;
    for (const auto& item : AllMergeItems) {
        if (item && item->MergeType() != mergeItem->MergeType()) item->Disable();
    }
}

// Judges the drag by the length of the chain, so it must run before ClearSelectedDots empties it.
// Fewer than two pieces means the drag reached no partner; a missing ConnectionSystem counts the
// same.
void MergeGrid::OnSelectionEnd() {
    size_t chain = connectionSystem ? connectionSystem->activeConnections.size() : 0;
    if (chain < 2) {
        if (auto* manager = Manager()) manager->stopTutorial = false;
        // Until a drag first links two pieces, each failed one brings the hint back a second
        // later.
        if (!NoMoreTut) Invoke("InitTutorial", 1);
    } else {
        NoMoreTut = true;
        // The hint for the box follows the first linked drag only; the flag is not reset when a
        // new board is laid out.
        if (!hasTapTutCalled) {
            hasTapTutCalled = true;
            Invoke("InitTapTut", 1);
        }
    }
    // Undoes the dimming from OnSelectionStart whatever the outcome was.
    for (const auto& item : AllMergeItems) {
        if (item) item->Enable();
    }
}

// The first entry is the dragged piece and the second its target. Exactly two live pieces merge;
// otherwise the dragged one, if it still exists, gets its image back. The chain is emptied either
// way, so the next drag starts fresh.
void MergeGrid::ClearSelectedDots() {
    if (!connectionSystem) return;
    auto& chain = connectionSystem->activeConnections;
    if (chain.size() == 2 && chain[0] && chain[1]) {
        Merge(chain[0].Get(), chain[1].Get());
    } else if (!chain.empty() && chain[0]) {
        ReturnDrag(chain[0].Get());
    }
    chain.clear();
}

void MergeGrid::Merge(MergeItem* dragged, MergeItem* target) {
    // The dragged piece turns EMPTY at once and only its shrinking takes time, so its cell already
    // counts as free for the box.
    dragged->ClearDot();
    MergeGameManager* manager = Manager();
    std::vector<::MergeType> tiers = manager ? manager->AllTypesInSequence : std::vector<::MergeType>{};
    if (manager && manager->CurrentMergeItemIndicator) manager->CurrentMergeItemIndicator->sprite = nullptr;

    // An unlisted kind becomes the first tier; the last tier stays as it is. Without a tier list
    // the target keeps its kind.
    ::MergeType merged = target->MergeType();
    if (!tiers.empty()) {
        auto at = std::find(tiers.begin(), tiers.end(), merged);
        // Signed, so that -1 can stand for a place before the first tier. With three tiers, an
        // unlisted kind goes from -1 to 0, the second tier from 1 to 2, and the last stays at 2.
        long i = at == tiers.end() ? -1 : at - tiers.begin();
        if (i < static_cast<long>(tiers.size()) - 1) ++i;
        merged = tiers[static_cast<size_t>(i)];
    }
    target->SetMergeType(merged);
    PlaySound(Dazzlet::AudioType::MERGE);

    for (size_t k = 0; k < AllMergeItems.size(); ++k) {
        MergeItem* piece = AllMergeItems[k].Get();
        if (!piece || piece->MergeType() != ::MergeType::STONE) continue;
        // Only stones directly beside, above or below the target are hit; the first flag rules out
        // diagonals and the second lets the kinds differ.
        if (!target->IsValidNeighbor(piece, true, false)) continue;
        piece->DecreaseLife();
        // DecreaseLife sets the kind to EMPTY straight away when the last life is gone, so the
        // kind tells here whether the stone broke.
        if (piece->MergeType() != ::MergeType::EMPTY) continue;
        // LayOut hid the tile under the stone; the emptied cell needs it back.
        for (const auto& cell : cells) {
            if (cell && cell->Coordinates == piece->coordinates) {
                cell->gameObject()->SetActive(true);
                break;
            }
        }
    }
    // Told last, so the manager sees the board with the new piece and the broken stones already
    // settled.
    if (manager) manager->OnItemMerged(merged, AllMergeItems);
}

void MergeGrid::ReturnDrag(MergeItem* dragged) {
    MergeGameManager* manager = Manager();
    SpriteRenderer* indicator = manager ? manager->CurrentMergeItemIndicator.Get() : nullptr;
    // Piece and indicator can both disappear during the flight, so the callback holds Refs and
    // checks each one.
    Ref<MergeItem> piece(dragged);
    auto arrived = [piece, indicator = Ref<SpriteRenderer>(indicator)] {
        if (indicator) indicator->sprite = nullptr;
        if (piece && piece->Extra) piece->Extra->SetVisible();
    };
    // With no image to fly back, the piece is shown again at once.
    if (!indicator) {
        arrived();
        return;
    }
    vec3 home = dragged->transform()->position();
    MoveTo(indicator->transform(), vec3(home.x, home.y, 0), 0.2f).OnComplete(arrived);
}

void MergeGrid::FindEmptyCellAndFill() {
    if (auto* manager = Manager()) manager->HideHint();
    PlaySound(Dazzlet::AudioType::MERGEBOXCLICK);
    std::vector<MergeItem*> empty;
    for (const auto& item : AllMergeItems) {
        if (item && item->MergeType() == ::MergeType::EMPTY) empty.push_back(item.Get());
    }
    if (!startPosition) return;
    Transform* box = startPosition->transform();
    if (!empty.empty()) {
        Sequence pulse = Tweens::NewSequence(box);
        pulse.Append(ScaleTo(box, 1.1f, 0.1f))
            .Append(ScaleTo(box, 0.9f, 0.1f))
            .Append(ScaleTo(box, 1.0f, 0.1f));
        // Asked anew on each tap, since the manager's answer may have changed; without a manager
        // the last known tier is used.
        if (auto* manager = Manager()) MinimumType = manager->GetMinimumType();
        MergeItem* pick = empty[static_cast<size_t>(Random::Range(0, static_cast<int>(empty.size())))];
        // Reuses the piece already standing in the empty cell, so the lists and their indices stay
        // as they are.
        pick->Spawn(BoxPosition(), GetPositionForCoordinates(pick->coordinates), 0, MinimumType);
        return;
    }
    // A full board: shake the box sideways, once at a time.
    if (Tweens::IsTweening(box)) return;
    // The resting x is read only when no tween runs on the box; read in mid-shake, a displaced x
    // would become the new rest and the box would drift. From x = 2 it goes to 1.88, 2.12, 1.88
    // and back to 2 in 0.26 s.
    vec3 at = box->position();
    // With reduced motion the same sequence runs without moving the box.
    const float swing = Motion::Reduced() ? 0 : 0.12f;
    Sequence shake = Tweens::NewSequence(box);
    shake.Append(MoveXTo(box, at.x - swing, 0.065f))
        .Append(MoveXTo(box, at.x + swing, 0.065f))
        .Append(MoveXTo(box, at.x - swing, 0.065f))
        .Append(MoveXTo(box, at.x, 0.065f));
}

std::vector<vec3> MergeGrid::GetTutPos() const {
    std::vector<vec3> pos;
    for (const auto& a : AllMergeItems) {
        if (!a || !a->IsRealItem()) continue;
        for (const auto& b : AllMergeItems) {
            // The partner needs no IsRealItem check of its own, as it shares the kind of a piece
            // that passed. Both positions are added together, which is why the result holds none
            // or two.
            if (b && b.Get() != a.Get() && b->MergeType() == a->MergeType()) {
                pos.push_back(a->transform()->position());
                pos.push_back(b->transform()->position());
                break;
            }
        }
        if (pos.size() >= 2) break;
    }
    return pos;
}

void MergeGrid::InitTutorial() {
    std::vector<vec3> pos = GetTutPos();
    // With no pair to drag, the hint points at the box instead.
    if (pos.size() != 2) {
        InitTapTut();
        return;
    }
    if (auto* manager = Manager()) manager->ShowTutorial(pos);
}

void MergeGrid::InitTapTut() {
    MergeGameManager* manager = Manager();
    if (!manager) return;
    manager->stopTutorial = false;
    if (startPosition) manager->ShowTapTut(startPosition->transform()->position());
}

void MergeGrid::OnComplete() {
    if (auto* manager = Manager()) manager->seizeInput = true;
    Invoke("ClearItems", 1);
}

void MergeGrid::RepositionDots() {
    // Each piece hops to the cell its own coordinates name, so changing the coordinates first and
    // calling this afterwards moves the pieces to match.
    for (const auto& item : AllMergeItems) {
        if (item) item->MoveToPosition(GetPositionForCoordinates(item->coordinates), 0, {}, 0.35f);
    }
}

}  // namespace MergeGame
