/*
 * Builds small worlds, puts colliders at known places and checks which of them the Physics overlap
 * and ray queries report. The expected answers come from plain geometry, with many distances
 * chosen just to either side of the touching point. Names and Contains turn a result list into
 * object names, so a test can compare a whole list, order included, or ask about one object.
 * Several tests move, switch or scale a collider after an earlier query and ask again with no step
 * between, which catches answers left over from the old state.
 */
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Keeps the order and any duplicates of the input, so comparing its result with a full list checks
// order, completeness and single reporting at once. The pointers must not be null, since each is
// followed to its object.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->gameObject()->name);
    return out;
}

// True when at least one hit has the name. It says nothing of other hits or of duplicates; tests
// that care about those compare the whole list from Names.
bool Contains(const std::vector<Collider*>& colliders, const std::string& name) {
    auto names = Names(colliders);
    return std::find(names.begin(), names.end(), name) != names.end();
}

struct ReachCase {
    const char* shape;
    float centreDistance;  // from the query's centre, along x
    bool found;
};

// Each case builds its own world, so no shape from one case can be found by another.
class SphereReach : public ::testing::TestWithParam<ReachCase> {};

// The query sphere has radius 5 at the origin; every shape's centre lies outside it.
TEST_P(SphereReach, CountsShapesThatReachIntoTheSphere) {
    const ReachCase& c = GetParam();
    World world;
    std::string shape = c.shape;
    Vector3 at{c.centreDistance, 0, 0};
    if (shape == "capsule") {
        // A capsule made here stands on the given point, so it is lowered by 0.9 to bring its
        // middle to the height of the query's centre. It then touches at 5 + 0.3 = 5.3: found at
        // 5.2, missed at 5.4.
        MakeCapsule(world, "target", at + Vector3{0, -0.9f, 0});  // radius 0.3
    } else if (shape == "box") {
        // The size is the full edge length. At 5.5 the near face is at 4.9, inside the radius of
        // 5; at 5.7 it is at 5.1, outside.
        MakeBox(world, "target", at, {1.2f, 1.2f, 1.2f});  // half extent 0.6
    } else {
        // The touching distance is again 5.3, tried here with only 0.05 to spare on either side.
        MakeSphere(world, "target", at, 0.3f);
    }
    EXPECT_EQ(Contains(Physics::OverlapSphere(world, Vector3::zero(), 5), "target"), c.found);
}

// The last case puts a small sphere right at the query's centre. It lies wholly inside, so the two
// surfaces never cross, and it must still count as an overlap.
INSTANTIATE_TEST_SUITE_P(Physics, SphereReach,
                         ::testing::Values(ReachCase{"capsule", 5.2f, true}, ReachCase{"capsule", 5.4f, false},
                                           ReachCase{"box", 5.5f, true}, ReachCase{"box", 5.7f, false},
                                           ReachCase{"sphere", 5.25f, true}, ReachCase{"sphere", 5.35f, false},
                                           ReachCase{"sphere", 0.0f, true}));

// The other tests that compare name lists write them in creation order, so they too fail if this
// rule changes.
TEST(PhysicsQuery, OverlapResultsComeInCreationOrder) {
    World world;
    // Created far to near, so neither distance nor position gives this order.
    MakeSphere(world, "first", {3, 0, 0}, 0.5f);
    // The distances from the query's centre are 3, 2.24, 0 and 1.73 in creation order, so a result
    // sorted by distance would differ in either direction.
    MakeSphere(world, "second", {-2, 0, 1}, 0.5f);
    MakeSphere(world, "third", {0, 0, 0}, 0.5f);
    MakeSphere(world, "fourth", {1, 1, -1}, 0.5f);
    EXPECT_EQ(Names(Physics::OverlapSphere(world, Vector3::zero(), 4)),
              (std::vector<std::string>{"first", "second", "third", "fourth"}));
}

