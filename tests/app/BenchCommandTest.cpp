#include "AppFixture.h"

#include "app/commands/BenchCommand.h"
#include "economy/EncryptedPlayerPrefs.h"

TEST_F(AppTest, BenchReportsFrameFiguresWithoutTouchingThePlayersData) {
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
