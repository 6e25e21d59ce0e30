// The trigger pass keeps the collision objects of each layer in lists instead of sorting
// every collider out each step. These tests hold the lists to a walk over every collider
// after each kind of change a scene goes through, and check that a trigger notices a
// collider whose layer changes under it.
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Distinct and different from 0, the layer a new object starts on, so moving an object to one of
// these is a real change.
constexpr int kSense = 3, kVisitors = 4, kOther = 5;

// State shared by the steps in Changes. The world owns the objects; these pointers are filled in
// by the step that makes each one and are not cleared when it is destroyed, so a step must not use
// an object that an earlier one removed.
struct Scene {
    World world;
    // Must stay below world: members are initialised in declaration order and this reference is
    // taken from it.
    PhysicsWorld& physics = world.system<PhysicsWorld>();
    GameObject* wall = nullptr;
    GameObject* zone = nullptr;
    GameObject* body = nullptr;
    GameObject* limb = nullptr;
    GameObject* hand = nullptr;
    GameObject* walker = nullptr;
    GameObject* loose = nullptr;
    GameObject* copy = nullptr;
};

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
};

// The sphere is placed and given its layer before it is parented, so `at` is a world position and
// not an offset from the parent.
GameObject* Child(Scene& s, GameObject* parent, const std::string& name, const Vector3& at, int layer) {
    GameObject* o = MakeSphere(s.world, name, at, 0.3f);
    o->SetLayer(layer);
    o->transform()->SetParent(parent->transform());
    return o;
}

// Each change builds on the ones before it, as a scene's life does.
const std::vector<Change>& Changes() {
    // Order matters, because later steps dereference objects made by earlier ones: the zone has to
    // exist before it becomes a trigger, and the wall's layer changes between its disabling and
    // enabling. The lambdas capture nothing and work on the Scene they are given, so the list can
    // be built once and reused.
    static const std::vector<Change> changes = {
        {"static box, sphere and capsule",
         [](Scene& s) {
             // Stays on the default layer for now; a later step moves it.
             s.wall = MakeBox(s.world, "wall", {5, 0, 0}, {1, 2, 1});
             MakeSphere(s.world, "rock", {-5, 0, 0}, 0.5f)->SetLayer(kVisitors);
             MakeCapsule(s.world, "post", {0, 0, 5})->SetLayer(kOther);
         }},
        {"a trigger", [](Scene& s) { s.zone = MakeSphere(s.world, "zone", {0, 0, 0}, 1); }},
        {"a body whose colliders sit on three layers, two on one",
         [](Scene& s) {
             // The body's own box stays on the default layer, limb and foot share kVisitors and
             // hand is on kOther, which gives one body entries in three layers.
             s.body = MakeBox(s.world, "body", {0, 4, 0}, {1, 1, 1});
             // Kinematic, so that gravity does not carry the body away during the steps between
             // changes.
             s.body->AddComponent<Rigidbody>()->isKinematic = true;
             s.limb = Child(s, s.body, "limb", {0, 5, 0}, kVisitors);
             s.hand = Child(s, s.body, "hand", {1, 5, 0}, kOther);
             Child(s, s.body, "foot", {0, 3, 0}, kVisitors);
         }},
        {"a character", [](Scene& s) {
             s.walker = s.world.CreateGameObject("walker");
             s.walker->AddComponent<CharacterController>();
             s.walker->SetLayer(kVisitors);
         }},
        {"a trigger made a trigger after its first step",
         [](Scene& s) { s.zone->GetComponent<SphereCollider>()->isTrigger = true; }},
        {"a standalone collider changes layer", [](Scene& s) { s.wall->SetLayer(kVisitors); }},
        {"a body's collider changes layer", [](Scene& s) { s.limb->SetLayer(kOther); }},
        {"the body's own object changes layer", [](Scene& s) { s.body->SetLayer(kSense); }},
        {"the trigger changes layer", [](Scene& s) { s.zone->SetLayer(kSense); }},
        {"a layer set to what it already is", [](Scene& s) { s.zone->SetLayer(kSense); }},
        {"a collider made and moved to another layer before any step",
         [](Scene& s) {
             s.loose = MakeBox(s.world, "loose", {-3, 0, 3}, {1, 1, 1});
             // Two changes with no step between them: the lists must end up agreeing with the last
             // layer, not with the one passed through.
             s.loose->SetLayer(kOther);
             s.loose->SetLayer(kVisitors);
         }},
        {"a collider disabled", [](Scene& s) { s.wall->GetComponent<BoxCollider>()->SetEnabled(false); }},
        {"its layer changed while disabled", [](Scene& s) { s.wall->SetLayer(kOther); }},
        {"and enabled again", [](Scene& s) { s.wall->GetComponent<BoxCollider>()->SetEnabled(true); }},
        {"a body member disabled", [](Scene& s) { s.hand->GetComponent<SphereCollider>()->SetEnabled(false); }},
        {"and enabled again", [](Scene& s) { s.hand->GetComponent<SphereCollider>()->SetEnabled(true); }},
        {"the body's object deactivated", [](Scene& s) { s.body->SetActive(false); }},
        {"its member's layer changed while inactive", [](Scene& s) { s.hand->SetLayer(kVisitors); }},
        {"and activated again", [](Scene& s) { s.body->SetActive(true); }},
        {"a collider grows (its shape is rebuilt)", [](Scene& s) { s.loose->GetComponent<BoxCollider>()->size = {2, 2, 2}; }},
        {"a member moved off the body's frame", [](Scene& s) { s.limb->transform()->SetLocalPosition({0, 2, 0}); }},
        {"a collider joins the body", [](Scene& s) { s.loose->transform()->SetParent(s.body->transform()); }},
        {"and leaves it", [](Scene& s) { s.loose->transform()->SetParent(nullptr); }},
        {"a rigidbody added under colliders",
         [](Scene& s) { s.loose->AddComponent<Rigidbody>()->isKinematic = true; }},
        {"and destroyed", [](Scene& s) { s.world.Destroy(s.loose->GetComponent<Rigidbody>()); }},
        {"a copy of the body", [](Scene& s) { s.copy = s.world.Instantiate(s.body, {10, 4, 0}, Quaternion::identity()); }},
        {"the copy's parts change layer", [](Scene& s) {
             // Walks the direct children; the copy's root object keeps its layer.
             for (Transform* t : s.copy->transform()->children()) t->gameObject()->SetLayer(kSense);
         }},
        {"the character destroyed", [](Scene& s) { s.world.Destroy(s.walker); }},
        {"the body destroyed", [](Scene& s) { s.world.Destroy(s.body); }},
        {"the trigger destroyed", [](Scene& s) { s.world.Destroy(s.zone); }},
    };
    return changes;
}

