#pragma once
// The rotating cross-promotion banner for the maker's other games: three banners shown in turn,
// each with buttons that open a store page.
#include "platform/core/Behaviour.h"

class AdsOwn : public Behaviour {
public:
    Ref<GameObject> Ads1;  // the three banner panels
    Ref<GameObject> Ads2;
    Ref<GameObject> Ads3;

    void Awake() override { ShowBanner(); }
    // Shows the next banner.
    void NextAd();
    // Open the maker's developer page, or the page of the maker's other game 1..4.
    void AdsMoreGames();
    void AdsOtherGame(int game);

private:
    void ShowBanner();
};
