/*
 * Plays the skill tree end to end on SkillScene: score gains become points, clicks on step buttons
 * spend them, and the results are read from the player's stats, the buttons and
 * EncryptedPlayerPrefs. Points are awarded after Load, and Open comes before the clicks, because
 * the panel's starts run in the frame that opens it. A restart rebuilds the scene, so whatever
 * holds after it came through the store. Rows 0 to 3 raise movement speed, reload speed, maximum
 * health and health regeneration.
 */
#include "SkillScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Score gains that each reach the next threshold exactly, one point apiece.
void AwardPoints(ScoreManager* score, int points) {
    // The index is read afresh each turn because AddScore moves it on. With a first threshold of
    // 100 and a score of 0, the first turn adds 100. The lower bound of 1 keeps the gain positive
    // when the score already stands at or past the next threshold. The caller must not ask for
    // more points than there are thresholds left.
    for (int i = 0; i < points; ++i) {
        const int32_t next = score->scoreThresholds[static_cast<size_t>(score->nextThresholdIndex)];
        score->AddScore(std::max(1, next - score->score));
    }
}

}  // namespace

TEST(SkillTree, OnePointOnTheHealthRowRaisesMaximumHealthKeepsItFullStoresTheLevelAndClosesASecondLater) {
    SkillScene k;
    k.s.Load();
    AwardPoints(k.s.score, 1);
    EXPECT_EQ(k.setup->skillPoints, 1);
    k.Open();
    EXPECT_EQ(k.pointsText->text, "1");
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(k.Step(row, 0)->interactable) << row;
        EXPECT_FALSE(k.Step(row, 1)->interactable) << row;  // only the first open step answers
    }

    ASSERT_TRUE(k.Step(2, 0)->Click());
    // The first health step lifts the maximum from 100 to 150, and the slider and text must follow
    // in the same click, with no frame between.
    EXPECT_FLOAT_EQ(k.s.health->maxHealth, 150);
    EXPECT_FLOAT_EQ(k.s.health->health, 150);  // full stays full
    EXPECT_FLOAT_EQ(k.s.healthSlider->maxValue, 150);
    EXPECT_FLOAT_EQ(k.s.healthSlider->value(), 150);
    EXPECT_EQ(k.s.healthText->text, "150");
    EXPECT_EQ(SkillScene::Level(2), 1);
    EXPECT_EQ(k.setup->skillPoints, 0);
    EXPECT_EQ(k.pointsText->text, "0");
    EXPECT_EQ(k.sound->playCount(), 1);
    EXPECT_TRUE(SkillScene::Green(k.Step(2, 0)));
    EXPECT_FALSE(k.Step(2, 0)->interactable);
    // No point left: nothing answers taps.
    for (int row = 0; row < 4; ++row)
        for (int j = 0; j < 5; ++j) EXPECT_FALSE(k.Step(row, j)->interactable) << row << j;
    EXPECT_FALSE(k.Step(0, 0)->Click());
    EXPECT_EQ(SkillScene::Level(0), 0);

    // The two advances bracket the one-second delay: still open at 0.9 s, closed by 1.1 s.
    k.s.Advance(0.9f);
    EXPECT_TRUE(k.panel->activeSelf());
    k.s.Advance(0.2f);
    EXPECT_FALSE(k.panel->activeSelf());
}

TEST(SkillTree, MaximumHealthStepKeepsTheHealthFraction) {
    SkillScene k;
    k.s.Load();
    // Damage comes before the step, so the fraction to keep is 0.6 and not a full bar.
    k.s.health->TakeDamage(40);  // 60 of 100
    AwardPoints(k.s.score, 1);
    k.Open();
    k.Step(2, 0)->Click();
    EXPECT_FLOAT_EQ(k.s.health->health, 90);  // 60 % of 150
    EXPECT_EQ(k.s.healthText->text, "90");
}

TEST(SkillTree, WithTwoPointsTheNextStepOfTheSameRowAnswersAtOnce) {
    SkillScene k;
    k.s.Load();
    AwardPoints(k.s.score, 2);
    k.Open();
    k.Step(0, 0)->Click();
    // The base speed is 5, so a multiplier of 1.1 gives 5.5.
    EXPECT_FLOAT_EQ(k.s.controller->skillSpeedMultiplier, 1.1f);
    EXPECT_FLOAT_EQ(k.s.controller->movementSpeed, 5.5f);
    EXPECT_TRUE(k.Step(0, 1)->interactable);
    EXPECT_FALSE(k.Step(0, 2)->interactable);
    for (int row = 1; row < 4; ++row) EXPECT_TRUE(k.Step(row, 0)->interactable) << row;
    // A point is still unspent: the panel stays open.
    k.s.Advance(1.5f);
    EXPECT_TRUE(k.panel->activeSelf());

    k.Step(0, 1)->Click();
    // 5 × 1.2 = 6.0; stacking the two steps would give 5 × 1.1 × 1.2 = 6.6.
    EXPECT_FLOAT_EQ(k.s.controller->movementSpeed, 6.0f);  // the step sets 1.2, it does not multiply
    EXPECT_EQ(SkillScene::Level(0), 2);
    k.s.Advance(1.1f);
    EXPECT_FALSE(k.panel->activeSelf());
}

