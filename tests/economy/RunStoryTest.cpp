/*
 * Checks the tally of a run: kills per source and night, the best night, and the money totals. A
 * story is followed through its stations: nights added, the run in progress stored scrambled under
 * RUN_STORY and loaded again, an unfinished night settled against the night the game is on, and
 * the finished run written to last-run.json and shown by the data command. ThreeNights is the
 * common example, with 5, 12 and 12 kills, so 29 in total. Damaged input is tried for both places
 * of storage.
 */
#include "economy/RunStory.h"

#include <sstream>

#include "EconomyFixture.h"
#include "app/commands/DataCommand.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Json.h"

namespace {

class RunStoryTest : public EconomyTest {
protected:
    // The tally starts zeroed, so sources not listed count 0. Counts are assigned, not added, so a
    // source listed twice keeps its last number.
    static KillSources::Tally Kills(std::initializer_list<std::pair<KillSource, int>> counts) {
        KillSources::Tally t{};
        for (auto [source, n] : counts) t[KillSources::Index(source)] = n;
        return t;
    }
    // Nights 2 and 3 tie at 12 kills (4 + 6 + 2 and 3 + 9), which lets the tests see that a tie
    // leaves the earlier night as the best.
    static RunStory ThreeNights() {
        RunStory s;
        s.AddNight(1, Kills({{KillSource::Gun, 5}}));
        s.AddNight(2, Kills({{KillSource::Gun, 4}, {KillSource::TurretSmg, 6}, {KillSource::Mine, 2}}));
        s.AddNight(3, Kills({{KillSource::Grenade, 3}, {KillSource::BarikatElectric, 9}}));
        return s;
    }
    std::string Data() {
        std::ostringstream out;
        EXPECT_EQ(RunDataCommand(out, false), 0);
        return out.str();
    }
};

TEST_F(RunStoryTest, AddsNightsAndKeepsTheNightWithMostKills) {
    RunStory s = ThreeNights();
    // AddNight takes kills alone, so the money is set by hand. 1900 is printed with a thousands
    // separator, 750 without.
    s.moneyEarned = 1900;
    s.moneySpent = 750;
    EXPECT_EQ(s.nightsSurvived, 3);
    EXPECT_EQ(s.TotalKills(), 29);
    EXPECT_EQ(s.killsBy[KillSources::Index(KillSource::Gun)], 9);
    EXPECT_EQ(s.bestNight, 2);  // 12 kills; night 3 also has 12 and comes later
    EXPECT_EQ(s.bestNightKills, 12);
    // Sources are printed in a fixed order, not the order of counting: the grenade kills came on
    // night 3, yet stand before the turret's from night 2.
    EXPECT_EQ(s.Text(),
              "Nights survived: 3\nZombies killed: 29\n  gun: 9\n  grenade: 3\n  Turret_Smg: 6\n  Mine: 2\n"
              "  Barikat_electric: 9\nMoney earned: 1,900\nMoney spent: 750\nBest night: 2 (12 kills)\n");
}

TEST_F(RunStoryTest, TheRunInProgressSurvivesQuitAndResume) {
    ThreeNights().SaveInProgress();
    EXPECT_TRUE(EncryptedPlayerPrefs::Save());
    // Quit: nothing in memory; resume reads the store.
    RunStory resumed = RunStory::LoadInProgress();
    // Comparing the JSON text covers every field it writes at once.
    EXPECT_EQ(resumed.ToJsonText(), ThreeNights().ToJsonText());
    // 20 kills beat the 12 of night 2, so a loaded story must carry on with its best-night count
    // intact.
    resumed.AddNight(4, Kills({{KillSource::Gun, 20}}));
    EXPECT_EQ(resumed.bestNight, 4);
    EXPECT_EQ(resumed.nightsSurvived, 4);
    // Stored scrambled, never in the clear.
    ASSERT_TRUE(store.GetString("RUN_STORY"));
    EXPECT_EQ(store.GetString("RUN_STORY")->find("nights_survived"), std::string::npos);
    // After clearing, loading gives an empty story, not an error.
    RunStory::ClearInProgress();
    EXPECT_EQ(RunStory::LoadInProgress().nightsSurvived, 0);
}

TEST_F(RunStoryTest, ANightInProgressIsKeptApartUntilTheGameHasPassedIt) {
    RunStory s = ThreeNights();
    // The unfinished night has its own number and tally beside the totals, so its 7 kills must
    // survive the JSON round trip without entering the 29.
    s.nightInProgress = 4;
    s.nightKills = Kills({{KillSource::Gun, 7}});
    std::string why;
    const std::optional<RunStory> back = RunStory::FromJsonText(s.ToJsonText(), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->nightInProgress, 4);
    EXPECT_EQ(back->nightKills, s.nightKills);
    EXPECT_EQ(back->TotalKills(), 29) << "not counted before it is settled";

    // Settle changes the story, so each case works on its own copy.
    RunStory still = *back;
    EXPECT_TRUE(still.Settle(4)) << "the game is still on night 4: a try cut short";
    EXPECT_EQ(still.nightInProgress, 4);
    EXPECT_EQ(still.nightsSurvived, 3);

    RunStory passed = *back;
    // The game is one night past the one in progress, so that night is folded in: 29 + 7 = 36
    // kills in total and 9 + 7 = 16 by gun. The number then returns to 0, which means no night is
    // open.
    EXPECT_TRUE(passed.Settle(5)) << "the store's night 5: night 4 was survived in that commit";
    EXPECT_EQ(passed.nightInProgress, 0);
    EXPECT_EQ(passed.nightsSurvived, 4);
    EXPECT_EQ(passed.TotalKills(), 36);
    EXPECT_EQ(passed.killsBy[KillSources::Index(KillSource::Gun)], 16);

    RunStory older = *back;
    EXPECT_FALSE(older.Settle(1)) << "ahead of the game: an older run's";
}

TEST_F(RunStoryTest, ADamagedNightInProgressIsADamagedStory) {
    std::string why;
    // The other members are valid, so the night of -2 alone has to cause the refusal, and the
    // reason must mention it.
    EXPECT_FALSE(RunStory::FromJsonText(R"({"nights_survived":0,"kills_by":{},"money_earned":0,"money_spent":0,)"
                                        R"("best_night":{"night":0,"kills":0},"night_in_progress":{"night":-2,"kills_by":{}}})",
                                        &why));
    EXPECT_NE(why.find("night"), std::string::npos) << why;
}

TEST_F(RunStoryTest, ADamagedStoredStoryStartsEmpty) {
    // Scrambled as a real story would be, so it is the decoded content that gets refused: a
    // negative count, with the other members absent.
    EncryptedPlayerPrefs::SetString("RUN_STORY", "{\"nights_survived\": -3}");
    EXPECT_EQ(RunStory::LoadInProgress().ToJsonText(), RunStory{}.ToJsonText());
}

TEST_F(RunStoryTest, DataPrintsTheLastFinishedRun) {
    EXPECT_NE(Data().find("Last finished run: no run has ended yet\n"), std::string::npos);
    ASSERT_TRUE(ThreeNights().WriteLastRun().ok);
    const std::string shown = Data();
    // The story's own text is indented by two more spaces under the heading, so "  gun: 9" becomes
    // "    gun: 9".
    EXPECT_NE(shown.find("Last finished run:\n  Nights survived: 3\n  Zombies killed: 29\n    gun: 9\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("  Best night: 2 (12 kills)\n"), std::string::npos) << shown;
    std::ostringstream json;
    ASSERT_EQ(RunDataCommand(json, true), 0);
    const Json doc = Json::parse(json.str());
    EXPECT_EQ(doc["lastRun"]["nights_survived"], 3);
    EXPECT_EQ(doc["lastRun"]["kills_by"]["Barikat_electric"], 9);
    EXPECT_EQ(doc["lastRun"]["best_night"], Json::parse(R"({"night": 2, "kills": 12})"));
}

TEST_F(RunStoryTest, ADamagedLastRunFileGetsAClearMessage) {
    const std::filesystem::path path = folder.path() / "last-run.json";
    // A cut-off object, an array, a member of the wrong type and an empty file. Empty counts as
    // damage here, while an empty save.json loads as an empty list.
    for (const char* text : {"{\"nights_survived\": 3", "[1, 2]", "{\"nights_survived\": \"x\"}", ""}) {
        ASSERT_TRUE(Files::WriteFileAtomic(path, text).ok);
        std::string why;
        EXPECT_FALSE(RunStory::ReadLastRun(&why));
        EXPECT_NE(why.find("is damaged"), std::string::npos) << text << ": " << why;
        EXPECT_NE(Data().find("Last finished run: " + path.string() + " is damaged ("), std::string::npos) << text;
        std::ostringstream json;
        // The command still succeeds; the damage is reported inside the document, in the same
        // words ReadLastRun gives.
        ASSERT_EQ(RunDataCommand(json, true), 0);
        EXPECT_EQ(Json::parse(json.str())["lastRun"]["error"], why);
    }
}

}  // namespace
