#pragma once
// The follow-on-social-media prompt on its own panel: it shows on the 2nd, 4th, 8th, 12th,
// 15th ... 27th start of its scene until the gift is taken; the gift is 15000 coins, once.
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class InstagramWanna : public Behaviour {
public:
    static constexpr int kGift = 15000;  // coins

    Ref<Text> coinText;  // shows the balance in the garage
    int coinScore = 0;   // the balance last shown

    void Start() override;
    // Takes the social gift.
    void InstagramAc();
    static bool ShowsOnStart(int count);
};
