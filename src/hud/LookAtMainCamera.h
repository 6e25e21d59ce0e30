#pragma once
// Stands a world-space object upright with its back to the main camera, every frame (labels
// whose text reads from the camera's side).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class LookAtMainCamera : public Behaviour {
public:
    static constexpr const char* kMissingCamera = "MainCamera tag'li bir kamera bulunamadı!";

    void Start() override;
    void Update() override;

private:
    Ref<Transform> cameraTransform;  // the object tagged "MainCamera", found at the first frame
};
