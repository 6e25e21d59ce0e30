/*
 * Draws a driving course from two kinds of scene box, picked by material. Dress passes on only a
 * box's position and scale, so its rotation is ignored and the road runs along world z. Grass and
 * road go to frame.ground, the other pieces through ArtPieces::Add to the opaque lists.
 */
#include "app/front/art/CourseArt.h"

#include "app/front/SceneReader.h"
#include "app/front/art/ArtPieces.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCube = static_cast<int>(PrimitiveType::Cube);
constexpr int kCylinder = static_cast<int>(PrimitiveType::Cylinder);
constexpr int kBall = static_cast<int>(ArtMesh::Ball);

constexpr float kRoadWidth = 12.0f;  // the courses' cones and gates stay within ±4 m

void Slab(SceneFrame& f, const Vector3& at, const Vector3& size, const Color& c, GroundKind kind) {
    MeshInstance m;
    m.model = SceneReader::Compose(at, Quaternion::identity(), size);
    m.color = c;
    // A ground instance carries its GroundKind in shineRange, so the field is no shine here.
    m.shineRange = static_cast<float>(kind);
    f.ground.push_back(m);
}

}  // namespace

bool CourseArt::Dress(SceneFrame& frame, std::string_view material, const Transform& t, const Color& color, bool& seen) {
    if (material == "asphalt") {
        Ground(frame, t.position(), t.lossyScale(), color);
        seen = true;
    } else if (material == "cone") {
        Cone(frame, t.position(), t.lossyScale(), color);
    } else {
        return false;
    }
    return true;
}

void CourseArt::Ground(SceneFrame& f, const Vector3& c, const Vector3& s, const Color& color) {
    const float top = c.y + s.y / 2;
    // Grass to the horizon under the road, the road a hair above it.
    Slab(f, {c.x, top - 0.55f, c.z}, {2000, 1, 2000}, Color(0.42f, 0.55f, 0.3f), GroundKind::Grass);
    // Both slabs are 1 m thick and placed by their centres: the road's face lands at top and the
    // grass's 0.05 m below, so they never share a plane.
    Slab(f, {c.x, top - 0.5f, c.z}, {kRoadWidth, 1, s.z}, Color(color.r * 1.6f, color.g * 1.6f, color.b * 1.6f), GroundKind::Road);
    const float start = c.z - s.z / 2;
    // Kerbs in red and white, two metres a block, and the dashed middle line.
    for (int i = 0; static_cast<float>(i) * 2 < s.z; ++i) {
        // The centre of a 2 m block, so the first starts at the road's end. A length of 5 m gets
        // three whole blocks, the last reaching 1 m past the road.
        const float z = start + 1 + 2 * static_cast<float>(i);
        const Color kerb = i % 2 ? Color(0.8f, 0.12f, 0.1f) : Color(0.92f, 0.92f, 0.9f);
        for (float side : {-1.0f, 1.0f})
            ArtPieces::Add(f, kCube, {c.x + side * (kRoadWidth / 2 + 0.2f), top + 0.04f, z}, Quaternion::identity(),
                           {0.4f, 0.08f, 2.0f}, kerb);
        if (i % 3 == 0)
            ArtPieces::Add(f, kCube, {c.x, top + 0.003f, z}, Quaternion::identity(), {0.15f, 0.01f, 2.0f},
                           Color(0.9f, 0.9f, 0.85f));
    }
    // Trees along both sides, a fixed scatter.
    for (int i = 0; static_cast<float>(i) * 14 < s.z; ++i)
        for (float side : {-1.0f, 1.0f}) {
            // Keeping only the fraction gives the same scatter on each call with nothing stored: i
            // = 1 gives 0.618 on the -x side and 0.918 on the other. Trees stand 11 to 15 m from
            // the middle line.
            const float wobble = std::fmod(static_cast<float>(i) * 0.618f + (side > 0 ? 0.3f : 0), 1.0f);
            const Vector3 foot{c.x + side * (kRoadWidth / 2 + 5 + 4 * wobble), top, start + 7 + 14 * static_cast<float>(i)};
            const float h = 3.5f + 2.0f * wobble;
            ArtPieces::Add(f, kCylinder, foot + Vector3{0, h * 0.3f, 0}, Quaternion::identity(), {0.35f, h * 0.6f, 0.35f},
                           Color(0.35f, 0.24f, 0.15f));
            ArtPieces::Add(f, kBall, foot + Vector3{0, h * 0.75f, 0}, Quaternion::identity(), {h * 0.7f, h * 0.65f, h * 0.7f},
                           Color(0.2f + 0.08f * wobble, 0.38f, 0.16f));
        }
}

void CourseArt::Cone(SceneFrame& f, const Vector3& c, const Vector3& s, const Color& color) {
    // A square foot, then a tapering stack with two white bands.
    const float base = c.y - s.y / 2;
    ArtPieces::Add(f, kCube, {c.x, base + 0.03f, c.z}, Quaternion::identity(), {s.x * 1.1f, 0.06f, s.z * 1.1f},
                   Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f));
    constexpr int kRings = 5;
    for (int i = 0; i < kRings; ++i) {
        const float k = static_cast<float>(i) / kRings;
        // Widths fall from 0.8 to 0.28 of s.x; the 0.08 m floor keeps a small cone's upper rings
        // visible.
        const float width = std::max(0.08f, (0.8f - 0.65f * k) * s.x);
        const bool band = i == 2 || i == 3;
        // Each ring is 0.188 of s.y high and centred half a ring up, so the five touch, starting
        // on top of the 0.06 m foot.
        ArtPieces::Add(f, kCylinder, {c.x, base + 0.06f + s.y * (k + 0.5f / kRings) * 0.94f, c.z}, Quaternion::identity(),
                       {width, s.y * 0.94f / kRings, width}, band ? Color(0.95f, 0.95f, 0.92f) : color);
    }
}