TEST(PhysicsQuery, EveryColliderOfABodyIsReportedOnce) {
    World world;
    GameObject* body = world.CreateGameObject("body");
    body->AddComponent<Rigidbody>()->useGravity = false;
    body->AddComponent<SphereCollider>()->radius = 0.5f;
    // The arm has a collider but no Rigidbody of its own. Its collider belongs to the body's
    // Rigidbody through the parent, yet is reported under the arm's own name.
    GameObject* arm = world.CreateGameObject("arm", body->transform());
    arm->transform()->SetLocalPosition({1, 0, 0});
    arm->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto hits = Physics::OverlapSphere(world, Vector3::zero(), 3);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"body", "arm"}));
    // Stops the test before hits[1] is read from a list that is too short.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1]->attachedRigidbody(), body->GetComponent<Rigidbody>());
    EXPECT_EQ(hits[1]->attachedBody(), body);

    // The arm spans x from 0.75 to 1.25 and the body's sphere ends at x = 0.5, so a ray down at x
    // = 1 can meet only the arm and one at x = 0 only the body. The hit names the collider's
    // object, while rigidbody() leads to the parent's body.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {1, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "arm");
    EXPECT_EQ(hit.rigidbody(), body->GetComponent<Rigidbody>());
    // The arm's box is 0.5 high and centred at y = 0, so its top face is at 0.25.
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(world, {0, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "body");
}

// The query box is 4 x 1 x 1, turned 45 degrees about y.
TEST(PhysicsQuery, OrientedBoxHitsAndMissesAsItsGeometrySays) {
    World world;
    Quaternion turn = Quaternion::Euler(0, 45, 0);
    // Half extents, as OverlapBox takes them, not full sizes as MakeBox does.
    Vector3 half{2, 0.5f, 0.5f};
    MakeSphere(world, "alongTurnedAxis", turn * Vector3{1.7f, 0, 0}, 0.1f);
    // Reaches from 1.65 to 2.05 along the turned axis, so it sticks out past the end at 2 and
    // still counts: touching is enough, being contained is not required.
    MakeSphere(world, "alongTurnedAxisBack", turn * Vector3{-1.85f, 0, 0}, 0.2f);
    // Seen from the turned box, this point lies 1.7 x 0.707 = 1.2 along and 1.2 across. Less its
    // radius that is 1.1 across, well beyond the half width of 0.5.
    MakeSphere(world, "alongWorldX", {1.7f, 0, 0}, 0.1f);
    // Its nearest point is 0.9 from the axis, beyond the half width of 0.5. The next one misses by
    // its length instead: 2.3 - 0.2 = 2.1, past the end at 2.
    MakeSphere(world, "besideTurnedAxis", turn * Vector3{0, 0, 1.0f}, 0.1f);
    MakeSphere(world, "pastTheEnd", turn * Vector3{2.3f, 0, 0}, 0.2f);

    EXPECT_EQ(Names(Physics::OverlapBox(world, Vector3::zero(), half, turn)),
              (std::vector<std::string>{"alongTurnedAxis", "alongTurnedAxisBack"}));
    // Unturned, the same box holds what lies along the world's x axis instead.
    EXPECT_EQ(Names(Physics::OverlapBox(world, Vector3::zero(), half)), (std::vector<std::string>{"alongWorldX"}));
}

TEST(PhysicsQuery, OverlapBoxCatchesARotatedBoxCornerOnly) {
    World world;
    // A unit cube turned 45 degrees about y reaches sqrt(0.5) = 0.707 along x from its centre.
    MakeBox(world, "diamond", {1.5f, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 45, 0));
    // The near corner is at 1.5 - 0.707 = 0.793, so a box reaching to 0.9 meets it and one
    // reaching to 0.7 does not. An unturned cube would start at x = 1 and be missed by both, so
    // the first check fails if the collider's rotation is lost.
    EXPECT_TRUE(Contains(Physics::OverlapBox(world, Vector3::zero(), {0.9f, 0.5f, 0.5f}), "diamond"));
    EXPECT_FALSE(Contains(Physics::OverlapBox(world, Vector3::zero(), {0.7f, 0.5f, 0.5f}), "diamond"));
}

