/*
 * Puts a player's health through hits, regeneration, skills, death, revive and invincibility, and
 * reads the results from widgets, stored preferences and files. Each test prepares what must exist
 * beforehand, calls Load to build the scene, then acts on the health component and moves time on
 * by Step or Advance. Effects due inside a call are checked before any step, timed ones just
 * before and just after they fall due. Reopening the store separates values that were flushed from
 * values merely set. The death tests add a fast advertisement network and follow a run into its
 * reload or its end.
 */
#include "PlayerScene.h"

#include "economy/CoinTracker.h"
#include "platform/ads/MobileAds.h"
#include "platform/store/Files.h"
#include "platform/util/NumberFormat.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Leaves Load to each test, because some must write preferences or set the beforeStart hook ahead
// of it.
class Health : public ::testing::Test {
protected:
    // Declared before the scene, so it is constructed first and destroyed last, and spans the
    // scene's whole life.
    LogCapture log;
    PlayerScene s;

    std::vector<std::string> PlayedHitSounds() const {
        std::vector<std::string> names;
        for (const AudioSource::Voice& v : s.hitAudio->voices()) names.push_back(v.clipName);
        return names;
    }
};

// No step lies between the hit and the checks, so TakeDamage itself must refresh both the text and
// the bar.
TEST_F(Health, HitsLowerTheHealthShownOnTheBarAndText) {
    s.Load();
    EXPECT_EQ(s.healthText->text, "100");
    EXPECT_FLOAT_EQ(s.healthSlider->maxValue, 100.0f);
    s.health->TakeDamage(10);
    EXPECT_EQ(s.healthText->text, "90");
    EXPECT_FLOAT_EQ(s.healthSlider->value(), 90.0f);
}

// Four hits on three clips show the order wrapping: the fourth plays hit0 again.
TEST_F(Health, HitSoundsPlayInTurnOnTheNextFrame) {
    s.Load();
    std::vector<std::string> played;
    for (int hit = 0; hit < 4; ++hit) {
        s.health->TakeDamage(1);
        EXPECT_EQ(s.hitAudio->playCount(), hit);  // not inside the hit itself
        s.Step();
        // Fatal on failure, since the next line reads the clip of the sound that should have
        // played.
        ASSERT_EQ(s.hitAudio->playCount(), hit + 1);
        played.push_back(s.hitAudio->clip->name);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"hit0", "hit1", "hit2", "hit0"}));
}

// A hit of 3 leaves 97. Ticks of 0.5 follow at 5 s and 6 s, each bracketed by a check 0.05 s
// before and one 0.05 s after.
TEST_F(Health, RegenerationStartsFiveSecondsAfterTheLastHitThenTicksEverySecond) {
    s.Load();
    s.health->TakeDamage(3);
    s.Advance(4.95f);
    EXPECT_FLOAT_EQ(s.health->health, 97.0f);
    s.Advance(0.1f);
    EXPECT_FLOAT_EQ(s.health->health, 97.5f);  // at once
    // 97.5 is a half and goes to the even neighbour, 98.
    EXPECT_EQ(s.healthText->text, "98");
    s.Advance(0.9f);
    EXPECT_FLOAT_EQ(s.health->health, 97.5f);
    s.Advance(0.1f);
    EXPECT_FLOAT_EQ(s.health->health, 98.0f);
    // Brings the time to 11.05 s after the hit. Ticks at 7, 8, 9 and 10 s lift 98 to 100, and one
    // more at 11 s would make 100.5 without the limit.
    s.Advance(5.0f);
    EXPECT_FLOAT_EQ(s.health->health, 100.0f);  // never above the maximum
    s.Advance(1.0f);
    EXPECT_FALSE(s.health->regenerating());
}

// The second hit comes just after a tick, at 91, and must start a whole new pause of five seconds.
TEST_F(Health, HitDuringRegenerationRestartsThePause) {
    s.Load();
    s.health->TakeDamage(10);
    s.Advance(6.05f);  // two ticks: 91
    EXPECT_FLOAT_EQ(s.health->health, 91.0f);
    s.health->TakeDamage(10);
    EXPECT_FALSE(s.health->regenerating());
    // Had the old ticking gone on, 81 would have risen within a second; instead the first half
    // point comes between 4.9 and 5.1 s after the second hit.
    s.Advance(4.9f);
    EXPECT_FLOAT_EQ(s.health->health, 81.0f);
    s.Advance(0.2f);
    EXPECT_FLOAT_EQ(s.health->health, 81.5f);
}

