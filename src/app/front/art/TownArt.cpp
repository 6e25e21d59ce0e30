/*
 * Lays a ring of street scenery round a square yard centred on the world's origin, then copies it
 * into the frame being drawn. Add fetches the town from Built, which lays the grass and runs
 * BuildSide for four quarter turns; BuildSide in turn places the houses, trees, street lamps and
 * obstacles. The finished town stays in the GameContext until the yard's size or ground height
 * changes. Lamps keeps a second list there, worked out by the same spacing as BuildSide, so the
 * two must change together or the glows leave their lamps.
 */
#include "app/front/art/TownArt.h"

#include "app/front/art/ArtPieces.h"
#include "app/front/art/ObstacleArt.h"
#include "app/front/SceneReader.h"
#include "platform/context/GameContext.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr int kCube = static_cast<int>(PrimitiveType::Cube);
constexpr int kCylinder = static_cast<int>(PrimitiveType::Cylinder);
constexpr int kBall = static_cast<int>(ArtMesh::Ball);
constexpr int kRoof = static_cast<int>(ArtMesh::Roof);

constexpr float kRoadFrom = 2;    // m outside the wall's inner face where the road starts
constexpr float kRoadWidth = 6;   // m
constexpr float kHouseFrom = 11;  // m outside the wall's inner face where the houses' fronts stand
// Shared by BuildLamp and Lamps, so a new height moves the post, its arm and the glow together.
constexpr float kLampHeight = 5.5f;

// Walls and roofs of the town's houses.
const std::array<Color, 5> kHouseWalls = {Color(0.46f, 0.42f, 0.35f), Color(0.4f, 0.35f, 0.32f),
                                          Color(0.34f, 0.38f, 0.38f), Color(0.48f, 0.46f, 0.42f),
                                          Color(0.4f, 0.3f, 0.25f)};
const std::array<Color, 3> kRoofs = {Color(0.34f, 0.15f, 0.12f), Color(0.2f, 0.2f, 0.22f), Color(0.28f, 0.19f, 0.15f)};

// A fixed scatter: 0..1 from an index.
float Scatter(unsigned n) {
    // Unsigned arithmetic wraps on overflow, which this bit mixing relies on; a signed n would
    // make the multiplications undefined.
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // The remainder runs 0..10006, so both 0 and 1 can come out.
    return static_cast<float>(n % 10007u) / 10006.0f;
}

MeshInstance Ground(const Vector3& centre, const Quaternion& r, const Vector3& size, const Color& c, GroundKind kind) {
    MeshInstance m;
    m.model = SceneReader::Compose(centre, r, size);
    m.color = c;
    m.shineRange = static_cast<float>(kind);  // a ground instance's shine names its kind
    return m;
}

}  // namespace

