/*
 * Runs the player's gun in a simulated scene and checks how it picks a target, turns, fires,
 * spends cartridges, reloads and hurts what its bullets hit. The fixture loads the scene by day
 * with autoMode off and lets a second pass. Targeting tests then place zombies, call NightFalls
 * and step frames; the others drive the controller directly. Time moves through Step, a sixtieth
 * of a second per frame, and Advance, in seconds, so rates and reloads are measured in simulated
 * time. State is set up by writing public fields, and results are read from fields, UI objects,
 * sounds and the captured log.
 */
#include "PlayerScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Automatic aiming at night, with the automatic-fire preference (no settings component).
class Shooting : public ::testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so the log exists before
    // the scene does and outlives it.
    LogCapture log;
    PlayerScene s;

    void SetUp() override {
        // The hook must be set before Load, which runs it ahead of the controller's start. Restart
        // runs it again.
        s.beforeStart = [&] { s.controller->autoMode = false; };
        s.Load();
        s.Advance(1.0f);  // past the first fire interval since start
    }
    // The flag is set first so that both refresh calls see the new value. No frame runs here: a
    // test still has to call Step before it can expect a target.
    void NightFalls() {
        s.controller->isNight = true;
        s.controller->RefreshAutoMode();
        s.controller->UpdateReloadButtonVisibility();
    }
    // The template behind bulletScript is not part of this count: tests expect 1 right after a
    // single shot and 0 once it has hit. The cast avoids comparing signed literals with an
    // unsigned size.
    int Bullets() const { return static_cast<int>(s.world.FindObjectsOfType<Bullet>().size()); }
    // Degrees, from 0 to 180, between the player's facing and the level direction to the target.
    // Height is dropped first, since a target above or below the player would otherwise add pitch
    // to the error.
    float FacingError(const Vector3& target) const {
        Vector3 d = target - s.PlayerPosition();
        d.y = 0;
        return Quaternion::Angle(s.player->transform()->rotation(), Quaternion::LookRotation(d));
    }
};

TEST_F(Shooting, ZombieJustInsideTheRadiusIsTargetedOneOnItIsNot) {
    // The radius is 15 and the comparison is strict, so a distance of exactly 15 finds nothing.
    Zombie1Script* onEdge = s.AddZombie({0, PlayerScene::kGround, 15.0f});
    NightFalls();
    s.Step();
    EXPECT_EQ(s.controller->currentAutoTarget(), nullptr);

    // One step is enough here because no target is held; while one is held, the next search can be
    // up to six frames away.
    Zombie1Script* inside = s.AddZombie({0, PlayerScene::kGround, 14.9f});
    s.Step();
    EXPECT_EQ(s.controller->currentAutoTarget(), inside->transform());
    (void)onEdge;
}

// Both stand 8 units away, so a later zombie has to be strictly nearer to replace the one already
// found.
TEST_F(Shooting, OfTwoAtEqualDistanceTheFirstRegisteredWins) {
    Zombie1Script* first = s.AddZombie({8, PlayerScene::kGround, 0});
    s.AddZombie({-8, PlayerScene::kGround, 0});
    NightFalls();
    s.Step();
    EXPECT_EQ(s.controller->currentAutoTarget(), first->transform());
}

TEST_F(Shooting, DeadAndDestroyedZombiesAreSkipped) {
    Zombie1Script* dead = s.AddZombie({0, PlayerScene::kGround, 3});
    Zombie1Script* gone = s.AddZombie({0, PlayerScene::kGround, 4});
    Zombie1Script* live = s.AddZombie({0, PlayerScene::kGround, 9});
    // Health is set directly, so the body stays in the scene at distance 3 and would win the
    // search if health were not checked.
    dead->health = 0;
    s.world.Destroy(gone->gameObject());
    // Gives the destroy a frame to take effect while it is still day and nothing can be targeted.
    s.Step();
    NightFalls();
    s.Step();
    EXPECT_EQ(s.controller->currentAutoTarget(), live->transform());
}

TEST_F(Shooting, DayStartDropsTheTarget) {
    Zombie1Script* zombie = s.AddZombie({0, PlayerScene::kGround, 12});
    NightFalls();
    s.Step();
    ASSERT_EQ(s.controller->currentAutoTarget(), zombie->transform());
    // Checked without another step: isNight is still true, and a new frame could pick the same
    // zombie again.
    s.controller->ClearAutoTarget();
    EXPECT_EQ(s.controller->currentAutoTarget(), nullptr);
}

