/*
 * Fits one of the spoilers to the car and sells plate changes. Row describes the family to the
 * shared shop code, which the button handlers call with a freshly built row, while ShowPreview and
 * ShowNone switch the models. The plate change goes its own way: PlakaDegis checks the balance,
 * then BuyPlateChange stores the text and takes the coins together.
 */
#include "garage/Spoilers.h"

#include "garage/GarageCoins.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"

ItemRow Spoilers::Row() const {
    ItemRow row;
    row.fittedKey = "Spoiler";
    row.ownedPrefix = "SpoilerN";
    // Prices are pushed in item order, so item 1 is at index 0 and item 13, at 15000, is at index
    // 12.
    for (int item = 1; item <= kItems; ++item)
        row.prices.push_back(PriceOf(item));
    row.menus = {{"SpoilerMenu", SpoilerMenu}};
    row.dialog = DoYouWantSpoiler;
    row.dialogName = "DoYouWantSpoiler";
    // This points into the component's own array, so a row must not outlive the component.
    row.locks = SpoilerLocked.data();
    row.lockName = "SpoilerLocked";
    return row;
}

void Spoilers::Start() {
    ItemRow row = Row();
    int fitted = PlayerPrefs::GetInt(row.fittedKey, 0);
    // A stored 0 or a number outside the family shows no spoiler; InRange also guards the index
    // below.
    if (row.InRange(fitted)) GarageUi::Show(*this, GarageUi::Numbered("spoiler", fitted), items[static_cast<size_t>(fitted - 1)], true);
    if (GarageUi::InGarage(world())) HideOwnedLocks(row);
}

void Spoilers::SpoilerNO() {
    GarageUi::Play(*this, "click", click);
    FitNone(Row());
}

void Spoilers::PlakaDegis() {
    if (!saveScript) {
        Debug::LogWarning(name() + ": no plate field is set in saveScript, so the plate change is not sold.");
    } else if (GarageCoins::Balance() < kPlatePrice) {
        GarageUi::Show(*this, "notEnough", notEnough, true);
        GarageUi::Play(*this, "notSound", notSound);
    } else {
        GarageUi::Play(*this, "click", click);
        BuyPlateChange();
    }
    RefreshCoinText();
}

// The text and its price land in one commit: a text kept unpaid, or coins taken for a text the
// store refused, would both be wrong.
void Spoilers::BuyPlateChange() {
    PlayerPrefs::Batch purchase(PlayerPrefs::Batch::OnFailure::Restore);
    if (!saveScript->SaveThis()) return;  // no text to store: nothing sold
    // The result is not checked here because PlakaDegis has already compared the balance with
    // kPlatePrice.
    GarageCoins::TrySpend(kPlatePrice);
    if (purchase.Commit()) return;
    Debug::LogWarning(name() + ": the plate text could not be saved, so the change was not sold; the coins are kept.");
    // SaveThis has already put the new text on the plates, so they must be read back from the
    // store.
    saveScript->ShowStored();
}

void Spoilers::DisableAll() {
    for (int item = 1; item <= kItems; ++item)
        GarageUi::Show(*this, GarageUi::Numbered("spoiler", item), items[static_cast<size_t>(item - 1)], false);
}

void Spoilers::ShowPreview(const ItemRow& /*row*/, int item) {
    // Hiding every model first keeps a single spoiler visible, whichever was previewed before.
    DisableAll();
    GarageUi::Show(*this, GarageUi::Numbered("spoiler", item), items[static_cast<size_t>(item - 1)], true);
}

void Spoilers::ShowNone(const ItemRow& /*row*/) { DisableAll(); }
