/*
 * Hands the current edge lengths over as a box shape, unscaled.
 */
#include "platform/physics/BoxCollider.h"

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
}