// Being below the maximum is not enough to start regeneration: 60 of 100 is still 60 after ten
// seconds, twice the pause that follows a hit.
TEST_F(Health, NoRegenerationWithoutAHit) {
    s.beforeStart = [&] {
        s.health->health = 60;
        s.health->maxHealth = 100;
    };
    s.Load();
    s.Advance(10);
    EXPECT_FLOAT_EQ(s.health->health, 60.0f);
}

// Level 3 in row 2 gives a maximum of 300, and level 3 in row 3 a tick of 2.25: 300 - 10 = 290,
// then 292.25 after the first tick at five seconds.
TEST_F(Health, SkillsRaiseTheMaximumAndTheRegeneration) {
    // The levels must be stored before Load, as the raised values are expected as soon as the
    // scene is up.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SkillRowLevelKey(2), 3);
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SkillRowLevelKey(3), 3);
    s.Load();
    EXPECT_FLOAT_EQ(s.health->health, 300.0f);
    EXPECT_FLOAT_EQ(s.health->maxHealth, 300.0f);
    EXPECT_EQ(s.healthText->text, "300");
    EXPECT_FLOAT_EQ(s.healthSlider->maxValue, 300.0f);
    s.health->TakeDamage(10);
    s.Advance(5.05f);
    EXPECT_FLOAT_EQ(s.health->health, 292.25f);
}

// Levels 6 and 9 must leave the maximum and the regeneration amount alone, not read beyond the
// table or fall to zero.
TEST_F(Health, SkillLevelPastTheTableKeepsTheScenesValues) {
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SkillRowLevelKey(2), 6);
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SkillRowLevelKey(3), 9);
    // 120 differs from the 100 the other tests start with, so a kept value cannot be mistaken for
    // the usual one. Only the maximum is set here, yet health must start at 120 too.
    s.beforeStart = [&] { s.health->maxHealth = 120; };
    s.Load();
    EXPECT_FLOAT_EQ(s.health->maxHealth, 120.0f);
    EXPECT_FLOAT_EQ(s.health->health, 120.0f);
    EXPECT_FLOAT_EQ(s.health->healthRegenAmount, 0.5f);
}

// 87.5 alone would also pass with halves rounded up; 86.5 tells the two rules apart, giving 86 and
// not 87.
TEST_F(Health, HealthTextRoundsHalvesToEven) {
    s.Load();
    s.health->health = 87.5f;
    // Writing the field directly bypasses TakeDamage, so the text has to be refreshed by hand.
    s.health->UpdateHealthText();
    EXPECT_EQ(s.healthText->text, "88");
    s.health->health = 86.5f;
    s.health->UpdateHealthText();
    EXPECT_EQ(s.healthText->text, "86");
}

// The scene's own kill-text object serves as a template: a copy is shown and later removed. The
// plain search finds just the copy, while the search with true at the end also takes in the
// template.
TEST_F(Health, KillTextFloatsAPlusOneForASecond) {
    s.Load();
    s.health->ShowKillText();
    std::vector<KillTextAnimation*> texts = s.world.FindObjectsOfType<KillTextAnimation>();
    ASSERT_EQ(texts.size(), 1u);
    GameObject* copy = texts[0]->gameObject();
    EXPECT_NE(copy, s.killText);
    EXPECT_EQ(copy->GetComponent<TextMesh>()->text, "+1");
    EXPECT_TRUE(texts[0]->animating());
    // The copy may land anywhere in a small box around the template, so x and y are checked as
    // ranges; the depth must not change.
    const Vector3 offset = copy->transform()->position() - s.killText->transform()->position();
    EXPECT_GE(offset.x, -0.3f);
    EXPECT_LE(offset.x, 0.3f);
    EXPECT_GE(offset.y, -0.2f);
    EXPECT_LE(offset.y, 0.4f);
    EXPECT_FLOAT_EQ(offset.z, 0.0f);
    s.Advance(1.05f);
    // Only the scene's own kill-text object is left.
    const std::vector<KillTextAnimation*> left = s.world.FindObjectsOfType<KillTextAnimation>(true);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->gameObject(), s.killText);
}

