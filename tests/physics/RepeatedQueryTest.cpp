// A sweep or ray asked again after the world changed must answer exactly as a world that was
// never asked before: the physics world hands back earlier narrowphase answers for questions
// it has seen, so none of them may outlive a change of what it depends on.
#include "PhysicsTestScene.h"

#include "platform/physics/RaycastHit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// The queries the player's controller asks each frame, and a sideways one, all on one scene.
struct Answers {
    bool down = false, across = false, ray = false, edgeRay = false;
    CharacterSweepHit downHit, acrossHit, edgeHit;
    RaycastHit rayHit;
};

struct Scene {
    GameObject* ground = nullptr;
    GameObject* wall = nullptr;
    GameObject* player = nullptr;
    CharacterController* controller = nullptr;
    std::vector<GameObject*> plates;
};

// Thin plates on the ground under the capsule, nearer to it than the ground and each other.
void AddPlates(World& world, Scene& s) {
    for (int i = 0; i < 3; ++i)
        s.plates.push_back(MakeBox(world, "plate" + std::to_string(i), {0.05f * i, 0.0005f + 0.001f * i, 0},
                                   {2.0f - 0.2f * i, 0.001f, 2.0f}));
}

Scene Build(World& world, bool plates) {
    Scene s;
    if (plates) AddPlates(world, s);
    s.ground = MakeGround(world, 0, 60);
    s.wall = MakeBox(world, "wall", {2, 1, 0}, {1, 2, 4}, Quaternion::Euler(0, 10, 0));
    s.player = world.CreateGameObject("player");
    s.player->SetLayer(8);
    s.player->transform()->SetPosition({0, 0.004f, 0});
    s.controller = s.player->AddComponent<CharacterController>();
    s.controller->radius = 0.3f;
    s.controller->height = 1.8f;
    s.controller->center = {0, 0.9f, 0};
    world.Step();
    return s;
}

Answers Ask(World& world, const Scene& s) {
    Physics::SyncTransforms(world);  // as the controller's Move does before it sweeps
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    Answers a;
    Vector3 centre = s.controller->worldCenter();
    a.down = physics.SweepCharacter(*s.controller, centre, Vector3::down() * 0.05f, a.downHit);
    a.across = physics.SweepCharacter(*s.controller, centre, Vector3::right() * 3, a.acrossHit);
    a.edgeRay = physics.RaycastCharacter(*s.controller, centre + Vector3{0.1f, -0.85f, 0}, Vector3::down(), 0.1f,
                                         a.edgeHit);
    a.ray = Physics::Raycast(world, s.player->transform()->position() + Vector3::up(), Vector3::down(), a.rayHit, 3);
    return a;
}

std::string NameOf(const Collider* c) { return c ? c->gameObject()->name : "-"; }

// Bit for bit: exact equality of every number, and the same collider.
void ExpectSame(const CharacterSweepHit& a, const CharacterSweepHit& b, const char* what) {
    EXPECT_EQ(a.distance, b.distance) << what;
    EXPECT_EQ(a.point, b.point) << what;
    EXPECT_EQ(a.normal, b.normal) << what;
    EXPECT_EQ(NameOf(a.collider), NameOf(b.collider)) << what;
}

void ExpectSame(const Answers& asked, const Answers& fresh) {
    ASSERT_EQ(asked.down, fresh.down);
    ASSERT_EQ(asked.across, fresh.across);
    ASSERT_EQ(asked.edgeRay, fresh.edgeRay);
    ASSERT_EQ(asked.ray, fresh.ray);
    if (fresh.down) ExpectSame(asked.downHit, fresh.downHit, "down");
    if (fresh.across) ExpectSame(asked.acrossHit, fresh.acrossHit, "across");
    if (fresh.edgeRay) ExpectSame(asked.edgeHit, fresh.edgeHit, "edge ray");
    if (fresh.ray) {
        EXPECT_EQ(asked.rayHit.distance, fresh.rayHit.distance);
        EXPECT_EQ(asked.rayHit.point, fresh.rayHit.point);
        EXPECT_EQ(asked.rayHit.normal, fresh.rayHit.normal);
        EXPECT_EQ(NameOf(asked.rayHit.collider), NameOf(fresh.rayHit.collider));
    }
}

float NextUp(float x) { return std::nextafter(x, 1e9f); }

struct Change {
    const char* name;
    std::function<void(World&, Scene&)> apply;
    bool plates = false;  // the scene starts with plates on the ground
};

