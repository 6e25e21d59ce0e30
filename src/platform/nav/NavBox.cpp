/*
 * Turns box axes into world space by rotating, then shifting; ToLocal undoes these in reverse
 * order.
 */
#include "platform/nav/NavBox.h"

std::array<Vector3, 8> NavBox::Corners() const {
    std::array<Vector3, 8> out;
    for (int i = 0; i < 8; ++i) {
        // Index 5 (binary 101) gives +x, -y, +z.
        Vector3 local{(i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                      (i & 4) ? halfExtents.z : -halfExtents.z};
        out[static_cast<size_t>(i)] = center + rotation * local;
    }
    return out;
}

Vector3 NavBox::ToLocal(const Vector3& p) const { return Quaternion::Inverse(rotation) * (p - center); }