// Nothing here calls ShowKillText, so the text can come only from the zombie's death.
TEST_F(Health, AZombieKillShowsTheKillText) {
    s.Load();
    Zombie1Script* zombie = s.AddZombie({0, PlayerScene::kGround, 6}, true, 10);
    zombie->TakeDamage(10);
    EXPECT_EQ(s.world.FindObjectsOfType<KillTextAnimation>().size(), 1u);
}

// --- Death ---------------------------------------------------------------------------------

class Death : public Health {
protected:
    // Runs before the test body and so before Load. Loading without delay and showing for one
    // second keep the advertisement waits short in simulated time.
    void SetUp() override {
        MobileAds::Of(s.world).network().settings.loadLatencySeconds = 0;
        MobileAds::Of(s.world).network().settings.showDurationSeconds = 1;
    }
    // Steps frames until an advertisement is loaded, giving up after 600 so that a failed load
    // cannot hang the test. It uses EXPECT because the fatal ASSERT macros cannot be used in a
    // function that returns a value.
    RewardedAdManager* ReadyAds() {
        RewardedAdManager* ads = s.world.CreateGameObject("Rewarded")->AddComponent<RewardedAdManager>();
        ads->Initialize();
        for (int i = 0; i < 600 && !ads->rewardedAd; ++i) s.Step();
        EXPECT_NE(ads->rewardedAd, nullptr);
        return ads;
    }
    // Sets the value without saving it; a test that needs it in the store before a Reopen calls
    // Save itself.
    void Persist(std::string_view key, int value) { EncryptedPlayerPrefs::SetInt(key, value); }
};

// 150 damage on 100 health must stop at 0. The revive counts as used once the offer appears,
// before any button is pressed.
TEST_F(Death, FirstDeathOffersTheReviveAndSpendsItAtOnce) {
    s.Load();
    // A static counter, set directly in place of twelve real kills.
    Zombie1Script::totalZombiesKilled = 12;
    s.health->TakeDamage(150);
    EXPECT_TRUE(s.health->isDead);
    EXPECT_FLOAT_EQ(s.health->health, 0.0f);
    EXPECT_EQ(s.healthText->text, "0");
    EXPECT_TRUE(s.deadRevivePanel->activeSelf());
    EXPECT_FALSE(s.deadPanel->activeSelf());
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(PlayerHealth::REVIVE_USED_KEY, 0), 1);
    s.store.Reopen();  // flushed: an app closed on the offer keeps it spent
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(PlayerHealth::REVIVE_USED_KEY, 0), 1);

    EXPECT_TRUE(Zombie1Script::playerDead);
    EXPECT_FALSE(s.controller->enabled());
    EXPECT_EQ(s.animator->runtimeAnimatorController, "PlayerDeath");
    EXPECT_FALSE(s.pistol->activeSelf());
    for (GameObject* o : s.disabledAtDeath) EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(s.zombiesKilledText->text, "Zombies Killed: 12");
    EXPECT_EQ(s.hitAudio->playCount(), 0);  // no hit sound for the fatal blow
}

// The second blow must leave health at 0, not take it to -5.
TEST_F(Death, DamageAfterDeathIsIgnored) {
    s.Load();
    s.health->TakeDamage(100);
    s.health->TakeDamage(5);
    EXPECT_FLOAT_EQ(s.health->health, 0.0f);
}

// After 30 damage the first tick has come by 5.5 s, so the fatal blow lands while regeneration is
// running.
TEST_F(Death, DeathStopsRegeneration) {
    s.Load();
    s.health->TakeDamage(30);
    s.Advance(5.5f);  // regenerating
    ASSERT_TRUE(s.health->regenerating());
    s.health->TakeDamage(200);
    const float atDeath = s.health->health;
    // Longer than the five second pause, so it would reveal both a tick still running and a new
    // pause begun by the fatal hit.
    s.Advance(8);
    EXPECT_FLOAT_EQ(s.health->health, atDeath);
    EXPECT_FALSE(s.health->regenerating());
}

// The end time of 100 is far ahead, so the magnet cannot run out by itself and only the death can
// switch it off.
TEST_F(Death, DeathSwitchesTheLootMagnetOff) {
    s.Load();
    s.controller->lootMagnetActive = true;
    s.controller->lootMagnetEndTime = 100;
    // The visual follows the flag on a frame, so one step is needed before the death has anything
    // to hide.
    s.Step();
    ASSERT_TRUE(s.magnetVisual->activeSelf());
    s.health->TakeDamage(200);
    EXPECT_FALSE(s.controller->lootMagnetActive);
    EXPECT_FLOAT_EQ(s.controller->lootMagnetEndTime, 0.0f);
    EXPECT_FALSE(s.magnetVisual->activeSelf());
}

