#include "app/front/Meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSlices = 16;  // around
constexpr int kStacks = 10;  // pole to pole

// Two triangles over the corners, wound as every mesh here is: counter-clockwise seen from the
// side `n` faces (in the scene's left-handed axes, where the cross product of two edges then
// points away from `n`), so on the window too.
void Quad(std::vector<MeshVertex>& out, const float (&c)[4][3], const float (&n)[3]) {
    const float e1[3] = {c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2]};
    const float e2[3] = {c[2][0] - c[0][0], c[2][1] - c[0][1], c[2][2] - c[0][2]};
    const float cross[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const bool outward = cross[0] * n[0] + cross[1] * n[1] + cross[2] * n[2] < 0;
    const int order[2][6] = {{0, 2, 1, 0, 3, 2}, {0, 1, 2, 0, 2, 3}};
    for (int i : order[outward ? 1 : 0]) out.push_back({c[i][0], c[i][1], c[i][2], n[0], n[1], n[2]});
}

std::vector<MeshVertex> Cube() {
    std::vector<MeshVertex> v;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            float n[3] = {0, 0, 0};
            n[axis] = static_cast<float>(sign);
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

void Revolve(std::vector<MeshVertex>& out, const std::vector<Ring>& rings) {
    for (size_t s = 0; s + 1 < rings.size(); ++s)
        for (int i = 0; i < kSlices; ++i) {
            const float a0 = 2 * kPi * i / kSlices, a1 = 2 * kPi * (i + 1) / kSlices;
            auto at = [&](const Ring& r, float a) {
                const float c = std::cos(a), sn = std::sin(a);
                return MeshVertex{r.radius * c, r.y, r.radius * sn, r.nr * c, r.ny, r.nr * sn};
            };
            const MeshVertex p[4] = {at(rings[s], a0), at(rings[s], a1), at(rings[s + 1], a1), at(rings[s + 1], a0)};
            for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(p[k]);
        }
}

std::vector<Ring> HalfSphere(float radius, float centreY, bool top) {
    std::vector<Ring> rings;
    for (int k = 0; k <= kStacks / 2; ++k) {
        // From the equator to the pole.
        const float t = static_cast<float>(k) / (kStacks / 2) * (kPi / 2);
        const float r = std::cos(t), y = std::sin(t) * (top ? 1.0f : -1.0f);
        rings.push_back({radius * r, centreY + radius * y, r, y});
    }
    // Rings run upwards, as the sphere's do, so the lower half winds as the rest.
    if (!top) std::reverse(rings.begin(), rings.end());
    return rings;
}

std::vector<MeshVertex> Sphere() {
    std::vector<Ring> rings;
    for (int k = 0; k <= kStacks; ++k) {
        const float t = kPi * k / kStacks - kPi / 2;
        rings.push_back({0.5f * std::cos(t), 0.5f * std::sin(t), std::cos(t), std::sin(t)});
    }
    std::vector<MeshVertex> v;
    Revolve(v, rings);
    return v;
}

std::vector<MeshVertex> Capsule() {
    std::vector<MeshVertex> v;
    Revolve(v, HalfSphere(0.5f, 0.5f, true));
    Revolve(v, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}});
    Revolve(v, HalfSphere(0.5f, -0.5f, false));
    return v;
}

std::vector<MeshVertex> Cylinder() {
    std::vector<MeshVertex> v;
    Revolve(v, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}});
    Revolve(v, {{0.5f, 1, 0, 1}, {0, 1, 0, 1}});
    Revolve(v, {{0, -1, 0, -1}, {0.5f, -1, 0, -1}});
    return v;
}

}  // namespace

bool Meshes::Closed(PrimitiveType type) { return type != PrimitiveType::Plane && type != PrimitiveType::Quad; }

std::vector<MeshVertex> Meshes::Build(PrimitiveType type) {
    switch (type) {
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