TEST_F(Shooting, ByDayNothingIsTargeted) {
    // Well inside the radius of 15, so only the time of day can keep it from being targeted.
    s.AddZombie({0, PlayerScene::kGround, 5});
    s.Step(3);
    EXPECT_EQ(s.controller->currentAutoTarget(), nullptr);
    EXPECT_FALSE(s.controller->MiniGunDonsun);
}

TEST_F(Shooting, HeldTargetIsDroppedOnceOutOfReachAndANearerOneFoundEverySixthFrame) {
    Zombie1Script* far = s.AddZombie({0, PlayerScene::kGround, 10});
    NightFalls();
    s.Step();
    ASSERT_EQ(s.controller->currentAutoTarget(), far->transform());
    // A nearer zombie is only noticed at the next search.
    Zombie1Script* near = s.AddZombie({0, PlayerScene::kGround, 5});
    // Counts steps from the frame that picked the far zombie. The cap of 10 makes a search that
    // never comes fail the check below instead of looping forever.
    int frames = 0;
    while (s.controller->currentAutoTarget() != near->transform() && frames < 10) {
        s.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 6);
    // Walking out of reach drops it at once.
    near->transform()->SetPosition({0, PlayerScene::kGround, 40});
    // Both have to leave: either one still within 15 could be picked up as the new target.
    far->transform()->SetPosition({0, PlayerScene::kGround, 40});
    s.Step();
    EXPECT_EQ(s.controller->currentAutoTarget(), nullptr);
}

