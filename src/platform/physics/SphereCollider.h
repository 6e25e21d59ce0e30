#pragma once
// A sphere around the object's origin (plus center); its radius scales with the largest axis
// of the object's scale.
#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // local units; default 0.5, > 0

    ColliderShape shape() const override;
};
