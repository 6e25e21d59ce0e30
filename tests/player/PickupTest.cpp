/*
 * Runs pickups through a real player scene and checks what each kind does to the money,
 * controller, health, HUD and stored values. The fixture loads the scene and lets it settle for a
 * second; Drop then places a pickup and Collect also moves it onto the player, so that the effect
 * comes from the physics overlap and not from a direct call. Timed effects are measured from a
 * moment noted before the first pickup, with a check shortly before and shortly after the expected
 * end. A collected pickup leaves the world, so tests read its amount or label pointer beforehand.
 */
#include "PlayerScene.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Type = PrefabTriggerScript::PrefabType;

class Pickups : public ::testing::Test {
protected:
    LogCapture log;
    PlayerScene s;

    void SetUp() override {
        s.Load();
        s.Advance(1.0f);
    }
    // Drops a pickup a few units away, lets it start, then puts it on the player.
    PrefabTriggerScript* Collect(Type type) {
        // Dropped at (3, 3), about 4.2 units from the player, so it is not touched before its
        // start has run.
        PrefabTriggerScript* pickup = Drop(type, {3, PlayerScene::kGround, 3});
        pickup->transform()->SetPosition(s.PlayerPosition() + Vector3(0, 0.3f, 0));
        s.Step(2);  // a physics step notices the overlap
        return pickup;
    }
    PrefabTriggerScript* Drop(Type type, const Vector3& at) {
        PrefabTriggerScript* pickup = s.DropPickup(s.PickupTemplate(type), at);
        // One frame runs the pickup's start, so callers can read its amount and label at once.
        s.Step();
        return pickup;
    }
    // Cast to int so that it compares with plain literals without a signed/unsigned mismatch.
    int LivePickups() const { return static_cast<int>(s.world.FindObjectsOfType<PrefabTriggerScript>().size()); }
    // The index follows the tag list in PlayerScene::BuildManagers: 0 money, 1 speed, 2 grenade, 3
    // health, 4 mine, 5 invincible.
    AudioSource* Sound(int index) const { return s.pickupSounds[static_cast<size_t>(index)]; }
};

TEST_F(Pickups, LieAtThePickupHeightWhateverTheDropHeight) {
    // Dropped 3 units above the ground, at 579, yet it has to lie 0.163 above the ground top, with
    // x unchanged.
    PrefabTriggerScript* pickup = Drop(Type::Type4, {4, PlayerScene::kGround + 3, 4});
    EXPECT_FLOAT_EQ(pickup->transform()->position().y, 576.163f);
    EXPECT_FLOAT_EQ(pickup->transform()->position().x, 4.0f);
}

TEST_F(Pickups, MoneyShowsItsAmountAndAddsExactlyThat) {
    // The amount differs from pickup to pickup, so twelve rounds test the range 3 to 10 and the
    // exact sum more than once.
    for (int i = 0; i < 12; ++i) {
        const int before = s.money->money;
        PrefabTriggerScript* pickup = Drop(Type::Type1, {3, PlayerScene::kGround, 3});
        const int amount = pickup->money2;
        EXPECT_GE(amount, 3);
        EXPECT_LE(amount, 10);
        // Taken while the pickup is alive: after the two frames below, the pickup is gone and only
        // its label may still be used.
        TextMesh* label = pickup->yaziText.get();
        EXPECT_EQ(label->text, "+" + std::to_string(amount));
        pickup->transform()->SetPosition(s.PlayerPosition() + Vector3(0, 0.3f, 0));
        s.Step(2);
        EXPECT_EQ(s.money->money, before + amount);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MONEY_KEY, 0), before + amount);
        // The label stays behind, detached, above where the pickup was.
        EXPECT_EQ(label->transform()->parent(), nullptr);
        EXPECT_TRUE(label->gameObject()->activeInHierarchy());
    }
    EXPECT_EQ(LivePickups(), 0);
    EXPECT_EQ(Sound(0)->playCount(), 12);
}