TEST_F(Shooting, PointBlankZombieIsNeitherTurnedToNorFiredAt) {
    Zombie1Script* zombie = s.AddZombie({0.4f, PlayerScene::kGround, 0});
    // Its body would push the player away; here it only stands in the way of the aim.
    zombie->GetComponent<CapsuleCollider>()->SetEnabled(false);
    NightFalls();
    // Half a second at 240 degrees per second would cover the 90 degrees to this zombie, so a yaw
    // still at 0 means the turn was withheld, not merely unfinished. The target itself is kept.
    s.Advance(0.5f);
    EXPECT_NE(s.controller->currentAutoTarget(), nullptr);
    EXPECT_NEAR(s.player->transform()->eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_FALSE(s.controller->MiniGunDonsun);
    EXPECT_EQ(s.controller->currentAmmo, 30);
}

TEST_F(Shooting, ThirtyDegreesOffStartsFiringOnceTheErrorIsBelowTheThreshold) {
    // 30 degrees to the right of the facing, at 240 degrees per second: 4 degrees a frame.
    const Vector3 target(10 * std::sin(30 * Mathf::Deg2Rad), PlayerScene::kGround, 10 * std::cos(30 * Mathf::Deg2Rad));
    s.AddZombie(target);
    NightFalls();
    const float start = s.Now();
    // One facing error per frame, measured after the step. The loop stops at the frame that fires,
    // or after 30 frames if none does.
    std::vector<float> errors;
    while (!s.controller->MiniGunDonsun && errors.size() < 30) {
        s.Step();
        errors.push_back(FacingError(target));
    }
    ASSERT_GE(errors.size(), 5u);
    // Entry 0 is taken after one frame of turning: 30 - 4 * 1 = 26, then 22, 18 and 14. The last
    // entry is left out because that is the frame in which firing began.
    for (size_t frame = 0; frame + 1 < errors.size(); ++frame) {
        EXPECT_NEAR(errors[frame], 30.0f - 4.0f * static_cast<float>(frame + 1), 0.01f);
        EXPECT_GE(errors[frame], 10.0f);  // no firing while the error is 10 degrees or more
    }
    EXPECT_LT(errors.back(), 10.0f);
    // The fifth frame turns the error to 10 degrees, at 0.083 s; whether the strict threshold
    // takes it then or one frame later depends on the last bit of the angle.
    const float waited = s.Now() - start;
    EXPECT_GE(waited, 5.0f / 60 - 1e-4f);
    EXPECT_LE(waited, 6.0f / 60 + 1e-4f);
    EXPECT_EQ(s.controller->currentAmmo, 29);  // the first shot goes at once
}

TEST_F(Shooting, FacingJustOutsideTheThresholdHoldsFire) {
    s.controller->autoFireAngleThreshold = 3.0f;
    // With no turning, the error stays at 3.5 degrees for the whole test, so the threshold alone
    // decides.
    s.controller->autoRotationSpeed = 0.0f;  // frozen in place
    const Vector3 target(10 * std::sin(3.5f * Mathf::Deg2Rad), PlayerScene::kGround, 10 * std::cos(3.5f * Mathf::Deg2Rad));
    s.AddZombie(target);
    NightFalls();
    s.Step(3);
    EXPECT_FALSE(s.controller->MiniGunDonsun);
    // Now 3.5 is below 4 and the next frame fires, which also shows that the threshold is read
    // while running and not just at start.
    s.controller->autoFireAngleThreshold = 4.0f;
    s.Step();
    EXPECT_TRUE(s.controller->MiniGunDonsun);
}

TEST_F(Shooting, FiresAtTheRateAndReloadsAfterTheLastCartridge) {
    s.controller->maxAmmo = 3;
    s.controller->currentAmmo = 3;
    s.controller->StartFiring();  // the manual fire control
    // The first shot leaves inside StartFiring itself, before any time passes; later ones follow
    // every 0.15 s.
    EXPECT_EQ(s.controller->currentAmmo, 2);
    s.Advance(0.15f);
    EXPECT_EQ(s.controller->currentAmmo, 1);
    s.Advance(0.15f);
    EXPECT_EQ(s.controller->currentAmmo, 0);
    // The reload begins with the shot that empties the magazine, not with a later attempt to fire
    // on empty. The label already reads 0/3 although it is hidden behind the reloading UI.
    EXPECT_TRUE(s.controller->isReloading);
    EXPECT_TRUE(log.Contains("🔄 Reloading..."));
    EXPECT_EQ(s.ammoText->text, "0/3");
    EXPECT_FALSE(s.ammoText->gameObject()->activeSelf());
    EXPECT_TRUE(s.reloadingUI->activeSelf());
    EXPECT_TRUE(s.reloadingUI2->activeSelf());
}

TEST_F(Shooting, RateLimitHoldsBackAShotWithinTheInterval) {
    s.controller->Fire();
    EXPECT_EQ(s.controller->currentAmmo, 29);
    s.Step();
    // Only one frame, about 0.017 s, has passed since the last shot, less than the 0.15 s
    // interval. A refused call costs no cartridge.
    s.controller->Fire();
    EXPECT_EQ(s.controller->currentAmmo, 29);
    s.Advance(0.15f);
    s.controller->Fire();
    EXPECT_EQ(s.controller->currentAmmo, 28);
    EXPECT_EQ(s.ammoText->text, "28/30");
}

TEST_F(Shooting, ContinuousFireKeepsItsRateOverManyShots) {
    s.Advance(100.0f);  // late in the game, where the clock's rounding is coarser
    s.controller->StartFiring();
    // 2.99 s. Shot n falls at 0.15 * (n - 1), so shot 20 comes at 2.85 s and shot 21 would come at
    // 3.0 s. If each wait slipped by one frame to 10 frames, only 18 shots would fit.
    s.Advance(0.15f * 20 - 0.01f);
    EXPECT_EQ(s.controller->currentAmmo, 30 - 20);
}

TEST_F(Shooting, LastCartridgeReloadsWhileTrackingTheNearestZombieWithoutFiring) {
    s.controller->currentAmmo = 1;
    Zombie1Script* zombie = s.AddZombie({0, PlayerScene::kGround, 8});
    NightFalls();
    // The zombie stands straight ahead, so the single cartridge goes in the first frame of night
    // and starts the reload.
    s.Step();
    ASSERT_EQ(s.controller->currentAmmo, 0);
    ASSERT_TRUE(s.controller->isReloading);
    const float reloadStart = s.Now();

    // A nearer zombie appears to the right: the player turns to it, firing nothing.
    Zombie1Script* nearer = s.AddZombie({5, PlayerScene::kGround, 0});
    // The 90 degree turn needs 0.375 s, plus up to six frames until the search notices the nearer
    // zombie, so the full second waited here is ample.
    s.Advance(0.5f);
    const int afterTheLastShot = zombie->health;  // the last cartridge's bullet has landed
    s.Advance(0.5f);
    EXPECT_EQ(s.controller->currentAutoTarget(), nearer->transform());
    EXPECT_NEAR(s.player->transform()->eulerAngles().y, 90.0f, 0.1f);
    EXPECT_FALSE(s.controller->MiniGunDonsun);
    EXPECT_FALSE(s.controller->firing());
    EXPECT_EQ(s.controller->currentAmmo, 0);
    EXPECT_EQ(zombie->health, afterTheLastShot);
    EXPECT_EQ(nearer->health, 100);

    while (s.controller->isReloading && s.Now() - reloadStart < 5) s.Step();
    // The tolerance is a little over one frame, since the end of the reload is only seen at a
    // frame boundary.
    EXPECT_NEAR(s.Now() - reloadStart, 2.5f, 0.02f);
    EXPECT_EQ(s.ammoText->text, "30/30");
    EXPECT_TRUE(s.ammoText->gameObject()->activeSelf());
    EXPECT_FALSE(s.reloadingUI->activeSelf());
    EXPECT_TRUE(log.Contains("✅ Reload complete!"));
    // The player kept its aim during the reload, so one frame is enough to resume firing.
    s.Step();
    EXPECT_TRUE(s.controller->MiniGunDonsun);  // aimed: firing again
}

TEST_F(Shooting, ReloadMovesTheGripDownAndBack) {
    const Vector3 rest = s.grip->localPosition();
    s.controller->ManualReload();  // full magazine: nothing
    EXPECT_FALSE(s.controller->isReloading);
    s.controller->currentAmmo = 29;
    s.controller->ManualReload();
    ASSERT_TRUE(s.controller->isReloading);
    EXPECT_FALSE(s.reloadButton->interactable);
    s.Advance(0.5f);
    // The grip moves down for one second and back for another. Halfway down it is midway between
    // its rest height and -1: from a rest at 1 it would be at 0. Only y changes.
    EXPECT_NEAR(s.grip->localPosition().y, rest.y + (-1 - rest.y) * 0.5f, 0.03f);
    s.Advance(0.48f);
    EXPECT_NEAR(s.grip->localPosition().y, -1.0f, 0.06f);
    EXPECT_FLOAT_EQ(s.grip->localPosition().x, rest.x);
    // 2.08 s in total, past both one-second moves but still short of the 2.5 s reload.
    s.Advance(1.1f);
    EXPECT_EQ(s.grip->localPosition(), rest);
    EXPECT_TRUE(s.controller->isReloading);  // the reload itself takes 2.5 s
    s.Advance(0.5f);
    EXPECT_EQ(s.controller->currentAmmo, 30);
}

// A fast reload (the skill) ends while the grip is still moving; a second reload that starts
// while the grip is on its way back must not take that halfway point as the grip's rest.
TEST_F(Shooting, AReloadStartedWhileTheGripComesBackLeavesItAtRestInTheEnd) {
    const Vector3 rest = s.grip->localPosition();
    s.controller->moveTime = 1;
    s.controller->reloadTime = 0.5f;
    s.controller->currentAmmo = 29;
    s.controller->ManualReload();
    s.Advance(1.5f);  // reload done; the grip is halfway back
    ASSERT_FALSE(s.controller->isReloading);
    // Guards the setup: if the grip were already near its rest, the second reload could not pick
    // up a wrong position and the test would prove nothing.
    ASSERT_GT(std::abs(s.grip->localPosition().y - rest.y), 0.2f);
    s.controller->currentAmmo = 29;
    s.controller->ManualReload();
    ASSERT_TRUE(s.controller->isReloading);
    // Long enough for the new reload of 0.5 s and both one-second grip moves.
    s.Advance(2.5f);
    EXPECT_EQ(s.controller->reloadOriginalPos, rest);
    EXPECT_EQ(s.grip->localPosition(), rest);
}

TEST_F(Shooting, ReloadSkillShortensTheReloadAndStretchesTheSound) {
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SkillRowLevelKey(1), 5);
    EncryptedPlayerPrefs::Save();
    // The saved level survives the restart and is applied as the controller starts. Level 5 gives
    // a factor of 1.5, so 2.5 s becomes 2.5 / 1.5 = 1.6667 s.
    s.Restart();
    EXPECT_NEAR(s.controller->reloadTime, 1.6667f, 1e-4f);
    EXPECT_FLOAT_EQ(s.controller->reloadSpeedMultiplier, 1.5f);
    EXPECT_TRUE(log.Contains("[ReloadSpeed] Loaded from skill → x1.5 | reloadTime=1.6666666"));
    s.Advance(1.0f);
    s.controller->currentAmmo = 10;
    s.controller->ManualReload();
    EXPECT_EQ(s.reloadAudio->clip, s.reloadClip);
    EXPECT_NEAR(s.reloadAudio->pitch, 0.75f, 1e-5f);
    EXPECT_TRUE(s.reloadAudio->isPlaying());
    // 1.6 s falls just short of 1.6667 s, and the further 0.1 s passes it.
    s.Advance(1.6f);
    EXPECT_TRUE(s.controller->isReloading);
    s.Advance(0.1f);
    EXPECT_FALSE(s.controller->isReloading);
    EXPECT_EQ(s.controller->currentAmmo, 30);
}

