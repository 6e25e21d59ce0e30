/*
 * Turns a pickup's material name into parts and a glow in the frame. The name is looked up in a
 * constant table of shapes, whose parts are placed with the transform's position and scale and a
 * spin worked out from the time alone. The magnet's reach takes a separate path, as one
 * translucent ring. A name that matches neither leaves the frame untouched.
 */
#include "app/front/art/PickupArt.h"

#include "app/front/SceneReader.h"
#include "app/front/art/ArtPieces.h"
#include "platform/core/Transform.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// Primitives and art meshes share one int index in a part, hence the casts.
constexpr int kCube = static_cast<int>(PrimitiveType::Cube);
constexpr int kCylinder = static_cast<int>(PrimitiveType::Cylinder);
constexpr int kBall = static_cast<int>(ArtMesh::Ball);

// These colours must stay above kShapes, which copies them while it is being built: objects in one
// source file are initialised from top to bottom.
const Color kMetal(0.75f, 0.75f, 0.78f, 1);
const Color kDark(0.15f, 0.15f, 0.16f, 1);
const Color kWhite(0.95f, 0.95f, 0.92f, 1);

// Each pickup's shape in its unit box (the scene's model size), by the kind's material name.
struct PickupShape {
    // A view, not a copy, so it must point at text that outlives the table, as the string literals
    // below do.
    std::string_view material;
    std::vector<ArtPart> parts;
};

// The count must match the entries. One entry too many fails to compile, but one too few leaves a
// shape with an empty name and no parts, which would match an empty material.
const std::array<PickupShape, 8> kShapes = {{
    {"Pickup_Money", {{kCylinder, {0, 0, 0}, {1.0f, 0.16f, 1.0f}, {90, 0, 0}},
                       {kCylinder, {0, 0, 0}, {0.7f, 0.2f, 0.7f}, {90, 0, 0}, {1.15f, 1.1f, 0.9f, 1}},
                       {kCube, {0, 0, 0}, {0.12f, 0.5f, 0.22f}, {}, {0.7f, 0.55f, 0.1f, 1}, true}}},
    {"Pickup_Speed", {{kCube, {0, 0.18f, -0.1f}, {0.18f, 0.55f, 0.18f}, {45, 0, 0}},
                       {kCube, {0, -0.18f, -0.1f}, {0.18f, 0.55f, 0.18f}, {-45, 0, 0}},
                       {kCube, {0, 0.18f, 0.25f}, {0.18f, 0.55f, 0.18f}, {45, 0, 0}},
                       {kCube, {0, -0.18f, 0.25f}, {0.18f, 0.55f, 0.18f}, {-45, 0, 0}}}},
    {"Pickup_Grenade", {{kBall, {0, -0.05f, 0}, {0.8f, 0.95f, 0.8f}},
                         {kCylinder, {0, 0.45f, 0}, {0.3f, 0.2f, 0.3f}, {}, kMetal, true},
                         {kCube, {0.16f, 0.3f, 0}, {0.1f, 0.45f, 0.16f}, {0, 0, -20}, kMetal, true},
                         {kBall, {-0.2f, 0.52f, 0}, {0.22f, 0.22f, 0.06f}, {}, kMetal, true}}},
    {"Pickup_Health", {{kCube, {0, 0, 0}, {1.0f, 0.75f, 0.5f}, {}, kWhite, true},
                        {kCube, {0, 0, 0}, {0.6f, 0.18f, 0.54f}},
                        {kCube, {0, 0, 0}, {0.18f, 0.6f, 0.54f}},
                        {kCube, {0, 0.45f, 0}, {0.4f, 0.1f, 0.12f}, {}, kDark, true}}},
    {"Pickup_Mine", {{kCylinder, {0, 0, 0}, {1.0f, 0.3f, 1.0f}},
                      {kCylinder, {0, 0.15f, 0}, {0.5f, 0.12f, 0.5f}, {}, {1.4f, 1.4f, 1.4f, 1}},
                      {kBall, {0, 0.24f, 0}, {0.15f, 0.12f, 0.15f}, {}, {1, 0.15f, 0.1f, 1}, true}}},
    {"Pickup_Invincible", {{kBall, {0, 0, 0}, {1.0f, 1.1f, 0.3f}},
                            {kBall, {0, 0, 0.04f}, {0.75f, 0.85f, 0.3f}, {}, {0.3f, 0.5f, 1.0f, 1}, true},
                            {kCube, {0, 0, 0.1f}, {0.12f, 0.6f, 0.2f}, {}, kWhite, true},
                            {kCube, {0, 0.08f, 0.1f}, {0.45f, 0.12f, 0.2f}, {}, kWhite, true}}},
    {"Pickup_UnlimitedAmmo", {{kCube, {0, -0.1f, 0}, {1.0f, 0.6f, 0.6f}, {}, {0.35f, 0.4f, 0.25f, 1}, true},
                               {kCylinder, {-0.25f, 0.35f, 0}, {0.16f, 0.5f, 0.16f}, {}, {1.0f, 0.8f, 0.4f, 1}, true},
                               {kCylinder, {0, 0.35f, 0}, {0.16f, 0.5f, 0.16f}, {}, {1.0f, 0.8f, 0.4f, 1}, true},
                               {kCylinder, {0.25f, 0.35f, 0}, {0.16f, 0.5f, 0.16f}, {}, {1.0f, 0.8f, 0.4f, 1}, true},
                               {kCube, {0, -0.1f, 0.31f}, {0.5f, 0.2f, 0.02f}}}},
    {"Pickup_LootMagnet", {{kCube, {-0.3f, -0.05f, 0}, {0.25f, 0.75f, 0.3f}, {}, {1, 0.15f, 0.15f, 1}, true},
                            {kCube, {0.3f, -0.05f, 0}, {0.25f, 0.75f, 0.3f}, {}, {1, 0.15f, 0.15f, 1}, true},
                            {kCube, {0, 0.42f, 0}, {0.85f, 0.25f, 0.3f}, {}, {1, 0.15f, 0.15f, 1}, true},
                            {kCube, {-0.3f, -0.48f, 0}, {0.25f, 0.15f, 0.3f}, {}, kMetal, true},
                            {kCube, {0.3f, -0.48f, 0}, {0.25f, 0.15f, 0.3f}, {}, kMetal, true}}},
}};

}  // namespace