TEST_F(Pickups, OnlyThePlayerCollects) {
    PrefabTriggerScript* pickup = Drop(Type::Type1, {6, PlayerScene::kGround, 6});
    // The zombie stands exactly on the pickup, so there is an overlap to ignore; the player is
    // about 8.5 units away.
    s.AddZombie({6, PlayerScene::kGround, 6});
    s.Step(3);
    EXPECT_EQ(LivePickups(), 1);
    EXPECT_EQ(s.money->money, 0);
    (void)pickup;
}

TEST_F(Pickups, TwoSpeedPickupsASecondApartExtendTheBoostWithoutStacking) {
    // Noted before Collect, which takes three frames; at 60 frames per second that is the 0.05 s
    // tolerance used below.
    const float first = s.Now();
    Collect(Type::Type2);
    EXPECT_FLOAT_EQ(s.controller->movementSpeed, 8.0f);
    EXPECT_TRUE(s.speedIcon->activeSelf());
    while (s.Now() - first < 1.0f) s.Step();
    Collect(Type::Type2);
    EXPECT_FLOAT_EQ(s.controller->movementSpeed, 8.0f);  // + 3, not + 6
    // The second pickup adds its 3 s to the running end, 3 + 3 = 6; a restart of the time would
    // end near 1 + 3 = 4.
    EXPECT_NEAR(s.controller->speedBoostEnd() - first, 6.0f, 0.05f);
    while (s.Now() - first < 5.9f) s.Step();
    EXPECT_FLOAT_EQ(s.controller->movementSpeed, 8.0f);
    while (s.Now() - first < 6.1f) s.Step();
    EXPECT_FLOAT_EQ(s.controller->movementSpeed, 5.0f);
    EXPECT_FLOAT_EQ(s.controller->temporarySpeedBonus, 0.0f);
    EXPECT_FALSE(s.speedIcon->activeSelf());
}

TEST_F(Pickups, SpeedBoostUsesTheSkillFactor) {
    s.controller->skillSpeedMultiplier = 1.3f;
    s.controller->ApplySpeedBoost(3, 3);
    // Only the base speed is multiplied: 5 * 1.3 + 3 = 9.5, whereas (5 + 3) * 1.3 would be 10.4.
    EXPECT_FLOAT_EQ(s.controller->movementSpeed, 9.5f);
    s.Advance(3.1f);
    EXPECT_FLOAT_EQ(s.controller->movementSpeed, 6.5f);
}

TEST_F(Pickups, SpeedBoostDoesNothingOnceDead) {
    // Far more than the 100 health points, so the player is dead before the boost is asked for.
    s.health->TakeDamage(500);
    s.controller->ApplySpeedBoost(3, 3);
    EXPECT_FLOAT_EQ(s.controller->movementSpeed, 5.0f);
    EXPECT_FALSE(s.speedIcon->activeSelf());
}

TEST_F(Pickups, LootMagnetPickedUpTwiceRunsFourteenSecondsAndPullsNearbyPickups) {
    const float first = s.Now();
    Collect(Type::Type8);
    EXPECT_TRUE(s.controller->lootMagnetActive);
    while (s.Now() - first < 2.0f) s.Step();
    Collect(Type::Type8);
    // The seven seconds of each magnet add up, 7 + 7 = 14, although the second is taken after two.
    EXPECT_NEAR(s.controller->lootMagnetEndTime - first, 14.0f, 0.05f);
    EXPECT_TRUE(log.ContainsSubstring("🧲 Loot Magnet aktif. Bitiş: "));
    EXPECT_TRUE(s.magnetVisual->activeSelf());

    // One within the radius flies in at 14 units per second; one beyond stays.
    PrefabTriggerScript* near = Drop(Type::Type1, {5, PlayerScene::kGround, 0});
    PrefabTriggerScript* far = Drop(Type::Type1, {0, PlayerScene::kGround, 9});
    // Read now, because the pickup is collected and gone before the money is checked.
    const int amount = near->money2;
    EXPECT_TRUE(near->beingCollected());
    EXPECT_FALSE(far->beingCollected());
    const Vector3 before = near->transform()->position();
    s.Step();
    // One frame of flight: 14 / 60, about 0.233 units.
    EXPECT_NEAR((before - near->transform()->position()).magnitude(), 14.0f / 60, 1e-3f);
    // Half a second covers 7 units, more than the 5 to the player, so the near pickup arrives and
    // the far one is the one left.
    s.Advance(0.5f);
    EXPECT_EQ(s.money->money, amount);
    EXPECT_EQ(LivePickups(), 1);

    while (s.Now() - first < 13.9f) s.Step();
    EXPECT_TRUE(s.controller->lootMagnetActive);
    while (s.Now() - first < 14.1f) s.Step();
    EXPECT_FALSE(s.controller->lootMagnetActive);
    EXPECT_FALSE(s.magnetVisual->activeSelf());
    // The magnet is over: a pickup dropped close by now stays where it lies.
    PrefabTriggerScript* late = Drop(Type::Type1, {4, PlayerScene::kGround, 0});
    s.Step(5);
    EXPECT_FALSE(late->beingCollected());
}