TEST_F(Shooting, NoReloadSkillKeepsTheWeaponsTimeWithoutALog) {
    EXPECT_FLOAT_EQ(s.controller->reloadTime, 2.5f);
    // Searching for the tag alone rules out the message whatever numbers it would carry.
    EXPECT_FALSE(log.ContainsSubstring("[ReloadSpeed]"));
}

TEST_F(Shooting, TwoMuzzlePointsFireTwoBulletsForOneCartridge) {
    // This replaces the fixture's hook, so autoMode has to be switched off again. The second
    // muzzle is added here so that it exists when the controller starts.
    s.beforeStart = [&] {
        s.controller->autoMode = false;
        GameObject* second = s.world.CreateGameObject("Muzzle2", s.player->transform());
        second->tag = "BulletSpawn";
        second->transform()->SetLocalPosition({0.3f, 1.3f, 0.9f});
    };
    s.Restart();
    s.Advance(1.0f);
    ASSERT_EQ(s.controller->bulletSpawns.size(), 2u);
    s.controller->Fire();
    EXPECT_EQ(Bullets(), 2);
    // Cartridge, flash and sound are counted per shot, not per muzzle.
    EXPECT_EQ(s.controller->currentAmmo, 29);
    EXPECT_EQ(s.flash->playCount(), 1);
    EXPECT_EQ(s.gunSound->voices().size(), 1u);
}

