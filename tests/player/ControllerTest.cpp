/*
 * Drives the player controller through a prepared scene and checks its walking, turning, aiming
 * mode, ground handling and minigun spin. A test first writes stored preferences or a beforeStart
 * hook, then calls Load, then moves joysticks or sets controller fields and steps frames, and
 * finally reads the transform, animator, buttons and controller state. That order matters: what is
 * meant to affect start-up must be in place before Load. Load also runs a first frame, so some
 * tests check its result without stepping.
 */
#include "PlayerScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Controller : public ::testing::Test {
protected:
    // Declared before the scene, so it exists when the scene is built and outlives it.
    LogCapture log;
    PlayerScene s;

    float X() const { return s.player->transform()->position().x; }
    float Y() const { return s.player->transform()->position().y; }
    // The one running animation, or "" when none or several are set.
    std::string RunningAnimation() const {
        std::string on;
        for (const char* name : {"IsRunning", "IsRunningBack", "IsRunningLeft", "IsRunningRight", "IsIdle"}) {
            if (!s.animator->GetBool(name)) continue;
            if (!on.empty()) return "";
            on = name;
        }
        return on;
    }
    // What Part of the day and night cycle does at night start.
    void NightFalls() {
        // Set before the two calls so that both run with night already in force.
        s.controller->isNight = true;
        s.controller->RefreshAutoMode();
        s.controller->UpdateReloadButtonVisibility();
    }
};

// The stick gives a direction, not a speed: a push of 0.25 still yields a unit moveDirection and 5
// units in one second. The tolerance of 0.05 is less than one frame's walk, 5/60 = 0.083.
TEST_F(Controller, AQuarterPushWalksAtFullSpeed) {
    s.Load();
    s.Step(10);  // settled on the ground
    const float start = X();
    s.moveStick->SetInput(0.25f, 0);
    s.Advance(1.0f);
    EXPECT_NEAR(X() - start, 5.0f, 0.05f);
    EXPECT_EQ(s.controller->moveDirection, Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(s.controller->movementSpeed, 5.0f);
}

TEST_F(Controller, ReleasedJoystickStandsStill) {
    s.Load();
    s.Step(10);
    const Vector3 before = s.PlayerPosition();
    s.Advance(0.5f);
    EXPECT_EQ(s.controller->moveDirection, Vector3::zero());
    EXPECT_NEAR((s.PlayerPosition() - before).magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ(RunningAnimation(), "IsIdle");
}

// One stored skill level with the speed and factor it must lead to, and whether start-up logs a
// line about it.
struct SpeedCase {
    int level;
    float expectedSpeed;
    float expectedFactor;
    bool logs;
};

class MovementSkill : public Controller, public ::testing::WithParamInterface<SpeedCase> {};

// The level is stored before Load because it takes effect at start. baseSpeed must remain 5 at any
// of these levels; the skill shows up in the factor and in movementSpeed.
TEST_P(MovementSkill, SkillLevelSetsTheWalkingSpeedAtStart) {
    const SpeedCase c = GetParam();
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SkillRowLevelKey(0), c.level);
    s.Load();
    EXPECT_FLOAT_EQ(s.controller->baseSpeed, 5.0f);
    EXPECT_NEAR(s.controller->movementSpeed, c.expectedSpeed, 1e-5f);
    EXPECT_NEAR(s.controller->skillSpeedMultiplier, c.expectedFactor, 1e-6f);
    EXPECT_EQ(log.ContainsSubstring("[MovementSpeed]"), c.logs);
}

// Levels 1, 3 and 5 add a tenth each, so level 3 gives 5 * 1.3 = 6.5. Level 7 falls back to a
// factor of 1 yet still logs, while level 0 logs nothing.
INSTANTIATE_TEST_SUITE_P(Levels, MovementSkill,
                         ::testing::Values(SpeedCase{0, 5.0f, 1.0f, false}, SpeedCase{1, 5.5f, 1.1f, true},
                                           SpeedCase{3, 6.5f, 1.3f, true}, SpeedCase{5, 7.5f, 1.5f, true},
                                           SpeedCase{7, 5.0f, 1.0f, true}));

TEST_F(Controller, MovementSkillLogsItsFactor) {
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::SkillRowLevelKey(0), 3);
    s.Load();
    EXPECT_TRUE(log.Contains("[MovementSpeed] Loaded from skill → x1.3"));
}

// 4 * 1.5 + 3 = 9. Were the bonus multiplied by the skill as well, the result would be (4 + 3) *
// 1.5 = 10.5.
TEST_F(Controller, RecalculateAddsTheBoostToTheSkilledSpeed) {
    s.Load();
    s.controller->baseSpeed = 4;
    s.controller->skillSpeedMultiplier = 1.5f;
    s.controller->temporarySpeedBonus = 3;
    s.controller->RecalculateMovementSpeed();
    EXPECT_FLOAT_EQ(s.controller->movementSpeed, 9.0f);
}

