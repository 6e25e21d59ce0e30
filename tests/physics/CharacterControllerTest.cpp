/*
 * Drives a CharacterController through small scenes and checks where it ends up, whether it is
 * grounded and which sides it touched. Walker supplies the motion: while the world steps, its
 * Update turns a direction and a vertical speed into one Move call, and the next frame reads the
 * grounded state that the move left behind. Most tests build the ground and obstacles, add a
 * player with MakePlayer, advance the world and then inspect the player. Tests that need one exact
 * displacement call Move directly. Expected positions are obstacle faces offset by the capsule's
 * radius of 0.3 or height of 1.8, plus a small tolerance.
 */
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

namespace {

// Walks its controller like the player controller does: a fixed direction at a fixed speed,
// with -1 units/s of vertical speed while grounded and gravity otherwise.
class Walker : public Behaviour {
public:
    // Multiplied by speed as it is, so it should have length 1 or be zero for a player that stands
    // still.
    Vector3 direction;
    float speed = 5;
    float gravity = -9.81f;
    Vector3 verticalVelocity;
    CollisionFlags lastFlags = CollisionFlags::None;
    // Counts frames with side contact, not separate obstacles: sliding along one wall adds one per
    // frame.
    int sideHits = 0;

    void Update() override {
        auto* controller = GetComponent<CharacterController>();
        // On the ground the fall speed is replaced rather than accumulated, so a long walk does
        // not build up speed for the next drop. The remaining -1 keeps pressing the capsule down,
        // which lets the move go on finding the ground.
        verticalVelocity.y = controller->isGrounded() ? -1.0f : verticalVelocity.y + gravity * time().deltaTime;
        // Move takes a displacement for this frame, hence the multiplication of the whole velocity
        // by deltaTime.
        lastFlags = controller->Move((direction * speed + verticalVelocity) * time().deltaTime);
        if (Any(lastFlags & CollisionFlags::Sides)) ++sideHits;
    }
};

GameObject* MakePlayer(World& world, const Vector3& feet, const Vector3& direction) {
    GameObject* player = world.CreateGameObject("player");
    player->tag = "Oyuncu";
    player->transform()->SetPosition(feet);
    auto* controller = player->AddComponent<CharacterController>();
    controller->radius = 0.3f;
    controller->height = 1.8f;
    // Half the height, so the capsule's lowest point is at the object's position and position().y
    // reads directly as the height of the feet.
    controller->center = {0, 0.9f, 0};
    player->AddComponent<Walker>()->direction = direction;
    return player;
}

TEST(PhysicsCharacter, WalksAlongAWallWithoutEnteringItAndStaysGrounded) {
    World world;
    MakeGround(world);
    // The wall's face is the plane z = 1.
    MakeBox(world, "wall", {0, 1, 1.5f}, {40, 2, 1});
    GameObject* player = MakePlayer(world, {-5, 0, 0}, Vector3(1, 0, 1).normalized());
    auto* controller = player->GetComponent<CharacterController>();
    auto* walker = player->GetComponent<Walker>();

    float deepest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        // The maximum over all frames is kept because the final position alone would hide a brief
        // dip into the wall.
        deepest = std::max(deepest, player->transform()->position().z);
    }
    Vector3 p = player->transform()->position();
    EXPECT_LE(deepest, 1.0f - 0.3f + 1e-3f);  // the capsule never crossed the face
    EXPECT_GT(deepest, 0.6f);                 // it did reach the wall
    // Two seconds at 5 units/s diagonally: about 3.5 units along x before the wall, more after.
    EXPECT_GT(p.x, -5.0f + 3.5f);
    EXPECT_NEAR(p.y, 0.0f, 0.03f);
    EXPECT_TRUE(controller->isGrounded());
    // The gap of 0.7 to the wall closes at 5 / 1.414 = 3.54 units/s in about 0.2 s, so most of the
    // 120 frames are spent in contact and 30 is a loose lower bound.
    EXPECT_GT(walker->sideHits, 30);
    EXPECT_TRUE(Any(controller->collisionFlags() & CollisionFlags::Below));
    // The wall takes away the z part of the motion and leaves the part along it, about 3.54
    // units/s.
    EXPECT_GT(controller->velocity().x, 2.0f);
    EXPECT_NEAR(controller->velocity().z, 0.0f, 0.1f);
}

TEST(PhysicsCharacter, FallsAndLandsOnTheGround) {
    World world;
    MakeGround(world);
    GameObject* player = MakePlayer(world, {0, 3, 0}, Vector3::zero());
    auto* controller = player->GetComponent<CharacterController>();
    world.Step();
    EXPECT_FALSE(controller->isGrounded());
    // Falling 3 units takes about 0.78 s, so 1.5 s leaves time to land and settle.
    world.Advance(1.5f);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(player->transform()->position().y, 0.0f, 0.03f);
}

struct StepCase {
    float ledge;  // height of the block in the way
    bool climbs;
};

class Ledge : public ::testing::TestWithParam<StepCase> {};

TEST_P(Ledge, IsClimbedUpToTheStepOffset) {
    World world;
    MakeGround(world);
    float h = GetParam().ledge;
    MakeBox(world, "block", {0, h / 2, 7}, {10, h, 10});  // near face at z = 2
    GameObject* player = MakePlayer(world, {0, 0, 0}, Vector3::forward());
    world.Advance(1.5f);
    Vector3 p = player->transform()->position();
    if (GetParam().climbs) {
        EXPECT_GT(p.z, 2.5f);
        // The feet rest on the block's top, which is at y = h because the block is centred at h /
        // 2.
        EXPECT_NEAR(p.y, h, 0.05f);
    } else {
        EXPECT_LT(p.z, 2.0f - 0.3f + 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 0.03f);
    }
    EXPECT_TRUE(player->GetComponent<CharacterController>()->isGrounded());
}