TEST_F(Shooting, StartSetsTheDefaultWeaponOnTheBulletTemplate) {
    EXPECT_FLOAT_EQ(s.controller->firingRate, 0.15f);
    // The range is written to the template, from which bullets take their values as they are
    // fired.
    EXPECT_EQ(s.bulletScript->MinHasar, 15);
    EXPECT_EQ(s.bulletScript->MaxHasar, 30);
}

TEST_F(Shooting, BulletDamageRollsFromMinToOneBelowMax) {
    Random::InitState(5);
    // 400 hits of at most 29 take 11,600 health, so the zombie outlives the test.
    Zombie1Script* zombie = s.AddZombie({0, PlayerScene::kGround, 6}, false, 1000000);
    s.Step();
    std::set<int> damages;
    int previous = zombie->health;
    for (int shot = 0; shot < 400; ++shot) {
        // Refilled each round so that no reload interrupts the series.
        s.controller->currentAmmo = 30;
        s.controller->Fire();
        // Longer than the 0.15 s fire interval and enough for the bullet to land, so each
        // difference in health is the damage of exactly one shot. A miss would put a 0 in the set
        // and fail the minimum check.
        s.Advance(0.2f);
        damages.insert(previous - zombie->health);
        previous = zombie->health;
    }
    EXPECT_EQ(*damages.begin(), 15);
    EXPECT_EQ(*damages.rbegin(), 29);
    // 15 to 29 inclusive makes 15 values, so every one has to turn up.
    EXPECT_EQ(damages.size(), 15u);
}

TEST_F(Shooting, BulletHittingAZombieDamagesItAndIsGone) {
    Zombie1Script* zombie = s.AddZombie({0, PlayerScene::kGround, 6});
    s.Step();
    s.controller->Fire();
    ASSERT_EQ(Bullets(), 1);
    s.Advance(0.5f);
    EXPECT_LT(zombie->health, 100);
    EXPECT_GE(zombie->health, 100 - 29);
    EXPECT_EQ(Bullets(), 0);
}

TEST_F(Shooting, BulletHittingAWallIsGone) {
    s.AddWall({0, PlayerScene::kGround + 1, 6}, {4, 3, 0.5f});
    // Directly behind the wall on the line of fire; its full health shows that the bullet did not
    // pass through.
    Zombie1Script* behind = s.AddZombie({0, PlayerScene::kGround, 9});
    s.Step();
    s.controller->Fire();
    s.Advance(0.5f);
    EXPECT_EQ(Bullets(), 0);
    EXPECT_EQ(behind->health, 100);
}

