// Building and releasing a wave: the queue order per level, the random waves above 100, the
// release timer and the live count.
#include "WaveTestScene.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Runs_t = std::vector<std::pair<int, int>>;

// The expected order is written as runs of equal neighbours. A kind that came back later in the
// wave would add another pair, so one comparison checks grouping, order and counts together.
struct OrderCase {
    int level;
    Runs_t runs;  // {template position, count} in release order
};

class ReleaseOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ReleaseOrder, ManualWaveComesGroupedByKindInAscendingPosition) {
    WaveTestScene scene;
    scene.SetNight(GetParam().level);
    // The delay is shortened before the call that starts the release timer. At 0.05 s even the 90
    // zombies of level 100 are out in about 4.5 s.
    scene.spawner->spawnDelay = 0.05f;
    scene.spawner->ZombiSpawnla();
    scene.ReleaseAll();
    EXPECT_EQ(Runs(scene.ReleasedKinds()), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReleaseOrder,
                         ::testing::Values(OrderCase{1, {{0, 5}}},
                                           OrderCase{7, {{0, 10}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 4}}},
                                           OrderCase{15, {{1, 45}}},
                                           OrderCase{100, {{14, 30}, {15, 30}, {16, 30}}}));

TEST(Spawner, ManualWaveLogsItsLevelAndMaximum) {
    WaveTestScene scene;
    LogCapture log;
    scene.SetNight(7);
    scene.spawner->ZombiSpawnla();
    EXPECT_TRUE(log.Contains("[MANUAL LEVEL 7] Max:26"));
    EXPECT_EQ(scene.spawner->maxZombies, 26);
    // No time has passed since the call, so nothing has left the queue and it still holds the full
    // 26.
    EXPECT_EQ(scene.spawner->queuedZombies(), 26);
}

TEST(Spawner, LevelsAboveHundredReleaseHundredMixedZombies) {
    // Level 101 is the first one beyond the table, and 250 lies far from it. Each gets a fresh
    // scene and log, so nothing carries over from the first pass.
    for (int level : {101, 250}) {
        WaveTestScene scene;
        LogCapture log;
        scene.SetNight(level);
        scene.spawner->spawnDelay = 0.02f;
        scene.spawner->ZombiSpawnla();
        EXPECT_TRUE(log.Contains("100+ LEVEL → RANDOM MODE | MaxZombies = 100"));
        EXPECT_FALSE(log.ContainsSubstring("[MANUAL LEVEL"));
        EXPECT_EQ(scene.spawner->maxZombies, 100);
        scene.ReleaseAll();
        std::vector<int> kinds = scene.ReleasedKinds();
        EXPECT_EQ(kinds.size(), 100u);
        EXPECT_EQ(scene.spawner->totalSpawned, 100);
        std::set<int> distinct(kinds.begin(), kinds.end());
        // The draws are random, so the limits are wide. A hundred uniform draws from 17 kinds
        // usually hit nearly all of them and give about 94 runs, far above 8 and 50, whereas a
        // grouped wave could have 17 runs at most.
        EXPECT_GT(distinct.size(), 8u) << "level " << level;  // uniform over 17 kinds
        EXPECT_GT(Runs(kinds).size(), 50u) << "mixed in draw order, not grouped";
        // A set is sorted, so its first and last elements are the lowest and highest position
        // drawn.
        EXPECT_GE(*distinct.begin(), 0);
        EXPECT_LE(*distinct.rbegin(), 16);
    }
}

TEST(Spawner, FirstZombieComesOneSpawnDelayAfterTheCallThenOnePerDelay) {
    WaveTestScene scene;
    scene.SetNight(1);
    scene.spawner->ZombiSpawnla();
    EXPECT_TRUE(scene.spawner->isSpawning);
    EXPECT_EQ(ZombieSpawner::activeZombies, 0);
    // Sample between ticks, away from the exact tick times.
    scene.world.Advance(0.95f);
    EXPECT_EQ(ZombieSpawner::activeZombies, 0);
    for (int released = 1; released <= 5; ++released) {
        scene.world.Advance(0.1f);  // just past tick `released`
        EXPECT_EQ(ZombieSpawner::activeZombies, released);
        EXPECT_EQ(scene.spawner->totalSpawned, released);
        EXPECT_EQ(scene.spawner->isSpawning, released < 5) << "the timer stops right after the last release";
        scene.world.Advance(0.9f);
    }
    EXPECT_FALSE(scene.spawner->IsInvoking());
    // Three more seconds would bring three more ticks if the timer were still running, yet the
    // total has to stay at 5.
    scene.world.Advance(3.0f);
    EXPECT_EQ(scene.spawner->totalSpawned, 5);
    EXPECT_EQ(scene.Released().size(), 5u);
}

