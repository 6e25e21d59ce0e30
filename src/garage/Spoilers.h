#pragma once
// The spoiler family of the garage shop: 13 spoilers at 3000 (1-3), 5000 (4-6), 10000 (7-10)
// and 15000 (11-13) coins. It also sells the plate change (500 coins) through the SaveField
// in saveScript. In the driving scenes it only fits the stored spoiler.
#include "garage/GarageShopFamily.h"
#include "garage/SaveField.h"

#include <array>

class Spoilers : public GarageShopFamily {
public:
    static constexpr int kItems = 13;
    // Coins of item 1..kItems: 3,000 up to 3, 5,000 up to 6, 10,000 up to 10, then 15,000.
    static constexpr int PriceOf(int item) { return item <= 3 ? 3000 : item <= 6 ? 5000 : item <= 10 ? 10000 : 15000; }
    static constexpr int kPlatePrice = 500;  // coins per plate change

    std::array<Ref<GameObject>, kItems> items;           // spoiler1 ... spoiler13
    Ref<GameObject> SpoilerMenu;                         // the item menu panel
    Ref<GameObject> DoYouWantSpoiler;                    // the purchase confirmation dialog
    std::array<Ref<GameObject>, kItems> SpoilerLocked;   // SpoilerLocked1 ... SpoilerLocked13
    int bu2 = 0;                                         // item waiting for confirmation, 0 = none
    Ref<SaveField> saveScript;                           // stores the plate text PlakaDegis pays for

    void Start() override;
    // Item buttons Spoiler1 ... Spoiler13.
    void Spoiler(int item) { PressItem(Row(), bu2, item); }
    void SpoilerBuyYES() { ConfirmItem(Row(), bu2); }
    void SpoilerBuyNO() { CancelItem(Row(), bu2, "Tick", Tick); }
    void SpoilerNO();
    // The plate's confirm button: stores the typed plate and charges 500 coins for it.
    void PlakaDegis();
    void DisableAll();

protected:
    void ShowPreview(const ItemRow& row, int item) override;
    void ShowNone(const ItemRow& row) override;

private:
    ItemRow Row() const;
    void BuyPlateChange();
};
