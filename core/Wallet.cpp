/*
 * Reads the stored balance, changes it within 0 and INT_MAX, and reports the change to analytics
 * after the write.
 */
#include "core/Wallet.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <string>

#include "core/SaveKeys.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/store/Prefs.h"

int Wallet::Balance() {
    return SaveKeys::Read(SaveKeys::TOTAL_COIN);
}

// The sum is made in 64 bits, so it cannot overflow before the clamp. The event carries the real
// change: 25 paid at INT_MAX - 10 reports 10.
int Wallet::Pay(int amount) {
    const int balance = Balance();
    const auto total = static_cast<int>(std::clamp<int64_t>(int64_t{balance} + amount, 0, INT_MAX));
    Prefs::SetInt(SaveKeys::TOTAL_COIN, total);
    if (total > balance) AnalyticsSdk::Get().DesignEvent("economy:earned:" + std::to_string(total - balance));
    if (total < balance) AnalyticsSdk::Get().DesignEvent("economy:spent:" + std::to_string(balance - total));
    return total;
}

bool Wallet::Take(int amount) {
    const int balance = Balance();
    if (amount < 0 || balance < amount) return false;
    Prefs::SetInt(SaveKeys::TOTAL_COIN, balance - amount);
    if (amount > 0) AnalyticsSdk::Get().DesignEvent("economy:spent:" + std::to_string(amount));
    return true;
}
