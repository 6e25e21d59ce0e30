/*
 * Keeps no copy in memory: each addition rereads the stored total.
 */
#include "economy/CoinTracker.h"

#include "economy/EncryptedPlayerPrefs.h"
#include "platform/util/Mathf.h"

void CoinTracker::AddSpent(int32_t amount) {
    // Summed in double, since a 32-bit addition could overflow before the clamp.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::COIN_SPENT_KEY,
                                 Mathf::RoundToIntSaturated(static_cast<double>(GetSpent()) + amount));
    EncryptedPlayerPrefs::Save();
}

int32_t CoinTracker::GetSpent() { return EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::COIN_SPENT_KEY, 0); }
