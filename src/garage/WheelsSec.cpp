#include "garage/WheelsSec.h"

#include "garage/GarageKeys.h"
#include "platform/store/PlayerPrefs.h"

ItemRow WheelsSec::Row() const {
    ItemRow row;
    row.fittedKey = "Wheels";
    row.ownedPrefix = "WheelN";
    for (int item = 1; item <= kItems; ++item)
        row.prices.push_back(PriceOf(item));
    row.menus = {WheelMenu};
    row.dialog = DoYouWantWheel;
    row.locks = WheelLocked.data();
    return row;
}

void WheelsSec::Start() {
    ItemRow row = Row();
    int fitted = PlayerPrefs::GetInt(row.fittedKey, 0);
    if (fitted == 0) {
        ShowNone(row);
    } else if (row.InRange(fitted)) {
        ShowPreview(row, fitted);
    }
    HideOwnedLocks(row);
}

void WheelsSec::WheelNO() {
    GarageUi::Play(click);
    FitNone(Row());
    ResetCamber();
}

void WheelsSec::DisableAll() {
    GarageUi::Show(wheelsDef, false);
    for (const Ref<GameObject>& set : items) GarageUi::Show(set, false);
}

void WheelsSec::ShowPreview(const ItemRow& /*row*/, int item) {
    DisableAll();
    GarageUi::Show(items[static_cast<size_t>(item - 1)], true);
}

void WheelsSec::ShowNone(const ItemRow& /*row*/) {
    DisableAll();
    GarageUi::Show(wheelsDef, true);
}

void WheelsSec::AfterPress(const ItemRow& /*row*/) { ResetCamber(); }

void WheelsSec::ResetCamber() {
    PlayerPrefs::SetFloat(GarageKeys::CamberFrontLeft, 0);
    PlayerPrefs::SetFloat(GarageKeys::CamberBackRight, 0);
    PlayerPrefs::Save();
    if (slider1) slider1->SetValue(0);
    if (slider2) slider2->SetValue(0);
}