TEST(PhysicsQuery, LayerMaskKeepsOnlyTheLayersAskedFor) {
    World world;
    MakeSphere(world, "default", {0, 0, 0}, 0.5f);
    // The layer is set after the collider was made, and the queries below must see it without a
    // step in between.
    MakeSphere(world, "three", {1, 0, 0}, 0.5f)->SetLayer(3);
    MakeSphere(world, "eight", {-1, 0, 0}, 0.5f)->SetLayer(8);
    MakeSphere(world, "last", {0, 1, 0}, 0.5f)->SetLayer(31);
    EXPECT_EQ(Names(Physics::OverlapSphere(world, Vector3::zero(), 3, (1 << 3) | (1 << 8))),
              (std::vector<std::string>{"three", "eight"}));
    // Layer 31 is the top bit of the mask, which makes a signed mask negative. The layer test has
    // to be a bit test; a comparison such as mask > 0 would lose this layer.
    EXPECT_EQ(Names(Physics::OverlapSphere(world, Vector3::zero(), 3, 1 << 31)), (std::vector<std::string>{"last"}));
    // A mask of 0 selects no layer. It does not mean that no filter was given; leaving the
    // argument out, as in the next check, selects all four.
    EXPECT_TRUE(Physics::OverlapSphere(world, Vector3::zero(), 3, 0).empty());
    EXPECT_EQ(Physics::OverlapSphere(world, Vector3::zero(), 3).size(), 4u);

    RaycastHit hit;
    // The ray meets "eight" and "default" before it gets to "three". Layers must therefore be
    // filtered while the nearest hit is sought, not by rejecting the nearest one afterwards.
    EXPECT_TRUE(Physics::Raycast(world, {-5, 0, 0}, Vector3::right(), hit, 20, 1 << 3));
    EXPECT_EQ(hit.collider->gameObject()->name, "three");
}

