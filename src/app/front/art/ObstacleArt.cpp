#include "app/front/art/ObstacleArt.h"

#include "app/front/art/ArtPieces.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kCube = static_cast<int>(PrimitiveType::Cube);
constexpr int kCylinder = static_cast<int>(PrimitiveType::Cylinder);
constexpr int kBall = static_cast<int>(ArtMesh::Ball);

// A wooden crate: a darker body inside a frame of lighter posts and bands.
const std::array<ArtPart, 11> kCrate = {{
    {kCube, {0, 0, 0}, {0.94f, 0.96f, 0.94f}, {}, {0.62f, 0.6f, 0.58f, 1}},
    {kCube, {-0.46f, 0, -0.46f}, {0.1f, 1, 0.1f}, {}, {0.85f, 0.82f, 0.76f, 1}},
    {kCube, {0.46f, 0, -0.46f}, {0.1f, 1, 0.1f}, {}, {0.85f, 0.82f, 0.76f, 1}},
    {kCube, {-0.46f, 0, 0.46f}, {0.1f, 1, 0.1f}, {}, {0.85f, 0.82f, 0.76f, 1}},
    {kCube, {0.46f, 0, 0.46f}, {0.1f, 1, 0.1f}, {}, {0.85f, 0.82f, 0.76f, 1}},
    {kCube, {0, 0.45f, 0}, {1.0f, 0.1f, 1.0f}, {}, {0.8f, 0.77f, 0.7f, 1}},
    {kCube, {0, -0.45f, 0}, {1.0f, 0.1f, 1.0f}, {}, {0.8f, 0.77f, 0.7f, 1}},
    {kCube, {0, 0.02f, 0}, {1.0f, 0.08f, 0.99f}, {}, {0.78f, 0.75f, 0.68f, 1}},
    // Plank seams on the top.
    {kCube, {-0.2f, 0.5f, 0}, {0.02f, 0.01f, 0.9f}, {}, {0.5f, 0.45f, 0.4f, 1}},
    {kCube, {0.2f, 0.5f, 0}, {0.02f, 0.01f, 0.9f}, {}, {0.5f, 0.45f, 0.4f, 1}},
    {kCube, {0, 0.5f, 0}, {0.02f, 0.01f, 0.9f}, {}, {0.5f, 0.45f, 0.4f, 1}},
}};

// A wrecked car in its box (width x, height y, length z): a dented body, a cabin with dark
// windows, four wheels, a bumper and a hanging door.
const std::array<ArtPart, 12> kCarWreck = {{
    {kCube, {0, -0.12f, 0}, {1.0f, 0.36f, 0.98f}},                                          // body
    {kCube, {0, 0.02f, 0.32f}, {0.96f, 0.12f, 0.34f}, {-4, 0, 0}, {0.9f, 0.9f, 0.9f, 1}},    // bonnet
    {kCube, {0, 0.22f, -0.08f}, {0.86f, 0.32f, 0.44f}, {0, 0, 2}, {0.95f, 0.95f, 0.95f, 1}}, // cabin
    {kCube, {0, 0.22f, -0.08f}, {0.88f, 0.22f, 0.40f}, {0, 0, 2}, {0.12f, 0.14f, 0.16f, 1}, true},  // windows
    {kCube, {0, 0.4f, -0.08f}, {0.84f, 0.04f, 0.42f}, {0, 0, 2}, {1.05f, 1.05f, 1.05f, 1}},  // roof
    {kCylinder, {-0.45f, -0.3f, 0.3f}, {0.42f, 0.12f, 0.18f}, {0, 0, 90}, {0.08f, 0.08f, 0.08f, 1}, true},
    {kCylinder, {0.45f, -0.3f, 0.3f}, {0.42f, 0.12f, 0.18f}, {0, 0, 90}, {0.08f, 0.08f, 0.08f, 1}, true},
    {kCylinder, {-0.45f, -0.3f, -0.3f}, {0.42f, 0.12f, 0.18f}, {0, 0, 90}, {0.08f, 0.08f, 0.08f, 1}, true},
    {kCylinder, {0.42f, -0.36f, -0.3f}, {0.3f, 0.1f, 0.14f}, {0, 0, 80}, {0.3f, 0.22f, 0.16f, 1}, true},  // bare rim
    {kCube, {0, -0.22f, 0.5f}, {1.0f, 0.1f, 0.04f}, {}, {0.35f, 0.33f, 0.3f, 1}, true},         // bumper
    {kCube, {0, -0.22f, -0.5f}, {1.0f, 0.1f, 0.04f}, {}, {0.35f, 0.33f, 0.3f, 1}, true},
    {kCube, {0.56f, -0.05f, 0.02f}, {0.04f, 0.3f, 0.22f}, {0, -25, 0}, {0.8f, 0.8f, 0.8f, 1}},   // door ajar
}};

