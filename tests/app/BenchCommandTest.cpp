#include "AppFixture.h"

#include "app/autopilot/Autopilot.h"
#include "app/commands/BenchCommand.h"
#include "app/session/GameSession.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/core/World.h"
#include "waves/ZombieSpawner.h"
#include "waves/ZombiesLeftText.h"

TEST_F(AppTest, BenchReportsFrameFiguresWithoutTouchingThePlayersData) {
    // 7 differs from the fallback of 1 in the last read, so a lost value can't pass.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::NIGHT_KEY, 7);
    EncryptedPlayerPrefs::Save();
    const std::vector<std::string> filesBefore = folder.Names();
    BenchOptions o;
    o.zombies = 30;
    o.seconds = 1;
    o.json = true;
    std::ostringstream out;
    ASSERT_EQ(RunBenchCommand(o, out), 0);
    const Json j = Json::parse(out.str(), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << out.str();
    EXPECT_EQ(j["zombies"], 30);
    EXPECT_EQ(j["frames"], 60);
    const double median = j["frame_ms_median"], p99 = j["frame_ms_p99"], worst = j["frame_ms_max"];
    EXPECT_GT(median, 0);
    EXPECT_LE(median, p99);
    EXPECT_LE(p99, worst);
    EXPECT_GT(j["realtime_factor"].get<double>(), 0);
    EXPECT_GT(j["peak_rss_mb"].get<double>(), 1);
    // The run used a store of its own.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1), 7);
    EXPECT_EQ(folder.Names(), filesBefore);
}

// Every size times the same phase: the player stays in the fight, so no timed frame is a
// crowd fleeing a dead player or an empty field.
TEST_F(AppTest, BenchTimesOnlyFightingFramesAtEverySize) {
    for (int zombies : {100, 400}) {
        BenchOptions o;
        o.zombies = zombies;
        o.seconds = 12;  // long enough for a crowd of 400 to bring down a player who can fall
        o.json = true;
        std::ostringstream out;
        ASSERT_EQ(RunBenchCommand(o, out), 0);
        const Json j = Json::parse(out.str(), nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << out.str();
        EXPECT_EQ(j["player"], "unkillable");
        EXPECT_EQ(j["frames_fighting"], j["frames"]) << out.str();
        EXPECT_EQ(j["frames_fleeing"], 0);
        EXPECT_EQ(j["frames_cleared"], 0);
        EXPECT_TRUE(j.contains("instructions_per_frame"));
    }
}

// The crowd replaces the night's wave: the count of zombies left is the crowd, and once it is
// down the night ends instead of waiting for a queue the crowd stopped.
TEST_F(AppTest, ACrowdIsTheWholeNightAndTheCountOfZombiesLeftIsTheCrowd) {
    GameSession session;
    Autopilot pilot(session.world(), Autopilot::Revive::Take);
    World& world = session.world();
    ZombieSpawner* spawner = nullptr;
    for (int i = 0; i < 60 * 60 && !(spawner && spawner->isSpawning); ++i) {
        pilot.Tick();
        session.Step();
        spawner = world.FindObjectOfType<ZombieSpawner>();
    }
    ASSERT_TRUE(spawner && spawner->isSpawning);
    ASSERT_GT(spawner->queuedZombies(), 0);
    BenchCommand::ReleaseCrowd(world, 4, 10, 10);
    EXPECT_EQ(spawner->queuedZombies(), 0);
    ZombiesLeftText* left = world.FindObjectsOfType<ZombiesLeftText>(true).front();
    EXPECT_EQ(left->Left(), 4);
    EXPECT_EQ(static_cast<int>(spawner->spawnedZombies.size()), 4);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1), 1);
    for (int i = 0; i < 4; ++i) ZombieSpawner::ZombieDied(world);  // as the crowd falls
    EXPECT_EQ(left->Left(), 0);
    world.Advance(3);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1), 2);  // the night is over
}
