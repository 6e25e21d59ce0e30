/*
 * Paints the lights in the fitted item's colour and describes the light items as a row for the
 * shared shop flow.
 */
#include "garage/LightColors.h"

#include "platform/store/PlayerPrefs.h"

Color LightColors::ColorOf(int item) {
    switch (item) {
        case 2: return {1, 0, 0, 1};
        case 3: return {1, 235.0f / 255, 4.0f / 255, 1};
        case 4: return {0, 0, 1, 1};
        case 5: return {0, 1, 0, 1};
        // Items 0 and 1 land here, as does any number without a colour of its own.
        default: return Color::white();
    }
}

ItemRow LightColors::Row() const {
    ItemRow row;
    row.fittedKey = "LightColors";
    row.ownedPrefix = "LightColorsN";
    row.prices.assign(kItems, kPrice);
    row.menus = {{"SpoilerMenu", SpoilerMenu}};
    row.dialog = DoYouWantSpoiler;
    row.dialogName = "DoYouWantSpoiler";
    row.locks = SpoilerLocked.data();
    row.lockName = "SpoilerLocked";
    return row;
}

void LightColors::Start() {
    ItemRow row = Row();
    int fitted = PlayerPrefs::GetInt(row.fittedKey, 0);
    // Item 1 is white already; the scene's own lights are left as they are for it.
    if (fitted == 0) {
        Paint(Color::white());
    } else if (fitted >= 2 && fitted <= kItems) {
        // A stored 1, a negative number or one above kItems matches neither branch and paints
        // nothing.
        Paint(ColorOf(fitted));
    }
    // Skipped in other scenes, where unset overlays of owned items would only cause a warning.
    if (GarageUi::InGarage(world())) HideOwnedLocks(row);
}

void LightColors::LightColorsNO() {
    GarageUi::Play(*this, "click", click);
    FitNone(Row());
}

void LightColors::Paint(const Color& color) {
    // Each reference is tested separately, so an unset one does not stop the others from being
    // painted.
    if (Light1) Light1->color = color;
    if (Light2) Light2->color = color;
    if (LensLight1) LensLight1->color = color;
    if (LensLight2) LensLight2->color = color;
}