TEST(PhysicsQuery, TriggersAreIncludedUnlessAskedOtherwise) {
    World world;
    MakeSphere(world, "solid", {0, 0, 0}, 0.5f);
    MakeSphere(world, "zone", {1, 0, 0}, 0.5f)->GetComponent<SphereCollider>()->isTrigger = true;
    EXPECT_EQ(Names(Physics::OverlapSphere(world, Vector3::zero(), 3)), (std::vector<std::string>{"solid", "zone"}));
    // An explicit Ignore wins over the world's setting, which still lets queries hit triggers
    // here.
    EXPECT_EQ(
        Names(Physics::OverlapSphere(world, Vector3::zero(), 3, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
        (std::vector<std::string>{"solid"}));
    // With the setting off, a query that says nothing about triggers leaves them out, while an
    // explicit Collide in the last check still brings them back.
    world.system<PhysicsWorld>().queriesHitTriggers = false;
    EXPECT_EQ(Names(Physics::OverlapSphere(world, Vector3::zero(), 3)), (std::vector<std::string>{"solid"}));
    EXPECT_EQ(
        Names(Physics::OverlapSphere(world, Vector3::zero(), 3, Physics::AllLayers, QueryTriggerInteraction::Collide)),
        (std::vector<std::string>{"solid", "zone"}));
}

// No step runs in this test, so each query has to pick up the moved transform itself.
TEST(PhysicsQuery, QueriesSeeTransformsMovedThisFrame) {
    World world;
    GameObject* box = MakeBox(world, "box", {10, 0, 0}, {1, 1, 1});
    // This query also makes sure physics has already placed the box at x = 10, so the later ones
    // cannot pass merely because the box was first placed after its move.
    EXPECT_TRUE(Physics::OverlapSphere(world, Vector3::zero(), 1).empty());
    // The box now spans x from 0 to 1, well inside the query's radius of 1.
    box->transform()->SetPosition({0.5f, 0, 0});
    EXPECT_TRUE(Contains(Physics::OverlapSphere(world, Vector3::zero(), 1), "box"));
    box->transform()->SetPosition({-10, 0, 0});
    EXPECT_TRUE(Physics::OverlapSphere(world, Vector3::zero(), 1).empty());
}

// A collider that walks a few centimetres a frame, as zombies do, is found exactly where it
// stands: not before it arrives, not after it left.
TEST(PhysicsQuery, CollidersMovingInSmallStepsAreFoundWhereTheyStand) {
    World world;
    GameObject* walker = MakeSphere(world, "walker", {-2, 0, 0}, 0.5f);
    for (int i = 0; i <= 200; ++i) {
        // Worked out from i rather than added up, so rounding does not build up over the 201
        // positions from -2 to 2.
        const float x = -2.0f + 0.02f * static_cast<float>(i);
        walker->transform()->SetPosition({x, 0, 0});
        RaycastHit hit;
        const bool under = Physics::Raycast(world, {0, 5, 0}, Vector3::down(), hit, 10);
        // The ray falls along x = 0 and the walker's radius is 0.5, so it is hit while |x| < 0.5.
        // The band from 0.49 to 0.51 is left unchecked, because rounding may decide either way
        // there.
        if (std::fabs(x) < 0.49f) {
            EXPECT_TRUE(under) << x;
        }
        if (std::fabs(x) > 0.51f) {
            EXPECT_FALSE(under) << x;
        }
        // The touching distance is 0.5 + 0.2 = 0.7 from x = 1.2, again with 0.01 left open on both
        // sides. The walker enters this query while it is leaving the ray, so both arrival and
        // departure are covered in one walk.
        const bool near = Contains(Physics::OverlapSphere(world, {1.2f, 0, 0}, 0.2f), "walker");
        if (std::fabs(x - 1.2f) < 0.69f) {
            EXPECT_TRUE(near) << x;
        }
        if (std::fabs(x - 1.2f) > 0.71f) {
            EXPECT_FALSE(near) << x;
        }
    }
}

// A collider two levels below a moving object, under a part that holds none, follows it:
// added after the object moved this frame, and again after being switched off and on.
TEST(PhysicsQuery, CollidersDeepBelowAMovingObjectFollowItHoweverTheyCameThere) {
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* part = world.CreateGameObject("part", root->transform());
    root->transform()->SetPosition({5, 0, 0});
    // Nothing has a collider yet. This query lets physics take in the first move, so the move to x
    // = 10 is a second change that comes just before the collider is added.
    EXPECT_TRUE(Physics::OverlapSphere(world, {5, 0, 0}, 1).empty());
    root->transform()->SetPosition({10, 0, 0});
    GameObject* sense = world.CreateGameObject("sense", part->transform());
    auto* sphere = sense->AddComponent<SphereCollider>();
    sphere->radius = 0.5f;
    // The collider must start at the place its parents have now, not at 5, where the last query
    // saw them. Its centre is the query's centre, so the check does not depend on the radius.
    EXPECT_TRUE(Contains(Physics::OverlapSphere(world, {10, 0, 0}, 1), "sense"));
    // Only the root's transform is set. The change has to get through "part", which has no
    // collider, to reach the sphere below it.
    root->transform()->SetPosition({0, 0, 0});
    EXPECT_TRUE(Contains(Physics::OverlapSphere(world, {0, 0, 0}, 1), "sense"));
    EXPECT_TRUE(Physics::OverlapSphere(world, {10, 0, 0}, 1).empty());

    // The root moves while the collider is off, so the place physics last knew for it is out of
    // date when it is switched on again. It must come back at x = 3, not at 0.
    sphere->SetEnabled(false);
    root->transform()->SetPosition({3, 0, 0});
    EXPECT_TRUE(Physics::OverlapSphere(world, {3, 0, 0}, 1).empty());
    sphere->SetEnabled(true);
    EXPECT_TRUE(Contains(Physics::OverlapSphere(world, {3, 0, 0}, 1), "sense"));
    // Moves once more after the switch, to show that the collider follows again and was not just
    // placed correctly once.
    root->transform()->SetPosition({-3, 0, 0});
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(world, {-3, 5, 0}, Vector3::down(), hit, 10));
    EXPECT_TRUE(Physics::OverlapSphere(world, {3, 0, 0}, 1).empty());
}

TEST(PhysicsQuery, DisabledOrInactiveCollidersAreNotFound) {
    World world;
    GameObject* a = MakeSphere(world, "a", {0, 0, 0}, 0.5f);
    GameObject* b = MakeSphere(world, "b", {0.5f, 0, 0}, 0.5f);
    // Two ways out of the queries: switching off the component alone, and switching off the whole
    // object. Undoing each brings its collider back, with the result still in creation order.
    a->GetComponent<SphereCollider>()->SetEnabled(false);
    b->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere(world, Vector3::zero(), 2).empty());
    a->GetComponent<SphereCollider>()->SetEnabled(true);
    b->SetActive(true);
    EXPECT_EQ(Names(Physics::OverlapSphere(world, Vector3::zero(), 2)), (std::vector<std::string>{"a", "b"}));
}

