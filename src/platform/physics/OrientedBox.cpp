#include "platform/physics/OrientedBox.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Added to every |Ai . Bj| of the separating-axis test. With two edges (nearly) parallel their
// cross product is (nearly) zero and both sides of the test shrink to rounding noise; the
// slack keeps such an axis from claiming a separation that the face axes would not.
constexpr btScalar kParallelSlack = 1e-6f;

btScalar Excess(btScalar x, btScalar h) { return std::max(std::fabs(x) - h, btScalar(0)); }

}  // namespace

void OrientedBox::Bounds(btVector3& lo, btVector3& hi) const {
    btVector3 reach = axes.absolute() * half;
    lo = centre - reach;
    hi = centre + reach;
}

btScalar OrientedBox::SquaredDistanceFromLocal(const btVector3& p) const {
    btVector3 out(Excess(p.x(), half.x()), Excess(p.y(), half.y()), Excess(p.z(), half.z()));
    return out.length2();
}

bool OrientedBox::TouchesSphere(const btVector3& sphereCentre, btScalar radius) const {
    return SquaredDistanceFromLocal(Local(sphereCentre)) <= radius * radius;
}

// The 15 axes: the three face normals of each box and the nine cross products of an edge of
// one with an edge of the other. The boxes are apart exactly when one of them separates them.
bool OrientedBox::TouchesBox(const OrientedBox& other) const {
    const btMatrix3x3 r = axes.transposeTimes(other.axes);  // r[i][j] = Ai . Bj
    btMatrix3x3 ar;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ar[i][j] = std::fabs(r[i][j]) + kParallelSlack;
    const btVector3 t = Local(other.centre);
    const btVector3& a = half;
    const btVector3& b = other.half;

    for (int i = 0; i < 3; ++i) {
        if (std::fabs(t[i]) > a[i] + b.dot(ar[i])) return false;
    }
    for (int j = 0; j < 3; ++j) {
        btScalar ra = a[0] * ar[0][j] + a[1] * ar[1][j] + a[2] * ar[2][j];
        btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(along) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Axis Ai x Bj.
            btScalar ra = a[i1] * ar[i2][j] + a[i2] * ar[i1][j];
            btScalar rb = b[j1] * ar[i][j2] + b[j2] * ar[i][j1];
            btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(along) > ra + rb) return false;
        }
    }
    return true;
}

// The squared distance from a point moving along the segment to the box is convex in the
// segment parameter and quadratic between the parameters where a coordinate crosses a face
// plane, so its least value is at an end, or at the vertex of one of those quadratic pieces.
bool OrientedBox::TouchesCapsule(const btVector3& a, const btVector3& b, btScalar radius) const {
    const btVector3 p0 = Local(a);
    const btVector3 d = Local(b) - p0;
    // The parameters 0 and 1 and every face-plane crossing between them, kept sorted.
    std::array<btScalar, 8> cuts{0, 1};
    size_t n = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (btScalar plane : {-half[i], half[i]}) {
            btScalar s = (plane - p0[i]) / d[i];
            if (!(s > 0 && s < 1)) continue;
            size_t k = n++;
            for (; cuts[k - 1] > s; --k) cuts[k] = cuts[k - 1];
            cuts[k] = s;
        }
    }
    const btScalar reach = radius * radius;
    auto at = [&](btScalar s) { return SquaredDistanceFromLocal(p0 + d * s); };
    if (at(0) <= reach || at(1) <= reach) return true;
    for (size_t k = 0; k + 1 < n; ++k) {
        const btScalar lo = cuts[k], hi = cuts[k + 1];
        const btVector3 mid = p0 + d * (btScalar(0.5) * (lo + hi));
        // On this piece each coordinate outside its slab adds (p0 + s d - face)^2.
        btScalar num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(mid[i]) <= half[i]) continue;
            btScalar face = mid[i] > 0 ? half[i] : -half[i];
            num -= (p0[i] - face) * d[i];
            den += d[i] * d[i];
        }
        if (den == 0) {
            if (at(btScalar(0.5) * (lo + hi)) <= reach) return true;
            continue;
        }
        if (at(std::clamp(num / den, lo, hi)) <= reach) return true;
    }
    return false;
}
