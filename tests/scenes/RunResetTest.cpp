// The end of a run holds: after the final death, the zombies that the defences still kill
// behind the death screen credit nothing, and no emptied wave raises the level. Money, score,
// kills and "Night" stay at their reset values, in the store and on screen, until a new run.
#include "SceneFixture.h"

#include <cmath>

#include "defences/AutoTurret.h"
#include "economy/SaveManager.h"
#include "platform/store/Files.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "economy/ScoreManager.h"
#include "platform/ui/Button.h"
#include "platform/util/NumberFormat.h"
#include "platform/ui/Text.h"
#include "player/PlayerHealth.h"
#include "zombies/Zombie1Script.h"

namespace {

using Prefs = EncryptedPlayerPrefs;

// Zombies that a turret kills with one shot, so the turret surely kills behind the death screen.
void MakeZombiesFrail(World& world) {
    for (const Ref<GameObject>& t : world.FindObjectOfType<ZombieSpawner>()->zombiePrefabs)
        t->GetComponent<Zombie1Script>()->health = 1;
}

}  // namespace

TEST_F(SceneTest, AfterTheFinalDeathTheDefencesKillForNobodyAndTheLevelStaysReset) {
    Prefs::SetInt(Prefs::NIGHT_KEY, 4);
    Prefs::SetInt(Prefs::MONEY_KEY, 451);
    Prefs::SetInt(Prefs::SCORE_KEY, 10915);
    Prefs::SetInt(Prefs::ZOMBIES_KILLED_KEY, 37);
    Prefs::SetInt(Prefs::COIN_SPENT_KEY, 120);
    Prefs::SetInt(PlayerHealth::REVIVE_USED_KEY, 1);  // the revive is spent: the next death is final
    ASSERT_TRUE(Prefs::Save());
    // Turrets out by the edge, where the wave comes in and where it flees to once the player is dead.
    SaveManager::SaveData placed;
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / 8;
        placed.placedObjects.push_back({"00000000-0000-4000-8000-00000000000" + std::to_string(i), "Turret_Smg",
                                        50 * std::cos(a), 576, 50 * std::sin(a), 0});
    }
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", SaveManager::EncodeFile(placed)).ok);

    World& w = Load();
    w.Step();
    MakeZombiesFrail(w);
    ZombieSpawner* spawner = w.FindObjectOfType<ZombieSpawner>();
    ASSERT_TRUE(w.Find("NextNightButton")->GetComponent<Button>()->Click());
    // The player dies while the wave is still coming in (the turrets have begun on it).
    for (int i = 0; i < 60 * 60 && spawner->totalSpawned < 5; ++i) w.Step();
    ASSERT_EQ(spawner->totalSpawned, 5) << "the wave is out";

    PlayerHealth* player = w.FindObjectOfType<PlayerHealth>();
    MoneyManager* money = w.FindObjectOfType<MoneyManager>();
    ScoreManager* score = w.FindObjectOfType<ScoreManager>();
    const int scoreAtDeath = score->score;
    player->TakeDamage(1e6f);
    ASSERT_TRUE(player->deadPanel->activeSelf()) << "the final death";
    std::vector<Ref<Zombie1Script>> alive;
    for (Zombie1Script* z : w.FindObjectsOfType<Zombie1Script>())
        if (!z->isDead) alive.emplace_back(z);
    ASSERT_FALSE(alive.empty());

    w.Advance(90);  // the death screen stays while the turret fires on the fleeing wave

    int killedAfterTheDeath = 0;
    for (const Ref<Zombie1Script>& z : alive) killedAfterTheDeath += !z || z->isDead;
    ASSERT_GT(killedAfterTheDeath, 0) << "the turrets went on killing; otherwise nothing was tested";
    // The rest fall too (a mine, a grenade): the wave is empty, which once ended the night.
    ASSERT_EQ(spawner->queuedZombies(), 0) << "the whole wave is out";
    for (Zombie1Script* z : w.FindObjectsOfType<Zombie1Script>())
        if (!z->isDead) z->TakeDamage(1000);
    w.Advance(10);
    EXPECT_EQ(Prefs::GetInt(Prefs::NIGHT_KEY, -1), 1);
    EXPECT_EQ(Prefs::GetInt(Prefs::MONEY_KEY, -1), 0);
    EXPECT_EQ(Prefs::GetInt(Prefs::SCORE_KEY, -1), 0);
    EXPECT_EQ(Prefs::GetInt(Prefs::ZOMBIES_KILLED_KEY, -1), 0);
    EXPECT_EQ(Prefs::GetInt(Prefs::COIN_SPENT_KEY, -1), 0);
    EXPECT_EQ(money->money, 0);
    EXPECT_EQ(score->score, 0);
    EXPECT_EQ(money->moneyText->text, "0");
    EXPECT_EQ(Zombie1Script::totalZombiesKilled, 0);
    // The death screen still shows what the ended run achieved.
    EXPECT_EQ(player->deathScoreText->text, FormatN0(static_cast<int64_t>(scoreAtDeath)));
    EXPECT_GT(scoreAtDeath, 10915);

    // The next run starts from the reset values.
    store.Reopen();
    World& next = Load();
    next.Step();
    EXPECT_EQ(next.FindObjectOfType<MoneyManager>()->money, 0);
    EXPECT_EQ(next.FindObjectOfType<ScoreManager>()->score, 0);
    EXPECT_EQ(Prefs::GetInt(Prefs::NIGHT_KEY, -1), 1);
}
