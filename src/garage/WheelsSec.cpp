/*
 * Swaps the car's wheel sets and keeps the camber in step with them. Row describes the sets to the
 * shared shop code, and ShowPreview and ShowNone each hide all sets, show one and then apply the
 * stored camber. A press on an item or a return to the standard wheels also clears the camber, in
 * PlayerPrefs, on the sliders and on the wheels.
 */
#include "garage/WheelsSec.h"

#include "garage/Camber.h"
#include "garage/GarageKeys.h"
#include "platform/store/PlayerPrefs.h"

ItemRow WheelsSec::Row() const {
    ItemRow row;
    row.fittedKey = "Wheels";
    row.ownedPrefix = "WheelN";
    // Set 12 lands at index 11 with 15000 and set 13 at index 12 with 30000.
    for (int item = 1; item <= kItems; ++item)
        row.prices.push_back(PriceOf(item));
    row.menus = {{"WheelMenu", WheelMenu}};
    row.dialog = DoYouWantWheel;
    row.dialogName = "DoYouWantWheel";
    row.locks = WheelLocked.data();
    row.lockName = "WheelLocked";
    return row;
}

void WheelsSec::Start() {
    ItemRow row = Row();
    int fitted = PlayerPrefs::GetInt(row.fittedKey, 0);
    // Item 0 is a real choice here, the standard wheels. A number outside the range changes no
    // wheels.
    if (fitted == 0) {
        ShowNone(row);
    } else if (row.InRange(fitted)) {
        ShowPreview(row, fitted);
    }
    HideOwnedLocks(row);
    ShowStoredCamber();
}

void WheelsSec::WheelNO() {
    GarageUi::Play(*this, "click", click);
    FitNone(Row());
    ResetCamber();
}

void WheelsSec::DisableAll() {
    GarageUi::Show(*this, "wheelsDef", wheelsDef, false);
    for (int item = 1; item <= kItems; ++item)
        GarageUi::Show(*this, GarageUi::Numbered("wheel set ", item), items[static_cast<size_t>(item - 1)], false);
}

void WheelsSec::ShowPreview(const ItemRow& /*row*/, int item) {
    DisableAll();
    GarageUi::Show(*this, GarageUi::Numbered("wheel set ", item), items[static_cast<size_t>(item - 1)], true);
    // Applied after the swap, so that the angle goes to the set now shown.
    Camber::ApplyStored(world());
}

void WheelsSec::ShowNone(const ItemRow& /*row*/) {
    DisableAll();
    GarageUi::Show(*this, "wheelsDef", wheelsDef, true);
    Camber::ApplyStored(world());
}

// The stored camber on the wheels and on the sliders from the start, before the camber menu
// (whose sliders turn the wheels) has ever been opened.
void WheelsSec::ShowStoredCamber() {
    Camber::ApplyStored(world());
    // Setting the value without notifying keeps slider listeners from treating this display update
    // as a change by the player.
    if (slider1) slider1->SetValueWithoutNotify(Camber::Stored(0));
    if (slider2) slider2->SetValueWithoutNotify(Camber::Stored(1));
}

void WheelsSec::AfterPress(const ItemRow& /*row*/) { ResetCamber(); }

void WheelsSec::ResetCamber() {
    // The zeros are stored before ApplyStored runs at the end, since it works from the stored
    // values; in the other order the old angles would come back.
    PlayerPrefs::SetFloat(GarageKeys::CamberFrontLeft, 0);
    PlayerPrefs::SetFloat(GarageKeys::CamberBackRight, 0);
    PlayerPrefs::Save();
    if (slider1) slider1->SetValue(0);
    if (slider2) slider2->SetValue(0);
    // The sliders turn the wheels only once their menu has been opened.
    Camber::ApplyStored(world());
}