// `front` is the middle of the front wall at ground level, and the body reaches back from it by
// `depth`. The draws use seed offsets up to 5, so callers should space their seeds wider than that
// to keep neighbours from sharing draws.
void TownArt::BuildHouse(SceneFrame& town, const Vector3& front, const Quaternion& facing, unsigned seed) {
    const float width = 9 + 4 * Scatter(seed), depth = 8 + 2 * Scatter(seed + 1);
    // A draw below 0.4 gives two floors and walls 6.4 m high, otherwise one floor and 3.2 m.
    const float floors = Scatter(seed + 2) < 0.4f ? 2.0f : 1.0f;
    const float height = 3.2f * floors;
    const Color wall = kHouseWalls[seed % kHouseWalls.size()];
    // Dividing by 3 first makes the roof colour change at another pace than the wall's: seed 14
    // takes wall 4 and roof 4 % 3 = 1.
    const Color roof = kRoofs[(seed / 3) % kRoofs.size()];
    // Local axes: x along the street, z away from the yard (the front faces -z).
    auto at = [&](float x, float y, float z) { return front + facing * Vector3{x, y, z}; };
    ArtPieces::Add(town, kCube, at(0, height / 2, depth / 2), facing, {width, height, depth}, wall);
    // The roof is turned a quarter about y, so its x size covers the house's depth and its z size
    // the width. The extra 0.8 m leaves eaves of 0.4 m on each side, and 1.4 m is half the roof's
    // height, which rests it on the walls.
    ArtPieces::Add(town, kRoof, at(0, height + 1.4f, depth / 2), facing * Quaternion::Euler(0, 90, 0),
                   {depth + 0.8f, 2.8f, width + 0.8f}, roof);
    // At z -0.03 and 0.1 m thick, the door stands 8 cm out of the wall and 2 cm inside it, so no
    // faces coincide and flicker. The windows use the same depth.
    ArtPieces::Add(town, kCube, at(width * 0.2f, 1.05f, -0.03f), facing, {1.0f, 2.1f, 0.1f}, Color(0.3f, 0.2f, 0.14f));
    const Color glass(0.16f, 0.2f, 0.26f);
    for (float f = 0; f < floors; ++f)
        for (float x : {-width * 0.3f, width * 0.45f - 0.9f, -width * 0.05f}) {
            // With a width of 9 the windows stand at x -2.7, 3.15 and -0.45; the ground floor
            // drops the positive one, an upper floor keeps all three.
            if (f == 0 && x > 0) continue;  // the door's side
            ArtPieces::Add(town, kCube, at(x, 1.7f + 3.2f * f, -0.03f), facing, {1.2f, 1.1f, 0.1f}, glass);
        }
    // The chimney spans 1.3 to 3.1 m above the walls, so it starts inside the roof and ends 0.3 m
    // over its 2.8 m top.
    if (Scatter(seed + 5) < 0.5f)  // a chimney
        ArtPieces::Add(town, kCube, at(width * 0.3f, height + 2.2f, depth * 0.6f), facing, {0.7f, 1.8f, 0.7f},
                       Color(0.45f, 0.3f, 0.25f));
}

void TownArt::BuildTree(SceneFrame& town, const Vector3& foot, unsigned seed) {
    const float h = 3 + 2 * Scatter(seed);
    ArtPieces::Add(town, kCylinder, foot + Vector3{0, h / 2, 0}, Quaternion::identity(), {0.35f, h, 0.35f},
                   Color(0.3f, 0.22f, 0.15f));
    const Color leaf(0.18f + 0.08f * Scatter(seed + 1), 0.32f + 0.1f * Scatter(seed + 2), 0.14f);
    for (int i = 0; i < 3; ++i) {
        // Steps of 2.1 radians are about a third of a turn, which spreads the three balls of
        // leaves round the trunk; the scattered part turns the whole crown.
        const float a = static_cast<float>(i) * 2.1f + Scatter(seed + 3) * 6.28f;
        const float r = 2.2f + Scatter(seed + static_cast<unsigned>(i) + 4);
        ArtPieces::Add(town, kBall, foot + Vector3{std::cos(a) * 0.8f, h + 0.3f * static_cast<float>(i), std::sin(a) * 0.8f},
                       Quaternion::identity(), {r * 1.3f, r, r * 1.3f}, leaf);
    }
}

void TownArt::BuildLamp(SceneFrame& town, const Vector3& foot, const Quaternion& facing) {
    const Color metal(0.25f, 0.26f, 0.28f);
    ArtPieces::Add(town, kCylinder, foot + Vector3{0, kLampHeight / 2, 0}, facing, {0.18f, kLampHeight, 0.18f}, metal);
    // The arm reaches towards local -z, over the road, from just behind the post to 1.45 m in
    // front of it.
    ArtPieces::Add(town, kCube, foot + facing * Vector3{0, kLampHeight, -0.7f}, facing, {0.12f, 0.12f, 1.5f}, metal);
    // The head hangs 1.35 m out from the post. Lamps repeats that distance and puts the glow just
    // under this box.
    ArtPieces::Add(town, kCube, foot + facing * Vector3{0, kLampHeight - 0.12f, -1.35f}, facing, {0.45f, 0.18f, 0.6f},
                   Color(0.95f, 0.9f, 0.7f));
}