TEST_F(Pickups, UnlimitedAmmunitionDuringAReloadAbortsItAndRestoresTheMagazine) {
    s.controller->currentAmmo = 0;
    s.controller->Fire();  // the empty magazine reloads
    ASSERT_TRUE(s.controller->isReloading);
    s.Advance(0.5f);
    // The three seconds count from this pickup and not from the reload that started half a second
    // earlier.
    const float picked = s.Now();
    Collect(Type::Type7);
    EXPECT_FALSE(s.controller->isReloading);
    EXPECT_TRUE(s.controller->isInfiniteAmmo);
    EXPECT_EQ(s.ammoText->text, "99999/99999");
    EXPECT_TRUE(s.ammoText->gameObject()->activeSelf());
    EXPECT_TRUE(s.infiniteOn->activeSelf());
    EXPECT_FALSE(s.infiniteOff->activeSelf());
    EXPECT_TRUE(log.Contains("🔫 Sınırsız mermi alındı!"));
    EXPECT_EQ(Sound(5)->playCount(), 2);  // once on collection, once more by the effect

    // Shots cost nothing while it runs.
    s.controller->Fire();
    EXPECT_EQ(s.controller->currentAmmo, 99999);
    // The aborted reload never finishes.
    while (s.Now() - picked < 2.9f) s.Step();
    EXPECT_TRUE(s.controller->isInfiniteAmmo);
    while (s.Now() - picked < 3.1f) s.Step();
    EXPECT_FALSE(s.controller->isInfiniteAmmo);
    EXPECT_EQ(s.controller->maxAmmo, 30);
    // The magazine was empty when the pickup was taken, yet it comes back full.
    EXPECT_EQ(s.controller->currentAmmo, 30);
    EXPECT_EQ(s.ammoText->text, "30/30");
    EXPECT_FALSE(s.infiniteOn->activeSelf());
    EXPECT_TRUE(s.infiniteOff->activeSelf());
    EXPECT_TRUE(log.Contains("🔻 Sınırsız mermi bitti!"));
}

TEST_F(Pickups, SecondUnlimitedAmmunitionRestartsTheTimeAndKeepsTheSavedMagazine) {
    const float first = s.Now();
    Collect(Type::Type7);
    while (s.Now() - first < 2.0f) s.Step();
    Collect(Type::Type7);
    // The limit is already 99999 at the second pickup; saving that value would lose the real
    // magazine size of 30.
    EXPECT_EQ(s.controller->savedMaxAmmo, 30);
    while (s.Now() - first < 4.9f) s.Step();
    // Here the time restarts, 2 + 3 = 5, unlike the speed boost and the magnet, whose times add up
    // to 6 and 14.
    EXPECT_TRUE(s.controller->isInfiniteAmmo);
    while (s.Now() - first < 5.1f) s.Step();
    EXPECT_EQ(s.controller->maxAmmo, 30);
}

