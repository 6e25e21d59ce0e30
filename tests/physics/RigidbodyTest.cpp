/*
 * Runs rigidbodies through whole simulated scenes and compares where they end up, how fast they
 * move and which contacts they report with values worked out by hand. A test sets up its objects,
 * gives them a velocity, force or new transform, and then lets time pass with Step, Advance or
 * FixedStep before it looks. Motion is integrated in fixed steps of 0.02 s, so the expected
 * numbers follow the sum over steps rather than the smooth formula. Contacts are counted by a
 * ContactRecorder on the object, under names such as "collision Ground".
 */
#include "PhysicsTestScene.h"

#include "platform/util/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Leaves the mass, drag and detection mode at their defaults; a test that depends on other values
// sets them before the first step.
GameObject* MakeBall(World& world, const std::string& name, const Vector3& at, float radius, bool gravity = true) {
    GameObject* ball = MakeSphere(world, name, at, radius);
    ball->AddComponent<Rigidbody>()->useGravity = gravity;
    return ball;
}

struct TunnelCase {
    CollisionDetectionMode mode;
    bool offCentre;  // the collider sits off the body's origin, which makes the body a compound
    bool hits;
};

// Each mode runs with both a centred and a shifted collider, because continuous detection has to
// work for a compound body too.
class FastBody : public ::testing::TestWithParam<TunnelCase> {};

