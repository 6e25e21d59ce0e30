#pragma once
// The wheel family of the garage shop: 13 wheel sets at 3000 (1-3), 5000 (4-6), 10000 (7-10),
// 15000 (11-12) and 30000 (13) coins; 0 is the standard set wheelsDef. Choosing any set puts
// the camber of both adjustable wheels back to 0; the stored camber stands on whichever set is
// shown, from the scene's start. In the driving scenes it only fits the
// stored set.
#include "garage/GarageShopFamily.h"
#include "platform/ui/Slider.h"

#include <array>

class WheelsSec : public GarageShopFamily {
public:
    static constexpr int kItems = 13;
    // Coins of set 1..kItems: 3,000 up to 3, 5,000 up to 6, 10,000 up to 10, 15,000 up to 12, then 30,000.
    static constexpr int PriceOf(int item) {
        return item <= 3 ? 3000 : item <= 6 ? 5000 : item <= 10 ? 10000 : item <= 12 ? 15000 : 30000;
    }

    Ref<GameObject> wheelsDef;                         // the standard wheels, item 0
    std::array<Ref<GameObject>, kItems> items;         // wheels, wheels2 ... wheels13: the sets 1..13
    Ref<GameObject> WheelMenu;                         // the item menu panel
    Ref<GameObject> DoYouWantWheel;                    // the purchase confirmation dialog
    std::array<Ref<GameObject>, kItems> WheelLocked;   // WheelLocked1 ... WheelLocked13
    int bu2 = 0;                                       // item waiting for confirmation, 0 = none
    Ref<Slider> slider1;                               // camber of the front-left wheel
    Ref<Slider> slider2;                               // camber of the back-right wheel

    void Start() override;
    // Item buttons Wheel1 ... Wheel13.
    void Wheel(int item) { PressItem(Row(), bu2, item); }
    void WheelBuyYES() { ConfirmItem(Row(), bu2); }
    void WheelBuyNO() { CancelItem(Row(), bu2, "Tick", Tick); }
    void WheelNO();
    void DisableAll();

protected:
    void ShowPreview(const ItemRow& row, int item) override;
    void ShowNone(const ItemRow& row) override;
    void AfterPress(const ItemRow& row) override;

private:
    ItemRow Row() const;
    void ResetCamber();
    void ShowStoredCamber();
};
