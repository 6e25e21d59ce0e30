#pragma once
// Drives the car of the play scene from the arrow keys (or W A S D) and an on-screen stick:
// forward and back push the body along its facing, left and right turn it while it moves.
#include "platform/core/Behaviour.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Rigidbody.h"

class CarDrive : public Behaviour {
public:
    float topSpeed = 25;     // units per second forward; default 25
    float acceleration = 12; // units per second each second; default 12
    float turnRate = 90;     // degrees per second at full lock; default 90
    Ref<Rigidbody> body;     // the car's body
    Ref<Joystick> stick;     // optional on-screen stick

    void FixedFrame(float dt);
    void Update() override { FixedFrame(time().deltaTime); }

private:
    float Throttle() const;
    float Steering() const;
};