// Follows a revive from the button through the advertisement and the loading text to a rebuilt
// scene, then dies again there to show that the second death gets no offer.
TEST_F(Death, EarnedRewardReloadsTheSceneCountingUpToOneHundred) {
    s.Load();
    RewardedAdManager* ads = ReadyAds();
    s.health->TakeDamage(200);
    s.health->OnRevivePressed();
    EXPECT_TRUE(ads->hasRewardCallback());

    std::vector<std::string> shown;
    const int firstBuild = s.buildCount;
    // Taken from the scene about to be replaced, so the loop reads it only while the build count
    // is unchanged.
    Text* progress = s.loadingText;
    for (int i = 0; i < 600 && s.buildCount == firstBuild; ++i) {
        s.Step();
        // Keeps a text only when it differs from the last one, so frames that repeat a percentage
        // add nothing.
        if (s.buildCount == firstBuild && (shown.empty() || shown.back() != progress->text)) shown.push_back(progress->text);
    }
    ASSERT_EQ(s.buildCount, firstBuild + 1);
    ASSERT_FALSE(shown.empty());
    // Before the reward the text is still empty; then it counts up.
    shown.erase(shown.begin(), std::find(shown.begin(), shown.end(), "Loading %0"));
    // If "Loading %0" never appeared, the erase above removed everything, and front() on an empty
    // vector would be undefined.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Loading %0");
    EXPECT_EQ(shown.back(), "Loading %100");
    // At least one step must show between 0 and 100.
    EXPECT_GE(shown.size(), 3u);

    // The new scene: full health, the revive spent, so the next death is final.
    s.Step();
    EXPECT_FALSE(s.health->isDead);
    EXPECT_FLOAT_EQ(s.health->health, 100.0f);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(PlayerHealth::REVIVE_USED_KEY, 0), 1);
    s.health->TakeDamage(200);
    EXPECT_FALSE(s.deadRevivePanel->activeSelf());
    EXPECT_TRUE(s.deadPanel->activeSelf());
    // The fallback of 1 makes sure the 0 was really written; the night below uses a fallback of 0
    // for the same reason. The final death clears the used mark so the next run gets its own
    // offer.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(PlayerHealth::REVIVE_USED_KEY, 1), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 0), 1);
}

TEST_F(Death, MoreTapsWhileTheAdvertisementIsOnScreenNeitherLoadAnotherNorLoseTheRevive) {
    s.Load();
    RewardedAdManager* ads = ReadyAds();
    AdNetwork& network = MobileAds::Of(s.world).network();
    // Counted after the first advertisement is ready, so any increase comes from the taps.
    const int requests = network.stats().rewardedRequests;
    s.health->TakeDamage(200);
    s.health->OnRevivePressed();
    ASSERT_NE(network.showingAd(), nullptr);
    // An impatient player taps on while the advertisement plays.
    for (int tap = 0; tap < 3; ++tap) {
        // Three taps take 0.6 s in all, within the one second the advertisement stays on screen.
        s.Advance(0.2f);
        s.health->OnRevivePressed();
    }
    EXPECT_EQ(network.stats().rewardedRequests, requests) << "no replacement is loaded while one is on screen";
    EXPECT_EQ(network.stats().impressions, 1);
    EXPECT_TRUE(ads->hasRewardCallback());

    const int firstBuild = s.buildCount;
    for (int i = 0; i < 600 && s.buildCount == firstBuild; ++i) s.Step();
    EXPECT_EQ(s.buildCount, firstBuild + 1) << "the reward still revives, once";
}

TEST_F(Death, ReviveWithoutAReadyAdvertisementKeepsTheOffer) {
    s.Load();
    // Must be set before Initialize, so that the very first load already fails.
    MobileAds::Of(s.world).network().settings.failLoad = true;
    RewardedAdManager* ads = s.world.CreateGameObject("Rewarded")->AddComponent<RewardedAdManager>();
    ads->Initialize();
    s.Advance(0.5f);
    s.health->TakeDamage(200);
    s.health->OnRevivePressed();
    s.Advance(2);
    EXPECT_TRUE(s.deadRevivePanel->activeSelf());
    EXPECT_FALSE(s.loadingPanel->activeSelf());
    // One build is the initial Load; a second would mean a revive without a reward.
    EXPECT_EQ(s.buildCount, 1);
}