TEST(SkillTree, EachRowAppliesItsOwnStat) {
    SkillScene k;
    k.s.Load();
    AwardPoints(k.s.score, 2);
    k.Open();
    k.Step(1, 0)->Click();
    EXPECT_FLOAT_EQ(k.s.controller->reloadSpeedMultiplier, 1.1f);
    // Reload time is divided by its multiplier, so a higher level shortens it: 2.5 / 1.1 is about
    // 2.27.
    EXPECT_FLOAT_EQ(k.s.controller->reloadTime, 2.5f / 1.1f);
    k.Step(3, 0)->Click();
    EXPECT_FLOAT_EQ(k.s.health->healthRegenAmount, 1.0f);
    EXPECT_EQ(SkillScene::Level(1), 1);
    EXPECT_EQ(SkillScene::Level(3), 1);
}

TEST(SkillTree, AfterARestartTakenStepsAreGreenAndThePlayerStartsWithThem) {
    SkillScene k;
    k.s.Load();
    AwardPoints(k.s.score, 3);
    k.Open();
    // Three clicks with no frame between them work only because each click opens the next step of
    // the row at once.
    for (int j = 0; j < 3; ++j) k.Step(0, j)->Click();
    ASSERT_EQ(SkillScene::Level(0), 3);

    k.s.Restart();
    // This controller belongs to the rebuilt scene, so 1.3 can only have come from the stored
    // level 3.
    EXPECT_FLOAT_EQ(k.s.controller->skillSpeedMultiplier, 1.3f);
    EXPECT_FLOAT_EQ(k.s.controller->movementSpeed, 6.5f);
    EXPECT_EQ(k.setup->skillPoints, 0);  // all three were spent
    k.Open();
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(SkillScene::Green(k.Step(0, j)), j < 3) << j;
        EXPECT_EQ(SkillScene::White(k.Step(0, j)), j >= 3) << j;
        // Steps 3 and 4 are white yet do not answer: colour shows what is taken, while
        // interactable also needs a point to spend.
        EXPECT_FALSE(k.Step(0, j)->interactable) << j;
    }
    // A new point opens the fourth step.
    AwardPoints(k.s.score, 1);
    // The panel is already open and no frame is stepped, so the award itself must refresh the
    // buttons.
    EXPECT_TRUE(k.Step(0, 3)->interactable);
}

// A point left unspent (the panel closed, a revive, a restart, a quit) is kept in the store and
// offered again by the day screen's SKILLS control; the passed thresholds stay passed.
TEST(SkillTree, UnspentPointsAreKeptOverAReloadAndTheSkillsControlOffersThem) {
    SkillScene k;
    k.s.Load();
    EXPECT_FALSE(k.skillsButton->gameObject()->activeSelf()) << "no point, no control";
    AwardPoints(k.s.score, 2);
    k.s.Step();
    EXPECT_TRUE(k.skillsButton->gameObject()->activeSelf());
    k.s.Restart();
    EXPECT_EQ(k.setup->skillPoints, 2);
    // The index is kept along with the points. If it fell back to 0, thresholds already paid for
    // would pay again.
    EXPECT_EQ(k.s.score->nextThresholdIndex, 2);
    k.s.score->AddScore(1);
    EXPECT_EQ(k.setup->skillPoints, 2) << "a passed threshold gives no second point";

    // The control opens the panel, and hides while it is open.
    ASSERT_TRUE(k.skillsButton->gameObject()->activeSelf());
    EXPECT_TRUE(k.skillsButton->Click());
    k.s.Step();
    EXPECT_TRUE(k.panel->activeSelf());
    EXPECT_FALSE(k.skillsButton->gameObject()->activeSelf());
    k.Step(1, 0)->Click();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SKILL_POINTS_KEY, 0), 1) << "the spent one is gone";
    k.s.Restart();
    EXPECT_EQ(k.setup->skillPoints, 1);
    EXPECT_TRUE(k.skillsButton->Click());
    k.s.Step();
    // Row 1 was stored at level 1 before the restart, so its next step is the one at index 1.
    EXPECT_TRUE(k.Step(1, 1)->interactable) << "the kept point buys the next step";
}

