/*
 * Checks the lifetime of components and objects in a world: when callbacks run, when destruction
 * takes effect, and what handles and searches return before and after it. Small behaviours count
 * their callbacks while the tests move the world on by frames. Two timings matter throughout:
 * Start waits for a frame in which the behaviour is active and enabled, and a destroy request is
 * carried out at the end of a frame, so the tests step the world before they expect an object to
 * be gone.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Counter : public Behaviour {
public:
    int awakes = 0, enables = 0, starts = 0, updates = 0, disables = 0, destroys = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override { ++destroys; }
};

class Other : public Behaviour {};

// Not a behaviour; and a behaviour that is not its class's first base.
class Plain : public Component {};
class Tagged {
public:
    virtual ~Tagged() = default;
    int label = 7;
};
// With Tagged first, the Behaviour part does not sit at the start of the object, so a pointer to
// it has to be adjusted by a proper cast; reinterpreting the address would read the wrong fields.
class TaggedBehaviour : public Tagged, public Behaviour {};

TEST(Component, DisabledBeforeItsFirstFrameStartsOnlyOnceEnabled) {
    World world;
    auto* c = world.CreateGameObject("c")->AddComponent<Counter>();
    // AddComponent has already run Awake and OnEnable here, so this is the first disable.
    c->SetEnabled(false);
    world.Advance(0.5f);
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->starts, 0);
    EXPECT_EQ(c->updates, 0);
    c->SetEnabled(true);
    world.Step();
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 1);
    c->SetEnabled(false);
    c->SetEnabled(true);
    world.Step();
    EXPECT_EQ(c->starts, 1);  // Start runs once in a lifetime
    // One enable comes from AddComponent and one from each SetEnabled(true); the disables are the
    // two SetEnabled(false) calls.
    EXPECT_EQ(c->enables, 3);
    EXPECT_EQ(c->disables, 2);
}

TEST(Component, StartWaitsForActivationOfAnObjectCreatedInactive) {
    World world;
    GameObject* o = world.CreateGameObject("pooled");
    o->SetActive(false);
    auto* c = o->AddComponent<Counter>();
    world.Advance(0.5f);
    EXPECT_EQ(c->awakes, 0);
    EXPECT_EQ(c->starts, 0);
    o->SetActive(true);
    // Two activations with no frame between them: OnEnable runs for both, Awake for the first, and
    // Start waits for the step below.
    o->SetActive(false);
    o->SetActive(true);
    world.Step();
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->enables, 2);
}

TEST(Component, DestroyingAComponentLeavesItsObjectAndTheOthers) {
    World world;
    GameObject* o = world.CreateGameObject("o");
    auto* c = o->AddComponent<Counter>();
    auto* other = o->AddComponent<Other>();
    Ref<Counter> ref = c;
    world.Step();
    world.Destroy(c);
    EXPECT_EQ(o->GetComponent<Counter>(), c);  // until the end of the frame
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Counter>(), nullptr);
    EXPECT_EQ(o->GetComponent<Other>(), other);
    EXPECT_EQ(o->components().size(), 1u);
    EXPECT_EQ(world.Find("o"), o);
}

// Counts its OnDestroy calls into a number that outlives it.
class CountsDestroy : public Behaviour {
public:
    int* into = nullptr;
    void OnDestroy() override { ++*into; }
};

TEST(Component, DestroyingTwiceRunsOnDestroyOnce) {
    // Declared outside the block so it can still be read after the world is gone, which shows that
    // teardown adds no second call.
    int destroys = 0;
    {
        World world;
        GameObject* o = world.CreateGameObject("o");
        auto* c = o->AddComponent<CountsDestroy>();
        c->into = &destroys;
        world.Destroy(o);
        world.Destroy(o, 0.5f);
        // The component is already going with its object, so this third request must not count it
        // again.
        world.Destroy(c);
        world.Step();
        EXPECT_EQ(destroys, 1);
        world.Advance(1.0f);  // the delayed request finds nothing left to destroy
    }
    EXPECT_EQ(destroys, 1);
}

TEST(Component, DestroyingATemplateIsRefusedWithAnError) {
    LogCapture log;
    World world;
    GameObject* prefab = world.CreateTemplate("Zombie");
    GameObject* part = world.CreateGameObject("Arm", prefab->transform());
    auto* c = prefab->AddComponent<Counter>();
    world.Destroy(prefab);
    // A child or a component of a template is protected like its root, so each of the three
    // requests logs the same error.
    world.Destroy(part);
    world.Destroy(c);
    world.Step();
    EXPECT_EQ(log.Count("Destroying a template is not permitted; destroy the copies made from it instead."), 3);
    EXPECT_EQ(world.FindTemplate("Zombie"), prefab);
    EXPECT_EQ(prefab->transform()->Find("Arm"), part->transform());
    EXPECT_EQ(prefab->GetComponent<Counter>(), c);
    // A fresh copy shows that the refused requests left the template usable, component included.
    EXPECT_NE(world.Instantiate(prefab, {}, Quaternion::identity())->GetComponent<Counter>(), nullptr);
}

TEST(Component, DestroyingATransformIsRefusedWithAWarning) {
    LogCapture log;
    World world;
    GameObject* o = world.CreateGameObject("o");
    world.Destroy(o->transform());
    world.Step();
    EXPECT_TRUE(log.Contains("Destroying a Transform is not allowed; destroy its GameObject instead."));
    EXPECT_EQ(world.Find("o"), o);
}

TEST(Component, RefsCompareByTargetAndOutliveTheirTarget) {
    World world;
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    Ref<GameObject> ra = a, ra2 = a, rb = b, none;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(ra == a);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), nullptr);
    world.Destroy(a);
    world.Step();
    // Both handles turn false by themselves; neither was reset by the test.
    EXPECT_FALSE(ra);
    EXPECT_FALSE(ra2);
    EXPECT_EQ(ra.get(), nullptr);
    Ref<GameObject> copy = ra;  // copying a dead handle gives a dead handle
    EXPECT_FALSE(copy);
    // A dead handle can be pointed at a live object again.
    ra = rb;
    EXPECT_EQ(ra.get(), b);
}

TEST(Component, SearchesSkipObjectsWaitingToBeDestroyed) {
    World world;
    GameObject* a = world.CreateGameObject("a");
    a->tag = "Zombie";
    a->AddComponent<Other>();
    world.Step();
    world.Destroy(a);
    // Still there for the rest of the frame; a search from another behaviour's Update sees it
    // until the destruction pass marks it.
    EXPECT_EQ(world.FindWithTag("Zombie"), a);
    world.Step();
    EXPECT_EQ(world.FindWithTag("Zombie"), nullptr);
    EXPECT_TRUE(world.FindObjectsOfType<Other>(true).empty());
}

// The engine finds behaviours by a mark instead of a cast; it must find exactly what a cast
// finds, in order, on originals and copies.
TEST(Component, BehaviourSearchesFindEveryBehaviourAndNothingElseInOrder) {
    World world;
    GameObject* o = world.CreateGameObject("o");
    o->AddComponent<Plain>();
    Behaviour* counter = o->AddComponent<Counter>();
    Behaviour* tagged = o->AddComponent<TaggedBehaviour>();
    o->AddComponent<Plain>();
    Behaviour* other = o->AddComponent<Other>();
    // The order is that of adding, with the two Plain components passed over.
    EXPECT_EQ(o->GetComponents<Behaviour>(), (std::vector<Behaviour*>{counter, tagged, other}));
    EXPECT_EQ(o->GetComponent<Behaviour>(), counter);

    GameObject* copy = world.Instantiate(o);
    std::vector<Behaviour*> copied = copy->GetComponents<Behaviour>();
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_NE(dynamic_cast<Counter*>(copied[0]), nullptr);
    ASSERT_NE(dynamic_cast<TaggedBehaviour*>(copied[1]), nullptr);
    EXPECT_EQ(dynamic_cast<TaggedBehaviour*>(copied[1])->label, 7);  // the pointer lands on the object's start
    EXPECT_NE(dynamic_cast<Other*>(copied[2]), nullptr);
    EXPECT_EQ(copy->GetComponents<Plain>().size(), 2u);

    // With the first behaviour gone, the single search must move on to the next one rather than
    // return null or a stale pointer.
    world.Destroy(copied[0]);
    world.Step();
    EXPECT_EQ(copy->GetComponents<Behaviour>(), (std::vector<Behaviour*>{copied[1], copied[2]}));
    EXPECT_EQ(copy->GetComponent<Behaviour>(), copied[1]);
}

}  // namespace
