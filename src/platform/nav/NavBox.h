#pragma once
// A box of level geometry in world space, as the navigation bake reads it: an oriented box
// whose top faces agents may stand on (when walkable) and whose volume they never enter.
#include "platform/util/Quaternion.h"
#include "platform/util/Vector3.h"

#include <array>

struct NavBox {
    Vector3 center;                                // m, world position of the box centre
    Quaternion rotation = Quaternion::identity();  // world orientation of the box axes
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};         // m, half the edge lengths along the box axes, each > 0
    bool walkable = true;                          // false: its top is closed to agents too

    // The eight corners in world space; bit 0 of the index picks +x, bit 1 +y, bit 2 +z.
    std::array<Vector3, 8> Corners() const;
    // The point in box axes (relative to the centre, unscaled) of a world point.
    Vector3 ToLocal(const Vector3& p) const;
};
