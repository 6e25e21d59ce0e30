#include "app/front/art/GarageArt.h"

#include "app/front/art/ArtPieces.h"

#include <array>

namespace {

constexpr int kCube = static_cast<int>(PrimitiveType::Cube);
constexpr int kCylinder = static_cast<int>(PrimitiveType::Cylinder);
constexpr int kBall = static_cast<int>(ArtMesh::Ball);
constexpr int kLimb = static_cast<int>(ArtMesh::Limb);

// The room from the car's spot: the walls behind the car as the garage camera sees it stand
// close, so the tools on them read; the others stand behind the camera's points.
constexpr float kBackX = -4.0f, kFrontX = 8.0f, kBackZ = -4.0f, kFrontZ = 8.0f;
constexpr float kHeight = 5.0f, kDado = 1.3f;

const Color kLowerWall(0.3f, 0.36f, 0.42f), kUpperWall(0.74f, 0.7f, 0.6f);
const Color kHazardYellow(0.9f, 0.72f, 0.1f), kHazardBlack(0.08f, 0.08f, 0.08f);
const Color kSteel(0.55f, 0.57f, 0.6f), kLiftBlue(0.15f, 0.3f, 0.6f);

void Box(SceneFrame& f, const Vector3& at, const Vector3& size, const Color& c, const Quaternion& r = Quaternion::identity()) {
    ArtPieces::Add(f, kCube, at, r, size, c);
}

// A wall from `a` to `b` (on the floor): its painted lower part, the hazard stripe over it and
// the skirting. Above the stripe the wall is the colour where nothing stands (see Light): the
// biggest surface on the screen then costs no shading at all.
void Wall(SceneFrame& f, const Vector3& a, const Vector3& b) {
    const Vector3 mid = (a + b) * 0.5f;
    const bool alongX = std::abs(b.x - a.x) > std::abs(b.z - a.z);
    const float length = alongX ? std::abs(b.x - a.x) : std::abs(b.z - a.z);
    const auto size = [&](float h, float d) { return alongX ? Vector3{length, h, d} : Vector3{d, h, length}; };
    Box(f, mid + Vector3{0, kDado / 2, 0}, size(kDado, 0.2f), kLowerWall);
    Box(f, mid + Vector3{0, kDado, 0}, size(0.12f, 0.24f), kHazardYellow);
    Box(f, mid + Vector3{0, 0.06f, 0}, size(0.12f, 0.24f), kHazardBlack);  // skirting
}

}  // namespace

void GarageArt::Add(SceneFrame& frame, const Vector3& car, float scale) {
    Shell(frame, car);
    Lift(frame, car, scale);
    Tools(frame, car);
    Clutter(frame, car);
}

void GarageArt::Shell(SceneFrame& f, const Vector3& c) {
    const float w = kFrontX - kBackX, d = kFrontZ - kBackZ;
    // Concrete floor slabs, two metres square, each a shade of its own, the dark between them
    // the joints (the floor is solid shapes, not the textured ground: the fill stays cheap).
    for (int i = 0; static_cast<float>(i) * 2 < w; ++i)
        for (int j = 0; static_cast<float>(j) * 2 < d; ++j) {
            const float shade = 0.3f + 0.035f * static_cast<float>((i * 7 + j * 3) % 4);
            Box(f, c + Vector3{kBackX + 1 + 2 * static_cast<float>(i), -0.05f, kBackZ + 1 + 2 * static_cast<float>(j)},
                {1.98f, 0.1f, 1.98f}, Color(shade, shade * 0.98f, shade * 0.95f));
        }
    Wall(f, c + Vector3{kBackX, 0, kBackZ}, c + Vector3{kBackX, 0, kFrontZ});
    Wall(f, c + Vector3{kBackX, 0, kBackZ}, c + Vector3{kFrontX, 0, kBackZ});
    Wall(f, c + Vector3{kFrontX, 0, kBackZ}, c + Vector3{kFrontX, 0, kFrontZ});
    Wall(f, c + Vector3{kBackX, 0, kFrontZ}, c + Vector3{kFrontX, 0, kFrontZ});
    // A roller door in the side wall: slats in a steel frame.
    const Vector3 door = c + Vector3{1.8f, 0, kBackZ + 0.12f};
    for (int i = 0; i < 12; ++i)
        Box(f, door + Vector3{0, 0.16f + 0.27f * static_cast<float>(i), 0}, {3.4f, 0.24f, 0.05f},
            i % 2 ? Color(0.62f, 0.64f, 0.66f) : Color(0.56f, 0.58f, 0.6f));
    Box(f, door + Vector3{-1.8f, 1.65f, 0}, {0.16f, 3.3f, 0.12f}, kHazardYellow);
    Box(f, door + Vector3{1.8f, 1.65f, 0}, {0.16f, 3.3f, 0.12f}, kHazardYellow);
    Box(f, door + Vector3{0, 3.4f, 0.05f}, {3.9f, 0.35f, 0.3f}, Color(0.35f, 0.36f, 0.38f));  // the roll's housing
}

