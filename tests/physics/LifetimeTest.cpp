/*
 * Checks that what the physics world holds follows the life of game objects through destruction,
 * removal of a rigidbody, templates and copies, reparenting and scene loading. The tests build
 * objects, advance the world so that the changes take effect, and then compare the collider, body
 * and collision object counts of PhysicsWorld or look for shapes with overlap queries. The three
 * counts differ on purpose: colliders belonging to one rigidbody share a collision object, while a
 * trigger has its own even when it sits under a body.
 */
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

namespace {

// Destroys its own object on its first collision, as a bullet does.
class SelfDestruct : public Behaviour {
public:
    int hits = 0;
    void OnCollisionEnter(const Collision&) override {
        ++hits;
        // Requested from inside the contact callback, while the other side of the same contact
        // still has to be told about it.
        Destroy(gameObject());
    }
};

// Makes ten groups of five colliders: ball, box part, trigger part, zombie and player. The groups
// stand 3 units apart along x so that they do not touch each other.
void Populate(World& world, std::vector<GameObject*>& made) {
    for (int i = 0; i < 10; ++i) {
        float x = static_cast<float>(i) * 3;
        GameObject* ball = MakeSphere(world, "ball", {x, 2, 0}, 0.3f);
        ball->AddComponent<Rigidbody>();
        GameObject* child = world.CreateGameObject("part", ball->transform());
        child->AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        child->AddComponent<SphereCollider>()->isTrigger = true;
        // The child part is not listed: it has to disappear together with its ball.
        made.push_back(ball);
        made.push_back(MakeCapsule(world, "zombie", {x, 0, 2}));
        GameObject* player = world.CreateGameObject("player");
        player->transform()->SetPosition({x, 0, 5});
        player->AddComponent<CharacterController>();
        made.push_back(player);
    }
}

TEST(PhysicsLifetime, DestroyingObjectsRemovesEverythingTheyPutIntoTheWorld) {
    World world;
    MakeGround(world);
    std::vector<GameObject*> made;
    Populate(world, made);
    world.Advance(0.5f);
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    // The ground plus five colliders in each of ten groups, 51 in all.
    EXPECT_EQ(physics.colliderCount(), 1 + 10 * 5);
    // The balls are the only objects given a Rigidbody; players and zombies do not count as
    // bodies.
    EXPECT_EQ(physics.bodyCount(), 10);
    // Ground, zombies, players and triggers stand alone; each ball and its box are one body.
    EXPECT_EQ(physics.collisionObjectCount(), 1 + 10 * 4);

    for (GameObject* o : made) world.Destroy(o);
    // Gives the requested destructions time to be carried out before counting.
    world.Advance(0.5f);
    EXPECT_EQ(physics.colliderCount(), 1);
    EXPECT_EQ(physics.bodyCount(), 0);
    EXPECT_EQ(physics.collisionObjectCount(), 1);
    // A sphere this large covers all the groups, so a collider left behind would show up beside
    // the ground.
    EXPECT_EQ(Physics::OverlapSphere(world, Vector3::zero(), 100).size(), 1u);
}

TEST(PhysicsLifetime, ARigidbodyRemovedLeavesItsCollidersStatic) {
    World world;
    GameObject* ball = MakeSphere(world, "ball", {0, 5, 0}, 0.3f);
    auto* rb = ball->AddComponent<Rigidbody>();
    world.Advance(0.2f);
    float y = ball->transform()->position().y;
    EXPECT_LT(y, 5.0f);
    world.Destroy(rb);
    world.Advance(0.5f);
    // Compared exactly, because a collider without a body must not move at all, not even by a
    // rounding error.
    EXPECT_EQ(ball->transform()->position().y, y);
    EXPECT_EQ(world.system<PhysicsWorld>().bodyCount(), 0);
    // The collider outlives its rigidbody and is still found where the fall stopped.
    EXPECT_EQ(Physics::OverlapSphere(world, {0, y, 0}, 0.1f).size(), 1u);
}

TEST(PhysicsLifetime, TemplatesStayOutAndEachCopyGetsItsOwnBody) {
    World world;
    MakeGround(world);
    // The template has a collider and a rigidbody of its own, yet neither may enter the
    // simulation; the body count below stays at 0.
    GameObject* grenade = world.CreateTemplate("Grenade");
    grenade->AddComponent<SphereCollider>()->radius = 0.1f;
    grenade->AddComponent<Rigidbody>();
    world.Advance(0.1f);
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    EXPECT_EQ(physics.bodyCount(), 0);

    GameObject* a = world.Instantiate(grenade, {0, 1, 0}, Quaternion::identity());
    GameObject* b = world.Instantiate(grenade, {5, 3, 0}, Quaternion::identity());
    // Sets off one copy before its first step. VelocityChange ignores mass, so it starts at 5
    // units/s along z while the other copy must fall straight down.
    a->GetComponent<Rigidbody>()->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    world.Advance(1.0f);
    EXPECT_EQ(physics.bodyCount(), 2);
    EXPECT_GT(a->transform()->position().z, 3.0f);
    EXPECT_NEAR(b->transform()->position().z, 0.0f, 1e-3f);
    // Falling from 3 to its resting height takes about 0.77 s, so after one second it lies on the
    // ground with its centre one radius, 0.1, above it.
    EXPECT_NEAR(b->transform()->position().y, 0.1f, 0.03f);
    EXPECT_EQ(grenade->transform()->position(), Vector3::zero());
}

TEST(PhysicsLifetime, ABodyDestroyingItselfOnImpactIsToldOnce) {
    World world;
    MakeBox(world, "wall", {0, 0, 5}, {4, 4, 1});
    std::vector<GameObject*> bullets;
    for (int i = 0; i < 5; ++i) {
        // Starts are 0.5 apart in x and the radius is 0.05, so the bullets meet the wall and not
        // each other.
        GameObject* bullet = MakeSphere(world, "bullet", {static_cast<float>(i) * 0.5f - 1, 0, 0}, 0.05f);
        auto* rb = bullet->AddComponent<Rigidbody>();
        rb->useGravity = false;
        // At 40 units/s a bullet crosses its own diameter of 0.1 in 2.5 ms, far less than a
        // simulation step, so contact has to be looked for along its path.
        rb->collisionDetectionMode = CollisionDetectionMode::Continuous;
        rb->velocity = {0, 0, 40};
        bullet->AddComponent<SelfDestruct>();
        bullets.push_back(bullet);
    }
    // The wall keeps the record because the bullets are gone by the time it is read.
    auto* wallSide = world.Find("wall")->AddComponent<ContactRecorder>();
    world.Advance(0.5f);
    // Exactly five: a bullet reported again after its first contact would raise the count.
    EXPECT_EQ(wallSide->Count("collision bullet"), 5);
    EXPECT_EQ(world.system<PhysicsWorld>().bodyCount(), 0);
    EXPECT_EQ(world.Find("bullet"), nullptr);
}

TEST(PhysicsLifetime, ReparentingUnderABodyMakesAColliderPartOfIt) {
    World world;
    GameObject* cart = world.CreateGameObject("cart");
    auto* rb = cart->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->velocity = {1, 0, 0};
    GameObject* crate = MakeBox(world, "crate", {0, 0, 3}, {1, 1, 1});
    world.Advance(0.5f);
    // The cart has moved 0.5 by now and the crate has stayed at x = 0, being no part of it yet.
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    // Parenting keeps the crate's world position, so it starts its ride from x = 0.
    crate->transform()->SetParent(cart->transform());
    world.Advance(0.5f);
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), rb);
    // Carried 0.5 further along with the cart.
    float x = crate->transform()->position().x;
    EXPECT_NEAR(x, 0.5f, 0.05f);
    // Looks for the collider at the transform's new place, which shows that the physics shape
    // moved along and not just the transform.
    auto found = Physics::OverlapSphere(world, {x, 0, 3}, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->attachedRigidbody(), rb);
}

TEST(PhysicsLifetime, LoadingASceneClearsTheOldOne) {
    World world;
    int scene = world.RegisterScene("arena", [](World& w) {
        MakeGround(w);
        MakeBox(w, "crate", {0, 2, 0}, {1, 1, 1})->AddComponent<Rigidbody>();
        MakeSphere(w, "zone", {0, 0.5f, 0}, 2)->GetComponent<SphereCollider>()->isTrigger = true;
    });
    world.LoadScene(scene);
    world.Advance(1.0f);
    // The second load must replace the first scene; if the old objects stayed, the counts below
    // would double to 6, 2 and 6.
    world.LoadScene(scene);
    world.Advance(1.0f);
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    EXPECT_EQ(physics.colliderCount(), 3);
    EXPECT_EQ(physics.bodyCount(), 1);
    EXPECT_EQ(physics.collisionObjectCount(), 3);
}

}  // namespace