// Applies the changes one after another to a single scene and checks the lists three times for
// each: before anything else has run, after the transforms are synchronised and after a full step.
// A list put right only by the next step would fail the first check.
TEST(PhysicsLayerLists, AgreeWithAWalkOverEveryColliderAfterEveryKindOfChange) {
    Scene s;
    // The lists must already agree in a world without colliders.
    ASSERT_TRUE(s.physics.layerListsIntact());
    for (const Change& change : Changes()) {
        // Adds the change's name to failures in this pass, since the assertions themselves are the
        // same for all changes.
        SCOPED_TRACE(change.name);
        change.apply(s);
        EXPECT_TRUE(s.physics.layerListsIntact()) << "right after the change";
        s.physics.SyncTransforms();
        EXPECT_TRUE(s.physics.layerListsIntact()) << "after the sync";
        s.world.Step();
        EXPECT_TRUE(s.physics.layerListsIntact()) << "after a frame";
    }
    // Wall, rock, post, loose and the copy's parts outlive the last step, so the closing checks
    // compared lists with something in them.
    EXPECT_GT(s.physics.colliderCount(), 3);  // the scene still holds colliders of several kinds
}

// A trigger sees a collider's layer change at the next step, whether it looks at a few
// candidates itself or, crowded, asks the broadphase.
class LayerChangeUnderATrigger : public ::testing::TestWithParam<bool> {};

// The parameter picks the crowded variant. The visitor overlaps the zone from the start and does
// not move, so its layer is the one thing that can cause the enter and exit events.
TEST_P(LayerChangeUnderATrigger, IsNoticedAtTheNextStep) {
    World world;
    // The last argument says whether to ignore the pair: true for all layers but kVisitors, which
    // leaves that as the one layer kSense responds to.
    for (int other = 0; other < 32; ++other) Physics::IgnoreLayerCollision(world, kSense, other, other != kVisitors);
    GameObject* zone = MakeSphere(world, "zone", Vector3::zero(), 1);
    zone->GetComponent<SphereCollider>()->isTrigger = true;
    zone->SetLayer(kSense);
    auto* seen = zone->AddComponent<ContactRecorder>();
    // The fillers stand at x = 50 to 128, far from the zone's radius of 1. They share the
    // visitor's layer, so they add candidates without adding contacts.
    if (GetParam())
        for (int i = 0; i < 40; ++i) MakeBox(world, "filler", {50.0f + 2.0f * static_cast<float>(i), 0, 0}, {1, 1, 1})->SetLayer(kVisitors);
    GameObject* visitor = MakeBox(world, "visitor", {0.5f, 0, 0}, {1, 1, 1});
    // A layer the zone ignores, so the overlap must go unreported at first.
    visitor->SetLayer(kOther);
    world.Advance(0.1f);
    EXPECT_EQ(seen->CountPrefix("enter visitor"), 0);

    // Nothing but the layer changes here; the enter must follow without any movement.
    visitor->SetLayer(kVisitors);
    world.Advance(0.05f);
    EXPECT_EQ(seen->Count("enter visitor"), 1);
    visitor->SetLayer(kOther);
    world.Advance(0.05f);
    EXPECT_EQ(seen->Count("exit visitor"), 1);
    // The recorder also logs stay events, so an unchanged total shows that those have stopped too.
    const size_t heard = seen->events.size();
    world.Advance(0.1f);
    EXPECT_EQ(seen->events.size(), heard) << "nothing after the exit";
}

// Bool() runs the test with false and true, and the lambda turns them into readable test names.
INSTANTIATE_TEST_SUITE_P(FewAndCrowded, LayerChangeUnderATrigger, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Crowded" : "Few"; });

}  // namespace
