/*
 * Update eases a weight toward 1 while the held weapon has a mount and toward 0 otherwise; the IK
 * pass applies that weight to the left hand's position and rotation goals.
 */
#include "player/LeftHandIK.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/util/Mathf.h"
#include "player/WeaponManager.h"

void LeftHandIK::Start() {
    animator = GetComponent<Animator>();
    weaponManager = FindObjectOfType<WeaponManager>();
}

Transform* LeftHandIK::Mount() const {
    if (!weaponManager || !weaponManager->CurrentWeapon) return nullptr;
    return weaponManager->CurrentWeapon->LeftHandMount.get();
}

void LeftHandIK::Update() {
    const float target = Mount() ? 1.0f : 0.0f;
    // Closes a share of the remaining gap: at smoothSpeed 10 and a 0.02 s frame, 0 goes to 0.2,
    // then 0.36. The clamp keeps a long frame from overshooting.
    currentWeight += (target - currentWeight) * Mathf::Clamp01(time().deltaTime * smoothSpeed);
}

void LeftHandIK::OnAnimatorIK(int /*layerIndex*/) {
    Transform* mount = Mount();
    if (!animator || !mount) return;
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, currentWeight);
    animator->SetIKRotationWeight(AvatarIKGoal::LeftHand, currentWeight);
    animator->SetIKPosition(AvatarIKGoal::LeftHand, mount->position());
    animator->SetIKRotation(AvatarIKGoal::LeftHand, mount->rotation());
}
