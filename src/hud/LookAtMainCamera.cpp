/*
 * Uses LookAt only to work out a heading towards the camera, then keeps the yaw and drops pitch
 * and roll.
 */
#include "hud/LookAtMainCamera.h"

#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"

void LookAtMainCamera::Start() {
    GameObject* camera = FindWithTag("MainCamera");
    if (!camera) {
        Debug::LogError(kMissingCamera);
        return;
    }
    cameraTransform = camera->transform();
}

void LookAtMainCamera::Update() {
    if (!cameraTransform) return;
    transform()->LookAt(cameraTransform->position());
    const float yaw = transform()->eulerAngles().y;
    // LookAt turns the front to the camera, so half a turn puts the back there: a yaw of 30
    // becomes 210.
    transform()->SetEulerAngles({0, yaw + 180, 0});
}