void GarageArt::Lift(SceneFrame& f, const Vector3& c, float scale) {
    // A scissor lift let down flush with the floor: two runways under the wheels with striped
    // ends, the crossed arms folded between them, and its pump beside the car.
    const float k = scale / 0.55f;
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 runway = c + Vector3{side * 0.5f * k, 0, 0};
        Box(f, runway + Vector3{0, 0.006f, 0}, {0.44f * k, 0.012f, 3.0f * k}, kSteel);
        Box(f, runway + Vector3{side * 0.24f * k, 0.02f, 0}, {0.04f, 0.04f, 3.0f * k}, kLiftBlue);  // the outer lip
        for (float end : {-1.0f, 1.0f})
            for (int i = 0; i < 4; ++i)
                Box(f, runway + Vector3{(-0.165f + 0.11f * static_cast<float>(i)) * k, 0.014f, end * 1.42f * k},
                    {0.11f * k, 0.004f, 0.14f * k}, i % 2 ? kHazardBlack : kHazardYellow);
    }
    for (float turn : {-14.0f, 14.0f})  // the folded scissor arms between the runways
        Box(f, c + Vector3{0, 0.015f, 0}, {0.08f, 0.03f, 2.6f * k}, kLiftBlue, Quaternion::Euler(0, turn, 0));
    Box(f, c + Vector3{0, 0.01f, 0}, {0.6f * k, 0.02f, 0.2f}, Color(0.2f, 0.2f, 0.22f));
    // The pump: a cabinet with a hose to the lift and a green button.
    const Vector3 pump = c + Vector3{-1.6f, 0, -1.2f};
    Box(f, pump + Vector3{0, 0.5f, 0}, {0.4f, 1.0f, 0.35f}, kLiftBlue);
    Box(f, pump + Vector3{0, 1.02f, 0}, {0.42f, 0.04f, 0.37f}, kHazardYellow);
    Box(f, pump + Vector3{0.21f, 0.75f, 0}, {0.02f, 0.22f, 0.16f}, Color(0.82f, 0.8f, 0.74f));
    ArtPieces::Add(f, kBall, pump + Vector3{0.23f, 0.8f, 0}, Quaternion::identity(), {0.05f, 0.05f, 0.05f}, Color(0.1f, 0.7f, 0.15f));
    ArtPieces::Add(f, kLimb, pump + Vector3{0.55f, 0.02f, 0.55f}, Quaternion::Euler(90, 45, 0), {0.04f, 1.5f, 0.04f},
                   Color(0.08f, 0.08f, 0.08f));
}

