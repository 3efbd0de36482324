/*
 * Counts collected candies towards a goal and slides its panel in and out. SetRequirements sets
 * the goal, zeroes the count and brings the panel in; IncreamentAmount then adds one candy a call,
 * and at the goal tells MatchGameManager and sends the panel out. Both the text and the bar are
 * redrawn from currentAmount by ShowCount.
 */
#include "candy/UnlockableItem.h"

#include <algorithm>

#include <string>

#include "candy/MatchGameManager.h"
#include "platform/content/TextTable.h"
#include "platform/core/Reflect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "services/Utility.h"

MAKEOVER_COMPONENT(UnlockableItem, Component) {
    type.Field("TargetRect", &UnlockableItem::TargetRect)
        .Field("ProgressIndicator", &UnlockableItem::ProgressIndicator)
        .Field("CandyImage", &UnlockableItem::CandyImage)
        .Field("FillAmountText", &UnlockableItem::FillAmountText)
        .Field("RequiredCandyType", &UnlockableItem::RequiredCandyType)
        .Field("RequiredAmount", &UnlockableItem::RequiredAmount)
        .Field("ItemImage", &UnlockableItem::ItemImage)
        .Field("OutPos", &UnlockableItem::OutPos)
        .Field("InPos", &UnlockableItem::InPos);
}

void UnlockableItem::Start() {
    // Must run before SetRequirements: ShowItem kills a running slide, so a later Start would send
    // the panel back out.
    ShowItem(false, {}, 0);
}

void UnlockableItem::SetRequirements(DotType type, int Amount, std::shared_ptr<Sprite> item) {
    RequiredAmount = Amount;
    RequiredCandyType = type;
    if (ItemImage) ItemImage->sprite = std::move(item);
    currentAmount = 0;
    if (ProgressIndicator) ProgressIndicator->fillAmount = 0;
    Init();
}

void UnlockableItem::Init() {
    if (CandyImage) {
        Dazzlet::MatchGameManager* manager = Dazzlet::MatchGameManager::Instance.Get();
        if (manager && manager->selectedTheme) {
            CandyImage->sprite = manager->selectedTheme->GetSpriteForType(RequiredCandyType);
        }
    }
    ShowCount();
    ShowItem(true, {}, 1);
}

void UnlockableItem::ShowCount() {
    if (FillAmountText)
        FillAmountText->text = Texts::Format("goal.progress", {{"have", std::to_string(currentAmount)},
                                                               {"need", std::to_string(RequiredAmount)}});
    if (ProgressIndicator) {
        // Maps 0 to RequiredAmount onto 0 to 1: 3 of 12 fills a quarter of the bar.
        ProgressIndicator->fillAmount =
            Utility::Map(static_cast<float>(currentAmount), 0, static_cast<float>(RequiredAmount), 0, 1);
    }
}

std::shared_ptr<Sprite> UnlockableItem::GetItemSprite() const {
    return ItemImage ? ItemImage->sprite : nullptr;
}

vec3 UnlockableItem::GetWorldPosition() const {
    // Without a TargetRect the item's own position is used. A target at (2, 3, 5) gives (2.25,
    // 2.75, 0).
    const vec3 at = TargetRect ? TargetRect->position() : transform()->position();
    return vec3(at.x + 0.25f, at.y - 0.25f, 0);
}

void UnlockableItem::IncreamentAmount() {
    // Candies landing after the goal is reached are ignored, so they don't report it again. With a
    // goal of 2, the first call stops at the check below, the second reports, and a third stops
    // here.
    if (currentAmount >= RequiredAmount) return;
    ++currentAmount;
    ShowCount();
    if (currentAmount < RequiredAmount) return;
    if (Dazzlet::MatchGameManager* manager = Dazzlet::MatchGameManager::Instance.Get())
        manager->OnTargetComplete();
    ShowItem(false, {}, 1);
}

void UnlockableItem::SetCollected(int amount) {
    // At least one candy is left for IncreamentAmount, which alone reports the goal: with a goal
    // of 10, 12 becomes 9 and -3 becomes 0. The inner max keeps the upper bound from falling below
    // 0, which std::clamp does not allow.
    currentAmount = std::clamp(amount, 0, std::max(0, RequiredAmount - 1));
    ShowCount();
}

void UnlockableItem::ShowItem(bool show, std::function<void()> action, float durationTime) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) {
        // Nothing can slide, so the action runs at once and the caller still gets its answer.
        if (action) action();
        return;
    }
    // A slide still running would pull the same rect towards its own end point.
    Tweens::Kill(rect);
    AnchorPosTo(rect, show ? InPos : OutPos, durationTime)
        .SetEase(Ease::InOutBack)
        .OnComplete([action = std::move(action)] {
            // Calling an empty std::function throws, and the calls in this class pass one.
            if (action) action();
        });
}
