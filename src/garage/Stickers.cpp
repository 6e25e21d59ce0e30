/*
 * Shows one sticker of a set on the car, or none, and describes the set to the shared shop code
 * through Row. Start restores the stored choice, and later previews go through ShowPreview, which
 * hides the whole set before showing one.
 */
#include "garage/Stickers.h"

#include "platform/store/PlayerPrefs.h"

ItemRow Stickers::Row() const {
    ItemRow row;
    // Both keys come from the constructor, so the left and right variants run this same code with
    // separate choices and ownership.
    row.fittedKey = fittedKey_;
    row.ownedPrefix = ownedPrefix_;
    for (int item = 1; item <= kItems; ++item) row.prices.push_back(PriceOf(item));
    row.menus = {{"WheelMenu", WheelMenu}};
    row.dialog = DoYouWantWheel;
    row.dialogName = "DoYouWantWheel";
    row.locks = WheelLocked.data();
    row.lockName = "WheelLocked";
    return row;
}

void Stickers::Start() {
    ItemRow row = Row();
    int fitted = PlayerPrefs::GetInt(row.fittedKey, 0);
    // A stored 0 hides the set, while a number outside the range leaves the stickers as the scene
    // has them.
    if (fitted == 0) {
        DisableAll();
    } else if (row.InRange(fitted)) {
        DisableAll();
        // Items count from 1 and the array from 0: sticker 13 is items[12].
        GarageUi::Show(*this, GarageUi::Numbered("sticker ", fitted), items[static_cast<size_t>(fitted - 1)], true);
    }
    if (GarageUi::InGarage(world())) HideOwnedLocks(row);
}

void Stickers::StickerNO() {
    GarageUi::Play(*this, "click", click);
    DisableAll();
}

void Stickers::DisableAll() {
    for (int item = 1; item <= kItems; ++item)
        GarageUi::Show(*this, GarageUi::Numbered("sticker ", item), items[static_cast<size_t>(item - 1)], false);
}

void Stickers::ShowPreview(const ItemRow& /*row*/, int item) {
    DisableAll();
    GarageUi::Show(*this, GarageUi::Numbered("sticker ", item), items[static_cast<size_t>(item - 1)], true);
}

void Stickers::ShowNone(const ItemRow& /*row*/) { DisableAll(); }
