/*
 * Works out the label's heading once in Start, from a LookAt whose yaw is turned by half a circle,
 * then leaves the removal to a delayed call.
 */
#include "hud/LookAtTargetOnce.h"

#include "hud/LookAtMainCamera.h"
#include "platform/core/GameObject.h"
#include "platform/log/Debug.h"

void LookAtTargetOnce::Start() {
    if (GameObject* camera = FindWithTag("MainCamera")) {
        cameraTransform = camera->transform();
        transform()->LookAt(cameraTransform->position());
        const float yaw = transform()->eulerAngles().y;
        transform()->SetEulerAngles({30, yaw + 180, 0});
    } else {
        Debug::LogError(LookAtMainCamera::kMissingCamera);
    }
    // Scheduled outside the branch, so a label that found no camera is still removed.
    Invoke(&LookAtTargetOnce::DestroyText, kLifetime);
}

void LookAtTargetOnce::DestroyText() {
    GameObject* self = gameObject();
    // Nothing is left to do when the object is gone or already queued for destruction.
    if (!self || self->destroyQueued()) return;
    self->SetActive(false);
    Destroy(self);
}
