#pragma once
// The answer of Physics::Raycast. Pointers are valid until objects are destroyed; do not
// store them.
#include "platform/util/Vector3.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;                   // world position where the ray met the surface
    Vector3 normal;                  // unit surface normal there
    float distance = 0;              // from the ray's origin to point, units
    Collider* collider = nullptr;    // the collider hit
    Transform* transform = nullptr;  // the collider's transform

    // The collider's Rigidbody, nullptr for a static collider. Looked up when asked: finding
    // it walks the collider's object and its parents, and most rays (the player's ground
    // clamp every frame) never ask.
    Rigidbody* rigidbody() const;
};
