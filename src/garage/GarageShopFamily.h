#pragma once
// What every customisation family of the garage shares: a row of purchasable items with a
// fitted key and owned keys, a preview as soon as an item is pressed, a confirmation before an
// item that is not owned is bought with coins, cancel and remove. Each family (stickers,
// spoilers, wheels, lights, body colours and window tints) describes its row and how its items
// look; the flow of pressing, confirming and cancelling is the same for all and lives here.
//
// Items are numbered from 1; 0 is the family's "none" (or free default) state.
#include "garage/GarageUi.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One row of items as a family describes it.
struct ItemRow {
    std::string fittedKey;              // int key of the fitted item, 0 = none
    std::string ownedPrefix;            // owned flag of item i is ownedPrefix + i
    std::vector<int> prices;            // coins of item i at prices[i - 1]
    std::vector<std::pair<std::string, Ref<GameObject>>> menus;  // the item menus hidden while the dialog is up, by field name
    Ref<GameObject> dialog;                  // the purchase confirmation
    std::string dialogName;                  // its field name, for the warning when it is not set
    const Ref<GameObject>* locks = nullptr;  // lock overlays of items 1..count, or none
    std::string lockName;                    // their field name without the number

    int count() const { return static_cast<int>(prices.size()); }
    bool InRange(int item) const { return item >= 1 && item <= count(); }
    std::string OwnedKey(int item) const;
    int Price(int item) const { return prices[static_cast<size_t>(item - 1)]; }
};

class GarageShopFamily : public Behaviour {
public:
    Ref<AudioSource> click;       // button press
    Ref<AudioSource> Tick;        // cancel
    Ref<AudioSource> CashSound;   // purchase
    Ref<AudioSource> notSound;    // refusal
    Ref<GameObject> notEnough;    // panel telling the player the coins do not suffice
    Ref<Text> coinText;           // shows the balance
    int coinScore = 0;            // the balance last shown

    // Shows the stored balance in coinText.
    void RefreshCoinText();

protected:
    // Item button i: fit it when owned, otherwise wait for confirmation; preview it either way.
    void PressItem(const ItemRow& row, int& pending, int item);
    // The confirm button: buy and fit the pending item when the coins cover it.
    void ConfirmItem(const ItemRow& row, int& pending);
    // The cancel button: nothing pending, nothing fitted.
    void CancelItem(const ItemRow& row, int& pending, std::string_view soundName, const Ref<AudioSource>& sound);
    // Hides the lock overlay of every item whose owned key is exactly 1.
    void HideOwnedLocks(const ItemRow& row);
    // Writes 0 to the fitted key and shows the "none" state.
    void FitNone(const ItemRow& row);

    // How the family's items look.
    virtual void ShowPreview(const ItemRow& row, int item) = 0;
    virtual void ShowNone(const ItemRow& row) = 0;
    // After a refused purchase; the default leaves the preview showing.
    virtual void AfterRefusal(const ItemRow& /*row*/) {}
    // After a pressed item (wheels reset their camber).
    virtual void AfterPress(const ItemRow& /*row*/) {}

    void ShowMenus(const ItemRow& row, bool visible);

private:
    enum class Purchase { Bought, TooFewCoins, NotSaved };
    Purchase Buy(const ItemRow& row, int item);
    void CloseRefusedDialog(const ItemRow& row);
};