struct ModeCase {
    bool night;
    int autoShoot;  // the stored setting
    bool expectedAutoMode;
    bool controlsShown;
};

class AimingMode : public Controller, public ::testing::WithParamInterface<ModeCase> {};

// autoMode is forced to true before start, so the one case that expects false can't pass on a
// leftover value.
TEST_P(AimingMode, DayAndNightWithTheSettingOnAndOff) {
    const ModeCase c = GetParam();
    PlayerPrefs::SetInt("AutoShoot", c.autoShoot);
    s.withSettings = true;
    s.beforeStart = [&] { s.controller->autoMode = true; };
    s.Load();
    if (c.night) NightFalls();
    s.Step();
    EXPECT_EQ(s.controller->autoMode, c.expectedAutoMode);
    // The stored number runs opposite to the preference: 0 means auto mode is preferred, 1 means
    // it isn't.
    EXPECT_EQ(s.controller->userPrefAutoMode, c.autoShoot == 0);
    EXPECT_EQ(s.lookUI->activeSelf(), c.controlsShown);
    EXPECT_EQ(s.fireUI->activeSelf(), c.controlsShown);
    EXPECT_EQ(s.reloadButton->gameObject()->activeSelf(), c.controlsShown);
}

// Only night combined with a stored 1 turns auto mode off and hides the look, fire and reload
// controls; by day the stored setting makes no difference to them.
INSTANTIATE_TEST_SUITE_P(Cases, AimingMode,
                         ::testing::Values(ModeCase{false, 1, true, true}, ModeCase{true, 1, false, false},
                                           ModeCase{true, 0, true, true}, ModeCase{false, 0, true, true}));

TEST_F(Controller, WithoutSettingsTheScenesModeBecomesThePreference) {
    s.beforeStart = [&] { s.controller->autoMode = false; };
    s.Load();
    EXPECT_FALSE(s.controller->userPrefAutoMode);
    // By day the player aims by hand whatever the preference.
    EXPECT_TRUE(s.controller->autoMode);
    NightFalls();
    // Checked without a step in between, so the mode must change within the NightFalls calls.
    EXPECT_FALSE(s.controller->autoMode);
}

// Clears the controller's reference while the scene keeps its own, which is how the button can
// still be inspected. It stays visible because the controller no longer has a button to hide.
TEST_F(Controller, MissingReloadButtonIsTolerated) {
    s.beforeStart = [&] { s.controller->reloadButton = nullptr; };
    s.Load();
    NightFalls();
    s.Step(3);
    EXPECT_TRUE(s.reloadButton->gameObject()->activeSelf());
}

TEST_F(Controller, ReloadButtonIsUsableOnlyWithAPartMagazine) {
    s.Load();
    EXPECT_FALSE(s.reloadButton->interactable);
    s.controller->currentAmmo = 29;
    s.Step();
    EXPECT_TRUE(s.reloadButton->interactable);
}

// The player starts out facing +z, so a push towards -z is straight backwards.
TEST_F(Controller, WalkingAwayFromTheFacingRunsBackwards) {
    s.Load();
    s.moveStick->SetInput(0, -1);
    s.Step();
    EXPECT_EQ(RunningAnimation(), "IsRunningBack");
}

// Forward and right are equally strong here, which pins the tie: forward wins over sideways.
TEST_F(Controller, DiagonalForwardRightRunsForward) {
    s.Load();
    s.moveStick->SetInput(0.707f, 0.707f);
    s.Step();
    EXPECT_EQ(RunningAnimation(), "IsRunning");
}

TEST_F(Controller, SidewaysRunsAreMeasuredInThePlayersFrame) {
    s.Load();
    // Facing +x, walking +z is walking to the player's left.
    s.player->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    s.moveStick->SetInput(0, 1);
    s.Step();
    EXPECT_EQ(RunningAnimation(), "IsRunningLeft");
    s.moveStick->SetInput(0, -1);
    s.Step();
    EXPECT_EQ(RunningAnimation(), "IsRunningRight");
}

TEST_F(Controller, LookJoystickTurnsAtMostTheRotationSpeed) {
    s.Load();
    ASSERT_TRUE(s.controller->autoMode);
    s.lookStick->SetInput(1, 0);  // face +x: 90 degrees away
    s.Step();
    EXPECT_NEAR(s.player->transform()->eulerAngles().y, 6.0f, 0.05f);  // 360 degrees/s for 1/60 s
    // After the first 6 degrees another 84 remain, or 14 frames at 6 degrees each. The 30 frames
    // run here also show that the turn stops at the target.
    s.Advance(0.5f);
    EXPECT_NEAR(s.player->transform()->eulerAngles().y, 90.0f, 0.05f);
}

