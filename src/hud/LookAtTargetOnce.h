#pragma once
// Turns a world-space label once towards the main camera, upright with its back to it and
// tilted 30 degrees, and removes the label one second (game time) after its first frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class LookAtTargetOnce : public Behaviour {
public:
    static constexpr float kLifetime = 1.0f;  // seconds from the first frame to the removal

    void Start() override;
    void DestroyText();

private:
    Ref<Transform> cameraTransform;  // the object tagged "MainCamera", found at the first frame
};