TEST_F(Pickups, GrenadeHealthAndInvincibilityPickups) {
    const int grenades = s.controller->grenadeCount;
    Collect(Type::Type3);
    // The counter, the stored value and the HUD text have to agree after one pickup.
    EXPECT_EQ(s.controller->grenadeCount, grenades + 1);
    EXPECT_EQ(s.Grenades(), grenades + 1);
    EXPECT_EQ(s.grenadeText->text, std::to_string(grenades + 1));

    // Down to 60 first, so that the return to 100 is visible.
    s.health->TakeDamage(40);
    Collect(Type::Type4);
    EXPECT_FLOAT_EQ(s.health->health, 100.0f);
    EXPECT_FLOAT_EQ(s.healthSlider->value(), 100.0f);
    EXPECT_EQ(s.healthText->text, "100");

    Collect(Type::Type6);
    EXPECT_FLOAT_EQ(s.health->invincibleTime(), 4.0f);
    EXPECT_TRUE(s.invincibleIcon->activeSelf());
    EXPECT_EQ(Sound(2)->playCount(), 1);
    EXPECT_EQ(Sound(3)->playCount(), 1);
    EXPECT_EQ(Sound(5)->playCount(), 1);
}

// Pickups add to counters that an edited store can hold at the largest value: they stay there.
TEST_F(Pickups, GrenadeAndMoneyPickupsStopAtTheLargestCount) {
    // One more than this overflows a signed 32-bit integer, which is undefined behaviour in C++,
    // so the additions have to stop here.
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    s.controller->grenadeCount = kMax;
    Collect(Type::Type3);
    EXPECT_EQ(s.controller->grenadeCount, kMax);
    s.money->money = kMax;
    Collect(Type::Type1);
    EXPECT_EQ(s.money->money, kMax);
}

TEST_F(Pickups, MinePickupWithoutTheMineControllerIsStillTaken) {
    // PlayerScene builds no mine controller, so this pickup has nothing to give, but it is still
    // used up and plays its sound.
    Collect(Type::Type5);
    EXPECT_EQ(LivePickups(), 0);
    EXPECT_EQ(Sound(4)->playCount(), 1);
}

TEST_F(Pickups, UnknownKindAppliesNothingAndStays) {
    PrefabTriggerScript* pickup = Drop(static_cast<Type>(42), {3, PlayerScene::kGround, 3});
    pickup->transform()->SetPosition(s.PlayerPosition() + Vector3(0, 0.3f, 0));
    s.Step(2);
    EXPECT_EQ(LivePickups(), 1);
    // Touched, so the lifetime no longer removes it.
    s.Advance(121);
    EXPECT_EQ(LivePickups(), 1);
}

TEST_F(Pickups, UntouchedPickupIsGoneAfterTwoMinutes) {
    const float dropped = s.Now();
    Drop(Type::Type1, {8, PlayerScene::kGround, 8});
    while (s.Now() - dropped < 119.9f) s.Step();
    EXPECT_EQ(LivePickups(), 1);
    while (s.Now() - dropped < 120.1f) s.Step();
    EXPECT_EQ(LivePickups(), 0);
}

TEST_F(Pickups, FlyingPickupIsCollectedHoweverFarItWasDropped) {
    // The ground reaches 200 units from the middle, so 150 is still above it.
    PrefabTriggerScript* pickup = Drop(Type::Type1, {150, PlayerScene::kGround, 0});
    const int amount = pickup->money2;
    // Started directly, without a magnet, so the magnet's radius plays no part.
    pickup->StartAutoCollect(s.player->transform());
    pickup->StartAutoCollect(nullptr);  // already flying: keeps its course
    s.Advance(10.0f);  // 150 units at 14 per second
    // 150 - 14 * 10 = 10 units are left; the tolerance is a little more than the 0.233 units of
    // one frame.
    EXPECT_NEAR(pickup->transform()->position().x, 10.0f, 0.3f);
    // Another 21 units of flight, more than enough for the last 10.
    s.Advance(1.5f);
    EXPECT_EQ(LivePickups(), 0);
    EXPECT_EQ(s.money->money, amount);
}

}  // namespace
