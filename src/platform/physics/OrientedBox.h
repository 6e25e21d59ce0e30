#pragma once
// A box at any orientation, measured exactly against the leaf shapes of the collision world:
// sharp corners and edges, no margins. Touching counts as overlapping. Engine-internal.
#include <btBulletDynamicsCommon.h>

struct OrientedBox {
    btVector3 centre;
    btMatrix3x3 axes;  // column i is the box's local axis i in world space
    btVector3 half;    // half extents along those axes

    OrientedBox(const btTransform& pose, const btVector3& halfExtents)
        : centre(pose.getOrigin()), axes(pose.getBasis()), half(halfExtents) {}

    // The world-aligned box around this one.
    void Bounds(btVector3& lo, btVector3& hi) const;

    bool TouchesBox(const OrientedBox& other) const;
    bool TouchesSphere(const btVector3& sphereCentre, btScalar radius) const;
    // A capsule: every point within `radius` of the segment from a to b.
    bool TouchesCapsule(const btVector3& a, const btVector3& b, btScalar radius) const;

private:
    btVector3 Local(const btVector3& world) const { return (world - centre) * axes; }
    btScalar SquaredDistanceFromLocal(const btVector3& p) const;
};
