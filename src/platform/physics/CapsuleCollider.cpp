/*
 * Copies radius, end-to-end height and axis into a capsule shape, unscaled.
 */
#include "platform/physics/CapsuleCollider.h"

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}