void TownArt::BuildSide(SceneFrame& town, float halfSize, float groundY, int side) {
    // Each side is the same street turned a quarter: x along it, z outwards.
    const Quaternion out = Quaternion::Euler(0, 90.0f * static_cast<float>(side), 0);
    // `away` counts from the wall's inner face and `y` from the ground, so the distances below
    // hold for a yard of any size.
    auto at = [&](float along, float y, float away) { return out * Vector3{along, groundY + y, halfSize + away}; };
    const float length = 2 * (halfSize + kHouseFrom + 12);
    // The strip runs on to the road's outer edge at both ends, so the four sides close at the
    // corners. Its top lies 1 cm above groundY and the grass 2 cm below it, which keeps the two
    // surfaces apart.
    town.ground.push_back(Ground(at(0, -0.49f, kRoadFrom + kRoadWidth / 2), out,
                                 {2 * (halfSize + kRoadFrom + kRoadWidth), 1, kRoadWidth},
                                 Color(0.26f, 0.26f, 0.27f), GroundKind::Road));
    // Dashes of 2.4 m every 6 m leave gaps of 3.6 m; their tops stand 1.5 cm above the road's.
    for (float a = -halfSize; a < halfSize; a += 6)  // the dashed middle line
        ArtPieces::Add(town, kCube, at(a, 0.015f, kRoadFrom + kRoadWidth / 2), out, {2.4f, 0.02f, 0.18f},
                       Color(0.5f, 0.46f, 0.32f));
    ArtPieces::Add(town, kCube, at(0, 0.08f, kRoadFrom + kRoadWidth + 0.8f), out, {length - 20, 0.16f, 1.6f},
                   Color(0.36f, 0.35f, 0.33f));  // the kerb and pavement
    // A thousand seeds for each side keeps the sides from repeating one another; the offsets used
    // below stay under 300.
    const unsigned s = static_cast<unsigned>(side) * 1000u;
    for (int i = 0; i < 9; ++i) {
        // Nine houses from 4 m before one corner of the yard to 4 m past the other: a halfSize of
        // 40 gives -44 to 44 in steps of 11.
        const float a = -halfSize - 4 + static_cast<float>(i) * (2 * halfSize + 8) / 8.0f;
        // Each house shifts up to 1.5 m along the street and up to 2 m back. Seeds go up by 7,
        // more than the largest offset in BuildHouse.
        BuildHouse(town, at(a + (Scatter(s + static_cast<unsigned>(i)) - 0.5f) * 3, 0, kHouseFrom + 2 * Scatter(s + 50u + static_cast<unsigned>(i))),
                   out, s + static_cast<unsigned>(i) * 7u);
        // Half a step further on, so a tree falls between two houses; the ninth house has no gap
        // after it.
        if (i < 8) BuildTree(town, at(a + (2 * halfSize + 8) / 16.0f, 0, kHouseFrom - 1.5f), s + 100u + static_cast<unsigned>(i));
    }
    for (int i = 0; i < 6; ++i) {
        // Six lamps, the outer ones 10 m short of the corners: a halfSize of 40 gives -30 to 30 in
        // steps of 12. Lamps repeats this line and the foot's place below.
        const float a = -halfSize + 10 + static_cast<float>(i) * (2 * halfSize - 20) / 5.0f;
        BuildLamp(town, at(a, 0, kRoadFrom + kRoadWidth + 0.6f), out);
    }
    for (int i = 0; i < 2; ++i) {  // wrecks left on the road and crates by the wall
        const float a = (Scatter(s + 200u + static_cast<unsigned>(i)) - 0.5f) * 1.6f * halfSize;
        // The quarter turn lays the 4.4 m length along the street, and the scatter skews it by up
        // to 25 degrees either way.
        const Quaternion skew = out * Quaternion::Euler(0, 90 + (Scatter(s + 210u + static_cast<unsigned>(i)) - 0.5f) * 50, 0);
        ObstacleArt::Dress(town, "Rust", at(a, 0.75f, kRoadFrom + 2.5f + 3 * static_cast<float>(i)), skew, {2.0f, 1.5f, 4.4f},
                           Color(1, 1, 1), Scatter(s + 220u + static_cast<unsigned>(i)));
        // The minus sign puts the crates on the other side of the street's middle from their
        // wreck. Heights are half of each crate's size, so both stand on the ground: 0.6, and 0.6
        // - 0.2 = 0.4 for the smaller.
        const Vector3 crate = at(-a * 0.7f, 0.6f, kRoadFrom + kRoadWidth + 2.4f);
        ObstacleArt::Dress(town, "Crate", crate, out, {1.2f, 1.2f, 1.2f}, Color(0.55f, 0.4f, 0.22f), 0);
        ObstacleArt::Dress(town, "Crate", crate + out * Vector3{1.3f, -0.2f, 0.1f}, out * Quaternion::Euler(0, 20, 0),
                           {0.8f, 0.8f, 0.8f}, Color(0.5f, 0.38f, 0.2f), 0);
    }
}

