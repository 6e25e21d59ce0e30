// A sphere trigger measures its candidates' shapes itself; these cases pin what counts as an
// overlap, on both the few-candidates and the many-candidates paths.
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace {

constexpr int kGhostLayer = 6;

// Places the one visitor of a case; the sense sphere has radius 1 at the origin.
using Place = std::function<void(World&)>;

struct OverlapCase {
    const char* name;
    Place place;
    bool overlaps;
};

void Sphere(World& w, const Vector3& at, float radius) { MakeSphere(w, "visitor", at, radius); }
void Box(World& w, const Vector3& at, const Vector3& size) { MakeBox(w, "visitor", at, size); }
// An upright capsule of radius 0.5 whose axis runs 2 m up from `bottom` + 0.5.
void Capsule(World& w, const Vector3& bottom) { MakeCapsule(w, "visitor", bottom, 0.5f, 3.0f); }

// A kinematic body at (0, 3, 0) whose child colliders form a compound; `reach` places the
// first child's centre that far above the sense sphere's centre.
void Limbs(World& w, float reach) {
    GameObject* body = w.CreateGameObject("body");
    body->transform()->SetPosition({0, 3, 0});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    MakeSphere(w, "visitor", {0, reach, 0}, 0.5f)->transform()->SetParent(body->transform());
    MakeBox(w, "far limb", {0, 4, 0}, {1, 1, 1})->transform()->SetParent(body->transform());
}

// A body made of one collider on its own origin: Bullet sees the bare shape, not a compound.
void LoneBody(World& w, float x) {
    GameObject* o = MakeSphere(w, "visitor", {x, 0, 0}, 0.5f);
    o->AddComponent<Rigidbody>()->isKinematic = true;
}

constexpr float kStep = 1.0f / 64;  // exactly representable, so the boundaries are exact
// The corner of a unit box centred at (c, c, c) lies sqrt(3) * (c - 0.5) from the origin.
constexpr float kCornerIn = 0.5f + 147.0f / 256;   // 0.9946 m away
constexpr float kCornerOut = 0.5f + 149.0f / 256;  // 1.0081 m away

const OverlapCase kCases[] = {
    {"sphere touching", [](World& w) { Sphere(w, {1.5f, 0, 0}, 0.5f); }, true},
    {"sphere just apart", [](World& w) { Sphere(w, {1.5f + kStep, 0, 0}, 0.5f); }, false},
    {"sphere inside", [](World& w) { Sphere(w, {0.25f, 0, 0}, 0.25f); }, true},
    {"sphere around it", [](World& w) { Sphere(w, {0.5f, 0, 0}, 4); }, true},
    {"box face touching", [](World& w) { Box(w, {1.5f, 0, 0}, {1, 1, 1}); }, true},
    {"box face just apart", [](World& w) { Box(w, {1.5f + kStep, 0, 0}, {1, 1, 1}); }, false},
    {"box around it", [](World& w) { Box(w, {0.5f, 0, 0}, {4, 4, 4}); }, true},
    // Bullet rounds a box's corners by its margin and missed this one; the collider's corner is sharp.
    {"box corner within a margin", [](World& w) { Box(w, {kCornerIn, kCornerIn, kCornerIn}, {1, 1, 1}); }, true},
    {"box corner apart", [](World& w) { Box(w, {kCornerOut, kCornerOut, kCornerOut}, {1, 1, 1}); }, false},
    {"turned box edge in",
     [](World& w) { MakeBox(w, "visitor", {1.6f, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 45, 0)); }, true},
    {"turned box edge apart",
     [](World& w) { MakeBox(w, "visitor", {1.75f, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 45, 0)); }, false},
    {"capsule side touching", [](World& w) { Capsule(w, {1.5f, -1.5f, 0}); }, true},
    {"capsule side just apart", [](World& w) { Capsule(w, {1.5f + kStep, -1.5f, 0}); }, false},
    {"capsule end touching", [](World& w) { Capsule(w, {0, 1, 0}); }, true},
    {"capsule end just apart", [](World& w) { Capsule(w, {0, 1 + kStep, 0}); }, false},
    {"compound child in", [](World& w) { Limbs(w, 1.5f); }, true},
    {"compound child apart", [](World& w) { Limbs(w, 1.5f + kStep); }, false},
    {"lone body touching", [](World& w) { LoneBody(w, 1.5f); }, true},
    {"lone body just apart", [](World& w) { LoneBody(w, 1.5f + kStep); }, false},
    {"ignored layer", [](World& w) { MakeSphere(w, "visitor", Vector3::zero(), 0.5f)->SetLayer(kGhostLayer); }, false},
    {"another trigger",
     [](World& w) { MakeSphere(w, "visitor", {1, 0, 0}, 0.5f)->GetComponent<SphereCollider>()->isTrigger = true; },
     true},
};

struct Crowding {
    const OverlapCase* c;
    bool crowded;  // far-off fillers make the sense sphere ask the broadphase
};

class SphereTriggerOverlap : public ::testing::TestWithParam<Crowding> {};

TEST_P(SphereTriggerOverlap, CountsTouchingAsOverlap) {
    const OverlapCase& c = *GetParam().c;
    World world;
    Physics::IgnoreLayerCollision(world, 0, kGhostLayer);
    GameObject* sense = MakeSphere(world, "sense", Vector3::zero(), 1);
    sense->GetComponent<SphereCollider>()->isTrigger = true;
    auto* senseSide = sense->AddComponent<ContactRecorder>();
    if (GetParam().crowded) {
        for (int i = 0; i < 40; ++i) MakeBox(world, "filler", {50.0f + 2.0f * static_cast<float>(i), 0, 0}, {1, 1, 1});
    }
    c.place(world);

    world.Advance(0.05f);
    EXPECT_EQ(senseSide->Count("enter visitor"), c.overlaps ? 1 : 0) << c.name;
    EXPECT_EQ(senseSide->CountPrefix("enter far limb"), 0);
    EXPECT_EQ(senseSide->CountPrefix("enter filler"), 0);
}

std::vector<Crowding> AllCases() {
    std::vector<Crowding> out;
    for (const OverlapCase& c : kCases) {
        out.push_back({&c, false});
        out.push_back({&c, true});
    }
    return out;
}

std::string CaseName(const ::testing::TestParamInfo<Crowding>& info) {
    std::string name;
    for (const char* p = info.param.c->name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name + (info.param.crowded ? "_crowded" : "_few");
}

INSTANTIATE_TEST_SUITE_P(Physics, SphereTriggerOverlap, ::testing::ValuesIn(AllCases()), CaseName);

// Moves its object at a constant velocity, as a navigation agent writes transforms.
class Glide : public Behaviour {
public:
    Vector3 velocity;
    void Update() override { transform()->SetPosition(transform()->position() + velocity * time().deltaTime); }
};

TEST(PhysicsSphereTrigger, EntersStaysAndExitsAsItPassesABox) {
    World world;
    MakeBox(world, "crate", Vector3::zero(), {1, 1, 1});
    GameObject* sense = MakeSphere(world, "sense", {-4, 0, 0}, 1);
    sense->GetComponent<SphereCollider>()->isTrigger = true;
    sense->AddComponent<Glide>()->velocity = {3, 0, 0};
    auto* senseSide = sense->AddComponent<ContactRecorder>();

    world.Advance(3.0f);

    ASSERT_GE(senseSide->events.size(), 3u);
    EXPECT_EQ(senseSide->events.front(), "enter crate");
    EXPECT_EQ(senseSide->events.back(), "exit crate");
    EXPECT_EQ(senseSide->Count("enter crate"), 1);
    EXPECT_EQ(senseSide->Count("exit crate"), 1);
    EXPECT_EQ(senseSide->Count("stay crate"), static_cast<int>(senseSide->events.size()) - 2);
    // Overlapping while |x| <= 1.5: a second, some 50 physics steps.
    EXPECT_NEAR(senseSide->Count("stay crate"), 50, 2);
}

}  // namespace
