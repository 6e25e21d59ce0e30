/*
 * Builds a barricade out of scaled cubes, cylinders and limbs appended to the frame, picking the
 * set of parts by exact material name. Dress limits health to 0..1 and hands it to one of four
 * builders, which place parts by fractions of the box size and tint most of them through Worn. No
 * state is kept between calls, so the look follows entirely from the arguments and the parts have
 * to be added again for each frame.
 */
#include "app/front/art/DefenceArt.h"

#include "app/front/art/ArtPieces.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCube = static_cast<int>(PrimitiveType::Cube);
constexpr int kCylinder = static_cast<int>(PrimitiveType::Cylinder);
constexpr int kLimb = static_cast<int>(ArtMesh::Limb);

// Wear darkens a defence towards soot as its health goes.
Color Worn(const Color& c, float health) {
    // The factor runs from 0.55 at no health to 1 at full, so half health gives 0.775 and a wreck
    // never turns black. Alpha is passed through unchanged.
    const float k = 0.55f + 0.45f * std::clamp(health, 0.0f, 1.0f);
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

}  // namespace

bool DefenceArt::Dress(SceneFrame& frame, std::string_view material, const Vector3& centre, const Quaternion& rotation,
                       const Vector3& size, const Color& color, float health, bool firing, float time) {
    // The builders rely on this range: Planks counts its planks from health, and Plates uses 1 -
    // health as a blend weight.
    health = std::clamp(health, 0.0f, 1.0f);
    if (material == "Barikat_wooden") Planks(frame, centre, rotation, size, color, health);
    else if (material == "Barikat_armored") Plates(frame, centre, rotation, size, color, health);
    else if (material == "Barikat_bombed") Drums(frame, centre, rotation, size, health);
    else if (material == "Barikat_electric") Wires(frame, centre, rotation, size, health, firing, time);
    else return false;
    return true;
}

void DefenceArt::Planks(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, const Color& wood,
                        float health) {
    // Offsets are fractions of the box, turned with it: -0.5 to 0.5 spans a side, so y = -0.5 is
    // the bottom at any size.
    auto at = [&](float x, float y, float z) { return c + r * Vector3{x * s.x, y * s.y, z * s.z}; };
    // Post thickness is in world units, so a wider barricade doesn't get fatter posts.
    for (float x : {-0.42f, 0.42f})
        ArtPieces::Add(frame, kCube, at(x, 0, 0), r, {0.12f, s.y, 0.14f}, Worn(Color(wood.r * 0.7f, wood.g * 0.7f, wood.b * 0.7f), health));
    // Four planks; the top ones go first as it breaks, the rest sag.
    const int left = 1 + static_cast<int>(std::ceil(health * 3.0f));
    // Full health gives 4 planks, half gives 1 + ceil(1.5) = 3, and zero still leaves the lowest
    // one.
    for (int i = 0; i < 4; ++i) {
        if (i >= left) break;
        // Centres run from -0.36 to 0.36 in steps of 0.24; planks 0.2 high leave gaps of 0.04.
        const float y = -0.36f + 0.24f * static_cast<float>(i);
        // Neighbours tilt opposite ways: at half health even planks turn -2 degrees and odd ones
        // 3.
        const float sag = (1 - health) * (i % 2 ? 6.0f : -4.0f);
        const float shade = 0.9f + 0.1f * static_cast<float>(i % 2);
        ArtPieces::Add(frame, kCube, at(0, y, 0.1f), r * Quaternion::Euler(0, 0, sag), {s.x, s.y * 0.2f, s.z * 0.5f},
                       Worn(Color(wood.r * shade, wood.g * shade, wood.b * shade), health));
    }
}

void DefenceArt::Plates(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, const Color& steel,
                        float health) {
    auto at = [&](float x, float y, float z) { return c + r * Vector3{x * s.x, y * s.y, z * s.z}; };
    const Color rust(0.4f, 0.25f, 0.15f);
    const float t = 1 - health;  // rust creeps in with damage
    // Even at zero health the steel goes only 60% of the way to rust; Worn then darkens the mix.
    const Color plate(steel.r + (rust.r - steel.r) * t * 0.6f, steel.g + (rust.g - steel.g) * t * 0.6f,
                      steel.b + (rust.b - steel.b) * t * 0.6f);
    for (int i = 0; i < 2; ++i) {
        const float x = i ? 0.25f : -0.25f;
        const float dent = t * (i ? 7.0f : -5.0f);
        ArtPieces::Add(frame, kCube, at(x, 0, 0), r * Quaternion::Euler(dent * 0.5f, dent, 0), {s.x * 0.49f, s.y, s.z * 0.5f},
                       Worn(plate, health));
        for (float y : {-0.38f, 0.38f})  // rivets
            for (float rx : {-0.18f, 0.18f})
                ArtPieces::Add(frame, kCube, at(x + rx, y, 0.27f), r, {0.06f, 0.06f, 0.04f}, Worn(Color(0.6f, 0.6f, 0.62f), health));
    }
    ArtPieces::Add(frame, kCube, at(0, -0.45f, -0.2f), r, {s.x * 1.02f, s.y * 0.1f, s.z * 0.9f}, Color(0.2f, 0.2f, 0.22f));
}

