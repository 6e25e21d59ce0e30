#pragma once
// The front sticker family of the garage shop: 13 stickers at 3000 (1-6), 5000 (7-10) and
// 7000 (11-13) coins. StickersLeft and StickersRight are the same family on the car's sides.
// In the driving scenes the same component only fits the stored sticker.
#include "garage/GarageShopFamily.h"

#include <array>

class Stickers : public GarageShopFamily {
public:
    static constexpr int kItems = 13;
    // Coins of item 1..kItems: 3,000 up to 6, 5,000 up to 10, then 7,000.
    static constexpr int PriceOf(int item) { return item <= 6 ? 3000 : item <= 10 ? 5000 : 7000; }

    std::array<Ref<GameObject>, kItems> items;     // wheelsDef, wheels, wheels2 ... wheels12: the stickers 1..13
    Ref<GameObject> WheelMenu;                     // the item menu panel
    Ref<GameObject> DoYouWantWheel;                // the purchase confirmation dialog
    std::array<Ref<GameObject>, kItems> WheelLocked;  // WheelLocked1 ... WheelLocked13: lock overlays
    int bu2 = 0;                                   // item waiting for confirmation, 0 = none

    Stickers() : Stickers("Stickers", "StickerN") {}

    void Start() override;
    // Item buttons Wheel1 ... Wheel13.
    void Wheel(int item) { PressItem(Row(), bu2, item); }
    void WheelBuyYES() { ConfirmItem(Row(), bu2); }
    void WheelBuyNO() { CancelItem(Row(), bu2, "Tick", Tick); }
    // Hides the stickers until the next scene load; the stored choice stays.
    void StickerNO();
    void DisableAll();

protected:
    Stickers(std::string fittedKey, std::string ownedPrefix)
        : fittedKey_(std::move(fittedKey)), ownedPrefix_(std::move(ownedPrefix)) {}
    void ShowPreview(const ItemRow& row, int item) override;
    void ShowNone(const ItemRow& row) override;

private:
    ItemRow Row() const;
    std::string fittedKey_;
    std::string ownedPrefix_;
};

class StickersLeft : public Stickers {
public:
    StickersLeft() : Stickers("StickersLeft", "StickerLeftN") {}
};

class StickersRight : public Stickers {
public:
    StickersRight() : Stickers("StickersRight", "StickerRightN") {}
};