// Paint a wreck has left under its rust.
const std::array<Color, 4> kWreckPaint = {Color(0.42f, 0.18f, 0.15f), Color(0.2f, 0.27f, 0.36f),
                                          Color(0.3f, 0.33f, 0.26f), Color(0.48f, 0.45f, 0.38f)};

// The yard wall along its box (length x, height y, depth z): a concrete wall of a quarter of
// the box's height with a cap; the posts and wire are placed by YardWall along its length.
const std::array<ArtPart, 2> kYardWall = {{
    {kCube, {0, -0.39f, 0}, {1.0f, 0.22f, 0.7f}, {}, {0.36f, 0.35f, 0.33f, 1}, true},
    {kCube, {0, -0.275f, 0}, {1.0f, 0.02f, 0.9f}, {}, {0.42f, 0.41f, 0.38f, 1}, true},
}};

}  // namespace

bool ObstacleArt::Dress(SceneFrame& frame, std::string_view material, const Vector3& centre,
                        const Quaternion& rotation, const Vector3& size, const Color& color, float variant) {
    if (material == "Crate") Crate(frame, centre, rotation, size, color);
    else if (material == "Concrete") Sandbags(frame, centre, rotation, size, variant);
    else if (material == "Rust") CarWreck(frame, centre, rotation, size, variant);
    else if (material == "Brick") YardWall(frame, centre, rotation, size);
    else return false;
    return true;
}

void ObstacleArt::Crate(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, const Color& color) {
    ArtPieces::Place(frame, c, r, s, color, kCrate);
}

void ObstacleArt::Sandbags(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, float variant) {
    // Rows of bags laid like bricks, each row half a bag along from the one below.
    constexpr int kRows = 3;
    const float bag = 0.62f;
    const int perRow = std::max(1, static_cast<int>(std::round(s.x / bag)));
    const float length = s.x / static_cast<float>(perRow);
    const float height = s.y / kRows;
    for (int row = 0; row < kRows; ++row) {
        const int n = perRow - (row % 2);
        const float start = -s.x / 2 + length * (row % 2 ? 1.0f : 0.5f);
        const float depth = s.z * (row == kRows - 1 ? 0.7f : 0.95f);
        for (int i = 0; i < n; ++i) {
            const float shade = 0.9f + 0.12f * std::fmod(variant * 7.0f + static_cast<float>(i * 3 + row) * 0.37f, 1.0f);
            const Vector3 at{start + length * static_cast<float>(i), -s.y / 2 + height * (static_cast<float>(row) + 0.55f), 0};
            ArtPieces::Add(frame, kBall, c + r * at, r * Quaternion::Euler(0, (i % 3 - 1) * 4.0f, 0),
                           {length * 1.08f, height * 1.25f, depth}, Color(0.4f * shade, 0.37f * shade, 0.26f * shade));
        }
    }
}

void ObstacleArt::CarWreck(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s, float variant) {
    const Color rust(0.36f, 0.22f, 0.15f);
    const Color paint = kWreckPaint[static_cast<size_t>(variant * 4) % kWreckPaint.size()];
    // Rusted through in places: the paint and the rust mixed by the variant.
    const float left = 0.55f + 0.3f * variant;
    const Color body(paint.r * left + rust.r * (1 - left), paint.g * left + rust.g * (1 - left),
                     paint.b * left + rust.b * (1 - left));
    ArtPieces::Place(frame, c, r, s, body, kCarWreck);
}

void ObstacleArt::YardWall(SceneFrame& frame, const Vector3& c, const Quaternion& r, const Vector3& s) {
    ArtPieces::Place(frame, c, r, s, Color(1, 1, 1), kYardWall);
    // Posts every few metres carry three strands of wire over the wall.
    const float wallTop = -s.y / 2 + s.y * 0.28f;
    const float postHeight = 1.6f;
    const Color post(0.3f, 0.3f, 0.32f), wire(0.22f, 0.22f, 0.24f);
    const int posts = std::max(2, static_cast<int>(s.x / 4.0f));
    for (int i = 0; i <= posts; ++i) {
        const float x = -s.x / 2 + s.x * static_cast<float>(i) / static_cast<float>(posts);
        ArtPieces::Add(frame, kCube, c + r * Vector3{x, wallTop + postHeight / 2, 0}, r, {0.12f, postHeight, 0.12f}, post);
    }
    for (int strand = 0; strand < 3; ++strand) {
        const float y = wallTop + 0.45f + 0.5f * static_cast<float>(strand);
        ArtPieces::Add(frame, kCube, c + r * Vector3{0, y, 0}, r, {s.x, 0.03f, 0.03f}, wire);
    }
}