void GarageArt::Tools(SceneFrame& f, const Vector3& c) {
    // A pegboard on the back wall over a workbench.
    const float x = c.x + kBackX + 0.12f;
    const float z = c.z + 1.5f;
    Box(f, {x, 2.0f, z}, {0.04f, 1.3f, 3.2f}, Color(0.55f, 0.42f, 0.28f));
    Box(f, {x + 0.35f, 0.9f, z}, {0.7f, 0.08f, 3.0f}, Color(0.42f, 0.28f, 0.16f));  // bench top
    for (float dz : {-1.4f, 1.4f})
        for (float dx : {0.05f, 0.62f}) Box(f, {x + dx, 0.43f, z + dz}, {0.06f, 0.86f, 0.06f}, Color(0.25f, 0.25f, 0.27f));
    Box(f, {x + 0.35f, 0.25f, z}, {0.66f, 0.04f, 2.9f}, Color(0.3f, 0.22f, 0.14f));  // bottom shelf
    // Spanners in a row, longest first.
    for (int i = 0; i < 6; ++i) {
        const float len = 0.6f - 0.06f * static_cast<float>(i);
        const Vector3 at{x + 0.04f, 2.25f - len / 2 + 0.3f, z - 1.3f + 0.14f * static_cast<float>(i)};
        Box(f, at, {0.02f, len, 0.04f}, kSteel);
        ArtPieces::Add(f, kBall, at + Vector3{0, len / 2, 0}, Quaternion::identity(), {0.03f, 0.08f, 0.08f}, kSteel);
    }
    // A hammer, two screwdrivers and a saw.
    Box(f, {x + 0.04f, 2.15f, z - 0.2f}, {0.03f, 0.5f, 0.04f}, Color(0.55f, 0.35f, 0.18f));
    Box(f, {x + 0.05f, 2.42f, z - 0.2f}, {0.05f, 0.08f, 0.22f}, Color(0.25f, 0.25f, 0.27f));
    for (int i = 0; i < 2; ++i) {
        const float dz = 0.15f + 0.14f * static_cast<float>(i);
        ArtPieces::Add(f, kLimb, {x + 0.05f, 2.35f, z + dz}, Quaternion::identity(), {0.05f, 0.16f, 0.05f},
                       i ? Color(0.85f, 0.2f, 0.1f) : Color(0.1f, 0.4f, 0.85f));
        Box(f, {x + 0.05f, 2.15f, z + dz}, {0.015f, 0.26f, 0.015f}, kSteel);
    }
    Box(f, {x + 0.04f, 2.0f, z + 0.95f}, {0.01f, 0.28f, 0.75f}, Color(0.7f, 0.72f, 0.75f), Quaternion::Euler(-8, 0, 0));
    Box(f, {x + 0.05f, 2.05f, z + 0.5f}, {0.04f, 0.18f, 0.14f}, Color(0.2f, 0.12f, 0.08f));
    // A vice and a toolbox on the bench.
    Box(f, {x + 0.4f, 1.02f, z - 1.1f}, {0.18f, 0.16f, 0.22f}, Color(0.2f, 0.35f, 0.25f));
    Box(f, {x + 0.4f, 1.02f, z + 0.6f}, {0.3f, 0.18f, 0.55f}, Color(0.8f, 0.15f, 0.1f));
}

void GarageArt::Clutter(SceneFrame& f, const Vector3& c) {
    // A red tool chest with its drawers against the side wall.
    const Vector3 chest = c + Vector3{-1.8f, 0, kBackZ + 0.45f};
    Box(f, chest + Vector3{0, 0.55f, 0}, {1.1f, 1.1f, 0.55f}, Color(0.78f, 0.1f, 0.08f));
    for (int i = 0; i < 5; ++i) {
        const float y = 0.2f + 0.2f * static_cast<float>(i);
        Box(f, chest + Vector3{0, y, 0.28f}, {1.04f, 0.01f, 0.01f}, Color(0.2f, 0.03f, 0.02f));
        Box(f, chest + Vector3{0, y + 0.1f, 0.29f}, {0.4f, 0.025f, 0.02f}, kSteel);
    }
    // A stack of tyres in the corner and an oil drum.
    const Vector3 stack = c + Vector3{kBackX + 0.6f, 0, kBackZ + 0.7f};
    for (int i = 0; i < 4; ++i)
        ArtPieces::Add(f, kCylinder, stack + Vector3{0.02f * static_cast<float>(i % 2), 0.12f + 0.23f * static_cast<float>(i), 0},
                       Quaternion::identity(), {0.75f, 0.22f, 0.75f}, Color(0.07f, 0.07f, 0.075f));
    ArtPieces::Add(f, kCylinder, c + Vector3{kBackX + 0.5f, 0.45f, 4.4f}, Quaternion::identity(), {0.58f, 0.9f, 0.58f},
                   Color(0.12f, 0.3f, 0.62f));
    // The strip lamps over the lift.
    for (float dz : {-1.5f, 1.5f}) Box(f, c + Vector3{0, kHeight - 0.3f, dz}, {2.6f, 0.08f, 0.2f}, Color(0.95f, 0.95f, 0.9f));
}

void GarageArt::Light(SceneFrame& frame, const Vector3& car) {
    // The lamps overhead light the room nearly straight down: the car's shadow falls under it.
    frame.hasSun = true;
    frame.sunDirection = Vector3{0.18f, -1.0f, 0.28f}.normalized();
    frame.sunColor = Color(0.72f, 0.7f, 0.65f, 1);
    frame.ambient = Color(0.42f, 0.42f, 0.45f, 1);
    frame.sky = kUpperWall;
    frame.camera.background = frame.sky;
    for (float dz : {-1.5f, 1.5f}) {
        const Vector3 lamp = car + Vector3{0, kHeight - 0.4f, dz};
        frame.particles.push_back({lamp, 1.1f, Color(1, 0.97f, 0.85f, 0.55f)});
    }
}
