/*
 * Pays the rungs of a reward ladder in order, with the claim marks in PlayerPrefs as the only
 * record of progress. Start rebuilds the overlays from those marks, and Day checks Claimable
 * before it pays, so a second press on a paid rung gives nothing.
 */
#include "garage/RewardsNew.h"

#include "garage/GarageCoins.h"
#include "garage/GarageKeys.h"
#include "garage/GarageUi.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"

namespace {
bool Claimed(int d) { return PlayerPrefs::GetInt(GarageKeys::Numbered("Day", d), 0) == 1; }
}  // namespace

void RewardsNew::Start() {
    for (int d = 1; d <= kRungs; ++d) {
        if (!Claimed(d)) continue;
        GarageUi::Show(*this, GarageUi::Numbered("Day", d) + "Done", DayDone[static_cast<size_t>(d - 1)], true);
        // DayLocked begins at rung 2, so the lock of rung d + 1 sits at index d - 1: claiming rung
        // 1 lifts DayLocked[0]. The last rung has no successor to unlock.
        if (d < kRungs)
            GarageUi::Show(*this, GarageUi::Numbered("Day", d + 1) + "Locked", DayLocked[static_cast<size_t>(d - 1)], false);
    }
}

bool RewardsNew::Claimable(int d) {
    if (d < 1 || d > kRungs || Claimed(d)) return false;
    return d == 1 || Claimed(d - 1);
}

void RewardsNew::Day(int d) {
    if (!Claimable(d)) {
        Debug::Log(name() + ": reward " + std::to_string(d) + " is not open to claim; nothing paid.");
        return;
    }
    GarageUi::Play(*this, "ses", ses);
    GarageUi::Show(*this, GarageUi::Numbered("Day", d) + "Done", DayDone[static_cast<size_t>(d - 1)], true);
    // Rung 3, for example, pays 5000 * 3 = 15000.
    int amount = 5000 * d;
    GarageUi::SetText(*this, "goldText", goldText, GarageCoins::Text(amount));
    GarageUi::Show(*this, "EarnedMenu", EarnedMenu, true);
    PlayerPrefs::SetInt(GarageKeys::Numbered("Day", d), 1);
    coinScore = GarageCoins::Add(amount);  // saves the claim with the coins, in one commit
    GarageUi::SetText(*this, "coinText", coinText, GarageCoins::Text(coinScore));
}
