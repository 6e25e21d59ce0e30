#pragma once
// The damage a hit did, as a number rising and fading over the zombie that took it (the
// setting `display.damage_numbers` turns them off). The game keeps only the health left; the
// numbers come from how it drops between one drawn frame and the next.
#include "app/front/SceneFrame.h"

class DamageNumbers {
public:
    static constexpr float kSeconds = 0.8f;  // s a number stays up
    static constexpr float kRise = 1.2f;     // m it rises meanwhile

    // Notes the health of the zombie `key` standing at `head` (world) at game time `now`.
    static void See(const void* key, int health, const Vector3& head, float now);
    // Writes the numbers still up as world texts, and forgets what is gone.
    static void Add(SceneFrame& frame, float now);
};
