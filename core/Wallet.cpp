#include "core/Wallet.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/SaveKeys.h"
#include "platform/store/Prefs.h"

int Wallet::Balance() {
    return SaveKeys::Read(SaveKeys::TOTAL_COIN);
}

int Wallet::Pay(int amount) {
    const auto total = static_cast<int>(std::clamp<int64_t>(int64_t{Balance()} + amount, 0, INT_MAX));
    Prefs::SetInt(SaveKeys::TOTAL_COIN, total);
    return total;
}

bool Wallet::Take(int amount) {
    const int balance = Balance();
    if (amount < 0 || balance < amount) return false;
    Prefs::SetInt(SaveKeys::TOTAL_COIN, balance - amount);
    return true;
}