// Half a second would be enough for the full 90 degree turn at 360 degrees per second, so an
// unchanged angle means the push was ignored, not merely slow.
TEST_F(Controller, SmallLookDeflectionDoesNotTurn) {
    s.Load();
    s.lookStick->SetInput(0.1f, 0);
    s.Advance(0.5f);
    EXPECT_NEAR(s.player->transform()->eulerAngles().y, 0.0f, 1e-3f);
}

// The box is 0.8 high and centred 0.4 above the ground, so its top is at 0.8, and the player must
// already stand there when Load returns.
TEST_F(Controller, SnapsUpOntoAStepWithinOneUnit) {
    s.beforeStart = [&] {
        GameObject* step = s.world.CreateGameObject("Step");
        step->SetLayer(PlayerScene::kGroundLayer);
        step->transform()->SetPosition({0, PlayerScene::kGround + 0.4f, 0});
        step->AddComponent<BoxCollider>()->size = {4, 0.8f, 4};
    };
    s.Load();
    EXPECT_NEAR(Y(), PlayerScene::kGround + 0.8f, 1e-4f);
}

// The ground is 3.5 units below the ray's start, one unit above the player, and that is out of
// reach; GroundOutsideTheMaskIsIgnored shows that 2.5 is within it.
TEST_F(Controller, DropOfTwoAndAHalfFallsWithGravity) {
    s.beforeStart = [&] { s.player->transform()->SetPosition({0, PlayerScene::kGround + 2.5f, 0}); };
    s.Load();
    const float dt = 1.0f / 60;
    // Not snapped; one frame of free fall.
    EXPECT_NEAR(s.controller->currentVerticalVelocity().y, -9.81f * dt, 1e-5f);
    // Velocity is updated before position, so the first frame already drops by 9.81 * dt * dt,
    // about 0.0027, not by half of that.
    EXPECT_NEAR(Y(), PlayerScene::kGround + 2.5f - 9.81f * dt * dt, 1e-4f);
    s.Step();
    EXPECT_NEAR(s.controller->currentVerticalVelocity().y, -2 * 9.81f * dt, 1e-5f);
    // It lands on the ground below.
    s.Advance(1.5f);
    EXPECT_NEAR(Y(), PlayerScene::kGround, 0.02f);
    EXPECT_TRUE(s.mover->isGrounded());
    // On the ground the vertical velocity holds at -1 instead of building up frame after frame.
    EXPECT_FLOAT_EQ(s.controller->currentVerticalVelocity().y, -1.0f);
}

TEST_F(Controller, GroundOutsideTheMaskIsIgnored) {
    s.beforeStart = [&] {
        GameObject* step = s.world.CreateGameObject("Crate");  // default layer, not ground
        step->transform()->SetPosition({0, PlayerScene::kGround + 0.4f, 0});
        step->AddComponent<BoxCollider>()->size = {4, 0.8f, 4};
        // Starts above the crate's top at 0.8, so if the crate counted as ground the player would
        // come to rest at 0.8 instead of 0.
        s.player->transform()->SetPosition({0, PlayerScene::kGround + 1.5f, 0});
    };
    s.Load();
    // The ray from 1 unit above finds the ground 2.5 units down, within reach: the crate
    // in between is not ground and the player goes down to the ground.
    EXPECT_NEAR(Y(), PlayerScene::kGround, 1e-4f);
}

TEST_F(Controller, MinigunSpinsOnlyWhileFiringIsWanted) {
    s.Load();
    const Quaternion rest = s.minigun->localRotation();
    s.Advance(0.5f);
    EXPECT_EQ(s.minigun->localRotation(), rest);

    s.Advance(1.0f);
    s.controller->StartFiring();
    ASSERT_TRUE(s.controller->MiniGunDonsun);
    const Quaternion before = s.minigun->localRotation();
    s.Step();
    // 1000 degrees per second: 16.67 degrees about the barrel's own x axis in one frame.
    const float turned = Quaternion::Angle(before, s.minigun->localRotation());
    EXPECT_NEAR(turned, 1000.0f / 60, 0.05f);
    // Angle gives only the size of a turn, so this is the check that fixes its direction.
    // Multiplying on the right applies the turn in the barrel's own frame.
    const Quaternion expected = before * Quaternion::AngleAxis(-1000.0f / 60, Vector3::right());
    EXPECT_EQ(s.minigun->localRotation(), expected);

    s.controller->StopFiring();
    const Quaternion stopped = s.minigun->localRotation();
    s.Step(5);
    EXPECT_EQ(s.minigun->localRotation(), stopped);
}

// Death disables the controller component, so a full push on the stick must leave the position
// exactly as it was.
TEST_F(Controller, DeadPlayerDoesNothing) {
    s.Load();
    s.health->TakeDamage(1000);
    const Vector3 before = s.PlayerPosition();
    s.moveStick->SetInput(1, 0);
    s.Advance(0.5f);
    EXPECT_EQ(s.PlayerPosition(), before);
    EXPECT_FALSE(s.controller->enabled());
}

}  // namespace
