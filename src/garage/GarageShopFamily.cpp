/*
 * Runs the purchase flow for a row of items. A press either fits an owned item at once or parks
 * its number in the caller's pending variable and swaps the menus for the dialog; confirm and
 * cancel then act on that variable. The stored keys decide what is owned and fitted, while the
 * preview may show something not yet bought. Looks are left to the virtual hooks, so the flow
 * needs no knowledge of materials or models.
 */
#include "garage/GarageShopFamily.h"

#include "garage/GarageCoins.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"

std::string ItemRow::OwnedKey(int item) const { return ownedPrefix + std::to_string(item); }

void GarageShopFamily::RefreshCoinText() {
    coinScore = GarageCoins::Balance();
    GarageUi::SetText(*this, "coinText", coinText, GarageCoins::Text(coinScore));
}

void GarageShopFamily::ShowMenus(const ItemRow& row, bool visible) {
    for (const auto& [field, menu] : row.menus) GarageUi::Show(*this, field, menu, visible);
}

void GarageShopFamily::PressItem(const ItemRow& row, int& pending, int item) {
    GarageUi::Play(*this, "click", click);
    // Prices and locks are indexed by item - 1, so 0 or a number above the count must stop here,
    // before anything is stored or previewed.
    if (!row.InRange(item)) {
        Debug::LogWarning(name() + ": there is no item " + std::to_string(item) + " in " + row.fittedKey +
                          "; the button is bound to a missing item.");
        return;
    }
    if (PlayerPrefs::GetInt(row.OwnedKey(item), 0) != 0) {
        PlayerPrefs::SetInt(row.fittedKey, item);
        PlayerPrefs::Save();
    } else {
        // Nothing is stored yet: the fitted key still holds the previous item until the purchase
        // is confirmed.
        pending = item;
        ShowMenus(row, false);
        GarageUi::Show(*this, row.dialogName, row.dialog, true);
    }
    ShowPreview(row, item);
    AfterPress(row);
}

void GarageShopFamily::ConfirmItem(const ItemRow& row, int& pending) {
    // With pending at 0, as after a completed purchase, a confirm only refreshes the balance and
    // charges nothing.
    if (!row.InRange(pending)) {
        RefreshCoinText();
        return;
    }
    int item = pending;
    switch (Buy(row, item)) {
        case Purchase::Bought:
            // Item 13 uses locks[12], while the name for a warning keeps the item number, as in
            // ColorLocked13.
            if (row.locks) GarageUi::Show(*this, GarageUi::Numbered(row.lockName, item), row.locks[item - 1], false);
            ShowMenus(row, true);
            GarageUi::Show(*this, row.dialogName, row.dialog, false);
            GarageUi::Play(*this, "CashSound", CashSound);
            // What is bought is owned now: a second confirm must not charge for it again.
            pending = 0;
            break;
        case Purchase::TooFewCoins:
            GarageUi::Show(*this, "notEnough", notEnough, true);
            GarageUi::Play(*this, "notSound", notSound);
            CloseRefusedDialog(row);
            break;
        // The coins did cover the price here, so the notEnough panel is not shown.
        case Purchase::NotSaved:
            GarageUi::Play(*this, "notSound", notSound);
            CloseRefusedDialog(row);
            break;
    }
    RefreshCoinText();
}

// The coins, the owned flag and the fitted item land in one commit: a crash or a refused save
// can never take the coins and leave the item unbought.
GarageShopFamily::Purchase GarageShopFamily::Buy(const ItemRow& row, int item) {
    // Must be opened before TrySpend, or the coin write would fall outside the commit.
    PlayerPrefs::Batch purchase(PlayerPrefs::Batch::OnFailure::Restore);
    if (!GarageCoins::TrySpend(row.Price(item))) return Purchase::TooFewCoins;
    PlayerPrefs::SetInt(row.OwnedKey(item), 1);
    PlayerPrefs::SetInt(row.fittedKey, item);
    PlayerPrefs::Save();
    if (purchase.Commit()) return Purchase::Bought;
    Debug::LogWarning(name() + ": item " + std::to_string(item) + " of " + row.fittedKey +
                      " could not be saved, so it was not sold; the coins are kept.");
    return Purchase::NotSaved;
}

void GarageShopFamily::CloseRefusedDialog(const ItemRow& row) {
    GarageUi::Show(*this, row.dialogName, row.dialog, false);
    ShowMenus(row, true);
    AfterRefusal(row);
}

void GarageShopFamily::CancelItem(const ItemRow& row, int& pending, std::string_view soundName,
                                  const Ref<AudioSource>& sound) {
    GarageUi::Play(*this, soundName, sound);
    pending = 0;
    ShowMenus(row, true);
    GarageUi::Show(*this, row.dialogName, row.dialog, false);
    // Writes 0 even when another owned item was fitted before the press; that item stays owned and
    // can be fitted again without paying.
    FitNone(row);
}

void GarageShopFamily::FitNone(const ItemRow& row) {
    PlayerPrefs::SetInt(row.fittedKey, 0);
    PlayerPrefs::Save();
    ShowNone(row);
}

void GarageShopFamily::HideOwnedLocks(const ItemRow& row) {
    if (!row.locks) return;
    // Counted so that a scene without overlays gives one warning for the row, not one per item.
    int missing = 0;
    for (int item = 1; item <= row.count(); ++item) {
        if (PlayerPrefs::GetInt(row.OwnedKey(item), 0) != 1) continue;
        if (row.locks[item - 1])
            row.locks[item - 1]->SetActive(false);
        else
            ++missing;
    }
    if (missing > 0)
        Debug::LogWarning(name() + ": " + std::to_string(missing) + " lock overlays of owned " + row.ownedPrefix +
                          " items are not set in this scene; they were skipped.");
}