void DefenceArt::Drums(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, float health) {
    auto at = [&](float x, float y, float z) { return c + r * Vector3{x * s.x, y * s.y, z * s.z}; };
    ArtPieces::Add(frame, kCube, at(0, -0.2f, 0.3f), r, {s.x, s.y * 0.6f, s.z * 0.35f}, Worn(Color(0.45f, 0.32f, 0.18f), health));
    ArtPieces::Add(frame, kCube, at(0, 0.0f, 0.48f), r, {s.x * 0.98f, s.y * 0.1f, 0.02f}, Color(0.85f, 0.7f, 0.1f));
    for (float x : {-0.3f, 0.0f, 0.3f}) {
        const float h = s.y * 0.85f;
        // The lift of h / 2 is along world up, putting the drum's foot at the box's bottom while
        // the barricade stands upright.
        ArtPieces::Add(frame, kCylinder, at(x, -0.5f, -0.15f) + Vector3{0, h / 2, 0}, r, {s.z * 0.75f, h, s.z * 0.75f},
                       Worn(Color(0.6f, 0.12f, 0.08f), health));
        // Slightly wider than the drum (0.77 against 0.75), so the band shows outside its surface.
        ArtPieces::Add(frame, kCylinder, at(x, -0.5f, -0.15f) + Vector3{0, h * 0.7f, 0}, r, {s.z * 0.77f, 0.05f, s.z * 0.77f},
                       Color(0.2f, 0.2f, 0.2f));
    }
}

void DefenceArt::Wires(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, float health,
                       bool firing, float time) {
    auto at = [&](float x, float y, float z) { return c + r * Vector3{x * s.x, y * s.y, z * s.z}; };
    const Color post = Worn(Color(0.3f, 0.3f, 0.32f), health), insulator(0.85f, 0.8f, 0.65f);
    for (float x : {-0.45f, 0.0f, 0.45f}) {
        ArtPieces::Add(frame, kCube, at(x, 0, 0), r, {0.12f, s.y, 0.12f}, post);
        for (float y : {-0.2f, 0.1f, 0.4f}) ArtPieces::Add(frame, kCylinder, at(x, y, 0.2f), r, {0.1f, 0.1f, 0.1f}, insulator);
    }
    ArtPieces::Add(frame, kCube, at(0, -0.48f, 0), r, {s.x * 0.5f, s.y * 0.06f, s.z * 1.4f}, Color(0.15f, 0.3f, 0.6f));
    const Quaternion along = r * Quaternion::Euler(0, 0, 90);  // a limb's length runs across
    // These heights match the insulators above, and 0.92 of the width just reaches the outer posts
    // at 0.45.
    for (float y : {-0.2f, 0.1f, 0.4f})
        ArtPieces::Add(frame, kLimb, at(0, y, 0.2f), along, {0.03f, s.x * 0.92f, 0.03f}, Color(0.55f, 0.55f, 0.6f));
    if (!firing) return;
    // Arcs jump between the wires, flickering.
    for (int i = 0; i < 3; ++i) {
        // About six flickers a second; the 2.1 radian offset puts the three arcs roughly a third
        // of a cycle apart.
        const float flick = std::sin(time * 37.0f + static_cast<float>(i) * 2.1f);
        // Each arc, with its glow, is hidden for a little under half of its cycle.
        if (flick < -0.2f) continue;
        const float x = -0.35f + 0.35f * static_cast<float>(i) + 0.08f * flick;
        // Heights -0.05 and 0.25 lie midway between neighbouring wires, and a length of 0.32 spans
        // their 0.3 spacing.
        ArtPieces::Add(frame, kLimb, at(x, -0.05f + 0.3f * static_cast<float>(i % 2), 0.25f),
                       r * Quaternion::Euler(0, 0, 25 * flick), {0.04f, s.y * 0.32f, 0.04f}, Color(0.75f, 0.9f, 1.0f));
        frame.particles.push_back({at(x, 0.1f, 0.3f), 0.35f, Color(0.4f, 0.7f, 1.0f, 0.5f)});
    }
}
