// A run's story as the game keeps it: each survived night's kills by source go into the
// scrambled store with the night, so quitting and resuming keeps them; the final death keeps
// the story as the last finished run and shows it on the game-over screen.
#include "SceneFixture.h"

#include <sstream>

#include "app/commands/DataCommand.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "economy/RunStory.h"
#include "platform/store/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerHealth.h"
#include "waves/RunStoryKeeper.h"
#include "zombies/Zombie1Script.h"

namespace {

using Prefs = EncryptedPlayerPrefs;

// Plays the night from NEXT NIGHT to the next day, every zombie falling to source; how many fell.
int PlayNight(World& w, KillSource source) {
    const int night = Prefs::GetInt(Prefs::NIGHT_KEY, 1);
    EXPECT_TRUE(w.Find("NextNightButton")->GetComponent<Button>()->Click());
    int killed = 0;
    for (int i = 0; i < 60 * 300 && Prefs::GetInt(Prefs::NIGHT_KEY, 1) == night; ++i) {
        for (Zombie1Script* z : w.FindObjectsOfType<Zombie1Script>())
            if (!z->isDead && z->gameObject()->activeInHierarchy()) {
                z->TakeDamage(100000, source);
                killed += z->isDead;
            }
        w.Step();
    }
    EXPECT_EQ(Prefs::GetInt(Prefs::NIGHT_KEY, 1), night + 1) << "the night ended";
    w.Advance(1);
    return killed;
}

}  // namespace

TEST_F(SceneTest, TheRunsStoryOutlivesAQuitAndIsShownAndKeptWhenTheRunEnds) {
    World& first = Load();
    first.Step();
    const int64_t startingMoney = first.FindObjectOfType<MoneyManager>()->money;
    const int night1 = PlayNight(first, KillSource::Gun);
    ASSERT_GT(night1, 0);
    const int64_t moneyAfter = first.FindObjectOfType<MoneyManager>()->money;
    EXPECT_GT(moneyAfter, startingMoney) << "kills pay";

    // Quit by day and come back: a new scene reads the story from the store.
    world.reset();
    World& w = Load();
    w.Step();
    RunStoryKeeper* keeper = w.FindObjectOfType<RunStoryKeeper>();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->story().nightsSurvived, 1);
    EXPECT_EQ(keeper->story().killsBy[KillSources::Index(KillSource::Gun)], night1);
    EXPECT_EQ(keeper->story().moneyEarned, moneyAfter - startingMoney);

    const int night2 = PlayNight(w, KillSource::Mine);
    ASSERT_GT(night2, night1) << "the second night brings more: the best night is night 2";

    // The final death: the revive declined.
    PlayerHealth* player = w.FindObjectOfType<PlayerHealth>();
    player->TakeDamage(1e6f);
    ASSERT_TRUE(player->reviveOffered());
    player->OnNoThanks();
    w.Step();
    ASSERT_TRUE(keeper->finished());
    const RunStory& s = keeper->story();
    EXPECT_EQ(s.nightsSurvived, 2);
    EXPECT_EQ(s.killsBy[KillSources::Index(KillSource::Gun)], night1);
    EXPECT_EQ(s.killsBy[KillSources::Index(KillSource::Mine)], night2);
    EXPECT_EQ(s.TotalKills(), night1 + night2);
    EXPECT_EQ(s.bestNight, 2);
    EXPECT_EQ(s.bestNightKills, night2);
    EXPECT_EQ(s.moneySpent, 0);
    EXPECT_GT(s.moneyEarned, moneyAfter - startingMoney);

    // The game-over screen keeps its own figures and shows the story beneath them.
    EXPECT_EQ(w.Find("SurvivedDaysText")->GetComponent<Text>()->text, "Survived Days: 3");
    const std::string shown = w.Find("RunStoryText")->GetComponent<Text>()->text;
    EXPECT_NE(shown.find("Nights survived: 2   Zombies killed: " + std::to_string(night1 + night2)), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("gun " + std::to_string(night1) + ", Mine " + std::to_string(night2)), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Best night: 2 (" + std::to_string(night2) + " kills)"), std::string::npos) << shown;

    // Kept as the last run; the store holds no run in progress any more.
    std::string why;
    const std::optional<RunStory> kept = RunStory::ReadLastRun(&why);
    ASSERT_TRUE(kept) << why;
    EXPECT_EQ(kept->ToJsonText(), s.ToJsonText());
    EXPECT_EQ(RunStory::LoadInProgress().nightsSurvived, 0);
    std::ostringstream data;
    EXPECT_EQ(RunDataCommand(data, false), 0);
    EXPECT_NE(data.str().find("Last finished run:\n  Nights survived: 2\n"), std::string::npos) << data.str();

    // The next run starts a story of its own.
    world.reset();
    World& next = Load();
    next.Step();
    EXPECT_EQ(next.FindObjectOfType<RunStoryKeeper>()->story().nightsSurvived, 0);
}
