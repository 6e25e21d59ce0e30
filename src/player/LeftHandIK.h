#pragma once
// Blends the left hand onto the held weapon's mount in the animator's inverse-kinematics pass,
// fading in and out smoothly when the weapon or its mount comes or goes.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class Transform;
class WeaponManager;

class LeftHandIK : public Behaviour {
public:
    float smoothSpeed = 10;  // 1/s, how fast the hand's weight follows its target; default 10, >= 0
    bool useRotation = true; // kept for the scene data; the hand's rotation goal is always set

    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

    float weight() const { return currentWeight; }

private:
    // The held weapon's left-hand mount, or nullptr when any link is missing.
    Transform* Mount() const;

    Ref<Animator> animator;
    Ref<WeaponManager> weaponManager;
    float currentWeight = 0;  // 0 (hand free) .. 1 (hand on the mount)
};
