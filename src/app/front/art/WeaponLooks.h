#pragma once
// How each weapon's shots look, the player's guns and the turrets alike, by the weapon's name
// ("Pistol", "Smg", "Shotgun", "Rifle", "Lmg"/"LMG", "Minigun", "Sniper"): the colour, width and
// length of its tracer, and the colour, size and number of rays of its muzzle flash. A quick
// gun throws thin short streaks and a small flash, a heavy one a long bright streak and a wide
// flash, the shotgun a short fat streak and a round burst.
#include "platform/util/Color.h"

#include <string_view>

struct WeaponLook {
    std::string_view name;
    Color tracer;      // the streak's colour
    float width;       // m across
    float length;      // m long
    Color flash;       // the muzzle flash's colour
    float flashSize;   // m across its star
    int rays;          // prongs of flame out of the muzzle
};

class WeaponLooks {
public:
    // The look of the weapon named `name` (a "(Clone)" suffix or letter case aside); the
    // pistol's for a name it does not know.
    static const WeaponLook& Of(std::string_view name);
    // The look of the turret kind `kind` (0..5, the turrets' order), the pistol's outside it.
    static const WeaponLook& OfTurret(int kind);
};