class RepeatedQuery : public ::testing::TestWithParam<Change> {};

TEST_P(RepeatedQuery, AnswersAsAWorldNeverAskedBefore) {
    const Change& change = GetParam();
    World asked;
    Scene a = Build(asked, change.plates);
    Answers before = Ask(asked, a);
    EXPECT_TRUE(before.down && before.across && before.ray);
    change.apply(asked, a);
    asked.Step();
    Answers again = Ask(asked, a);

    World fresh;
    Scene f = Build(fresh, change.plates);
    change.apply(fresh, f);
    fresh.Step();
    ExpectSame(again, Ask(fresh, f));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RepeatedQuery,
    ::testing::Values(
        Change{"Nothing", [](World&, Scene&) {}},
        Change{"GroundRaisedByTheSmallestStep",
               [](World&, Scene& s) {
                   Vector3 p = s.ground->transform()->position();
                   s.ground->transform()->SetPosition({p.x, NextUp(p.y), p.z});
               }},
        Change{"GroundTilted",
               [](World&, Scene& s) { s.ground->transform()->SetRotation(Quaternion::Euler(0.5f, 0, 0)); }},
        Change{"GroundResized",
               [](World&, Scene& s) { s.ground->GetComponent<BoxCollider>()->size = {60, 1.002f, 60}; }},
        Change{"GroundReplacedByAnotherBox",
               [](World& w, Scene& s) {
                   w.Destroy(s.ground);
                   w.Step();
                   s.ground = MakeBox(w, "Ground2", {0, -0.499f, 0}, {50, 1, 50});
               }},
        Change{"WallMovedCloser",
               [](World&, Scene& s) { s.wall->transform()->SetPosition({1.5f, 1, 0}); }},
        Change{"CapsuleWidened", [](World&, Scene& s) { s.controller->radius = 0.31f; }},
        Change{"CapsuleMovedByTheSmallestStep",
               [](World&, Scene& s) {
                   Vector3 p = s.player->transform()->position();
                   s.player->transform()->SetPosition({p.x, NextUp(p.y), p.z});
               }},
        Change{"NearerPlateAppears",
               [](World& w, Scene&) { MakeBox(w, "plate", {0, 0.002f, 0}, {2, 0.002f, 2}); }},
        Change{"NearerPlatesTakenAway",
               [](World& w, Scene& s) {
                   for (GameObject* p : s.plates) w.Destroy(p);
               },
               true},
        Change{"CapsuleRaised", [](World&, Scene& s) { s.player->transform()->SetPosition({0, 0.014f, 0}); }},
        Change{"GroundBecomesATrigger",
               [](World&, Scene& s) { s.ground->GetComponent<BoxCollider>()->isTrigger = true; }}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// Asked many times over, the same questions keep their first answers while the ones between
// them change: a character standing still while another walks past it.
TEST(RepeatedQuery, KeepsAnsweringTheSameWhileOtherQuestionsComeBetween) {
    World world;
    Scene s = Build(world, false);
    Answers first = Ask(world, s);
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    for (int i = 0; i < 12; ++i) {
        CharacterSweepHit other;
        Vector3 from = s.controller->worldCenter() + Vector3{0.01f * i, 0.2f, 0};
        physics.SweepCharacter(*s.controller, from, Vector3::down() * (0.3f + 0.01f * i), other);
        RaycastHit ray;
        Physics::Raycast(world, from, Vector3::down(), ray, 2 + 0.1f * i);
        ExpectSame(Ask(world, s), first);
    }
}

// Two sweeps that end in the same place are different questions.
TEST(RepeatedQuery, SweepsEndingInTheSamePlaceAreAnsweredEachByItself) {
    const Vector3 end{1.2f, 0.5f, 0};
    auto sweep = [&](World& world, const Scene& s, const Vector3& from, CharacterSweepHit& hit) {
        Physics::SyncTransforms(world);
        return world.system<PhysicsWorld>().SweepCharacter(*s.controller, from, end - from, hit);
    };
    World asked;
    Scene a = Build(asked, false);
    CharacterSweepHit first, second;
    ASSERT_TRUE(sweep(asked, a, {0, 0.95f, 0}, first));
    bool again = sweep(asked, a, {0.6f, 0.93f, 0}, second);

    World fresh;
    Scene f = Build(fresh, false);
    CharacterSweepHit alone;
    ASSERT_EQ(again, sweep(fresh, f, {0.6f, 0.93f, 0}, alone));
    if (again) ExpectSame(second, alone, "second sweep");
}

}  // namespace
