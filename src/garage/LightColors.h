#pragma once
// The headlight colour family of the garage shop: white, red, yellow, blue and green at 10000
// coins each, painted on both headlights and their lens flares; 0 (none fitted) is white.
#include "garage/GarageShopFamily.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/util/Color.h"

#include <array>

class LightColors : public GarageShopFamily {
public:
    static constexpr int kItems = 5;
    static constexpr int kPrice = 10000;  // coins of every colour

    Ref<Light> Light1;                                 // the headlights
    Ref<Light> Light2;
    Ref<LensFlare> LensLight1;                         // their lens flares
    Ref<LensFlare> LensLight2;
    Ref<GameObject> SpoilerMenu;                       // the item menu panel
    Ref<GameObject> DoYouWantSpoiler;                  // the purchase confirmation dialog
    std::array<Ref<GameObject>, kItems> SpoilerLocked; // SpoilerLocked1 ... SpoilerLocked5
    int bu2 = 0;                                       // item waiting for confirmation, 0 = none

    // The colour of item 1..5; 0 and anything else is white.
    static Color ColorOf(int item);

    void Start() override;
    // Item buttons Spoiler1 ... Spoiler5.
    void Spoiler(int item) { PressItem(Row(), bu2, item); }
    void SpoilerBuyYES() { ConfirmItem(Row(), bu2); }
    void SpoilerBuyNO() { CancelItem(Row(), bu2, "Tick", Tick); }
    void LightColorsNO();
    void DisableAll() { Paint(Color::white()); }

protected:
    void ShowPreview(const ItemRow& /*row*/, int item) override { Paint(ColorOf(item)); }
    void ShowNone(const ItemRow& /*row*/) override { Paint(Color::white()); }

private:
    ItemRow Row() const;
    void Paint(const Color& color);
};
