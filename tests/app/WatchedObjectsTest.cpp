#include "app/autopilot/WatchedObjects.h"

#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

bool IsWatched(const GameObject& o) { return o.name.starts_with("W"); }

// What a walk over the whole scene finds.
std::vector<GameObject*> Walk(World& world) {
    std::vector<GameObject*> out;
    for (GameObject* o : world.objects())
        if (IsWatched(*o)) out.push_back(o);
    return out;
}

}  // namespace

// Objects made, destroyed (alone, in bursts that take every remembered newest object, and all
// at once as a scene load does) and made again between looks: every look finds what a walk
// over the whole scene finds, in the same order.
TEST(WatchedObjects, EveryLookFindsWhatAWholeWalkFinds) {
    World world;
    WatchedObjects watched(world, IsWatched);
    std::mt19937 random(7);
    int made = 0;
    auto make = [&](int n) {
        for (int i = 0; i < n; ++i)
            world.CreateGameObject((random() % 3 == 0 ? "W" : "x") + std::to_string(made++));
    };
    auto destroyNewest = [&](size_t n) {
        const std::vector<GameObject*> all = world.objects();
        for (size_t i = 0; i < n && i < all.size(); ++i) world.Destroy(all[all.size() - 1 - i]);
    };
    auto destroySome = [&] {
        for (GameObject* o : std::vector<GameObject*>(world.objects()))
            if (random() % 4 == 0) world.Destroy(o);
    };
    for (int round = 0; round < 60; ++round) {
        switch (round % 6) {
            case 0: make(static_cast<int>(random() % 40)); break;
            case 1: destroySome(); break;
            case 2: destroyNewest(20); make(3); break;  // more than it remembers from the end
            case 3: make(1); destroyNewest(1); break;   // the newest gone, nothing new
            case 4: if (round % 12 == 4) destroyNewest(world.objects().size()); break;  // all at once
            default: make(5); destroySome(); break;
        }
        world.Step();
        ASSERT_EQ(watched.Look(), Walk(world)) << "round " << round;
    }
    EXPECT_GT(made, 150);  // a few hundred objects went through the scene
}

// Inactive objects are found too: whether they count is the caller's choice.
TEST(WatchedObjects, InactiveObjectsAreFound) {
    World world;
    WatchedObjects watched(world, IsWatched);
    GameObject* panel = world.CreateGameObject("WPanel");
    panel->SetActive(false);
    ASSERT_EQ(watched.Look(), std::vector<GameObject*>{panel});
    panel->SetActive(true);
    EXPECT_EQ(watched.Look(), std::vector<GameObject*>{panel});
}
