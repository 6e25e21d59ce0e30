#pragma once
// Spins its object about its own up axis, in game time (a pause stops it).
#include "platform/core/Behaviour.h"

class RotateObject : public Behaviour {
public:
    float rotationSpeed = 10;  // degrees per second; default 10

    void Update() override;
};
