/*
 * Pins down when a World calls the hooks of a Behaviour on creation, activation, instantiation,
 * disabling and destruction, and what its searches return. The test behaviours write their hooks
 * into a journal the test owns; the test steps the world frame by frame and compares the journal
 * with the exact expected order. The last three tests build chains of Starts and OnDestroys around
 * the number of rounds one frame allows, and check what ran, what survived and what was logged.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every hook it receives into a shared journal.
class Recorder : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& hook) {
        // Hooks that fire before the test has set the journal are dropped: on an active object
        // Awake and OnEnable run inside AddComponent, while the pointer is still null.
        if (journal) journal->push_back(label + ":" + hook);
    }
};

// Spawns a copy of a template during its first Update.
class Spawner : public Behaviour {
public:
    Ref<GameObject> prefab;
    std::vector<std::string>* journal = nullptr;
    Ref<GameObject> spawned;
    void Update() override {
        // Update runs again on later frames; the copy held here keeps it from spawning another.
        if (spawned) return;
        // The two marks bracket the call, so hooks that run inside Instantiate land between them.
        journal->push_back("spawn:begin");
        spawned = Instantiate(prefab.get(), Vector3{}, Quaternion::identity());
        journal->push_back("spawn:end");
    }
};

using Journal = std::vector<std::string>;

TEST(Lifecycle, ActiveObjectRunsAwakeEnableThenStartBeforeFirstUpdate) {
    Journal j;  // outlives the world, whose teardown still reports
    World world;
    auto* r = world.CreateGameObject("a")->AddComponent<Recorder>();
    r->journal = &j;  // set after Awake ran: AddComponent on an active object wakes at once
    j.clear();
    world.Step();
    world.Step();
    EXPECT_EQ(j, (Journal{"r:Start", "r:Update", "r:LateUpdate", "r:Update", "r:LateUpdate"}));
}

TEST(Lifecycle, BuildBatchDefersAwakeUntilReferencesAreSet) {
    Journal j;  // outlives the world, whose teardown still reports
    World world;
    // Build holds the wake-up back until the lambda returns, so the journal is set in time to
    // catch Awake. Without the batch both hooks would run inside AddComponent and be lost on the
    // null journal.
    world.Build([&] {
        auto* r = world.CreateGameObject("a")->AddComponent<Recorder>();
        r->journal = &j;
        EXPECT_TRUE(j.empty());
    });
    EXPECT_EQ(j, (Journal{"r:Awake", "r:OnEnable"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    Journal j;  // outlives the world, whose teardown still reports
    World world;
    GameObject* o = world.CreateGameObject("a");
    // Deactivated before the component is added, so AddComponent does not wake it and the step
    // below calls none of its hooks.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->journal = &j;
    world.Step();
    EXPECT_TRUE(j.empty());
    // SetActive runs Awake and OnEnable before it returns; Start waits for the next frame.
    o->SetActive(true);
    EXPECT_EQ(j, (Journal{"r:Awake", "r:OnEnable"}));
    world.Step();
    EXPECT_EQ(j, (Journal{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST(Lifecycle, InstantiatedDuringUpdateWakesInsideInstantiateAndStartsNextFrame) {
    Journal j;  // outlives the world, whose teardown still reports
    World world;
    GameObject* prefab = world.CreateTemplate("prefab");
    // The template's own component gets no hooks. Its journal pointer and label carry over to the
    // copy, which can therefore report as "copy" from its Awake on.
    auto* pr = prefab->AddComponent<Recorder>();
    pr->journal = &j;
    pr->label = "copy";
    auto* s = world.CreateGameObject("spawner")->AddComponent<Spawner>();
    s->prefab = prefab;
    s->journal = &j;
    world.Step();
    // The copy gets no Start, Update or LateUpdate in the frame that made it, though it was made
    // during Update.
    EXPECT_EQ(j, (Journal{"spawn:begin", "copy:Awake", "copy:OnEnable", "spawn:end"}));
    j.clear();
    world.Step();
    EXPECT_EQ(j, (Journal{"copy:Start", "copy:Update", "copy:LateUpdate"}));
}

TEST(Lifecycle, DestroyRunsDisableThenDestroyAtEndOfFrameAndClearsRefs) {
    Journal j;  // outlives the world, whose teardown still reports
    World world;
    GameObject* parent = world.CreateGameObject("parent");
    GameObject* child = world.CreateGameObject("child", parent->transform());
    auto* pr = parent->AddComponent<Recorder>();
    auto* cr = child->AddComponent<Recorder>();
    pr->journal = cr->journal = &j;
    pr->label = "p";
    cr->label = "c";
    world.Step();
    // A Ref turns false once its target is destroyed, where a raw pointer would dangle, so the
    // checks after the step go through these two.
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childRef = cr;
    j.clear();
    world.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the end of the frame
    // The doomed pair still gets its Update and LateUpdate. The teardown then takes the parent
    // through disable and destroy before it turns to the child.
    world.Step();
    EXPECT_EQ(j, (Journal{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable", "p:OnDestroy",
                          "c:OnDisable", "c:OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.Find("child"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsForItsTime) {
    World world;
    Ref<GameObject> o = world.CreateGameObject("a");
    world.Destroy(o.get(), 1.0f);
    // 0.95 s is short of the 1 s delay; the next 0.1 s brings the total to 1.05 s and past it.
    world.Advance(0.95f);
    EXPECT_TRUE(o);
    world.Advance(0.1f);
    EXPECT_FALSE(o);
}

TEST(Lifecycle, DisabledComponentSkipsUpdateButKeepsState) {
    Journal j;  // outlives the world, whose teardown still reports
    World world;
    auto* r = world.CreateGameObject("a")->AddComponent<Recorder>();
    r->journal = &j;
    world.Step();
    j.clear();
    r->SetEnabled(false);
    world.Step();
    // OnEnable comes inside this call, without a second Awake or Start. The step before it added
    // no Update.
    r->SetEnabled(true);
    EXPECT_EQ(j, (Journal{"r:OnDisable", "r:OnEnable"}));
}

TEST(Searches, TagSearchSeesActiveOnlyUnlessAskedAndKeepsCreationOrder) {
    World world;
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    GameObject* c = world.CreateGameObject("c");
    a->tag = b->tag = c->tag = "Zombie";
    // With the middle one inactive, the plain search must skip it and still give a before c; the
    // including search puts it back between them.
    b->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Zombie"), a);
    EXPECT_EQ(world.FindGameObjectsWithTag("Zombie"), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(world.FindGameObjectsWithTagIncludingInactive("Zombie"), (std::vector<GameObject*>{a, b, c}));
    EXPECT_EQ(world.FindWithTag("Nothing"), nullptr);
}

TEST(Searches, ComponentSearchesRespectInactiveFlag) {
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* child = world.CreateGameObject("child", root->transform());
    auto* r = child->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_TRUE(world.FindObjectsOfType<Recorder>().empty());
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 1u);
    // The child is still inactive, yet the upward search begins at the object itself and finds its
    // component without a flag.
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), r);
}

}  // namespace

namespace {

// Each Start adds one more of itself to a new object, for `remaining` generations.
class Breeder : public Behaviour {
public:
    int remaining = 0;
    // Shared by all Breeders of the process, so a test sets it to 0 before it counts.
    static inline int started = 0;
    void Start() override {
        ++started;
        // The new component's Start has not run yet when AddComponent returns, so `remaining` is
        // set in time. Starting with remaining = n gives n + 1 Starts, one per round.
        if (remaining > 0) world().CreateGameObject("child")->AddComponent<Breeder>()->remaining = remaining - 1;
    }
};

// Its OnDestroy destroys the next link of the chain at once.
class ChainLink : public Behaviour {
public:
    Ref<GameObject> next;
    void OnDestroy() override {
        if (next) Destroy(next.get());
    }
};

}  // namespace

TEST(Lifecycle, StartsBeyondTheFramesRoundsWaitForTheNextFrameWithAWarning) {
    World world;
    LogCapture log;
    Breeder::started = 0;
    // With 8 rounds, remaining = 10 asks for 11 Starts. Eight run in this frame and the ninth is
    // the 1 still pending in the warning; it and the two it leads to run in the next frame, 8 + 3.
    world.CreateGameObject("root")->AddComponent<Breeder>()->remaining = World::kStartRounds + 2;
    world.Step();
    EXPECT_EQ(Breeder::started, World::kStartRounds);
    EXPECT_EQ(log.Count("World: Starts still pending after 8 rounds in one frame (each Start adds a component that "
                        "needs one); 1 wait for the next frame. Consider creating the components in Awake, or over "
                        "several frames."),
              1);
    world.Step();
    EXPECT_EQ(Breeder::started, World::kStartRounds + 3) << "the rest started the next frame";
}

TEST(Lifecycle, StartsWithinTheRoundsSayNothing) {
    World world;
    LogCapture log;
    Breeder::started = 0;
    // remaining = 7 gives exactly 8 Starts. The last one creates nothing, so none is left over to
    // warn about.
    world.CreateGameObject("root")->AddComponent<Breeder>()->remaining = World::kStartRounds - 1;
    world.Step();
    EXPECT_EQ(Breeder::started, World::kStartRounds);
    EXPECT_FALSE(log.ContainsSubstring("World:"));
}

TEST(Lifecycle, ADestructionCascadeBeyondTheRoundsFinishesNextFrameWithAWarning) {
    World world;
    LogCapture log;
    std::vector<Ref<GameObject>> chain;
    // With 16 rounds this makes 19 links, more than one frame can take down at one link a round.
    for (int i = 0; i < World::kDestroyRounds + 3; ++i) chain.emplace_back(world.CreateGameObject("link"));
    // Link i points to link i + 1. The last object gets no ChainLink and so ends the cascade.
    for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->AddComponent<ChainLink>()->next = chain[i + 1];
    world.Destroy(chain.front().get());
    world.Step();
    EXPECT_EQ(log.Count("World: destruction still cascading after 16 rounds in one frame (each OnDestroy destroys "
                        "more); the rest goes next frame."),
              1);
    EXPECT_TRUE(chain.back()) << "the chain's end waits";
    world.Step();
    for (const Ref<GameObject>& link : chain) EXPECT_FALSE(link);
}
