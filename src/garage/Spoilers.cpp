#include "garage/Spoilers.h"

#include "garage/GarageCoins.h"
#include "platform/log/Debug.h"
#include "platform/store/PlayerPrefs.h"

ItemRow Spoilers::Row() const {
    ItemRow row;
    row.fittedKey = "Spoiler";
    row.ownedPrefix = "SpoilerN";
    for (int item = 1; item <= kItems; ++item)
        row.prices.push_back(PriceOf(item));
    row.menus = {SpoilerMenu};
    row.dialog = DoYouWantSpoiler;
    row.locks = SpoilerLocked.data();
    return row;
}

void Spoilers::Start() {
    ItemRow row = Row();
    int fitted = PlayerPrefs::GetInt(row.fittedKey, 0);
    if (row.InRange(fitted)) GarageUi::Show(items[static_cast<size_t>(fitted - 1)], true);
    if (GarageUi::InGarage(world())) HideOwnedLocks(row);
}

void Spoilers::SpoilerNO() {
    GarageUi::Play(click);
    FitNone(Row());
}

void Spoilers::PlakaDegis() {
    if (!saveScript) {
        Debug::LogWarning(name() + ": no plate field is set in saveScript, so the plate change is not sold.");
    } else if (GarageCoins::Balance() < kPlatePrice) {
        GarageUi::Show(notEnough, true);
        GarageUi::Play(notSound);
    } else {
        GarageUi::Play(click);
        // The text is stored first and paid for only once it is kept.
        if (saveScript->SaveThis()) GarageCoins::TrySpend(kPlatePrice);
    }
    RefreshCoinText();
}

void Spoilers::DisableAll() {
    for (const Ref<GameObject>& spoiler : items) GarageUi::Show(spoiler, false);
}

void Spoilers::ShowPreview(const ItemRow& /*row*/, int item) {
    DisableAll();
    GarageUi::Show(items[static_cast<size_t>(item - 1)], true);
}

void Spoilers::ShowNone(const ItemRow& /*row*/) { DisableAll(); }
