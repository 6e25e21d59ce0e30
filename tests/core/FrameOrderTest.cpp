#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

class RecordingSystem : public WorldSystem {
public:
    explicit RecordingSystem(World&) {}
    Journal* journal = nullptr;
    void FixedStep(float) override { journal->push_back("fixed"); }
    void NavigationStep(float) override { journal->push_back("navigation"); }
    void IKPass() override { journal->push_back("ik"); }
    void SceneUnloading() override { journal->push_back("unloading"); }
    void SceneLoaded() override { journal->push_back("loaded"); }
};

// Schedules an invocation and a routine in Start, so the next frame has one of each due.
class Stage : public Behaviour {
public:
    Journal* journal = nullptr;
    void Start() override {
        journal->push_back("start");
        Invoke(&Stage::Invoked, 0);
        StartCoroutine(Resumed());
    }
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override { journal->push_back("late"); }
    void OnDestroy() override { journal->push_back("destroy"); }
    void Invoked() { journal->push_back("invoke"); }
    Routine Resumed() {
        co_await NextFrame{};
        journal->push_back("routine");
    }
};

// In LateUpdate asks for the stage's destruction and a scene load: both wait for the end of the frame.
class Ender : public Behaviour {
public:
    void LateUpdate() override {
        Destroy(world().Find("stage"));
        world().LoadScene("Next");
    }
};

TEST(FrameOrder, OneFrameRunsEveryPassInTheDocumentedOrder) {
    Journal journal;  // outlives the world, whose teardown still reports
    World world;
    world.system<RecordingSystem>().journal = &journal;
    world.RegisterScene("Next", [](World& w) { w.CreateGameObject("fresh"); });
    world.time().fixedDeltaTime = World::kHeadlessFrame;  // one physics step per frame
    world.CreateGameObject("stage")->AddComponent<Stage>()->journal = &journal;
    world.Step();
    EXPECT_EQ(journal, (Journal{"fixed", "start", "update", "navigation", "late", "ik"}));

    journal.clear();
    world.CreateGameObject("ender")->AddComponent<Ender>();
    world.mainThreadQueue()->Post([&journal] { journal.push_back("queue"); });
    world.Step();
    EXPECT_EQ(journal, (Journal{"queue", "fixed", "update", "invoke", "routine", "navigation", "late", "ik", "destroy",
                                "unloading", "loaded"}));
    EXPECT_NE(world.Find("fresh"), nullptr);
    EXPECT_EQ(world.Find("stage"), nullptr);
}

}  // namespace
