#include "app/front/Meshes.h"

#include "app/front/SceneFrame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSlices = 16;  // around
constexpr int kStacks = 10;  // pole to pole
// Limbs and small balls are many and small on screen: a coarse ring keeps a crowd's vertices
// near what one capsule a zombie cost.
constexpr int kCoarseSlices = 8;
constexpr int kCoarseStacks = 6;
// Their twins for the many drawn a few pixels across (LevelOfDetail says when): a square
// cross-section, and a limb's ends each one ring of slopes.
constexpr int kTwinSlices = 4;
constexpr int kLimbTwinStacks = 2;
constexpr int kBallTwinStacks = 4;

// A triangle wound as every mesh here is: counter-clockwise seen from the side `n` faces (in
// the scene's left-handed axes, where the cross product of two edges then points away from
// `n`), so on the window too.
void Triangle(std::vector<MeshVertex>& out, const float (&a)[3], const float (&b)[3], const float (&c)[3],
              const float (&n)[3]) {
    const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const bool outward = cross[0] * n[0] + cross[1] * n[1] + cross[2] * n[2] < 0;
    for (const float* p : {a, outward ? b : c, outward ? c : b}) out.push_back({p[0], p[1], p[2], n[0], n[1], n[2]});
}

void Quad(std::vector<MeshVertex>& out, const float (&c)[4][3], const float (&n)[3]) {
    Triangle(out, c[0], c[1], c[2], n);
    Triangle(out, c[0], c[2], c[3], n);
}

std::vector<MeshVertex> Cube() {
    std::vector<MeshVertex> v;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            float n[3] = {0, 0, 0};
            n[axis] = static_cast<float>(sign);
            // The two axes that span the face: for axis 1, u is 2 and w is 0.
            const int u = (axis + 1) % 3, w = (axis + 2) % 3;
            float c[4][3];
            const float su[4] = {-1, 1, 1, -1}, sw[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                c[i][axis] = 0.5f * static_cast<float>(sign);
                c[i][u] = 0.5f * su[i];
                c[i][w] = 0.5f * sw[i];
            }
            Quad(v, c, n);
        }
    return v;
}

// A surface of revolution round y: radius and height of each ring from `profile`, with the
// normal's (radial, vertical) parts.
struct Ring {
    float radius, y, nr, ny;
};

void Revolve(std::vector<MeshVertex>& out, const std::vector<Ring>& rings, int slices = kSlices) {
    for (size_t s = 0; s + 1 < rings.size(); ++s)
        for (int i = 0; i < slices; ++i) {
            const float a0 = 2 * kPi * i / slices, a1 = 2 * kPi * (i + 1) / slices;
            auto at = [&](const Ring& r, float a) {
                const float c = std::cos(a), sn = std::sin(a);
                return MeshVertex{r.radius * c, r.y, r.radius * sn, r.nr * c, r.ny, r.nr * sn};
            };
            const MeshVertex p[4] = {at(rings[s], a0), at(rings[s], a1), at(rings[s + 1], a1), at(rings[s + 1], a0)};
            for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(p[k]);
        }
}

std::vector<Ring> HalfSphere(float radius, float centreY, bool top, int stacks = kStacks) {
    std::vector<Ring> rings;
    for (int k = 0; k <= stacks / 2; ++k) {
        // From the equator to the pole.
        const float t = static_cast<float>(k) / static_cast<float>(stacks / 2) * (kPi / 2);
        const float r = std::cos(t), y = std::sin(t) * (top ? 1.0f : -1.0f);
        rings.push_back({radius * r, centreY + radius * y, r, y});
    }
    // Rings run upwards, as the sphere's do, so the lower half winds as the rest.
    if (!top) std::reverse(rings.begin(), rings.end());
    return rings;
}

std::vector<MeshVertex> Sphere(int slices = kSlices, int stacks = kStacks) {
    std::vector<Ring> rings;
    for (int k = 0; k <= stacks; ++k) {
        const float t = kPi * static_cast<float>(k) / static_cast<float>(stacks) - kPi / 2;
        rings.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), std::cos(t), std::sin(t)});
    }
    std::vector<MeshVertex> v;
    Revolve(v, rings, slices);
    return v;
}

std::vector<MeshVertex> Capsule(int slices = kSlices, int stacks = kStacks) {
    std::vector<MeshVertex> v;
    Revolve(v, HalfSphere(0.5f, 0.5f, true, stacks), slices);
    Revolve(v, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, slices);
    Revolve(v, HalfSphere(0.5f, -0.5f, false, stacks), slices);
    return v;
}

