#pragma once
// Circles a target: every frame it looks at the target and steps sideways along its own right
// axis at 2 units a second.
#include "platform/core/Behaviour.h"

class GarageTarget : public Behaviour {
public:
    static constexpr float kSpeed = 2;  // units per second along its right axis

    Ref<Transform> target;  // what it circles

    void Update() override;
};
