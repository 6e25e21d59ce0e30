/*
 * Describes the collider as a sphere, passing on its unscaled local radius.
 */
#include "platform/physics/SphereCollider.h"

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}
