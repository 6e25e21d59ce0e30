// Box queries measured on the shapes' own geometry: sharp corners and edges on both sides, and
// touching counts as overlapping.
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Compares by name text, so the answer is true when at least one hit belongs to an object with
// that name, and false for an empty hit list.
bool Found(const std::vector<Collider*>& hits, const char* name) {
    return std::any_of(hits.begin(), hits.end(), [&](Collider* c) { return c->gameObject()->name == name; });
}

// Selects which collider Place builds and how it reads BoxCase::size.
enum class Target { Box, Sphere, Capsule };

struct BoxCase {
    // Shown as the case's printed value and again in the failure message, so it should identify
    // the case by itself.
    const char* what;
    Target kind;
    Vector3 position;  // of the target's centre
    Vector3 size;      // box edges; for a sphere x is the radius; for a capsule x radius, y height
    Quaternion rotation;
    // Half extents, whereas size holds full edge lengths: a query of kHalf and a target of kUnit
    // describe cubes of the same size.
    Vector3 queryHalf;
    Quaternion queryRotation;
    // Expected answer. Touching counts as true, so cases meant to be false keep a real gap, such
    // as 5 mm between box faces.
    bool found;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BoxCase. It makes parameter listings show the description.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.what; }

const Quaternion kNone = Quaternion::identity();
// Turned about z, so the box's top is an edge along z.
const Quaternion kDiamond = Quaternion::Euler(0, 0, 45);
// The axis is skewed so that a box turned by it lines up with none of the world axes. Multiplying
// a position and both rotations by kTilt turns a whole aligned case without changing its
// distances, so the expected answer carries over.
const Quaternion kTilt = Quaternion::AngleAxis(37, Vector3{1, 1, 0.3f}.normalized());
// Turns about a different axis from kTilt, so a target using this one and a query using kTilt
// share no face direction.
const Quaternion kOtherTilt = Quaternion::AngleAxis(-52, Vector3{0.2f, -1, 0.7f}.normalized());
// A unit cube turned so that one corner points along -x, 0.866 from its centre.
const Quaternion kCornerFirst = Quaternion::FromToRotation(Vector3{-1, -1, -1}.normalized(), Vector3::left());
// Distance from a unit cube's centre to a corner, 0.5 * 1.732 = 0.866. With kCornerFirst that is
// how far the cube reaches towards the query: a centre at x = 0.5 + 0.866 - 0.02 = 1.346 puts the
// corner at 0.48, 2 cm behind the query's face at 0.5.
const float kCornerReach = 0.5f * std::sqrt(3.0f);
const Vector3 kUnit{1, 1, 1};
// A capsule lying along z.
const Quaternion kLying = Quaternion::Euler(90, 0, 0);
// As a query this covers -0.5 to 0.5 on its own axes, which is the reference for the distances in
// the table below.
const Vector3 kHalf{0.5f, 0.5f, 0.5f};

// Builds the single object a case needs, named "target" because the test looks for that name. It
// returns void since ASSERT_NE can only be used in a function without a return value.
void Place(World& world, const BoxCase& c) {
    GameObject* o = nullptr;
    switch (c.kind) {
        case Target::Box: o = MakeBox(world, "target", c.position, c.size, c.rotation); break;
        // A sphere takes its radius from size.x; the other two components and the rotation have no
        // part in it.
        case Target::Sphere: o = MakeSphere(world, "target", c.position, c.size.x); break;
        // The capsule's centre is left at its default, so the object's position is the middle of
        // the shape. The height includes both end caps: at 1.8 high and centred at y = 1.35 the
        // lowest point is 0.45, inside a query whose top is 0.5, while centred at 1.45 it is 0.55
        // and clear.
        case Target::Capsule: {
            o = world.CreateGameObject("target");
            o->transform()->SetPositionAndRotation(c.position, c.rotation);
            auto* capsule = o->AddComponent<CapsuleCollider>();
            capsule->radius = c.size.x;
            capsule->height = c.size.y;
            break;
        }
    }
    ASSERT_NE(o, nullptr);
}