const SceneFrame& TownArt::Built(float halfSize, float groundY) {
    // Built once for the yard the game has; a yard of another size builds it again.
    struct Town {
        std::unique_ptr<SceneFrame> town;
        float builtFor = -1, builtAt = 0;
    };
    Town& memory = GameContext::Current().Get<Town>();
    std::unique_ptr<SceneFrame>& town = memory.town;
    float& builtFor = memory.builtFor;
    float& builtAt = memory.builtAt;
    // Exact comparison is enough, as the stored values are copies of the arguments. A rebuild
    // replaces the SceneFrame, so a reference from an earlier call must not be kept across it.
    if (!town || builtFor != halfSize || builtAt != groundY) {
        town = std::make_unique<SceneFrame>();
        town->ground.push_back(Ground({0, groundY - 0.52f, 0}, Quaternion::identity(), {900, 1, 900},
                                      Color(0.33f, 0.38f, 0.24f), GroundKind::Grass));
        for (int side = 0; side < 4; ++side) BuildSide(*town, halfSize, groundY, side);
        builtFor = halfSize;
        builtAt = groundY;
    }
    return *town;
}

const std::vector<Vector3>& TownArt::Lamps(float halfSize, float groundY) {
    struct Lamps {
        std::vector<Vector3> lamps;
        // There is no pointer to test here as in Built, so the negative start size is what makes
        // the first call fill the list.
        float builtFor = -1, builtAt = 0;
    };
    Lamps& memory = GameContext::Current().Get<Lamps>();
    std::vector<Vector3>& lamps = memory.lamps;
    float& builtFor = memory.builtFor;
    float& builtAt = memory.builtAt;
    if (builtFor != halfSize || builtAt != groundY) {
        lamps.clear();
        for (int side = 0; side < 4; ++side) {
            const Quaternion out = Quaternion::Euler(0, 90.0f * static_cast<float>(side), 0);
            for (int i = 0; i < 6; ++i) {
                const float a = -halfSize + 10 + static_cast<float>(i) * (2 * halfSize - 20) / 5.0f;
                const Vector3 foot = out * Vector3{a, groundY, halfSize + kRoadFrom + kRoadWidth + 0.6f};
                // The bulb hangs 0.3 m below the post's top, under the head that BuildLamp places
                // at the same reach.
                lamps.push_back(foot + out * Vector3{0, kLampHeight - 0.3f, -1.35f});
            }
        }
        builtFor = halfSize;
        builtAt = groundY;
    }
    return lamps;
}

void TownArt::Add(SceneFrame& frame, float halfSize, float groundY, float night) {
    const SceneFrame& town = Built(halfSize, groundY);
    // Lists are matched by index, the mesh number, and appended, so whatever the frame already
    // holds stays.
    for (size_t k = 0; k < town.opaque.size(); ++k)
        frame.opaque[k].insert(frame.opaque[k].end(), town.opaque[k].begin(), town.opaque[k].end());
    frame.ground.insert(frame.ground.end(), town.ground.begin(), town.ground.end());
    // Below 0.3 no glow is added; from there its alpha grows with the night, 0.18 at 0.3 and 0.6
    // at 1.
    if (night < 0.3f) return;
    // By night the lamps glow.
    for (const Vector3& bulb : Lamps(halfSize, groundY))
        frame.particles.push_back({bulb, 2.2f, Color(1.0f, 0.85f, 0.55f, 0.6f * night)});
}
