/*
 * Scales the turn by frame time, so the speed is independent of the frame rate: 10 degrees per
 * second over 0.02 s is 0.2 degrees.
 */
#include "hud/RotateObject.h"

#include "platform/core/GameObject.h"

void RotateObject::Update() { transform()->Rotate(Vector3::up(), rotationSpeed * time().deltaTime, Space::Self); }