bool PickupArt::Dress(SceneFrame& frame, std::string_view material, const Transform& t, PrimitiveType,
                      const Color& color, float time) {
    if (material == "LootMagnet") {  // the magnet's reach, a faint ring on the ground
        MeshInstance m;
        const Vector3 size = t.lossyScale();
        // Only x and z of the scale widen the ring, and the identity rotation keeps it flat
        // however the transform is turned. The 0.02 lift keeps it from flickering against a
        // surface at the transform's own height.
        m.model = SceneReader::Compose(t.position() + Vector3{0, 0.02f, 0}, Quaternion::identity(), {size.x, 1, size.z});
        m.color = Color(color.r, color.g, color.b, 0.45f);
        frame.translucent[static_cast<size_t>(ArtMesh::Ring)].push_back(m);
        return true;
    }
    for (const PickupShape& shape : kShapes) {
        if (shape.material != material) continue;
        const Vector3 size = t.lossyScale();
        // Swings the centre between 0.07 and 0.23 above the transform, about once in two seconds.
        // With time as the only input, all pickups bob and turn in step.
        const float bob = 0.08f * std::sin(time * 3.0f);
        const Vector3 centre = t.position() + Vector3{0, 0.15f + bob, 0};
        // 140 degrees a second, wrapped to one turn: at 3 s, 420 becomes 60.
        const Quaternion spin = Quaternion::Euler(0, std::fmod(time * 140.0f, 360.0f), 0);
        ArtPieces::Place(frame, centre, spin, size, color, shape.parts);
        // Placed from the transform and not from `centre`, so the glow stays still while the shape
        // bobs. Its alpha of 0.35 is below the 0.85 that SkyArt::Lights asks for, so a pickup's
        // glow does not take up a point light.
        frame.particles.push_back({t.position() + Vector3{0, -0.1f, 0}, size.x * 2.8f, Color(color.r, color.g, color.b, 0.35f)});
        return true;
    }
    return false;
}
