#pragma once
// Keeps the left hand's IK target on the weapon's left grip, after the weapon has moved this
// frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class WeaponIKFollowerLeft : public Behaviour {
public:
    Ref<Transform> leftHandTarget;  // the left arm's IK target, moved onto the grip
    Ref<Transform> weaponLeftGrip;  // the left grip on the weapon

    void LateUpdate() override {
        if (leftHandTarget && weaponLeftGrip)
            leftHandTarget->SetPositionAndRotation(weaponLeftGrip->position(), weaponLeftGrip->rotation());
    }
    // Switches the following on or off.
    void SetIK(bool active) { SetEnabled(active); }
};
