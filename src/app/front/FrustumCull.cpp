/*
 * Extracts six inward-facing planes from a view-projection matrix and copies to an output list the
 * instances or lights whose bounding sphere is not wholly behind one of them. Both filters reduce
 * an item to a centre and a radius and leave the decision to the same sphere test. That test may
 * keep a sphere just outside a corner of the view.
 */
#include "app/front/FrustumCull.h"

#include <algorithm>
#include <cmath>

FrustumCull::FrustumCull(const std::array<float, 16>& m) {
    // Row i of the matrix is (m[i], m[4 + i], m[8 + i], m[12 + i]); each plane is row 3 +- row k.
    auto row = [&](int i) { return std::array<float, 4>{m[static_cast<size_t>(i)], m[static_cast<size_t>(4 + i)],
                                                        m[static_cast<size_t>(8 + i)], m[static_cast<size_t>(12 + i)]}; };
    const auto w = row(3);
    for (int k = 0; k < 3; ++k) {
        const auto r = row(k);
        for (int sign = 0; sign < 2; ++sign) {
            std::array<float, 4> p{};
            // Clip space keeps -w <= x <= w, so sign 0 stands for w + x >= 0 and sign 1 for w - x
            // >= 0; an identity matrix gives x >= -1 and x <= 1 for k = 0.
            for (size_t j = 0; j < 4; ++j) p[j] = sign ? w[j] - r[j] : w[j] + r[j];
            const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (len > 0)
                for (float& v : p) v /= len;
            planes_[static_cast<size_t>(2 * k + sign)] = p;
        }
    }
}

bool FrustumCull::Sees(const Vector3& c, float radius) const {
    for (const auto& p : planes_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

void FrustumCull::Keep(const std::vector<MeshInstance>& in, float meshRadius, std::vector<MeshInstance>& out) const {
    // Clearing first means `in` and `out` must be different vectors.
    out.clear();
    for (const MeshInstance& m : in) {
        const auto& a = m.model;
        const float sx = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
        const float sy = a[4] * a[4] + a[5] * a[5] + a[6] * a[6];
        const float sz = a[8] * a[8] + a[9] * a[9] + a[10] * a[10];
        // The longest axis bounds the stretch: scales 1, 3, 1 turn a radius of 0.87 into 2.61.
        const float scale = std::sqrt(std::max({sx, sy, sz}));
        if (Sees({a[12], a[13], a[14]}, meshRadius * scale)) out.push_back(m);
    }
}

void FrustumCull::Keep(const std::vector<PointLight>& in, float minRadius, std::vector<PointLight>& out) const {
    out.clear();
    for (const PointLight& l : in)
        if (Sees(l.position, std::max(minRadius, l.radius))) out.push_back(l);
}

float FrustumCull::MeshRadius(int kind) {
    switch (kind) {
        case static_cast<int>(PrimitiveType::Cube): return 0.87f;
        case static_cast<int>(PrimitiveType::Sphere): return 0.5f;
        case static_cast<int>(PrimitiveType::Capsule): return 1.0f;
        case static_cast<int>(PrimitiveType::Cylinder): return 1.12f;
        case static_cast<int>(PrimitiveType::Plane): return 7.08f;
        case static_cast<int>(PrimitiveType::Quad): return 0.71f;
        case static_cast<int>(ArtMesh::Limb): return 1.0f;
        case static_cast<int>(ArtMesh::Ball): return 0.5f;
        case static_cast<int>(ArtMesh::Roof): return 0.87f;
        case static_cast<int>(ArtMesh::Ring): return 0.5f;
        // Larger than the radii above, so an unlisted kind is kept rather than culled too early.
        default: return 8.0f;
    }
}