TEST_F(Shooting, ZombieTaggedColliderWithoutAZombieTakesNoDamageButStopsTheBullet) {
    GameObject* dummy = s.AddWall({0, PlayerScene::kGround + 1, 6}, {2, 3, 0.5f});
    // Only the tag is set, with no Zombie1Script behind it, so the bullet must cope with finding
    // no zombie to damage.
    dummy->tag = "Zombie";
    s.Step();
    s.controller->Fire();
    s.Advance(0.5f);
    EXPECT_EQ(Bullets(), 0);
}

TEST_F(Shooting, WeaponChangeAffectsOnlyLaterBullets) {
    s.controller->Fire();
    // The only bullet in the scene at this point, fired before the template changes.
    Bullet* early = s.world.FindObjectOfType<Bullet>();
    ASSERT_NE(early, nullptr);
    s.bulletScript->MinHasar = 50;
    s.bulletScript->MaxHasar = 60;
    EXPECT_EQ(early->MinHasar, 15);
    EXPECT_EQ(early->MaxHasar, 30);
}

TEST_F(Shooting, AmmoSliderShowsTheFraction) {
    s.controller->currentAmmo = 15;
    // Ammo was written directly, so the slider has to be refreshed by hand: 15 / 30 = 0.5.
    s.controller->UpdateReloadSlider();
    EXPECT_FLOAT_EQ(s.reloadSlider->value(), 0.5f);
}

TEST_F(Shooting, ForceCancelStopsTheReloadWithoutRefilling) {
    s.controller->currentAmmo = 5;
    s.controller->ManualReload();
    s.Advance(0.5f);
    s.controller->ForceCancelReload();
    EXPECT_FALSE(s.controller->isReloading);
    EXPECT_FALSE(s.reloadingUI->activeSelf());
    EXPECT_TRUE(s.ammoText->gameObject()->activeSelf());
    EXPECT_FALSE(s.reloadAudio->isPlaying());
    EXPECT_TRUE(s.animator->GetBool("IsIdle"));
    // Only 2 s of the reload were left, so a routine that had survived the cancel would have
    // refilled the magazine by now.
    s.Advance(3.0f);
    EXPECT_EQ(s.controller->currentAmmo, 5);  // the stopped reload never completes
    // The grip is back at rest and stays there.
    EXPECT_EQ(s.grip->localPosition(), s.controller->reloadOriginalPos);
    // A new reload runs normally.
    s.controller->ManualReload();
    s.Advance(2.6f);
    EXPECT_EQ(s.controller->currentAmmo, 30);
}

TEST_F(Shooting, ForceCancelWithoutAReloadDoesNothing) {
    s.controller->StartFiring();
    // With no reload running, the cancel must leave the fire routine alone.
    s.controller->ForceCancelReload();
    EXPECT_TRUE(s.controller->firing());
}

TEST_F(Shooting, FullyCancelRefillsAndLetsFiringStartAgain) {
    s.controller->StartFiring();
    s.controller->currentAmmo = 4;
    s.controller->ManualReload();
    s.controller->FullyCancelReload();
    EXPECT_FALSE(s.controller->isReloading);
    EXPECT_EQ(s.controller->currentAmmo, 30);
    EXPECT_EQ(s.ammoText->text, "30/30");
    EXPECT_TRUE(s.reloadButton->interactable);
    EXPECT_FLOAT_EQ(s.leftArm->weight, 1.0f);
    // The fire routine was stopped and its handle cleared: the next request starts it.
    EXPECT_FALSE(s.controller->firing());
    // Passes the 0.15 s interval since the first shot, so the immediate shot of the next
    // StartFiring is not held back and takes 30 to 29.
    s.Advance(0.2f);
    s.controller->StartFiring();
    EXPECT_TRUE(s.controller->firing());
    EXPECT_EQ(s.controller->currentAmmo, 29);
}

TEST_F(Shooting, DeathStopsTheGun) {
    s.AddZombie({0, PlayerScene::kGround, 6});
    NightFalls();
    s.Step(2);
    s.health->TakeDamage(1000);
    s.controller->StartFiring();
    s.controller->Fire();
    // Read after both requests. A fire routine still running would spend about six cartridges in
    // the second that follows.
    const int ammo = s.controller->currentAmmo;
    s.Advance(1.0f);
    EXPECT_EQ(s.controller->currentAmmo, ammo);
}

}  // namespace