// The heights bracket the limit: it has to lie between 0.28 and 0.5.
INSTANTIATE_TEST_SUITE_P(Physics, Ledge,
                         ::testing::Values(StepCase{0.2f, true}, StepCase{0.28f, true}, StepCase{0.5f, false},
                                           StepCase{1.0f, false}));

TEST(PhysicsCharacter, WalksUpAGentleRampButNotASteepOne) {
    World world;
    MakeGround(world);
    // Ramps rise along +z from about z = 2; a thin box turned about x makes each slope.
    MakeBox(world, "gentle", {-5, 0, 2.3f}, {3, 0.2f, 10}, Quaternion::Euler(-20, 0, 0));
    // The box is centred at ground height, so its lower half is buried and the top face leaves the
    // ground near z = 2.2 - 0.2 / 1.732 = 2.08. The 20 and 60 degree slopes bracket the steepest
    // one the controller may climb.
    MakeBox(world, "steep", {5, 0, 2.2f}, {3, 0.2f, 10}, Quaternion::Euler(-60, 0, 0));
    GameObject* up = MakePlayer(world, {-5, 0, -1}, Vector3::forward());
    GameObject* blocked = MakePlayer(world, {5, 0, -1}, Vector3::forward());
    up->GetComponent<Walker>()->speed = 3;
    blocked->GetComponent<Walker>()->speed = 3;
    world.Advance(2.5f);
    EXPECT_GT(up->transform()->position().y, 0.8f);
    EXPECT_GT(up->transform()->position().z, 3.0f);
    // Allows a little lift at the foot of the slope but no real climb.
    EXPECT_LT(blocked->transform()->position().y, 0.35f);
}

TEST(PhysicsCharacter, IsBlockedByZombiesAndCeilings) {
    World world;
    MakeGround(world);
    MakeCapsule(world, "zombie", {0, 0, 2});
    MakeBox(world, "ceiling", {10, 2.3f, 0}, {4, 0.2f, 4});  // underside at 2.2
    GameObject* player = MakePlayer(world, {0, 0, 0}, Vector3::forward());
    world.Advance(1.0f);
    // Two capsules of radius 0.3 touch when their axes are 0.6 apart, so the player stops at z =
    // 1.4 or before.
    EXPECT_LT(player->transform()->position().z, 2.0f - 0.6f + 1e-3f);

    GameObject* jumper = MakePlayer(world, {10, 0, 0}, Vector3::zero());
    auto* controller = jumper->GetComponent<CharacterController>();
    // Gives the new player a frame in the world before it is moved by hand.
    world.Step();
    // Asks for 1 unit of rise where the headroom is 2.2 - 1.8 = 0.4, so the move must be cut short
    // and report the ceiling. The position is read with no step in between.
    CollisionFlags flags = controller->Move({0, 1, 0});
    EXPECT_TRUE(Any(flags & CollisionFlags::Above));
    EXPECT_NEAR(jumper->transform()->position().y, 2.2f - 1.8f, 0.03f);
}

TEST(PhysicsCharacter, DoesNothingWhileDisabled) {
    World world;
    MakeGround(world);
    GameObject* player = MakePlayer(world, {0, 0, 0}, Vector3::zero());
    auto* controller = player->GetComponent<CharacterController>();
    // With no step in this test Walker does not run, so the direct Move is the one thing that
    // could shift the player, and the position can be compared exactly.
    controller->SetEnabled(false);
    EXPECT_EQ(controller->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(player->transform()->position(), Vector3::zero());
}

TEST(PhysicsCharacter, IsItselfAColliderForTriggersAndQueries) {
    World world;
    MakeGround(world);
    GameObject* pickup = MakeSphere(world, "pickup", {0, 0.5f, 3}, 0.4f);
    pickup->GetComponent<SphereCollider>()->isTrigger = true;
    auto* pickupSide = pickup->AddComponent<ContactRecorder>();
    GameObject* player = MakePlayer(world, {0, 0, 0}, Vector3::forward());
    auto* playerSide = player->AddComponent<ContactRecorder>();
    // One second at 5 units/s carries the player right through the pickup, which spans z = 2.6 to
    // 3.4. Both sides must record a single enter.
    world.Advance(1.0f);
    EXPECT_EQ(pickupSide->Count("enter player"), 1);
    EXPECT_EQ(playerSide->Count("enter pickup"), 1);
    // A small sphere at the capsule's middle, clear of the ground and by now beyond the pickup, so
    // the controller itself is the one expected hit.
    auto found = Physics::OverlapSphere(world, player->transform()->position() + Vector3{0, 0.9f, 0}, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], player->GetComponent<CharacterController>());
}

TEST(PhysicsCharacter, IsPushedOutOfWhatMovedIntoIt) {
    World world;
    MakeGround(world);
    GameObject* player = MakePlayer(world, {0, 0, 0}, Vector3::zero());
    // Lets the player settle on the ground before the door appears.
    world.Advance(0.1f);
    MakeBox(world, "door", {0.5f, 1, 0}, {0.6f, 2, 2});  // overlaps the capsule by 0.1
    world.Advance(0.1f);
    // The door's near face is at 0.5 - 0.3 = 0.2, so the axis must end near 0.2 - 0.3 = -0.1. The
    // player has no walking direction, so the sideways shift comes from being pushed out.
    EXPECT_LT(player->transform()->position().x, 0.2f - 0.3f + 0.02f);
    EXPECT_NEAR(player->transform()->position().y, 0.0f, 0.03f);
}

}  // namespace