// A unit prism: a triangle across x and y (base at y -0.5, ridge at the top middle) drawn out
// along z; the two slopes, the floor and the two gables.
std::vector<MeshVertex> Roof() {
    std::vector<MeshVertex> v;
    const float h = 0.5f;
    const float slope = 1 / std::sqrt(2.0f);
    Quad(v, {{-h, -h, -h}, {0, h, -h}, {0, h, h}, {-h, -h, h}}, {-slope, slope, 0});
    Quad(v, {{h, -h, -h}, {h, -h, h}, {0, h, h}, {0, h, -h}}, {slope, slope, 0});
    Quad(v, {{-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}}, {0, -1, 0});
    for (float z : {-h, h}) {
        const float n[3] = {0, 0, z < 0 ? -1.0f : 1.0f};
        Triangle(v, {-h, -h, z}, {h, -h, z}, {0, h, z}, n);
    }
    return v;
}

// A flat band between 92 % and 100 % of a radius of 0.5, facing up: rings on the ground.
std::vector<MeshVertex> FlatRing() {
    std::vector<MeshVertex> v;
    constexpr int kSegments = 40;
    const float inner = 0.46f, outer = 0.5f;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2 * kPi * i / kSegments, a1 = 2 * kPi * (i + 1) / kSegments;
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        Quad(v, {{inner * c0, 0, inner * s0}, {inner * c1, 0, inner * s1}, {outer * c1, 0, outer * s1}, {outer * c0, 0, outer * s0}},
             {0, 1, 0});
    }
    return v;
}

std::vector<MeshVertex> Cylinder() {
    std::vector<MeshVertex> v;
    // The side and the ends have their own rim vertices, because the normal turns from outward to
    // vertical there; shared ones would blur the edge.
    Revolve(v, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}});
    Revolve(v, {{0.5f, 1, 0, 1}, {0, 1, 0, 1}});
    Revolve(v, {{0, -1, 0, -1}, {0.5f, -1, 0, -1}});
    return v;
}

}  // namespace

bool Meshes::Closed(int kind) {
    return kind != static_cast<int>(PrimitiveType::Plane) && kind != static_cast<int>(PrimitiveType::Quad) &&
           kind != static_cast<int>(ArtMesh::Ring);
}

bool Meshes::HasCoarse(int kind) {
    return kind == static_cast<int>(ArtMesh::Limb) || kind == static_cast<int>(ArtMesh::Ball);
}

IndexedMesh Meshes::Indexed(int kind, Detail detail) {
    IndexedMesh mesh;
    std::map<std::array<float, 6>, uint16_t> stored;
    for (const MeshVertex& v : Build(kind, detail)) {
        const auto [at, fresh] = stored.try_emplace({v.px, v.py, v.pz, v.nx, v.ny, v.nz}, static_cast<uint16_t>(mesh.vertices.size()));
        if (fresh) mesh.vertices.push_back(v);
        mesh.indices.push_back(at->second);
    }
    return mesh;
}

std::vector<MeshVertex> Meshes::Build(int kind, Detail detail) {
    if (detail == Detail::Coarse) {
        if (kind == static_cast<int>(ArtMesh::Limb)) return Capsule(kTwinSlices, kLimbTwinStacks);
        if (kind == static_cast<int>(ArtMesh::Ball)) return Sphere(kTwinSlices, kBallTwinStacks);
        return {};
    }
    switch (static_cast<ArtMesh>(kind)) {
        case ArtMesh::Limb: return Capsule(kCoarseSlices, kCoarseStacks);
        case ArtMesh::Ball: return Sphere(kCoarseSlices, kCoarseStacks);
        case ArtMesh::Roof: return Roof();
        case ArtMesh::Ring: return FlatRing();
        case ArtMesh::Count: return {};
    }
    switch (static_cast<PrimitiveType>(kind)) {
        case PrimitiveType::Cube: return Cube();
        case PrimitiveType::Sphere: return Sphere();
        case PrimitiveType::Capsule: return Capsule();
        case PrimitiveType::Cylinder: return Cylinder();
        case PrimitiveType::Plane: {
            std::vector<MeshVertex> v;
            Quad(v, {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 0});
            return v;
        }
        case PrimitiveType::Quad: {
            std::vector<MeshVertex> v;
            Quad(v, {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {0, 0, -1});
            return v;
        }
    }
    return {};
}