TEST(PhysicsQuery, ShapeFieldChangesApplyAtTheNextStep) {
    World world;
    // At x = 3 a radius of 0.5 reaches in to 2.5 and one of 1.5 reaches in to 1.5, on either side
    // of the query's radius of 2.
    auto* sphere = MakeSphere(world, "s", {3, 0, 0}, 0.5f)->GetComponent<SphereCollider>();
    EXPECT_TRUE(Physics::OverlapSphere(world, Vector3::zero(), 2).empty());
    sphere->radius = 1.5f;
    // Long enough for at least one fixed step of 0.02 s, which takes in the new radius.
    world.Advance(0.05f);
    EXPECT_TRUE(Contains(Physics::OverlapSphere(world, Vector3::zero(), 2), "s"));
    sphere->radius = 0.5f;
    // Syncing is enough to take in a shape field; no simulated time has to pass. What a query
    // would answer between the assignment and the sync is left unchecked.
    Physics::SyncTransforms(world);
    EXPECT_TRUE(Physics::OverlapSphere(world, Vector3::zero(), 2).empty());
}

TEST(PhysicsQuery, ObjectScaleSizesItsCollider) {
    World world;
    GameObject* box = MakeBox(world, "box", {2, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Physics::OverlapSphere(world, Vector3::zero(), 1).empty());
    // A change of scale counts as a transform change, so unlike a shape field it is seen by the
    // very next query.
    box->transform()->SetLocalScale({3, 1, 1});  // now reaches to x = 0.5
    EXPECT_TRUE(Contains(Physics::OverlapSphere(world, Vector3::zero(), 1), "box"));
}

TEST(PhysicsRaycast, ReportsTheNearestHitWithItsGeometry) {
    World world;
    // Made first, so a ray that returned the first collider in creation order instead of the
    // nearest would fail.
    MakeBox(world, "far", {0, 0, 10}, {2, 2, 1});
    GameObject* near = MakeBox(world, "near", {0, 0, 5}, {2, 2, 1});
    auto* rb = near->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    RaycastHit hit;
    // The direction has length 2, yet the distance below is 4.5 in world units, not 2.25: the
    // ray's direction is normalised before it is used.
    ASSERT_TRUE(Physics::Raycast(world, Vector3::zero(), {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "near");
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_EQ(hit.transform, near->transform());
    // The near box is 1 deep and centred at z = 5, so its front face is at 4.5, and its normal
    // points back at the ray's origin.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // A range of 4 ends short of the face at 4.5. The next two find nothing behind the origin, and
    // a zero direction gives no hit.
    EXPECT_FALSE(Physics::Raycast(world, Vector3::zero(), Vector3::forward(), 4.0f));
    EXPECT_FALSE(Physics::Raycast(world, Vector3::zero(), Vector3::back()));
    EXPECT_FALSE(Physics::Raycast(world, Vector3::zero(), Vector3::zero()));
}

struct GroundCase {
    float groundTop;  // relative to the player's feet
    bool found;
};

class GroundRay : public ::testing::TestWithParam<GroundCase> {};

// As the player's ground clamp casts it: from 1 unit above the feet, 3 units straight down.
TEST_P(GroundRay, FindsGroundFromOneUnitAboveToTwoBelow) {
    const GroundCase& c = GetParam();
    World world;
    MakeGround(world, c.groundTop);
    GameObject* player = world.CreateGameObject("player");
    // Off the ground's layer, so that groundMask leaves the player out of the first ray.
    player->SetLayer(8);
    auto* controller = player->AddComponent<CharacterController>();
    controller->radius = 0.3f;
    controller->height = 1.8f;
    controller->center = {0, 0.9f, 0};
    int groundMask = 1 << 0;

    RaycastHit hit;
    bool found =
        Physics::Raycast(world, player->transform()->position() + Vector3::up(), Vector3::down(), hit, 3, groundMask);
    // Asserted because hit is read below only when something was found.
    ASSERT_EQ(found, c.found);
    if (found) {
        EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
        EXPECT_EQ(hit.rigidbody(), nullptr);  // static
        EXPECT_NEAR(hit.point.y, c.groundTop, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    }
    // Even with every layer allowed, the ray starts inside the player's own capsule and
    // passes out of it without reporting it.
    RaycastHit any;
    ASSERT_EQ(Physics::Raycast(world, player->transform()->position() + Vector3::up(), Vector3::down(), any, 3),
              c.found);
    if (c.found) {
        EXPECT_EQ(any.collider->gameObject()->name, "Ground");
    }
}

// The ray runs from y = 1 to y = -2. Ground at 0.8 is above the feet but still below the origin,
// -1.9 is just within range and -2.5 is beyond it.
INSTANTIATE_TEST_SUITE_P(Physics, GroundRay,
                         ::testing::Values(GroundCase{0.8f, true}, GroundCase{0.0f, true}, GroundCase{-1.9f, true},
                                           GroundCase{-2.5f, false}));

// A ray is not stopped by a collider it starts inside; a capsule beside its origin, at any
// height along it, is hit all the same.
TEST(PhysicsRaycast, HitsACapsuleFromTheSideAndPassesOutOfOneItStartsIn) {
    World world;
    MakeCapsule(world, "zombie", Vector3::zero());
    RaycastHit hit;
    for (float y : {0.1f, 0.5f, 0.9f, 1.3f, 1.7f}) {
        // The capsule stands on the origin, 1.8 high with radius 0.3. The heights 0.1 and 1.7 meet
        // its round ends, where the surface curves in and the distance is longer, so only the
        // heights between 0.3 and 1.5 are measured, at 3 - 0.3 = 2.7.
        ASSERT_TRUE(Physics::Raycast(world, {3, y, 0}, Vector3::left(), hit, 5)) << y;
        EXPECT_EQ(hit.collider->gameObject()->name, "zombie");
        ASSERT_TRUE(Physics::Raycast(world, {0, y, -3}, Vector3::forward(), hit, 5)) << y;
        if (y > 0.3f && y < 1.5f) {  // along the straight part, its radius away from the axis
            EXPECT_NEAR(hit.distance, 2.7f, 0.01f) << y;
        }
    }
    // Passes 0.2 above the top. The next ray starts on the capsule's axis and must leave it
    // without a hit.
    EXPECT_FALSE(Physics::Raycast(world, {3, 2.0f, 0}, Vector3::left(), hit, 5));
    EXPECT_FALSE(Physics::Raycast(world, {0, 0.9f, 0}, Vector3::left(), hit, 5));
    ASSERT_TRUE(Physics::Raycast(world, {0, 5, 0}, Vector3::down(), hit, 10));
    EXPECT_NEAR(hit.point.y, 1.8f, 1e-3f);
}

TEST(PhysicsRaycast, IgnoresTriggersWhenAsked) {
    World world;
    MakeBox(world, "zone", {0, 0, 3}, {2, 2, 1})->GetComponent<BoxCollider>()->isTrigger = true;
    MakeBox(world, "wall", {0, 0, 6}, {2, 2, 1});
    RaycastHit hit;
    // By default the trigger is the nearest hit and hides the wall. When triggers are ignored it
    // must not block the ray either, so the wall behind it is found.
    ASSERT_TRUE(Physics::Raycast(world, Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "zone");
    ASSERT_TRUE(Physics::Raycast(world, Vector3::zero(), Vector3::forward(), hit, Physics::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name, "wall");
}

TEST(PhysicsQuery, FindsAFastBodyWhereTheLastStepLeftIt) {
    World world;
    GameObject* bullet = MakeSphere(world, "bullet", Vector3::zero(), 0.05f);
    auto* rb = bullet->AddComponent<Rigidbody>();
    rb->useGravity = false;
    // One unit per 0.02 s step, many times the bullet's own size, so a query that used the place
    // before the last step would miss it.
    rb->velocity = {0, 0, 50};
    for (int frame = 0; frame < 20; ++frame) {
        world.Step();
        Vector3 at = bullet->transform()->position();
        // The query and the bullet together reach only 0.06, so the transform and the collider
        // that queries see must agree that closely after each frame.
        ASSERT_EQ(Physics::OverlapSphere(world, at, 0.01f).size(), 1u) << "frame " << frame;
        ASSERT_EQ(Physics::OverlapBox(world, at, {0.01f, 0.01f, 0.01f}).size(), 1u) << "frame " << frame;
    }
    // Shows that the bullet really flew; the checks in the loop would also pass for one that stood
    // still.
    EXPECT_GT(bullet->transform()->position().z, 10.0f);
}

}  // namespace
