#pragma once
// A box around the object's origin (plus center), scaled with the object.
#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
public:
    Vector3 size = Vector3::one();  // edge lengths, local units; default 1x1x1, each > 0

    ColliderShape shape() const override;
};
