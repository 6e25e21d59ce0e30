/*
 * Tests the three running totals of the economy: the money balance, the score with its skill point
 * thresholds, and the coins spent. Each test changes a total through its owner and then reopens
 * the store, so that only flushed values count as persisted. Money and score live in components
 * that need one frame to load their stored state, while the spending total is reached through
 * static calls alone. One table of limit cases serves all three, because each has to stop at the
 * 32-bit limits instead of wrapping.
 */
#include "economy/CoinTracker.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "economy/ScoreManager.h"
#include "economy/SkillPointReceiver.h"

#include <climits>

#include "EconomyFixture.h"
#include "platform/core/World.h"

namespace {

using Prefs = EncryptedPlayerPrefs;

// The skill tree's point owner, reduced to counting what it is given.
class CountingSkillSetup : public SkillPointReceiver {
public:
    // Amounts are summed, not calls, so one award of two points would look the same as two awards
    // of one.
    int points = 0;
    void AddSkillPoint(int amount) override { points += amount; }
};

// What a restart would read: only flushed values survive.
int32_t StoredAfterRestart(MemoryPreferenceStore& store, std::string_view key) {
    store.Reopen();
    // INT_MIN + 1 marks a missing value. The limit tests expect INT_MIN and INT_MAX themselves, so
    // neither of those could serve as the mark.
    return Prefs::GetInt(key, INT_MIN + 1);
}

class Money : public EconomyTest {
protected:
    // A money manager with its text, started (one frame) with the given scene balance.
    MoneyManager* StartMoney(int32_t sceneBalance) {
        GameObject* hud = world.CreateGameObject("MoneyManager");
        MoneyManager* manager = hud->AddComponent<MoneyManager>();
        // The balance and the text are set before the step, since the first frame decides between
        // them and the store: a stored balance replaces the scene's, otherwise the scene's is
        // persisted.
        manager->money = sceneBalance;
        manager->moneyText = hud->AddComponent<Text>();
        world.Step();
        return manager;
    }
    World world;
};

TEST_F(Money, FirstRunStartsWithTheSceneBalanceShowsAndPersistsIt) {
    MoneyManager* manager = StartMoney(1500);
    EXPECT_EQ(manager->money, 1500);
    EXPECT_EQ(manager->moneyText->text, "1,500");
    EXPECT_EQ(StoredAfterRestart(store, "PLAYER_MONEY"), 1500);
}

TEST_F(Money, StartLoadsTheStoredBalanceOverTheSceneValue) {
    // No save is needed here. A write is visible to reads at once, and only reopening the store
    // would lose it.
    Prefs::SetInt("PLAYER_MONEY", 12345);
    MoneyManager* manager = StartMoney(35);
    EXPECT_EQ(manager->money, 12345);
    EXPECT_EQ(manager->moneyText->text, "12,345");
}

TEST_F(Money, AddMoneyPersistsAndShowsAtOnce) {
    MoneyManager* manager = StartMoney(0);
    manager->AddMoney(250);
    manager->AddMoney(-50);
    EXPECT_EQ(manager->money, 200);
    EXPECT_EQ(manager->moneyText->text, "200");
    EXPECT_EQ(StoredAfterRestart(store, MoneyManager::MONEY_KEY), 200);
}

TEST_F(Money, RefreshingTheTextPersistsAnUnchangedBalance) {
    MoneyManager* manager = StartMoney(0);
    Prefs::SetInt("PLAYER_MONEY", 9);  // pending, never flushed
    manager->money = 0;
    // The refresh has to write the balance before it flushes. Flushing alone would make the
    // pending 9 permanent.
    manager->UpdateMoneyText();
    EXPECT_EQ(StoredAfterRestart(store, "PLAYER_MONEY"), 0);
    manager->money = 35;  // a direct change, committed by the refresh
    manager->UpdateMoneyText();
    EXPECT_EQ(manager->moneyText->text, "35");
    EXPECT_EQ(StoredAfterRestart(store, "PLAYER_MONEY"), 35);
}

TEST_F(Money, ParaVerPersistsAndShows) {
    MoneyManager* manager = StartMoney(0);
    manager->money = 4000;
    manager->ParaVer();
    EXPECT_EQ(manager->moneyText->text, "4,000");
    EXPECT_EQ(StoredAfterRestart(store, "PLAYER_MONEY"), 4000);
}

struct SaturationCase {
    int32_t start;
    int32_t amount;
    int32_t expected;
};
// Each expected value is the exact sum brought back into the 32-bit range. INT_MAX - 5 + 10 lies 5
// above the limit and stops at INT_MAX, while INT_MAX + INT_MIN is exactly -1 and must not be
// clamped.
const SaturationCase kSaturation[] = {
    {INT_MAX - 5, 10, INT_MAX},
    {INT_MAX, INT_MAX, INT_MAX},
    {INT_MIN + 5, -10, INT_MIN},
    {INT_MIN, INT_MIN, INT_MIN},
    {INT_MAX, INT_MIN, -1},
    {-10, 25, 15},
};

TEST_F(Money, BalanceStopsAtThe32BitLimits) {
    MoneyManager* manager = StartMoney(0);
    for (const SaturationCase& c : kSaturation) {
        // Setting the field directly makes each row independent of the one before, because
        // AddMoney works from the field and not from the stored value.
        manager->money = c.start;
        manager->AddMoney(c.amount);
        EXPECT_EQ(manager->money, c.expected) << c.start << " + " << c.amount;
        EXPECT_EQ(StoredAfterRestart(store, "PLAYER_MONEY"), c.expected);
    }
    manager->money = INT_MAX;
    manager->AddMoney(1);
    EXPECT_EQ(manager->moneyText->text, "2,147,483,647");
}

class Score : public EconomyTest {
protected:
    // Stored values that a test needs have to be set before this call, because the step at its end
    // loads the score and the index. Passing false leaves the text reference empty.
    ScoreManager* StartScore(bool withText = true) {
        GameObject* hud = world.CreateGameObject("ScoreManager");
        ScoreManager* manager = hud->AddComponent<ScoreManager>();
        if (withText) manager->scoreText = hud->AddComponent<Text>();
        skills = world.CreateGameObject("SkillPanel")->AddComponent<CountingSkillSetup>();
        manager->skillSetup = skills;
        world.Step();
        return manager;
    }
    int StoredIndex() { return StoredAfterRestart(store, "PLAYER_THRESHOLD_INDEX"); }
    World world;
    CountingSkillSetup* skills = nullptr;
};

TEST_F(Score, HasTheTwentyDefaultThresholds) {
    // This manager belongs to no world and runs no frame, so the test sees the table exactly as
    // the class initialises it.
    ScoreManager manager;
    EXPECT_EQ(manager.scoreThresholds,
              (std::vector<int32_t>{100, 10000, 20000, 45000, 60000, 100000, 150000, 200000, 300000, 400000, 500000,
                                    600000, 700000, 800000, 1100000, 1250000, 1400000, 1550000, 1700000, 1850000}));
}

TEST_F(Score, StartLoadsScoreAndIndexAndShowsTheScore) {
    Prefs::SetInt("PLAYER_SCORE", 1234567);
    Prefs::SetInt("PLAYER_THRESHOLD_INDEX", 4);
    ScoreManager* manager = StartScore();
    EXPECT_EQ(manager->score, 1234567);
    EXPECT_EQ(manager->nextThresholdIndex, 4);
    EXPECT_EQ(manager->scoreText->text, "1,234,567");
}

TEST_F(Score, NoPointBelowTheFirstThresholdAndOneAtExactly100) {
    ScoreManager* manager = StartScore();
    // Single points bring the score to 99, one below the first threshold. The next one lands on
    // exactly 100, which shows that reaching a threshold is enough.
    for (int i = 0; i < 99; ++i) manager->AddScore(1);
    EXPECT_EQ(manager->score, 99);
    EXPECT_EQ(skills->points, 0);
    EXPECT_EQ(manager->nextThresholdIndex, 0);
    manager->AddScore(1);
    EXPECT_EQ(skills->points, 1);
    EXPECT_EQ(manager->nextThresholdIndex, 1);
    // StoredIndex reopens the store and so discards anything not flushed. The score check after it
    // still finds 100, because AddScore flushed both values.
    EXPECT_EQ(StoredIndex(), 1);
    EXPECT_EQ(StoredAfterRestart(store, "PLAYER_SCORE"), 100);
    EXPECT_EQ(manager->scoreText->text, "100");
}

TEST_F(Score, OneThresholdPerGain) {
    ScoreManager* manager = StartScore();
    struct Step {
        int32_t gain;
        int points;
        int index;
    };
    // A gain tests only the threshold at the current index, however far the score jumps. 25,000 is
    // past three of them but earns one point; the other two come with the next two gains. The
    // running scores are 25000, 25001, 25002, 25003, 44999 and 45000.
    const Step steps[] = {
        {25000, 1, 1},  // passes 100 only
        {1, 2, 2},      // then 10,000
        {1, 3, 3},      // then 20,000
        {1, 3, 3},      // 45,000 not reached
        {19996, 3, 3},  // 44,999
        {1, 4, 4},      // 45,000 exactly
    };
    for (const Step& s : steps) {
        manager->AddScore(s.gain);
        EXPECT_EQ(skills->points, s.points) << "after score " << manager->score;
        EXPECT_EQ(manager->nextThresholdIndex, s.index) << "after score " << manager->score;
    }
    EXPECT_EQ(StoredIndex(), 4);
}

TEST_F(Score, IndexAtTheEndOfTheTableAwardsNothing) {
    // The table has 20 entries, so index 20 is one past the last. The manager has to notice this
    // before it reads a threshold.
    Prefs::SetInt("PLAYER_THRESHOLD_INDEX", 20);
    ScoreManager* manager = StartScore();
    manager->AddScore(2000000000);
    EXPECT_EQ(skills->points, 0);
    EXPECT_EQ(manager->nextThresholdIndex, 20);
}

TEST_F(Score, StoredIndexBelowZeroAwardsNothing) {
    // A negative index must not reach the table either. It is kept as it is and not reset to 0, so
    // even 500 points, well past the first threshold, earn nothing.
    Prefs::SetInt("PLAYER_THRESHOLD_INDEX", -3);
    ScoreManager* manager = StartScore();
    manager->AddScore(500);
    EXPECT_EQ(skills->points, 0);
    EXPECT_EQ(manager->nextThresholdIndex, -3);
}

TEST_F(Score, CompletedSkillsFreezeTheIndex) {
    Prefs::SetInt("SkillsCompleted", 1);
    ScoreManager* manager = StartScore();
    // Without the completed flag this gain would pass the first threshold and award a point. The
    // second gain shows that nothing is made up for later.
    manager->AddScore(300000);
    manager->AddScore(1);
    EXPECT_EQ(skills->points, 0);
    EXPECT_EQ(manager->nextThresholdIndex, 0);
    // A missing value would read as INT_MIN + 1, so 0 means the index was written although it
    // never moved.
    EXPECT_EQ(StoredIndex(), 0);
}

TEST_F(Score, MissingTextOnlySkipsTheText) {
    ScoreManager* manager = StartScore(false);
    manager->AddScore(150);
    EXPECT_EQ(manager->score, 150);
    EXPECT_EQ(skills->points, 1);
}

TEST_F(Score, ScoreStopsAtThe32BitLimits) {
    ScoreManager* manager = StartScore();
    for (const SaturationCase& c : kSaturation) {
        manager->score = c.start;
        manager->AddScore(c.amount);
        EXPECT_EQ(manager->score, c.expected) << c.start << " + " << c.amount;
        EXPECT_EQ(StoredAfterRestart(store, "PLAYER_SCORE"), c.expected);
    }
}

using Spending = EconomyTest;

TEST_F(Spending, FirstPurchaseOnAFreshStoreStoresTheAmountItself) {
    EXPECT_EQ(CoinTracker::GetSpent(), 0);
    CoinTracker::AddSpent(350);
    EXPECT_EQ(StoredAfterRestart(store, "COIN_SPENT"), 350);
    // StoredAfterRestart has just reopened the store, so these 150 are added to the 350 read back
    // from it, not to a total kept in memory.
    CoinTracker::AddSpent(150);
    EXPECT_EQ(CoinTracker::GetSpent(), 500);
    EXPECT_EQ(StoredAfterRestart(store, "COIN_SPENT"), 500);
}

TEST_F(Spending, TotalStopsAtThe32BitLimits) {
    for (const SaturationCase& c : kSaturation) {
        Prefs::SetInt("COIN_SPENT", c.start);
        CoinTracker::AddSpent(c.amount);
        EXPECT_EQ(StoredAfterRestart(store, "COIN_SPENT"), c.expected) << c.start << " + " << c.amount;
    }
}

}  // namespace