// A bullet at 50 units/s covers 1 unit per physics step, more than a zombie's 0.6 width.
// The capsule stands where the discrete step positions (whole units) all miss it.
TEST_P(FastBody, ContinuousDetectionStopsABulletAtACapsule) {
    const TunnelCase& c = GetParam();
    World world;
    // Lowered by 0.9 so that its middle is at the bullet's height. It fills z from 10.2 to 10.8,
    // while the bullet, radius 0.05, reaches only to 10.05 at step 10 and starts at 10.95 at step
    // 11.
    GameObject* zombie = MakeCapsule(world, "zombie", {0, -0.9f, 10.5f});
    auto* zombieSide = zombie->AddComponent<ContactRecorder>();
    GameObject* bullet = MakeBall(world, "bullet", Vector3::zero(), 0.05f, false);
    // Too small a shift to alter the impact noticeably, so the same expected contact serves both
    // cases.
    if (c.offCentre) bullet->GetComponent<SphereCollider>()->center = {0, 0.02f, 0};
    auto* rb = bullet->GetComponent<Rigidbody>();
    rb->collisionDetectionMode = c.mode;
    rb->velocity = {0, 0, 50};
    auto* bulletSide = bullet->AddComponent<ContactRecorder>();

    float furthest = 0;
    for (int frame = 0; frame < 30; ++frame) {  // half a second of 1/60 s frames
        world.Step(1.0f / 60.0f);
        // Tracks the maximum because a stopped bullet may bounce back, and its last position would
        // then not show whether it had gone through. Unhindered it covers about 25 units in this
        // time, hence the 20 below.
        furthest = std::max(furthest, bullet->transform()->position().z);
    }
    if (c.hits) {
        // Both objects hear of the impact, once each, although only the bullet has a Rigidbody.
        EXPECT_EQ(bulletSide->Count("collision zombie"), 1);
        EXPECT_EQ(zombieSide->Count("collision bullet"), 1);
        EXPECT_LT(furthest, 10.5f);  // never reached the capsule's axis
        ASSERT_EQ(bulletSide->collisions.size(), 1u);
        const Collision& hit = bulletSide->collisions.front();
        EXPECT_EQ(hit.collider, zombie->GetComponent<Collider>());
        // The zombie has no Rigidbody, so the bullet is told of none. The zombie's own record,
        // checked below, names the bullet's.
        EXPECT_EQ(hit.rigidbody, nullptr);
        ASSERT_GT(hit.contactCount(), 0);
        EXPECT_NEAR(hit.GetContact(0).normal.z, -1.0f, 0.05f);  // from the zombie towards the bullet
        // The capsule's front: 10.5 - 0.3 = 10.2.
        EXPECT_NEAR(hit.GetContact(0).point.z, 10.2f, 0.06f);
        // The other object's velocity less the bullet's own, 0 - 50, as it was before the impact
        // slowed the bullet.
        EXPECT_NEAR(hit.relativeVelocity.z, -50.0f, 0.5f);
        ASSERT_EQ(zombieSide->collisions.size(), 1u);
        EXPECT_EQ(zombieSide->collisions.front().rigidbody, rb);
        // The same contact seen from the other side, so the normal is reversed.
        EXPECT_NEAR(zombieSide->collisions.front().GetContact(0).normal.z, 1.0f, 0.05f);
    } else {
        // Counts by prefix, so that a contact with an object of any name would fail the test.
        EXPECT_EQ(bulletSide->CountPrefix("collision"), 0);
        EXPECT_GT(furthest, 20.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, FastBody,
                         ::testing::Values(TunnelCase{CollisionDetectionMode::Continuous, false, true},
                                           TunnelCase{CollisionDetectionMode::Continuous, true, true},
                                           TunnelCase{CollisionDetectionMode::Discrete, false, false},
                                           TunnelCase{CollisionDetectionMode::Discrete, true, false}));

TEST(PhysicsRigidbody, AThrownGrenadeArcsLandsAndBounces) {
    World world;
    // A fixed seed gives the same spin on each run. Without it the path after landing, and so the
    // result, could vary.
    Random::InitState(7);
    MakeGround(world);
    GameObject* grenade = MakeBall(world, "grenade", {0, 1, 0}, 0.1f);
    grenade->GetComponent<SphereCollider>()->bounciness = 0.6f;
    auto* rb = grenade->GetComponent<Rigidbody>();
    auto* side = grenade->AddComponent<ContactRecorder>();
    rb->AddForce(Vector3::forward() * 20 + Vector3::up() * 10, ForceMode::Impulse);
    rb->AddTorque(Random::insideUnitSphere() * 10, ForceMode::Impulse);

    float apex = 0;
    float landedAt = -1;
    int entersAtFirstBounce = -1;
    bool leftTheGround = false;
    // Ends at the top of the first bounce, or after 240 frames if there is none;
    // entersAtFirstBounce then stays -1 and the check on it fails.
    for (int frame = 0; frame < 60 * 4 && entersAtFirstBounce < 0; ++frame) {
        world.Step();
        float y = grenade->transform()->position().y;
        apex = std::max(apex, y);
        // Taken once, at the end of the first frame that has seen the contact, so it can be later
        // than the contact itself by up to a frame.
        if (landedAt < 0 && side->Count("collision Ground") > 0) landedAt = world.time().time;
        // A resting ball has its centre at 0.1, so 0.3 means it has clearly left the ground.
        if (landedAt >= 0 && !leftTheGround && y > 0.3f) leftTheGround = true;
        // Falling again after leaving the ground means the bounce has peaked. The count is read
        // here, before a second landing can add to it, so 1 shows that a single touch was not
        // reported twice.
        if (leftTheGround && rb->velocity.y < 0) entersAtFirstBounce = side->Count("collision Ground");
    }
    // Impulse 20 forward and 10 up on 1 kg: apex 1 + 10² / (2 x 9.81) = 6.1 units, less half a
    // step's rise as 0.02 s steps integrate it.
    EXPECT_NEAR(apex, 6.0f, 0.1f);
    // Down to the ball's radius after about 105 steps (2.1 s), some 42 units ahead.
    EXPECT_NEAR(landedAt, 2.13f, 0.05f);
    EXPECT_TRUE(leftTheGround) << "the grenade did not bounce";
    EXPECT_EQ(entersAtFirstBounce, 1);
    EXPECT_GT(rb->angularVelocity.magnitude(), 0.1f);
    // The push has no sideways part. The slack allows for the random spin, which can turn the
    // bounce a little to one side.
    EXPECT_NEAR(grenade->transform()->position().x, 0.0f, 0.5f);
    EXPECT_GT(grenade->transform()->position().z, 40.0f);
}

TEST(PhysicsRigidbody, FallsWithGravityAndKeepsVelocityWithout) {
    World world;
    GameObject* falling = MakeBall(world, "falling", Vector3::zero(), 0.1f);
    // Five units to the side, so the two balls cannot touch.
    GameObject* drifting = MakeBall(world, "drifting", {5, 0, 0}, 0.1f, false);
    drifting->GetComponent<Rigidbody>()->velocity = {0, 0, 5};
    world.Advance(1.0f);
    // 50 steps of 0.02 s: y = -9.81 x 0.02² x 50 x 51 / 2 = -5.0.
    EXPECT_NEAR(falling->transform()->position().y, -5.0f, 0.1f);
    // Fifty steps of 9.81 x 0.02 add up to 9.81, whichever way the position is integrated.
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity.y, -9.81f, 0.1f);
    EXPECT_NEAR(drifting->transform()->position().z, 5.0f, 0.1f);
    EXPECT_NEAR(drifting->transform()->position().y, 0.0f, 1e-4f);
}

TEST(PhysicsRigidbody, DragSlowsABodyDown) {
    World world;
    GameObject* ball = MakeBall(world, "ball", Vector3::zero(), 0.1f, false);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->drag = 1;
    rb->velocity = {5, 0, 0};
    world.Advance(1.0f);
    // Drag takes 1 x 0.02 of the speed in each step, leaving 0.98 of it. After 50 steps that is 5
    // x 0.364 = 1.82.
    EXPECT_NEAR(rb->velocity.x, 5.0f * std::pow(0.98f, 50.0f), 0.05f);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, for a push of 4 on a 2 kg body
};

class PushModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(PushModes, ChangeVelocityAsTheirModeSays) {
    World world;
    GameObject* ball = MakeBall(world, "ball", Vector3::zero(), 0.1f, false);
    auto* rb = ball->GetComponent<Rigidbody>();
    // A mass other than 1 separates the modes that divide by it from those that do not.
    rb->mass = 2;
    rb->AddForce({4, 0, 0}, GetParam().mode);
    // Steps the physics directly, so exactly one step of known length runs, whatever the frame
    // length.
    world.system<PhysicsWorld>().FixedStep(0.02f);
    EXPECT_NEAR(rb->velocity.x, GetParam().expectedSpeed, 1e-4f);
    // A push is used up by the step that applies it. If it stayed on the body, Force would reach
    // 0.08 here instead of 0.04.
    world.system<PhysicsWorld>().FixedStep(0.02f);
    EXPECT_NEAR(rb->velocity.x, GetParam().expectedSpeed, 1e-4f);  // applied once only
}

// For a push of 4: Impulse gives 4 / 2 = 2, VelocityChange 4, Force 4 x 0.02 / 2 = 0.04 and
// Acceleration 4 x 0.02 = 0.08.
INSTANTIATE_TEST_SUITE_P(Physics, PushModes,
                         ::testing::Values(ForceCase{ForceMode::Impulse, 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 4.0f},
                                           ForceCase{ForceMode::Force, 0.04f},
                                           ForceCase{ForceMode::Acceleration, 0.08f}));

TEST(PhysicsRigidbody, TorqueImpulseSpinsAndFreezeRotationStopsIt) {
    World world;
    GameObject* a = MakeBall(world, "a", Vector3::zero(), 0.5f, false);
    GameObject* b = MakeBall(world, "b", {5, 0, 0}, 0.5f, false);
    // Set before the torque. Both balls get the same push, so this flag is the only cause of the
    // different outcome.
    b->GetComponent<Rigidbody>()->freezeRotation = true;
    for (GameObject* o : {a, b}) o->GetComponent<Rigidbody>()->AddTorque({0, 1, 0}, ForceMode::Impulse);
    world.Advance(0.5f);
    EXPECT_GT(a->GetComponent<Rigidbody>()->angularVelocity.y, 1.0f);
    // The spin has to reach the transform as well, not just the body's angular velocity.
    EXPECT_GT(Quaternion::Angle(a->transform()->rotation(), Quaternion::identity()), 10.0f);
    // Exactly zero: a frozen body takes up none of the torque, rather than having it damped away.
    EXPECT_EQ(b->GetComponent<Rigidbody>()->angularVelocity.y, 0.0f);
    EXPECT_NEAR(Quaternion::Angle(b->transform()->rotation(), Quaternion::identity()), 0.0f, 1e-3f);
}

TEST(PhysicsRigidbody, AKinematicBodyFollowsItsTransformOnly) {
    World world;
    GameObject* lift = MakeBox(world, "lift", {0, 0, 0}, {1, 1, 1});
    auto* rb = lift->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    world.Advance(0.5f);
    // Gravity was not turned off, and it still must not move a kinematic body. The comparison is
    // exact because nothing but the test may write this transform.
    EXPECT_EQ(lift->transform()->position(), Vector3::zero());
    lift->transform()->SetPosition({0, 2, 0});
    // Asked before any step, so the moved collider must be found at once; the step after it must
    // not pull the lift back.
    EXPECT_EQ(Physics::OverlapSphere(world, {0, 2, 0}, 0.1f).size(), 1u);
    world.Advance(0.5f);
    EXPECT_EQ(lift->transform()->position(), Vector3(0, 2, 0));
}

TEST(PhysicsRigidbody, ABodyRestsOnItsChildColliders) {
    World world;
    MakeGround(world);
    GameObject* cart = world.CreateGameObject("cart");
    cart->transform()->SetPosition({0, 3, 0});
    // Keeps the cart upright. If it could tip, the wheel would no longer hang straight below it
    // and the heights checked at the end would not hold.
    cart->AddComponent<Rigidbody>()->freezeRotation = true;
    GameObject* wheel = world.CreateGameObject("wheel", cart->transform());
    // The only collider is on this child. It starts at y = 2 and falls 1.5 units, which takes
    // about 0.55 s, so 3 s leave time to settle.
    wheel->transform()->SetLocalPosition({0, -1, 0});
    wheel->AddComponent<SphereCollider>()->radius = 0.5f;
    world.Advance(3.0f);
    // The wheel's bottom touches the ground: wheel centre at 0.5, cart 1 unit above it.
    EXPECT_NEAR(cart->transform()->position().y, 1.5f, 0.05f);
    EXPECT_NEAR(wheel->transform()->position().y, 0.5f, 0.05f);
}

TEST(PhysicsRigidbody, TeleportingTheTransformMovesTheBody) {
    World world;
    GameObject* ball = MakeBall(world, "ball", Vector3::zero(), 0.2f, false);
    world.Advance(0.1f);
    // The body has already been simulated at the origin by now. The next step must take this
    // position over instead of writing the old one back.
    ball->transform()->SetPosition({7, 0, 0});
    world.Advance(0.1f);
    EXPECT_NEAR(ball->transform()->position().x, 7.0f, 1e-4f);
    EXPECT_EQ(Physics::OverlapSphere(world, {7, 0, 0}, 0.1f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere(world, Vector3::zero(), 0.1f).empty());
}

TEST(PhysicsRigidbody, SwitchingToKinematicStopsTheSimulation) {
    World world;
    GameObject* car = MakeBall(world, "car", Vector3::zero(), 0.5f);
    auto* rb = car->GetComponent<Rigidbody>();
    world.Advance(0.5f);
    float y = car->transform()->position().y;
    // About 1.3 units of fall in 25 steps, by which time the car moves at roughly 4.9 units/s. Had
    // either gravity or that speed survived the switch, the last check would fail by far.
    EXPECT_LT(y, -0.5f);
    rb->isKinematic = true;
    world.Advance(0.5f);
    EXPECT_NEAR(car->transform()->position().y, y, 0.05f);
}

TEST(PhysicsRigidbody, CollisionEnterComesAgainOnlyAfterParting) {
    World world;
    MakeGround(world);
    GameObject* crate = MakeBox(world, "crate", {0, 0.6f, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    auto* side = crate->AddComponent<ContactRecorder>();
    world.Advance(2.0f);  // falls 0.1 and rests
    // Still one after lying on the ground for most of the two seconds: lasting contact is not a
    // new enter.
    EXPECT_EQ(side->Count("collision Ground"), 1);
    // Lifting the crate off the ground ends the contact, so the second landing counts as a new
    // one.
    crate->transform()->SetPosition({0, 2, 0});
    world.Advance(2.0f);
    EXPECT_EQ(side->Count("collision Ground"), 2);
}

// A zombie walking a few centimetres a frame leaves its broadphase box every so often; the
// body it walks under still meets it at the next step, and hits it where it stands.
TEST(PhysicsRigidbody, AFallingBallLandsOnAZombieThatWalkedUnderIt) {
    World world;
    MakeGround(world);
    // Starts 1.5 to the side, beyond the ball's path by far more than the two radii of 0.3 and
    // 0.2.
    GameObject* zombie = MakeCapsule(world, "zombie", {-1.5f, 0, 0});
    GameObject* ball = MakeBall(world, "ball", {0, 4, 0}, 0.2f);
    auto* side = ball->AddComponent<ContactRecorder>();
    float lowest = 4;
    for (int frame = 0; frame < 60; ++frame) {
        // Walks 0.05 a frame, reaches x = 0 at frame 30 and is held there by the min.
        const float x = std::min(0.0f, -1.5f + 0.05f * static_cast<float>(frame));
        // Moved by its transform alone, with no Rigidbody, and time advances after each move, so
        // physics has to take in every small change.
        zombie->transform()->SetPosition({x, 0, 0});
        world.Advance(World::kHeadlessFrame);
        lowest = std::min(lowest, ball->transform()->position().y);
    }
    EXPECT_EQ(side->Count("collision zombie"), 1);
    // A ball that met the capsule at its old place, or not at all, would fall on to the ground.
    EXPECT_EQ(side->Count("collision Ground"), 0);
    EXPECT_GT(lowest, 1.8f);  // the capsule's top is at 1.8, the ball's radius 0.2
    RaycastHit hit;
    // Looks along z at x = 0 from 3 units away, to show that queries also find the zombie at the
    // end of its walk.
    ASSERT_TRUE(Physics::Raycast(world, {0, 1, 3}, Vector3::back(), hit, 5));
    EXPECT_EQ(hit.collider->gameObject(), zombie);
}

TEST(PhysicsRigidbody, IgnoredLayersPassThroughEachOther) {
    World world;
    MakeGround(world);
    GameObject* ball = MakeBall(world, "ball", {0, 0.5f, 0}, 0.5f);
    // The ground keeps layer 0, the other half of the pair that is switched off below.
    ball->SetLayer(9);
    world.Advance(3.0f);  // comes to rest, and falls asleep
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // The ball is already lying still with a contact in place. The new rule has to end that
    // contact and set the ball moving again, not just apply to pairs that meet later.
    Physics::IgnoreLayerCollision(world, 0, 9);
    world.Advance(0.5f);
    // Half a second of free fall from 0.5 gives about -0.78, so the ball has gone right through
    // the ground.
    EXPECT_LT(ball->transform()->position().y, -0.5f);
}

TEST(PhysicsRigidbody, ABodyWithoutCollidersStillFallsAndPicksUpOnesAddedLater) {
    World world;
    MakeGround(world);
    GameObject* crate = world.CreateGameObject("crate");
    crate->transform()->SetPosition({0, 5, 0});
    crate->AddComponent<Rigidbody>();
    world.Advance(0.5f);
    // Falls about 1.3 units from 5 although it has no shape at all.
    EXPECT_LT(crate->transform()->position().y, 4.0f);
    // Joins a body that is already falling. It must land with this box, whose half height is 0.5
    // without a size being set, or it would drop through the ground.
    crate->AddComponent<BoxCollider>();
    world.Advance(3.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
}

}  // namespace