class BoxOverlap : public ::testing::TestWithParam<BoxCase> {};

// The query box sits at the origin.
TEST_P(BoxOverlap, FindsWhatTheGeometrySays) {
    const BoxCase& c = GetParam();
    World world;
    Place(world, c);
    // The query runs without a World::Step first, so it has to see a collider that was created and
    // placed just before the call.
    EXPECT_EQ(Found(Physics::OverlapBox(world, Vector3::zero(), c.queryHalf, c.queryRotation), "target"), c.found)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, BoxOverlap,
    ::testing::Values(
        BoxCase{"aligned, overlapping", Target::Box, {0.9f, 0, 0}, kUnit, kNone, kHalf, kNone, true},
        BoxCase{"aligned, 5 mm apart", Target::Box, {1.005f, 0, 0}, kUnit, kNone, kHalf, kNone, false},
        BoxCase{"aligned, 5 mm apart above", Target::Box, {0.3f, 1.005f, -0.2f}, kUnit, kNone, kHalf, kNone, false},
        BoxCase{"face to face, touching", Target::Box, {1, 0.25f, 0}, kUnit, kNone, kHalf, kNone, true},
        // Bullet's rounded box edges (1 cm) missed this one; the edges do meet.
        BoxCase{"edge to edge, touching", Target::Box, {1, 1, 0}, kUnit, kNone, kHalf, kNone, true},
        BoxCase{"edge to edge, 2 cm deep", Target::Box, {0.98f, 0.98f, 0}, kUnit, kNone, kHalf, kNone, true},
        BoxCase{"edge to edge, 5 mm apart", Target::Box, {1.005f, 1.005f, 0}, kUnit, kNone, kHalf, kNone, false},
        // Only the cross product of the two edges separates these; tilted, so that the
        // bounds overlap.
        BoxCase{"crossed edges, 1 cm deep", Target::Box, kTilt * Vector3{0, 2 * 0.7071f - 0.01f, 0}, {3, 1, 1},
                kTilt * Quaternion::Euler(45, 0, 0), {0.5f, 0.5f, 1.5f}, kTilt * kDiamond, true},
        BoxCase{"crossed edges, 1 cm apart", Target::Box, kTilt * Vector3{0, 2 * 0.7071f + 0.01f, 0}, {3, 1, 1},
                kTilt * Quaternion::Euler(45, 0, 0), {0.5f, 0.5f, 1.5f}, kTilt * kDiamond, false},
        BoxCase{"corner into face, 2 cm deep", Target::Box, {0.5f + kCornerReach - 0.02f, 0.1f, 0.2f}, kUnit,
                kCornerFirst, kHalf, kNone, true},
        BoxCase{"corner short of face, 2 cm", Target::Box, {0.5f + kCornerReach + 0.02f, 0.1f, 0.2f}, kUnit,
                kCornerFirst, kHalf, kNone, false},
        BoxCase{"small box inside the query", Target::Box, {0.1f, -0.1f, 0.2f}, {0.2f, 0.2f, 0.2f}, kTilt, kHalf,
                kNone, true},
        BoxCase{"query inside a large box", Target::Box, {0.3f, 0, 0}, {4, 4, 4}, kOtherTilt,
                {0.05f, 0.05f, 0.05f}, kTilt, true},
        BoxCase{"thin plate, 1 mm deep", Target::Box, {0, 0.504f, 0}, {2, 0.01f, 2}, kNone, kHalf, kNone, true},
        BoxCase{"thin plate, 5 mm apart", Target::Box, {0, 0.51f, 0}, {2, 0.01f, 2}, kNone, kHalf, kNone, false},
        BoxCase{"thin query across a thin box", Target::Box, {0, 0, 0}, {0.01f, 2, 0.01f}, kNone,
                {1, 0.005f, 0.005f}, kNone, true},
        BoxCase{"thin query beside a thin box", Target::Box, {0, 0, 0.02f}, {0.01f, 2, 0.01f}, kNone,
                {1, 0.005f, 0.005f}, kNone, false},
        BoxCase{"both tilted alike, 2 cm deep", Target::Box, kTilt * Vector3{0.98f, 0.2f, -0.1f}, kUnit, kTilt, kHalf,
                kTilt, true},
        BoxCase{"both tilted alike, 2 cm apart", Target::Box, kTilt * Vector3{1.02f, 0.2f, -0.1f}, kUnit, kTilt,
                kHalf, kTilt, false},
        BoxCase{"tilted apart, bounds overlapping", Target::Box, {1.2f, 1.2f, 1.2f}, kUnit, kOtherTilt, kHalf,
                kTilt, false},
        BoxCase{"tilted, overlapping", Target::Box, {0.6f, 0.5f, 0.2f}, kUnit, kOtherTilt, kHalf, kTilt, true},
        BoxCase{"sphere into a corner", Target::Sphere, {0.6f, 0.6f, 0.6f}, {0.2f, 0, 0}, kNone, kHalf, kNone, true},
        BoxCase{"sphere off a corner", Target::Sphere, {0.63f, 0.63f, 0.63f}, {0.2f, 0, 0}, kNone, kHalf, kNone, false},
        BoxCase{"sphere off a turned corner", Target::Sphere, kTilt * Vector3{0.63f, 0.63f, 0.63f}, {0.2f, 0, 0},
                kNone, kHalf, kTilt, false},
        BoxCase{"sphere touching a face", Target::Sphere, {0, 0, 0.75f}, {0.25f, 0, 0}, kNone, kHalf, kNone, true},
        BoxCase{"capsule beside a face", Target::Capsule, {0.75f, 0, 0}, {0.3f, 1.8f, 0}, kNone, kHalf, kNone, true},
        BoxCase{"capsule off a face", Target::Capsule, {0.85f, 0, 0}, {0.3f, 1.8f, 0}, kNone, kHalf, kNone, false},
        BoxCase{"capsule beside an edge", Target::Capsule, {0.7f, 0.3f, 0.7f}, {0.3f, 1.8f, 0}, kNone, kHalf, kNone,
                true},
        BoxCase{"capsule off an edge", Target::Capsule, {0.73f, 0.3f, 0.73f}, {0.3f, 1.8f, 0}, kNone, kHalf, kNone,
                false},
        BoxCase{"capsule end cap above", Target::Capsule, {0, 1.35f, 0}, {0.3f, 1.8f, 0}, kNone, kHalf, kNone, true},
        BoxCase{"capsule end cap clear above", Target::Capsule, {0, 1.45f, 0}, {0.3f, 1.8f, 0}, kNone, kHalf, kNone,
                false},
        BoxCase{"lying capsule beside an edge", Target::Capsule, {0.7f, 0.7f, 0}, {0.3f, 2.4f, 0}, kLying, kHalf,
                kNone, true},
        BoxCase{"lying capsule's end at a corner", Target::Capsule, {0.6f, 0.6f, 1.5f}, {0.3f, 2.4f, 0}, kLying,
                kHalf, kNone, true},
        BoxCase{"lying capsule's end off a corner", Target::Capsule, {0.6f, 0.6f, 1.7f}, {0.3f, 2.4f, 0}, kLying,
                kHalf, kNone, false},
        BoxCase{"all turned, capsule's end at a corner", Target::Capsule, kTilt * Vector3{0.6f, 0.6f, 1.5f},
                {0.3f, 2.4f, 0}, kTilt * kLying, kHalf, kTilt, true},
        BoxCase{"all turned, capsule's end off a corner", Target::Capsule, kTilt * Vector3{0.6f, 0.6f, 1.7f},
                {0.3f, 2.4f, 0}, kTilt * kLying, kHalf, kTilt, false},
        BoxCase{"slanted capsule across an edge", Target::Capsule, {0.7f, 0.7f, 0}, {0.3f, 1.8f, 0}, kDiamond, kHalf,
                kNone, true},
        BoxCase{"slanted capsule past an edge", Target::Capsule, {0.73f, 0.73f, 0}, {0.3f, 1.8f, 0}, kDiamond, kHalf,
                kNone, false}));

