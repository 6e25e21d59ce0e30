/*
 * Keeps the coin balance in the preference store alone, where a missing key counts as 0.
 */
#include "garage/GarageCoins.h"

#include "garage/GarageKeys.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/util/NumberFormat.h"

#include <cstdint>
#include <limits>

int GarageCoins::Balance() { return PlayerPrefs::GetInt(GarageKeys::Coin, 0); }

int GarageCoins::Add(int amount) {
    if (amount < 0) amount = 0;
    // Summed in 64 bits so the limit can be tested before narrowing: 2147483000 + 5000 is stored
    // as 2147483647.
    int64_t sum = static_cast<int64_t>(Balance()) + amount;
    int balance = sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                            : static_cast<int>(sum);
    PlayerPrefs::SetInt(GarageKeys::Coin, balance);
    PlayerPrefs::Save();
    return balance;
}

bool GarageCoins::TrySpend(int price) {
    int balance = Balance();
    // A negative price is refused because subtracting it would add coins; a price equal to the
    // balance passes and leaves 0.
    if (price < 0 || balance < price) return false;
    PlayerPrefs::SetInt(GarageKeys::Coin, balance - price);
    PlayerPrefs::Save();
    return true;
}

std::string GarageCoins::Text(int balance) { return FormatN0(static_cast<int64_t>(balance)); }