TEST(Spawner, ReleasedZombiesStandAtASpawnPointAndAreActive) {
    WaveTestScene scene;
    scene.SetNight(2);
    scene.spawner->spawnDelay = 0.05f;
    scene.spawner->ZombiSpawnla();
    scene.ReleaseAll();
    std::set<float> xs;
    for (TestZombie* z : scene.Released()) {
        EXPECT_TRUE(z->gameObject()->activeInHierarchy());
        EXPECT_FLOAT_EQ(z->transform()->position().y, 576.0f);
        xs.insert(z->transform()->position().x);
    }
    EXPECT_EQ(xs, (std::set<float>{-10.0f, 10.0f}));  // both points drawn over ten releases
}

TEST(Spawner, LiveZombiesAreInTheRegistryUntilDestroyed) {
    WaveTestScene scene;
    scene.SetNight(1);
    scene.spawner->spawnDelay = 0.05f;
    scene.spawner->ZombiSpawnla();
    scene.ReleaseAll();
    int live = 0;
    ZombieRegistry::ForEachLive([&](RegisteredZombie&) { ++live; });
    EXPECT_EQ(live, 5);
    // Death and removal are two steps. ForEachLive leaves the zombie out at once, while the list
    // keeps its entry until the body is destroyed, which has happened by 4.1 s. Code that walks
    // the list directly therefore still meets dead bodies.
    scene.Released()[0]->Die();
    live = 0;
    ZombieRegistry::ForEachLive([&](RegisteredZombie&) { ++live; });
    EXPECT_EQ(live, 4) << "a dead body is skipped while it lies there";
    EXPECT_EQ(ZombieRegistry::zombies.size(), 5u);
    scene.world.Advance(4.1f);
    EXPECT_EQ(ZombieRegistry::zombies.size(), 4u) << "its destruction took it out of the list";
}

TEST(Spawner, SecondCallDuringReleaseDestroysReleasedZombiesAndBuildsNoNewWave) {
    WaveTestScene scene;
    LogCapture log;
    scene.SetNight(1);
    scene.spawner->ZombiSpawnla();
    // With the default delay of one second, 2.5 s covers the ticks at 1 s and 2 s, so two of the
    // five zombies are out and three are still queued.
    scene.world.Advance(2.5f);
    ASSERT_EQ(scene.Released().size(), 2u);
    RegisteredZombie::playerDead = true;

    scene.spawner->ZombiSpawnla();
    EXPECT_FALSE(RegisteredZombie::playerDead);
    EXPECT_EQ(ZombieSpawner::activeZombies, 0);
    EXPECT_TRUE(scene.spawner->spawnedZombies.empty());
    // The counter and the list are already reset when the call returns. The objects are looked up
    // only after a frame, by which time their destruction has taken effect.
    scene.world.Step();
    EXPECT_EQ(scene.world.FindGameObjectsWithTag("Zombie").size(), 0u) << "the released two are gone";

    scene.world.Advance(10.0f);
    EXPECT_EQ(log.Count("[MANUAL LEVEL 1] Max:5"), 1) << "no second wave was built";
    // The total still includes the two destroyed zombies, so it reaches 2 + 3 = 5, while the live
    // count was reset to 0 and ends at 3. After such a call the two numbers no longer match.
    EXPECT_EQ(scene.spawner->totalSpawned, 5) << "the first wave's queue went on";
    EXPECT_EQ(scene.Released().size(), 3u);
    EXPECT_EQ(ZombieSpawner::activeZombies, 3);
}

TEST(Spawner, StartingAWaveClearsTheFleeFlag) {
    WaveTestScene scene;
    // Here ZombiSpawnla is called directly, so the flag is cleared by the spawner itself and not
    // by the cycle's night start.
    RegisteredZombie::playerDead = true;
    scene.SetNight(1);
    scene.spawner->ZombiSpawnla();
    EXPECT_FALSE(RegisteredZombie::playerDead);
}

}  // namespace

// A release interval of 0 would ask for a zombie every frame at best; it is clamped at start
// with a warning naming the field, and the wave still comes one zombie at a time.
TEST(SpawnerLimits, ASpawnDelayOfZeroIsClampedAtStartWithAWarning) {
    WaveTestScene scene;
    LogCapture log;
    // The zero has to be in place before the first Step, because the range check runs when the
    // spawner starts.
    scene.spawner->spawnDelay = 0;
    scene.world.Step();
    EXPECT_TRUE(log.Contains("ZombieSpawner.spawnDelay = 0 is out of range (at least 0.001); using 0.001"));
    scene.SetNight(1);
    scene.spawner->ZombiSpawnla();
    // Many intervals of 0.001 s fit into one frame, about sixteen in a frame of 16 ms, but the
    // timer must not catch up on them. Two frames may therefore release two zombies at most, and
    // at least one shows that the clamped timer runs.
    scene.world.Step();
    scene.world.Step();
    EXPECT_GE(scene.spawner->totalSpawned, 1);
    EXPECT_LE(scene.spawner->totalSpawned, 2) << "one release per frame at most";
}
