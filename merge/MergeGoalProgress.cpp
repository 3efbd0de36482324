#include "merge/MergeGoalProgress.h"

#include <algorithm>
#include <functional>

#include "merge/MergeGameManager.h"
#include "merge/MergeGrid.h"
#include "merge/MergeItem.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"

MAKEOVER_COMPONENT(MergeGame::MergeGoalProgress, Component) {
    type.Field("Grid", &MergeGame::MergeGoalProgress::Grid)
        .Field("Fill", &MergeGame::MergeGoalProgress::Fill)
        .Field("Left", &MergeGame::MergeGoalProgress::Left)
        .Field("Width", &MergeGame::MergeGoalProgress::Width)
        .Field("Height", &MergeGame::MergeGoalProgress::Height);
}

namespace MergeGame {

int MergeGoalProgress::MergesLeft(std::vector<int> tiers, int goalTier, int boxTier) {
    // A piece of tier t is worth 2^(t - boxTier) of the box's pieces, the goal 2^(goalTier - boxTier).
    // The largest pieces first reach the goal's worth exactly (all are powers of two), with the
    // fewest pieces; n pieces take n - 1 merges. Pieces below the box's tier are left out: a box
    // piece does what they would.
    boxTier = std::clamp(boxTier, 0, std::max(0, goalTier - 1));
    std::sort(tiers.begin(), tiers.end(), std::greater<>());
    const long long goal = 1LL << std::min(goalTier - boxTier, 40);
    long long worth = 0;
    long long pieces = 0;
    for (int tier : tiers) {
        if (tier >= goalTier || tier < boxTier) continue;
        if (worth >= goal) break;
        worth += 1LL << (tier - boxTier);
        ++pieces;
    }
    if (worth < goal) pieces += goal - worth;  // the box's pieces make up the rest
    return static_cast<int>(std::min<long long>(pieces - 1, 1 << 20));
}

void MergeGoalProgress::Start() {
    if (MergeGameManager* manager = MergeGameManager::Instance.Get()) {
        manager->OnMatchGridInitialised.Subscribe(this, &MergeGoalProgress::OnLaidOut);
        manager->OnMatchGridResumed.Subscribe(this, &MergeGoalProgress::OnResumed);
    }
    Draw(0);
}

void MergeGoalProgress::OnDestroy() {
    if (MergeGameManager* manager = MergeGameManager::Instance.Get()) {
        manager->OnMatchGridInitialised.Unsubscribe(this, &MergeGoalProgress::OnLaidOut);
        manager->OnMatchGridResumed.Unsubscribe(this, &MergeGoalProgress::OnResumed);
    }
}

void MergeGoalProgress::Restart() {
    m_start = -1;
    Draw(0);
}

void MergeGoalProgress::Update() {
    MergeGameManager* manager = MergeGameManager::Instance.Get();
    if (!manager || !Grid) return;
    if (manager->IsWon() || manager->IsInvoking("OnTargetComplete")) {
        Draw(1);
        return;
    }
    const auto& order = manager->AllTypesInSequence;
    auto tierOf = [&order](::MergeType type) {
        const auto at = std::find(order.begin(), order.end(), type);
        return at == order.end() ? -1 : static_cast<int>(at - order.begin());
    };
    const int goal = tierOf(manager->CurrentRequiredItem.type);
    if (goal <= 0) return;
    std::vector<int> tiers;
    for (const auto& item : Grid->AllMergeItems) {
        if (item && item->IsRealItem()) tiers.push_back(tierOf(item->MergeType()));
    }
    const int left = MergesLeft(std::move(tiers), goal, manager->CurrentLevel);
    if (m_start < left) m_start = left;  // a board just laid out, or one the player set back
    Draw(m_start > 0 ? static_cast<float>(m_start - left) / static_cast<float>(m_start) : 0.0f);
}

void MergeGoalProgress::Draw(float progress) {
    if (progress == m_progress) return;  // nothing to redraw
    m_progress = progress;
    if (!Fill) return;
    // A sliced bar is never drawn narrower than its two round ends.
    const float width = Width * progress;
    Fill->gameObject()->SetActive(width >= Height);
    Fill->drawMode = SpriteDrawMode::Sliced;
    Fill->size = vec2(width, Height);
    const vec3 at = Fill->transform()->localPosition();
    Fill->transform()->SetLocalPosition(vec3(Left + width / 2, at.y, at.z));
}

}  // namespace MergeGame
