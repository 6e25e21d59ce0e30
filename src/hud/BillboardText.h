#pragma once
// Keeps a world-space label facing the same way as the main camera, after every frame's moves.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

class BillboardText : public Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

private:
    Ref<Camera> mainCamera;  // found at the first frame; none: the label stays as it is
};
