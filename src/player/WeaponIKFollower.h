#pragma once
// Keeps the right hand's IK target on the weapon's grip, after the weapon has moved this frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class WeaponIKFollower : public Behaviour {
public:
    Ref<Transform> weaponGrip;       // the grip on the weapon
    Ref<Transform> rightHandTarget;  // the right arm's IK target, moved onto the grip

    void LateUpdate() override {
        if (weaponGrip && rightHandTarget)
            rightHandTarget->SetPositionAndRotation(weaponGrip->position(), weaponGrip->rotation());
    }
    // Switches the following on or off.
    void SetIK(bool active) { SetEnabled(active); }
};
