/*
 * Checks what a scene load does to a World: which objects go, which stay, and in what order their
 * lifecycle hooks run. The fixture registers two scenes, and the Level object of "Game" writes its
 * hooks to a journal labelled with the number of the build. Most tests load, clear the journal,
 * load again and compare the whole journal, so a missing, extra or misplaced hook fails. A load
 * asked for outside a frame happens at once, while one asked for inside a frame, or
 * asynchronously, switches at the end of a frame.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes every lifecycle hook to a journal that outlives the world.
class Logged : public Behaviour {
public:
    // Null means the hooks go unrecorded.
    Journal* journal = nullptr;
    std::string label = "x";
    int updates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted, not noted, which is why the expected journals show LateUpdate with no Update before
    // it.
    void Update() override { ++updates; }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
};

// The object that survives loads: a counter, a scene reference and a reference to itself.
class Keeper : public Behaviour {
public:
    int loads = 0;
    // A Ref turns empty when its target is destroyed, so after a reload it tells whether the old
    // object is really gone.
    Ref<GameObject> sceneObject;
    Ref<Keeper> self;
    Ref<GameObject> prefab;
};

// Has no behaviour of its own; finding it on a clone shows that the template's components came
// along.
class Marker : public Behaviour {};

struct SceneFixture : ::testing::Test {
    Journal journal;  // declared before the world: its teardown still reports
    World world;
    // Counts runs of the "Game" builder and numbers the labels: "game1" is the Level of the first
    // load, "game2" that of the reload.
    int builds = 0;
    int game = -1;
    int menu = -1;

    void SetUp() override {
        GameObject* prefab = world.CreateTemplate("Bullet");
        prefab->AddComponent<Marker>();
        game = world.RegisterScene("Game", [this](World& w) {
            ++builds;
            // The journal and label are set after AddComponent returns, yet the tests expect
            // "game1:Awake" to be recorded. Awake therefore has to wait until the builder has
            // filled in the fields.
            auto* l = w.CreateGameObject("Level")->AddComponent<Logged>();
            l->journal = &journal;
            l->label = "game" + std::to_string(builds);
            // The parent is looked up by name while the scene is still being built, so Find must
            // already see the Level made just above.
            w.CreateGameObject("Ground", w.Find("Level")->transform());
        });
        menu = world.RegisterScene("Menu", [](World& w) { w.CreateGameObject("Title"); });
    }
};

TEST_F(SceneFixture, HelloWorldLoadSceneOutsideAFrameBuildsAtOnce) {
    EXPECT_EQ(world.activeScene().buildIndex, -1);
    world.LoadScene("Game");
    EXPECT_EQ(world.activeScene().name, "Game");
    EXPECT_EQ(world.activeScene().buildIndex, game);
    // No Start yet: it waits for the first Step.
    EXPECT_EQ(journal, (Journal{"game1:Awake", "game1:OnEnable"}));
    EXPECT_NE(world.Find("Level"), nullptr);
    // Counts registered scenes, not loaded ones: two are registered and one is loaded.
    EXPECT_EQ(world.sceneCount(), 2);
}

TEST_F(SceneFixture, AsyncLoadRisesToNinetyPercentAndWaitsForActivation) {
    world.LoadScene(game);
    world.Step();
    Ref<GameObject> oldLevel = world.Find("Level");
    Ref<GameObject> oldGround = world.Find("Ground");
    journal.clear();

    AsyncOperationPtr op = world.LoadSceneAsync("Game");
    // Must be set before the first Step, or the load could go on to switch scenes by itself.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        progress.push_back(op->progress);
    }
    // Rises over several frames, never falls, stops at 0.9 and holds there.
    EXPECT_GT(progress[0], 0.0f);
    EXPECT_LT(progress[0], 0.9f);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
    size_t firstReady = 0;
    while (firstReady < progress.size() && progress[firstReady] < 0.9f) ++firstReady;
    // Index 3 is the fourth Step, so at least three frames must report less than 0.9.
    EXPECT_GE(firstReady, 3u);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(oldLevel);
    // While activation is held back the builder has not run a second time, and the old Level is
    // still alive.
    EXPECT_EQ(builds, 1);

    op->allowSceneActivation = true;
    journal.clear();
    // A single frame is enough to switch once activation is allowed.
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(oldLevel);
    EXPECT_FALSE(oldGround);
    // The switch came at the end of the frame: the old scene finished its frame first.
    EXPECT_EQ(journal, (Journal{"game1:LateUpdate", "game1:OnDisable", "game1:OnDestroy", "game2:Awake",
                                "game2:OnEnable"}));
    journal.clear();
    world.Step();
    // The new objects were built at the end of the previous frame, so their Start falls in this
    // one.
    EXPECT_EQ(journal, (Journal{"game2:Start", "game2:LateUpdate"}));
}

TEST_F(SceneFixture, AsyncLoadWithActivationAllowedSwitchesByItself) {
    world.LoadScene(game);
    AsyncOperationPtr op = world.LoadSceneAsync(menu);
    int frames = 0;
    // The cap of 100 frames turns a load that never finishes into a failure instead of an endless
    // loop.
    while (!op->isDone && frames < 100) {
        world.Step();
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(world.activeScene().name, "Menu");
    EXPECT_EQ(world.Find("Level"), nullptr);
    EXPECT_NE(world.Find("Title"), nullptr);
}

TEST_F(SceneFixture, ReloadKeepsDontDestroyOnLoadObjectsAndStartsTheRestAfresh) {
    world.LoadScene(game);
    GameObject* keeperObject = world.CreateGameObject("Keeper");
    GameObject* keeperChild = world.CreateGameObject("KeeperChild", keeperObject->transform());
    auto* keeper = keeperObject->AddComponent<Keeper>();
    keeper->loads = 7;
    // Points from a surviving object into the scene about to go. The references to itself and to
    // the template must hold, this one must empty.
    keeper->sceneObject = world.Find("Level");
    keeper->self = keeper;
    keeper->prefab = world.FindTemplate("Bullet");
    world.DontDestroyOnLoad(keeperChild);  // marks the root it belongs to
    EXPECT_TRUE(keeperObject->survivesSceneLoad());
    world.Step();
    // Taken as a Ref because the component is destroyed by the reload below; a plain pointer could
    // not be tested afterwards.
    Ref<Logged> oldLogged = world.Find("Level")->GetComponent<Logged>();
    journal.clear();

    world.LoadScene(game);
    // There is no LateUpdate here, unlike in the async case, because this load is called between
    // frames and takes effect immediately.
    EXPECT_EQ(journal, (Journal{"game1:OnDisable", "game1:OnDestroy", "game2:Awake", "game2:OnEnable"}));
    EXPECT_FALSE(oldLogged);
    ASSERT_EQ(world.Find("Keeper"), keeperObject);
    EXPECT_EQ(keeperObject->GetComponent<Keeper>(), keeper);
    EXPECT_EQ(keeper->loads, 7);
    EXPECT_FALSE(keeper->sceneObject);  // pointed at the old scene
    EXPECT_EQ(keeper->self.get(), keeper);
    EXPECT_EQ(keeper->prefab.get(), world.FindTemplate("Bullet"));
    EXPECT_EQ(keeperObject->transform()->Find("KeeperChild"), keeperChild->transform());
    // Exactly one new Level, with a fresh component.
    std::vector<Logged*> levels = world.FindObjectsOfType<Logged>();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->label, "game2");
    // The reload has happened but no Step has followed, so a count above 0 would mean the old
    // component was carried over.
    EXPECT_EQ(levels[0]->updates, 0);
    journal.clear();
    world.Step();
    EXPECT_EQ(journal, (Journal{"game2:Start", "game2:LateUpdate"}));
}

TEST_F(SceneFixture, ObjectsCreatedFromTemplatesGoWithTheSceneButTemplatesStay) {
    world.LoadScene(game);
    GameObject* prefab = world.FindTemplate("Bullet");
    Ref<GameObject> shot = world.Instantiate(prefab, {}, Quaternion::identity());
    world.LoadScene(menu);
    EXPECT_FALSE(shot);
    EXPECT_EQ(world.FindTemplate("Bullet"), prefab);
    EXPECT_TRUE(prefab->isTemplate());
    // The template must still be usable after the scene that was active at its first use has gone.
    GameObject* again = world.Instantiate(prefab, {}, Quaternion::identity());
    EXPECT_NE(again->GetComponent<Marker>(), nullptr);
}

// Leaves a wreck behind when it goes, as destroyed defences do.
class LeavesWreck : public Behaviour {
public:
    Ref<GameObject> wreck;
    // Runs while the old scene is being torn down, so the clone appears in the middle of the
    // unloading.
    void OnDestroy() override { Instantiate(wreck.get(), transform()->position(), Quaternion::identity()); }
};

TEST_F(SceneFixture, WhatTheOldScenesOnDestroyLeavesBehindGoesWithIt) {
    world.LoadScene(game);
    GameObject* wreck = world.CreateTemplate("Wreck");
    auto* marker = wreck->AddComponent<Logged>();
    // Clones carry the template's journal pointer and label, which is how the wreck's hooks show
    // up in the expected list.
    marker->journal = &journal;
    marker->label = "wreck";
    world.CreateGameObject("Barricade")->AddComponent<LeavesWreck>()->wreck = wreck;
    world.Step();
    journal.clear();
    world.LoadScene(game);
    EXPECT_EQ(world.Find("Wreck(Clone)"), nullptr);
    EXPECT_TRUE(world.FindObjectsOfType<LeavesWreck>(true).empty());
    EXPECT_EQ(world.FindObjectsOfType<Logged>(true).size(), 1u);  // the new Level only
    // The wreck goes through a full short life, from Awake to OnDestroy, before the new scene's
    // first hook. Had it outlived the unloading, it would stand in the new scene.
    EXPECT_EQ(journal, (Journal{"game1:OnDisable", "game1:OnDestroy", "wreck:Awake", "wreck:OnEnable", "wreck:OnDisable",
                                "wreck:OnDestroy", "game2:Awake", "game2:OnEnable"}));
}

TEST_F(SceneFixture, LoadSceneInsideAFrameWaitsForTheEndOfTheFrame) {
    world.LoadScene(game);
    world.Step();
    journal.clear();
    // A behaviour asking for a reload from its Update, as a revive does.
    class Reloader : public Behaviour {
    public:
        int scene = 0;
        void Update() override { world().LoadScene(scene); }
    };
    // Added to this Level by hand, not by the builder, so the rebuilt Level has no Reloader and
    // does not ask for another load.
    auto* reloader = world.Find("Level")->AddComponent<Reloader>();
    reloader->scene = game;
    world.Step();
    // The request came from Update, yet the old Level still gets its LateUpdate before anything is
    // torn down.
    EXPECT_EQ(journal, (Journal{"game1:LateUpdate", "game1:OnDisable", "game1:OnDestroy", "game2:Awake",
                                "game2:OnEnable"}));
}

// The single-instance manager pattern: the first one survives loads, a later scene's copy
// removes itself in Awake.
class Manager : public Behaviour {
public:
    // Static, so it outlives any one World.
    static inline Ref<Manager> instance;
    int value = 0;
    void Awake() override {
        if (instance && instance.get() != this) {
            // Returns without touching the instance, so the first manager stays registered while
            // the duplicate waits for its destruction.
            Destroy(gameObject());
            return;
        }
        instance = this;
        world().DontDestroyOnLoad(gameObject());
    }
};

TEST(Scene, SingleInstanceManagerSurvivesReloadsAndItsDuplicatesGo) {
    World world;
    int scene = world.RegisterScene("Game", [](World& w) { w.CreateGameObject("Managers")->AddComponent<Manager>(); });
    world.LoadScene(scene);
    Manager* first = Manager::instance.get();
    ASSERT_NE(first, nullptr);
    first->value = 5;
    // Each reload builds another Managers object beside the surviving one, so three duplicates
    // must have gone by the end.
    for (int i = 0; i < 3; ++i) {
        world.LoadScene(scene);
        world.Step();  // the duplicate goes at the end of its first frame
    }
    EXPECT_EQ(Manager::instance.get(), first);
    EXPECT_EQ(first->value, 5);
    EXPECT_EQ(world.FindObjectsOfType<Manager>().size(), 1u);
    // Cleared so that no later test starts with a manager left over from this world.
    Manager::instance = nullptr;
}

TEST_F(SceneFixture, UnknownScenesLogAnErrorAndChangeNothing) {
    LogCapture log;
    world.LoadScene(game);
    world.LoadScene("Nowhere");
    // Only two scenes are registered, so index 9 is out of range.
    world.LoadScene(9);
    AsyncOperationPtr op = world.LoadSceneAsync("Nowhere");
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded because it has not been registered."));
    EXPECT_TRUE(log.Contains("Scene with build index 9 couldn't be loaded because it has not been registered."));
    // Gives the refused load half a second in which it must neither finish nor switch the scene.
    // The operation returned for an unknown name is still an object that can be asked.
    world.Advance(0.5f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.activeScene().name, "Game");
    EXPECT_EQ(builds, 1);
}

}  // namespace

TEST_F(SceneFixture, EveryLoadIsCountedReloadsOfTheSameSceneToo) {
    EXPECT_EQ(world.sceneLoads(), 0);
    world.LoadScene(game);
    world.Step();
    world.LoadScene(game);  // inside no frame: at once
    // The second load names the scene that is already active and counts all the same.
    EXPECT_EQ(world.sceneLoads(), 2);
    AsyncOperationPtr op = world.LoadSceneAsync("Menu");
    for (int i = 0; i < 30 && !op->isDone; ++i) world.Step();
    // Stops the test here if the load did not finish within 30 frames, as the count below would
    // mean nothing.
    ASSERT_TRUE(op->isDone);
    EXPECT_EQ(world.sceneLoads(), 3);
}