// All three boxes reach into the query, the wall's near face being at 0.8 - 0.5 = 0.3 for example,
// so any difference between the results comes from the filters. The zone keeps the layer a new
// object starts with.
TEST(PhysicsBoxQuery, LayerMaskAndTriggersFilterAsForSpheres) {
    World world;
    MakeBox(world, "wall", {0.8f, 0, 0}, kUnit)->SetLayer(3);
    MakeBox(world, "zone", {-0.8f, 0, 0}, kUnit)->GetComponent<BoxCollider>()->isTrigger = true;
    MakeBox(world, "floor", {0, -0.9f, 0}, kUnit)->SetLayer(8);
    // Keeps the order and any repeats of the hits, so the comparisons below also check that
    // colliders come back in creation order and once each.
    auto names = [](const std::vector<Collider*>& hits) {
        std::vector<std::string> out;
        for (Collider* c : hits) out.push_back(c->gameObject()->name);
        return out;
    };
    // With the default arguments all layers are searched and triggers are reported too.
    EXPECT_EQ(names(Physics::OverlapBox(world, Vector3::zero(), kHalf)),
              (std::vector<std::string>{"wall", "zone", "floor"}));
    // One bit per layer: bits 3 and 8 admit the wall and the floor and leave out the zone,
    // whatever its trigger flag says.
    EXPECT_EQ(names(Physics::OverlapBox(world, Vector3::zero(), kHalf, kNone, (1 << 3) | (1 << 8))),
              (std::vector<std::string>{"wall", "floor"}));
    // The mask admits all three here, so the zone is missing purely because it is a trigger.
    EXPECT_EQ(names(Physics::OverlapBox(world, Vector3::zero(), kHalf, kNone, Physics::AllLayers,
                                        QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"wall", "floor"}));
    // Mask 1 is bit 0, the layer of an object whose layer was not set, and that leaves the zone
    // alone.
    EXPECT_EQ(names(Physics::OverlapBox(world, Vector3::zero(), kHalf, kNone, 1, QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"zone"}));
    // An empty mask matches no layer, so the result is empty rather than unfiltered.
    EXPECT_TRUE(Physics::OverlapBox(world, Vector3::zero(), kHalf, kNone, 0).empty());
}

