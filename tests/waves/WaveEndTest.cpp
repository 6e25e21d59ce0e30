// The end of a wave: when the night ends, the clean-up, the skill panel, and the waves that
// can release nothing.
#include "WaveTestScene.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>

namespace {

// Logged when the night turns into day. The tests count this line to see how often a night has
// ended, so it must match the logged text.
constexpr const char* kDayBegins = "Gündüz modu başlıyor! Renk değişiyor...";

// Starts the wave of `night` directly (as the night-start sequence does at its end).
void StartWave(WaveTestScene& scene, int night, float spawnDelay = 0.05f) {
    // The night is stored before the frame is stepped, so the scene's first frame already sees it.
    // The delay is set after that frame and before ZombiSpawnla starts the wave.
    scene.SetNight(night);
    scene.world.Step();
    scene.spawner->spawnDelay = spawnDelay;
    scene.spawner->ZombiSpawnla();
}

// Night 1 has five zombies. Four deaths leave activeZombies at 1 and the night running; the fifth
// ends it inside the Die call, with no frame in between.
TEST(WaveEnd, LastDeathEndsTheNightOnce) {
    WaveTestScene scene;
    LogCapture log;
    StartWave(scene, 1);
    scene.ReleaseAll();
    std::vector<TestZombie*> zombies = scene.Released();
    ASSERT_EQ(zombies.size(), 5u);
    // The bound `i + 1 < size` spares the last zombie: of five, indexes 0 to 3 die here.
    for (size_t i = 0; i + 1 < zombies.size(); ++i) zombies[i]->Die();
    EXPECT_EQ(ZombieSpawner::activeZombies, 1);
    EXPECT_EQ(log.Count(kDayBegins), 0);

    zombies.back()->Die();
    EXPECT_EQ(log.Count(kDayBegins), 1) << "the night ends on the last death itself";
    EXPECT_EQ(scene.Night(), 2);
    EXPECT_EQ(scene.spawner->totalSpawned, 0);
    // Ten seconds cover both the removal of the bodies after 4 s and the battlefield clean-up
    // after 5 s; neither may end the night a second time.
    scene.world.Advance(10.0f);
    EXPECT_EQ(log.Count(kDayBegins), 1);
    EXPECT_EQ(scene.Night(), 2);
}

// With a delay of 1 s, two zombies are out after 2.5 s and three are queued. Killing the two
// brings activeZombies to 0, which alone must not end the night; the queue has to be empty too.
TEST(WaveEnd, DeathsWhileZombiesAreStillQueuedDoNotEndTheNight) {
    WaveTestScene scene;
    LogCapture log;
    StartWave(scene, 1, 1.0f);
    scene.world.Advance(2.5f);
    ASSERT_EQ(scene.Released().size(), 2u);
    scene.KillAllReleased();
    EXPECT_EQ(ZombieSpawner::activeZombies, 0);
    EXPECT_EQ(log.Count(kDayBegins), 0) << "three of the night's zombies have not come out yet";
    EXPECT_EQ(scene.Night(), 1);
    EXPECT_TRUE(scene.spawner->isSpawning);

    scene.world.Advance(3.0f);
    EXPECT_FALSE(scene.spawner->isSpawning);
    EXPECT_EQ(scene.spawner->totalSpawned, 5);
    std::vector<TestZombie*> rest;
    // The two killed earlier keep their bodies for 4 s and so are still among the released ones at
    // this point; the filter leaves the three that came out later.
    for (TestZombie* z : scene.Released())
        if (!z->isDead) rest.push_back(z);
    ASSERT_EQ(rest.size(), 3u);
    rest[0]->Die();
    rest[1]->Die();
    EXPECT_EQ(log.Count(kDayBegins), 0);
    rest[2]->Die();
    EXPECT_EQ(log.Count(kDayBegins), 1);
    EXPECT_EQ(scene.Night(), 2);
}

// The five zombies without a template must not be counted either, or the night would wait for
// deaths that cannot come. Killing the other five has to be enough to end it.
TEST(WaveEnd, UnsetTemplateIsLeftOutOfTheWave) {
    WaveTestScene scene;
    LogCapture log;
    scene.spawner->zombiePrefabs[1] = nullptr;
    StartWave(scene, 2);  // five of template 0, five of the unset template 1
    EXPECT_TRUE(log.Contains(
        "ZombieSpawner: zombiePrefabs[1] is not set in the scene; its zombies are left out of the wave."));
    EXPECT_EQ(scene.spawner->queuedZombies(), 5);
    scene.ReleaseAll();
    scene.KillAllReleased();
    EXPECT_EQ(log.Count(kDayBegins), 1);
}

TEST(WaveEnd, BattlefieldIsClearedFiveSecondsLater) {
    WaveTestScene scene;
    scene.SetBodyLifetime(0);  // bodies stay, so the clean-up is what removes them
    StartWave(scene, 1);
    scene.ReleaseAll();
    GameObject* debris = scene.world.CreateGameObject("Casing");
    debris->tag = "Remove";
    GameObject* kept = scene.world.CreateGameObject("Crate");
    // The clean-up destroys the debris, so the test holds Refs, which turn false for a destroyed
    // object, instead of looking through a raw pointer.
    Ref<GameObject> debrisRef(debris), keptRef(kept);

    scene.KillAllReleased();
    // The two advances, 4.9 s and then 5.1 s in all, close in on the five-second mark from both
    // sides.
    scene.world.Advance(4.9f);
    EXPECT_EQ(scene.world.FindGameObjectsWithTag("Zombie").size(), 5u);
    EXPECT_TRUE(debrisRef);
    scene.world.Advance(0.2f);
    EXPECT_EQ(scene.world.FindGameObjectsWithTag("Zombie").size(), 0u);
    EXPECT_FALSE(debrisRef) << "objects tagged Remove go with the zombies";
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(scene.spawner->spawnedZombies.empty());
    EXPECT_EQ(ZombieSpawner::activeZombies, 0);
}

struct PanelCase {
    // Unspent points when the night ends. `holder` tells whether the spawner keeps its reference
    // to the object that holds them, and `opens` is the expected result.
    int points;
    bool holder;
    bool opens;
};

class SkillPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(SkillPanel, OpensSixTenthsOfASecondAfterTheNightOnlyWithAPointLeft) {
    WaveTestScene scene;
    LogCapture log;
    scene.skills->skillPoints = GetParam().points;
    if (!GetParam().holder) scene.spawner->skillSetup = nullptr;
    StartWave(scene, 1);
    scene.ReleaseAll();
    scene.KillAllReleased();
    // The refusal is logged with the last death, before any time passes; the panel itself is
    // looked at on both sides of 0.6 s, at 0.55 s and 0.65 s.
    EXPECT_EQ(log.Contains("Skill point yok veya SkillSetup referansı atanmadı."), !GetParam().opens);
    scene.world.Advance(0.55f);
    EXPECT_FALSE(scene.skillPanel->activeSelf());
    scene.world.Advance(0.1f);
    EXPECT_EQ(scene.skillPanel->activeSelf(), GetParam().opens);
    EXPECT_EQ(log.Contains("Skill paneli aktif edildi."), GetParam().opens);
}

// The last case has two points but no holder for the spawner to ask, so the panel stays closed
// just as with no points.
INSTANTIATE_TEST_SUITE_P(Points, SkillPanel,
                         ::testing::Values(PanelCase{1, true, true}, PanelCase{3, true, true},
                                           PanelCase{0, true, false}, PanelCase{2, false, false}));

struct EmptyWaveCase {
    // `templates` is the number of zombie templates the scene is built with; with 0 even a night
    // that has a rule can release nothing.
    int night;
    int templates;
    const char* line;  // the log line the wave gives
};

class EmptyWave : public ::testing::TestWithParam<EmptyWaveCase> {};

TEST_P(EmptyWave, LogsAndEndsTheNightAtOnce) {
    WaveTestScene scene(GetParam().templates);
    LogCapture log;
    StartWave(scene, GetParam().night);
    EXPECT_TRUE(log.Contains(GetParam().line));
    EXPECT_FALSE(scene.spawner->isSpawning);
    EXPECT_EQ(log.Count(kDayBegins), 1) << "a night that can release nothing must not lock the game";
    // The night goes up by one from whatever was stored, so -4 becomes -3.
    EXPECT_EQ(scene.Night(), GetParam().night + 1);
    scene.world.Advance(3.0f);
    EXPECT_EQ(scene.spawner->totalSpawned, 0);
    EXPECT_TRUE(scene.spawner->spawnedZombies.empty());
    EXPECT_EQ(log.Count(kDayBegins), 1);
}

// Two ways to an empty wave: nights 0 and -4 have all seventeen templates but no rule, while
// nights 5 and 150 have a rule, manual or random, but no templates.
INSTANTIATE_TEST_SUITE_P(
    Waves, EmptyWave,
    ::testing::Values(
        EmptyWaveCase{0, 17, "[WARNING] LEVEL 0 için manuel kural bulunamadı. Hiç zombi spawnlanmayacak."},
        EmptyWaveCase{-4, 17, "[WARNING] LEVEL -4 için manuel kural bulunamadı. Hiç zombi spawnlanmayacak."},
        EmptyWaveCase{5, 0, "[MANUAL LEVEL 5] Max:20"},
        EmptyWaveCase{150, 0, "100+ LEVEL → RANDOM MODE | MaxZombies = 100"}));

// The stray is made straight from a template and not by the spawner, and it reports its death like
// any other. With no wave started, the report must leave the night at 1.
TEST(WaveEnd, ZombieDeathOutsideAWaveEndsNoNight) {
    WaveTestScene scene;
    LogCapture log;
    scene.world.Step();
    GameObject* stray = scene.world.Instantiate(scene.templates[0], Vector3{}, Quaternion::identity());
    stray->GetComponent<TestZombie>()->Die();
    EXPECT_EQ(log.Count(kDayBegins), 0);
    EXPECT_EQ(scene.Night(), 1);
}

}  // namespace
