#pragma once
// Which weapon the character holds, for the hand helpers.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "player/Weapon.h"

class WeaponManager : public Behaviour {
public:
    Ref<Weapon> CurrentWeapon;  // the weapon in hand; none while empty-handed

    void EquipWeapon(Weapon* newWeapon) { CurrentWeapon = newWeapon; }
};
