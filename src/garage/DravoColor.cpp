/*
 * Turns item numbers into body colours and window tints and plugs both families into the shared
 * shop flow. The buttons pass an ItemRow naming their family's keys, prices, menus and locks; the
 * base class works on that row and calls back into ShowPreview, ShowNone or AfterRefusal. Those
 * hooks tell the families apart by the fitted key. Start paints the stored choices, then hides the
 * locks of owned items.
 */
#include "garage/DravoColor.h"

#include "platform/store/PlayerPrefs.h"

namespace {

constexpr Color kBody[DravoColor::kItems + 1] = {
    {0.6f, 0, 0},      {0, 0, 0},          {0.9f, 0.9f, 0.9f}, {0.1f, 0.3f, 0.6f},  {0.03f, 0.5f, 0.05f},
    {0.65f, 0.6f, 0.03f}, {0.65f, 0, 0.7f}, {0.05f, 0.55f, 0.65f}, {0.35f, 0.1f, 0.9f}, {0.7f, 0.35f, 0},
    {0.28f, 0.12f, 0}, {0.2f, 0.3f, 0.4f}, {0.2f, 0.3f, 0.02f}, {0.4f, 0.4f, 0.4f},
};
constexpr Color kWhitePreview{0.7f, 0.7f, 0.7f};
constexpr Color kWindow[DravoColor::kItems + 1] = {
    {0, 0, 0, 0.2f},   {0, 0, 0, 0.4f},   {0, 0, 0, 0.65f},    {0, 0, 0, 0.9f},      {1, 1, 0, 0.2f},
    {1, 0, 0, 0.2f},   {0, 0.9f, 1, 0.2f}, {0, 1, 0.2f, 0.2f}, {0, 1, 0.2f, 0.7f},   {1, 1, 1, 0.2f},
    {1, 1, 1, 0.7f},   {0.95f, 0.6f, 0, 0.2f}, {0, 0.25f, 0.95f, 0.2f}, {0, 0.25f, 0.95f, 0.7f},
};

// Both tables hold kItems + 1 entries, indexes 0 to 13, so 13 is the last valid item and 14 would
// read past the end.
bool IsItemOrFree(int item) { return item >= 0 && item <= DravoColor::kItems; }

}  // namespace

Color DravoColor::BodyColor(int item, bool previewed) {
    if (!IsItemOrFree(item)) return kBody[0];
    // Item 2 is 0.7 grey in a preview but 0.9 when painted from the store.
    return previewed && item == 2 ? kWhitePreview : kBody[item];
}

Color DravoColor::WindowTint(int item) { return IsItemOrFree(item) ? kWindow[item] : kWindow[0]; }

ItemRow DravoColor::BodyRow() const {
    ItemRow row;
    // IsBody compares with this exact key and ApplyStored reads it; if they differed, body items
    // would paint the windows.
    row.fittedKey = "ArabaRenk";
    row.ownedPrefix = "ColorN";
    row.prices.assign(kItems, kBodyPrice);
    row.menus = {{"ColorsMenu", ColorsMenu}, {"ColorsMenu2", ColorsMenu2}};
    row.dialog = DoYouWant;
    row.dialogName = "DoYouWant";
    // Points into this component's own array, so the row must not outlive the component.
    row.locks = ColorLocked.data();
    row.lockName = "ColorLocked";
    return row;
}

ItemRow DravoColor::WindowRow() const {
    ItemRow row;
    row.fittedKey = "ArabaCam";
    row.ownedPrefix = "WindowN";
    row.prices.assign(kItems, kWindowPrice);
    row.menus = {{"WindowMenu", WindowMenu}};
    row.dialog = DoYouWantWindow;
    row.dialogName = "DoYouWantWindow";
    row.locks = WindowLocked.data();
    row.lockName = "WindowLocked";
    return row;
}

void DravoColor::Start() {
    ApplyStored();
    HideOwnedLocks(BodyRow());
    HideOwnedLocks(WindowRow());
}

void DravoColor::ApplyStored() {
    int body = PlayerPrefs::GetInt("ArabaRenk", 0);
    // An out-of-range stored number leaves the material untouched, although BodyColor itself would
    // fall back to entry 0.
    if (IsItemOrFree(body)) PaintBody(BodyColor(body, false));
    int window = PlayerPrefs::GetInt("ArabaCam", 0);
    if (IsItemOrFree(window)) PaintWindows(WindowTint(window));
}

void DravoColor::RenkDegisRed() {
    GarageUi::Play(*this, "click", click);
    // PressItem rejects item 0, which has no price or owned key, so it is fitted directly.
    FitNone(BodyRow());
}

void DravoColor::CamDegis() {
    GarageUi::Play(*this, "click", click);
    FitNone(WindowRow());
}

void DravoColor::ShowPreview(const ItemRow& row, int item) {
    if (IsBody(row))
        PaintBody(BodyColor(item, true));
    else
        PaintWindows(WindowTint(item));
}

void DravoColor::ShowNone(const ItemRow& row) {
    if (IsBody(row))
        PaintBody(BodyColor(0, false));
    else
        PaintWindows(WindowTint(0));
}

// A refused colour must not stay on the car looking bought.
void DravoColor::AfterRefusal(const ItemRow& /*row*/) { ApplyStored(); }

void DravoColor::PaintBody(const Color& color) {
    if (araba) araba->color = color;
}

void DravoColor::PaintWindows(const Color& color) {
    if (Cam) Cam->color = color;
}
