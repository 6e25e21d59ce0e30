#pragma once
// Keeps the camera at a fixed offset from the player, after everything else has moved this
// frame. It never turns the camera.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/util/Vector3.h"

class FollowCamera : public Behaviour {
public:
    Ref<Transform> target;  // the player
    Vector3 offset;         // world offset from the target to the camera; default zero

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};
