// A run's story as the game keeps it: each survived night's kills by source go into the
// scrambled store with the night, so quitting and resuming keeps them; the final death keeps
// the story as the last finished run and shows it on the game-over screen.
#include "SceneFixture.h"

#include <sstream>

#include "app/commands/DataCommand.h"
#include "common/SceneNames.h"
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

// A store whose app is killed the moment a commit writes `key`: that commit lands, none after.
class KilledAfterTheCommitOf : public MemoryPreferenceStore {
public:
    explicit KilledAfterTheCommitOf(std::string key) : key_(std::move(key)) {}
    bool killed = false;

protected:
    bool Commit(const PendingWrites& writes) override {
        if (killed) return false;
        if (!MemoryPreferenceStore::Commit(writes)) return false;
        killed = writes.changes.contains(key_);
        return true;
    }

private:
    std::string key_;
};

// Kills `count` of the night's zombies by `source` as they come; how many fell.
int KillSome(World& w, int count, KillSource source) {
    int killed = 0;
    for (int i = 0; i < 60 * 120 && killed < count; ++i) {
        for (Zombie1Script* z : w.FindObjectsOfType<Zombie1Script>())
            if (killed < count && !z->isDead && z->gameObject()->activeInHierarchy()) {
                z->TakeDamage(100000, source);
                killed += z->isDead;
            }
        w.Step();
    }
    return killed;
}

}  // namespace

TEST_F(SceneTest, TheCommitThatKeepsASurvivedNightKeepsItsStory) {
    KilledAfterTheCommitOf dying(std::string(Prefs::NIGHT_KEY));
    PlayerPrefs::SetStore(&dying);
    PastTheTutorial();
    World& first = Load();
    first.Step();
    const int night1 = PlayNight(first, KillSource::Grenade);
    ASSERT_GT(night1, 0);
    ASSERT_TRUE(dying.killed);

    // Nothing after the night's own commit landed; the app comes back to what it held.
    world.reset();
    dying.killed = false;
    dying.Reopen();
    EXPECT_EQ(Prefs::GetInt(Prefs::NIGHT_KEY, 1), 2);
    World& w = Load();
    w.Step();
    const RunStory& s = w.FindObjectOfType<RunStoryKeeper>()->story();
    EXPECT_EQ(s.nightsSurvived, 1);
    EXPECT_EQ(s.killsBy[KillSources::Index(KillSource::Grenade)], night1);
    EXPECT_EQ(s.bestNight, 1);
    EXPECT_EQ(s.nightInProgress, 0);
    world.reset();
    PlayerPrefs::SetStore(&store);
}

TEST_F(SceneTest, TheKillsOfANightARevivePlaysAgainAreInTheStory) {
    World& w = Load();
    w.Step();
    const int night1 = PlayNight(w, KillSource::Gun);
    ASSERT_GT(night1, 0);

    // Night 2: a few grenade kills, then the player falls and takes the revive.
    for (int i = 0; i < 60 * 30 && !w.Find("NextNightButton"); ++i) w.Step();
    ASSERT_NE(w.Find("NextNightButton"), nullptr);
    ASSERT_TRUE(w.Find("NextNightButton")->GetComponent<Button>()->Click());
    const int firstTry = KillSome(w, 3, KillSource::Grenade);
    ASSERT_EQ(firstTry, 3);
    PlayerHealth* player = w.FindObjectOfType<PlayerHealth>();
    player->TakeDamage(1e6f);
    ASSERT_TRUE(player->reviveOffered());
    // Take it: tap until the rewarded advert has loaded, shown and given the revive.
    for (int i = 0; i < 60 * 30 && w.FindObjectOfType<PlayerHealth>() == player; ++i) {
        GameObject* revive = i % 60 == 0 ? w.Find(SceneNames::ReviveButton) : nullptr;
        if (revive && revive->activeInHierarchy()) revive->GetComponent<Button>()->Click();
        w.Step();
    }
    ASSERT_NE(w.FindObjectOfType<PlayerHealth>(), player) << "the scene was loaded again";
    w.Step();
    RunStoryKeeper* keeper = w.FindObjectOfType<RunStoryKeeper>();
    EXPECT_EQ(keeper->story().nightInProgress, 2);
    EXPECT_EQ(keeper->story().nightKills[KillSources::Index(KillSource::Grenade)], firstTry);
    EXPECT_EQ(Prefs::GetInt(Prefs::NIGHT_KEY, 1), 2) << "the night is played again";

    // The second try is survived: the night holds both tries' kills.
    const int secondTry = PlayNight(w, KillSource::Mine);
    const RunStory& s = keeper->story();
    EXPECT_EQ(s.nightsSurvived, 2);
    EXPECT_EQ(s.killsBy[KillSources::Index(KillSource::Gun)], night1);
    EXPECT_EQ(s.killsBy[KillSources::Index(KillSource::Grenade)], firstTry);
    EXPECT_EQ(s.killsBy[KillSources::Index(KillSource::Mine)], secondTry);
    EXPECT_EQ(s.TotalKills(), night1 + firstTry + secondTry);
    if (firstTry + secondTry > night1) {
        EXPECT_EQ(s.bestNight, 2);
        EXPECT_EQ(s.bestNightKills, firstTry + secondTry);
    }
}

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