TEST(SkillTree, ACompleteTreeKeepsNoPointAndOffersNoControl) {
    SkillScene k;
    k.s.Load();
    // Points and the completed flag are stored together to show which one wins on loading: the
    // flag does, and the three points are dropped.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SKILL_POINTS_KEY, 3);
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SKILLS_COMPLETED_KEY, 1);
    EncryptedPlayerPrefs::Save();
    k.s.Restart();
    EXPECT_EQ(k.setup->skillPoints, 0);
    EXPECT_FALSE(k.skillsButton->gameObject()->activeSelf());
}

TEST(SkillTree, TheTwentiethStepCompletesTheTreeForGood) {
    SkillScene k;
    // Fifteen steps in rows 0 to 2 and four in row 3 leave just one to take. The hook runs each
    // time the scene is built, so the restart below puts row 3 back to 4; the panel then hides
    // because of the completed flag, not the levels.
    k.beforeStart = [] {
        for (int row = 0; row < 3; ++row) SkillScene::StoreLevel(row, 5);
        SkillScene::StoreLevel(3, 4);
    };
    k.s.Load();
    AwardPoints(k.s.score, 1);
    k.Open();
    EXPECT_TRUE(k.Step(3, 4)->interactable);
    k.Step(3, 4)->Click();
    EXPECT_FLOAT_EQ(k.s.health->healthRegenAmount, 5.0f);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SKILLS_COMPLETED_KEY, 0), 1);
    EXPECT_TRUE(k.setup->skillsCompleted);
    EXPECT_TRUE(k.block->activeSelf());

    // Later thresholds award nothing: the score does not even move its index.
    k.s.score->AddScore(10000);
    EXPECT_EQ(k.setup->skillPoints, 0);
    // The index stays at 1, where the single awarded point left it.
    EXPECT_EQ(k.s.score->nextThresholdIndex, 1);
    k.setup->AddSkillPoint(1);  // nor does a direct award
    EXPECT_EQ(k.setup->skillPoints, 0);

    // The next start hides the panel at once.
    k.s.Restart();
    // Open activates the panel and runs one frame; the panel's start switches it off again within
    // that frame.
    k.Open();
    EXPECT_FALSE(k.panel->activeSelf());
    k.setup->AddSkillPoint(1);
    EXPECT_EQ(k.setup->skillPoints, 0);
}

TEST(SkillTree, AStoredLevelBeyondTheRowPaintsTheRowTakenAndCountsAsFull) {
    SkillScene k;
    k.beforeStart = [] {
        SkillScene::StoreLevel(0, 9);  // edited by hand
    };
    k.s.Load();
    // Level 9 lies outside the five steps, so no multiplier is applied, although the painting
    // below treats every step under 9 as taken.
    EXPECT_FLOAT_EQ(k.s.controller->skillSpeedMultiplier, 1.0f);  // past the tree: no skill
    AwardPoints(k.s.score, 1);
    k.Open();
    for (int j = 0; j < 5; ++j) EXPECT_TRUE(SkillScene::Green(k.Step(0, j))) << j;
    EXPECT_FALSE(k.tree->AreAllSkillsTaken());
    // Written to the store with no reload, so the second answer shows that AreAllSkillsTaken reads
    // the stored levels on each call. Row 0 counts as full at 9.
    for (int row = 1; row < 4; ++row) SkillScene::StoreLevel(row, 5);
    EXPECT_TRUE(k.tree->AreAllSkillsTaken());
}

TEST(SkillTree, TheRunResetKeepsSkillsAndWeapons) {
    SkillScene k;
    k.s.Load();
    AwardPoints(k.s.score, 1);
    k.Open();
    k.Step(2, 0)->Click();
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::WeaponBoughtKey("Smg"), 1);
    EncryptedPlayerPrefs::SetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, "Smg");
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SKILLS_COMPLETED_KEY, 0);
    EncryptedPlayerPrefs::Save();

    // Without this mark the death could still be revived, and the run would not be reset.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::REVIVE_USED_KEY, 1);  // this death is final
    EncryptedPlayerPrefs::Save();
    k.s.Restart();
    k.s.health->TakeDamage(1000);
    ASSERT_TRUE(k.s.deadPanel->activeSelf());
    // The default of -1 tells a score written as 0 from a key that is absent.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SCORE_KEY, -1), 0);  // the run was reset
    EXPECT_EQ(SkillScene::Level(2), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::WeaponBoughtKey("Smg"), 0), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY), "Smg");
    // The passed threshold outlives the run along with the skill it paid for, so a new run cannot
    // earn that point again.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::THRESHOLD_INDEX_KEY, 0), 1);
}
