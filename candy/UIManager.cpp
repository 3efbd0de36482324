/*
 * Keeps one label equal to the coin total: Start subscribes to the manager's two coin events and
 * writes the current total, and each event then brings the new total with it. OnDestroy takes the
 * subscriptions back.
 */
#include "candy/UIManager.h"

#include <string>

#include "candy/MatchGameManager.h"
#include "platform/content/TextTable.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Label.h"

namespace Dazzlet {

MAKEOVER_COMPONENT(UIManager, Component) {
    type.Field("CoinText", &UIManager::CoinText);
}

void UIManager::Start() {
    MatchGameManager* manager = MatchGameManager::Instance.Get();
    if (!manager) return;
    manager->OnCoinIncrease.SubscribeIfAbsent(this, &UIManager::OnCoinInc);
    manager->OnCoinDecrease.SubscribeIfAbsent(this, &UIManager::OnCoinDec);
    // The events report changes only, so the first total is written here.
    if (CoinText) CoinText->text = Texts::Number(manager->TotalCoinAmount());
}

void UIManager::OnDestroy() {
    // Without a manager there is nothing to unsubscribe from.
    if (MatchGameManager* manager = MatchGameManager::Instance.Get()) {
        manager->OnCoinIncrease.Unsubscribe(this, &UIManager::OnCoinInc);
        manager->OnCoinDecrease.Unsubscribe(this, &UIManager::OnCoinDec);
    }
}

void UIManager::OnCoinInc(int /*amout*/, int total) {
    if (CoinText) CoinText->text = Texts::Number(total);
}

void UIManager::OnCoinDec(int /*amout*/, int total) {
    if (CoinText) CoinText->text = Texts::Number(total);
}

}  // namespace Dazzlet