// Splits the stored values in two: those of the run go back to their starting values, while the
// best score, supplies, skills and weapons stay.
TEST_F(Death, DecliningEndsTheRunAndKeepsWhatOutlivesIt) {
    s.Load();
    Persist(EncryptedPlayerPrefs::MONEY_KEY, 500);
    Persist(EncryptedPlayerPrefs::SCORE_KEY, 900);
    Persist(EncryptedPlayerPrefs::COIN_SPENT_KEY, 300);
    Persist(EncryptedPlayerPrefs::ZOMBIES_KILLED_KEY, 40);
    Persist(EncryptedPlayerPrefs::NIGHT_KEY, 7);
    Persist(EncryptedPlayerPrefs::HIGH_SCORE_KEY, 5000);
    Persist(EncryptedPlayerPrefs::GRENADE_KEY, 3);
    Persist(EncryptedPlayerPrefs::WOODEN_KEY, 2);
    Persist(EncryptedPlayerPrefs::MINE_KEY, 4);
    Persist(EncryptedPlayerPrefs::SkillRowLevelKey(1), 2);
    Persist(EncryptedPlayerPrefs::WeaponBoughtKey("Smg"), 1);
    EncryptedPlayerPrefs::SetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, "Smg");
    // Puts the run into the store first, so the zeros read after Reopen must come from the reset
    // having been saved too.
    EncryptedPlayerPrefs::Save();
    ASSERT_TRUE(Files::WriteFileAtomic(s.data / "save.json", "saved").ok);

    s.health->TakeDamage(200);
    s.health->OnNoThanks();
    EXPECT_FALSE(s.deadRevivePanel->activeSelf());
    EXPECT_TRUE(s.deadPanel->activeSelf());

    s.store.Reopen();  // everything below was flushed
    // With -1 as the fallback, a missing key cannot pass for a reset one. The night goes back to
    // 1, not 0.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MONEY_KEY, -1), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SCORE_KEY, -1), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::COIN_SPENT_KEY, -1), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::ZOMBIES_KILLED_KEY, -1), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, -1), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(PlayerHealth::REVIVE_USED_KEY, -1), 0);
    EXPECT_FALSE(Files::FileExists(s.data / "save.json"));

    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::HIGH_SCORE_KEY, -1), 5000);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::GRENADE_KEY, -1), 3);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::WOODEN_KEY, -1), 2);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MINE_KEY, -1), 4);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SkillRowLevelKey(1), -1), 2);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::WeaponBoughtKey("Smg"), -1), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, ""), "Smg");
}

// Both the keeper's list and its file must be emptied: entries left in memory could be written out
// again by a later save.
TEST_F(Death, RunEndEmptiesTheSaveKeeper) {
    GameObject* keeperObject = s.world.CreateGameObject("SaveManager");
    SaveManager* keeper = keeperObject->AddComponent<SaveManager>();
    s.Load();
    ASSERT_EQ(SaveManager::instance.get(), keeper);
    // Registering an object writes the file at once, as the next check requires, so there is
    // something to delete.
    keeper->RegisterPlacedObject("Mine", {1, PlayerScene::kGround, 1}, 0);
    ASSERT_TRUE(Files::FileExists(s.data / "save.json"));
    s.health->TakeDamage(200);
    s.health->OnNoThanks();
    EXPECT_TRUE(keeper->data.placedObjects.empty());
    EXPECT_FALSE(Files::FileExists(s.data / "save.json"));
}

// A store that cannot keep the reset still holds the run; the run's defences stay with it.
TEST_F(Death, ARunEndTheStoreCouldNotKeepLeavesTheSaveFile) {
    s.Load();
    Persist(EncryptedPlayerPrefs::NIGHT_KEY, 7);
    EncryptedPlayerPrefs::Save();
    ASSERT_TRUE(Files::WriteFileAtomic(s.data / "save.json", "saved").ok);
    // Switched on only after night 7 has been saved, so the failure hits the reset alone. It is
    // switched off again before Reopen, which then shows what the store really held.
    s.store.failSave = true;
    s.health->TakeDamage(200);
    s.health->OnNoThanks();
    s.store.failSave = false;
    s.store.Reopen();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, -1), 7);
    EXPECT_TRUE(Files::FileExists(s.data / "save.json"));
}

