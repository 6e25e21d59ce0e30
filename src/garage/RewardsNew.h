#pragma once
// The reward ladder of the garage: four gifts of 5000, 10000, 15000 and 20000 coins. A rung
// pays once, and only after the rung before it has been claimed; the next rung's lock lifts
// at the next start of the scene.
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

#include <array>

class RewardsNew : public Behaviour {
public:
    static constexpr int kRungs = 4;

    int coinScore = 0;                           // the balance last shown
    Ref<Text> coinText;                          // shows the balance
    Ref<AudioSource> ses;                        // claim sound
    Ref<GameObject> EarnedMenu;                  // the panel announcing the reward
    Ref<Text> goldText;                          // the amount on that panel
    std::array<Ref<GameObject>, kRungs> DayDone;      // Day1Done ... Day4Done: claimed overlays
    std::array<Ref<GameObject>, kRungs - 1> DayLocked;  // Day2Locked ... Day4Locked: lock overlays

    void Start() override;
    // Buttons Day1 ... Day4.
    void Day(int d);
    // Whether rung d can be claimed now: not claimed yet, and the one before it claimed.
    static bool Claimable(int d);
};
