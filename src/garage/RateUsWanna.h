#pragma once
// The rate-the-game prompt on its own panel: it shows on the 10th, 30th, 50th ... 170th start
// of its scene until the player has gone to rate the game once.
#include "platform/core/Behaviour.h"

class RateUsWanna : public Behaviour {
public:
    void Start() override;
    // Opens the game's own store page and silences the prompt for good.
    void RateUsPuan();
    static bool ShowsOnStart(int count);
};