// One finished run: its score, the best score stored before it, and the best score stored and
// displayed afterwards.
struct HighScoreCase {
    int score;
    int stored;
    int expectedStored;
    const char* shown;
};

// Death is a plain fixture, so the parameter interface is added beside it, which keeps the
// advertisement setup for these cases.
class DeathHighScore : public Death, public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(DeathHighScore, BestScoreIsRaisedAndShown) {
    const HighScoreCase c = GetParam();
    // Stored before Load, because the label must show the old best score as soon as the scene is
    // up.
    Persist(EncryptedPlayerPrefs::HIGH_SCORE_KEY, c.stored);
    Persist(EncryptedPlayerPrefs::SCORE_KEY, c.score);
    Persist(EncryptedPlayerPrefs::NIGHT_KEY, 4);
    EncryptedPlayerPrefs::Save();
    s.Load();
    EXPECT_EQ(s.highScoreText->text, "High Score: " + FormatN0(static_cast<int64_t>(c.stored)));
    CoinTracker::AddSpent(1234);
    s.health->TakeDamage(200);
    // The test saves nothing after the death, so a raised score survives this only if the death
    // flushed it.
    s.store.Reopen();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::HIGH_SCORE_KEY, -1), c.expectedStored);
    EXPECT_EQ(s.highScoreText->text, c.shown);
    EXPECT_EQ(s.deathScoreText->text, FormatN0(static_cast<int64_t>(c.score)));
    EXPECT_EQ(s.survivedDaysText->text, "Survived Days: 4");
    EXPECT_EQ(s.coinSpentText->text, "Coin Spent: 1,234");
}

// A score above the best raises it, one below leaves it, and an equal one changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, DeathHighScore,
                         ::testing::Values(HighScoreCase{1500, 1200, 1500, "High Score: 1,500"},
                                           HighScoreCase{800, 1200, 1200, "High Score: 1,200"},
                                           HighScoreCase{1200, 1200, 1200, "High Score: 1,200"}));

// --- Zombie invincibility ------------------------------------------------------------------

TEST_F(Health, InvincibilityPickupsAtZeroAndThreeHoldTheZombiesUntilEleven) {
    // Each pickup lasts eight seconds. The second, at 3 s, restarts the time instead of adding to
    // it: the end is 3 + 8 = 11, not 16, and the first pickup's end at 8 s must not cut it short.
    s.Load();
    Zombie1Script* zombie = s.AddZombie({0, PlayerScene::kGround, 1.5f}, true);
    const float start = s.Now();
    s.health->ZombiOlumsuzlukON();
    EXPECT_TRUE(zombie->playerInvincible);
    EXPECT_TRUE(s.outline->enabled());
    EXPECT_TRUE(s.invincibleIcon->activeSelf());
    while (s.Now() - start < 3.0f) s.Step();
    s.health->ZombiOlumsuzlukON();
    // Exactly 8, not the 5 seconds left over plus 8.
    EXPECT_FLOAT_EQ(s.health->invincibleTime(), 8.0f);
    while (s.Now() - start < 10.9f) s.Step();
    EXPECT_TRUE(zombie->playerInvincible);
    EXPECT_FLOAT_EQ(s.health->health, 100.0f);  // the zombie in reach deals nothing
    while (s.Now() - start < 11.1f) s.Step();
    EXPECT_FALSE(zombie->playerInvincible);
    EXPECT_FALSE(s.outline->enabled());
    EXPECT_FALSE(s.invincibleIcon->activeSelf());
    EXPECT_FLOAT_EQ(s.health->invincibleTime(), 0.0f);
    // Long enough for the zombie, still within reach, to land a hit again.
    s.Advance(1.5f);
    EXPECT_LT(s.health->health, 100.0f);  // hits resume
}

// The pickup marks the zombies present at that moment. One added afterwards is unmarked and hurts
// the player within a second, well inside the eight seconds.
TEST_F(Health, ZombiesArrivingDuringInvincibilityAttackAsUsual) {
    s.Load();
    s.health->ZombiOlumsuzlukON();
    Zombie1Script* late = s.AddZombie({0, PlayerScene::kGround, 1.5f}, true);
    s.Advance(1.0f);
    EXPECT_FALSE(late->playerInvincible);
    EXPECT_LT(s.health->health, 100.0f);
}

}  // namespace
