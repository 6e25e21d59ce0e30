#pragma once
// A capsule (a cylinder with hemispherical ends) along one local axis of the object.
#include "platform/physics/Collider.h"

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // local units; default 0.5, > 0
    float height = 2.0f;  // end to end including both caps, local units; default 2 (less than 2 x radius is a sphere)
    int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z; default 1

    ColliderShape shape() const override;
};