// A body's colliders are measured one by one: the query finds the child it touches, not the
// body's other collider, and reports the child as the body's.
TEST(PhysicsBoxQuery, MeasuresEachColliderOfABody) {
    World world;
    GameObject* body = world.CreateGameObject("body");
    body->transform()->SetPositionAndRotation({3, 0, 0}, Quaternion::Euler(0, 30, 0));
    body->AddComponent<Rigidbody>()->useGravity = false;
    body->AddComponent<SphereCollider>()->radius = 0.5f;
    GameObject* arm = world.CreateGameObject("arm", body->transform());
    // A local offset, which the body's 30 degree turn carries round: the arm's world x is 3 - 2 *
    // cos(30) = 1.27.
    arm->transform()->SetLocalPosition({-2, 0, 0});
    arm->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    // Read back from the transform so that the query below follows the arm without repeating the
    // rotation by hand.
    Vector3 armAt = arm->transform()->position();

    // The query spans 0.2 to 0.7 beyond the arm's centre along x and the arm's turned box reaches
    // 0.34, so they overlap. The body's sphere starts at x = 2.5, well past the query's end near
    // 1.97.
    auto hits = Physics::OverlapBox(world, armAt + Vector3{0.45f, 0, 0}, {0.25f, 0.25f, 0.25f});
    // Fatal on failure because the next lines index hits[0].
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->gameObject(), arm);
    EXPECT_EQ(hits[0]->attachedRigidbody(), body->GetComponent<Rigidbody>());
    // Inside the body's bounds, between its two colliders, there is nothing.
    EXPECT_TRUE(Physics::OverlapBox(world, {2.0f, 0, -0.3f}, {0.1f, 0.1f, 0.1f}).empty());
}

}  // namespace
