// Turrets: finding and keeping a target, turning and firing, the idle sweep, and destruction.
#include "DefenceScene.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/Bullet.h"

#include <gtest/gtest.h>

#include <limits>

#include <vector>

namespace {

const Vector3 kTurretAt{20, kGround, 20};

// The single step lets the turret make its first search, so a zombie meant to be its target from
// the start must be in the scene before this call. With none there, the next search is a scan
// interval away.
AutoTurret* Started(DefenceScene& scene) {
    AutoTurret* turret = scene.Turret(kTurretAt);
    scene.world.Step();
    return turret;
}

// Counts shots by the plays of the muzzle flash, so tests can time the firing without having to
// find bullets.
int Shots(const AutoTurret* turret) { return turret->muzzleFlash->playCount(); }

// The tag lets a test find the bullets that were fired, and without gravity they fly straight
// along the muzzle's direction.
GameObject* BulletTemplate(World& world) {
    GameObject* bullet = world.CreateTemplate("Bullet");
    bullet->tag = "Shot";
    auto* body = bullet->AddComponent<Rigidbody>();
    body->useGravity = false;
    // With a radius of only 0.05, a fast bullet could pass through a collider between two physics
    // steps if its path were not swept.
    body->collisionDetectionMode = CollisionDetectionMode::Continuous;
    bullet->AddComponent<SphereCollider>()->radius = 0.05f;
    bullet->AddComponent<Bullet>();
    return bullet;
}

}  // namespace

TEST(AutoTurretHello, PicksTheZombieAndShootsIt) {
    DefenceScene scene;
    Zombie1Script* zombie = scene.Dummy(kTurretAt + Vector3{0, 0, 8});
    GameObject* templ = scene.TurretTemplate();
    templ->GetComponent<AutoTurret>()->bulletPrefab = BulletTemplate(scene.world);
    // The prefab is set on the template first because the instance is copied from it. The checks
    // then read the instance; the template itself takes no part in the scene.
    AutoTurret* turret = scene.world.Instantiate(templ, kTurretAt, Quaternion::identity())->GetComponent<AutoTurret>();
    scene.world.Advance(3.0f);
    EXPECT_EQ(turret->currentZombie.get(), zombie);
    EXPECT_GE(Shots(turret), 4);
    EXPECT_LT(zombie->health, 1000) << "the bullets reach it";
}

TEST(AutoTurret, KeepsATargetWithinRangeAndLooksAgainOnceItLeaves) {
    DefenceScene scene;
    Zombie1Script* far = scene.Dummy(kTurretAt + Vector3{14.9f, 0, 0});
    AutoTurret* turret = Started(scene);
    ASSERT_EQ(turret->currentZombie.get(), far);
    EXPECT_EQ(turret->currentTarget.get(), far->transform());
    scene.world.Advance(1.0f);
    EXPECT_EQ(turret->currentZombie.get(), far) << "tracked";

    // The range ends at 15: the turret held its target at 14.9, and 15.1 must lose it on the next
    // step. The other zombie, 10 away, is what the new search should find.
    far->transform()->SetPosition(kTurretAt + Vector3{15.1f, 0, 0});
    Zombie1Script* other = scene.Dummy(kTurretAt + Vector3{0, 0, -10});
    scene.world.Step();
    // Only "not the old one" is checked, because a search due in this same step may already have
    // picked the other zombie.
    EXPECT_NE(turret->currentZombie.get(), far) << "dropped past 15";
    EXPECT_TRUE(scene.StepUntil([&] { return turret->currentZombie.get() == other; }, 15)) << "a new search within 0.25 s";
}

TEST(AutoTurret, DropsADeadTarget) {
    DefenceScene scene;
    Zombie1Script* zombie = scene.Dummy(kTurretAt + Vector3{5, 0, 0});
    AutoTurret* turret = Started(scene);
    ASSERT_EQ(turret->currentZombie.get(), zombie);
    // The zombie stays where it is, well within range, so only its death can make the turret let
    // go.
    zombie->TakeDamage(1000);
    scene.world.Step();
    EXPECT_FALSE(turret->currentZombie);
    EXPECT_FALSE(turret->currentTarget);
}

TEST(AutoTurret, SearchesOnlyEveryScanInterval) {
    DefenceScene scene;
    AutoTurret* turret = Started(scene);  // nothing to find: the next search is 0.25 s away
    Zombie1Script* zombie = scene.Dummy(kTurretAt + Vector3{5, 0, 0});
    // One frame is too soon for the new zombie to be noticed. The 15 further frames allowed below
    // are 0.25 s at 60 frames a second, one whole interval.
    scene.world.Step();
    EXPECT_FALSE(turret->currentZombie);
    EXPECT_TRUE(scene.StepUntil([&] { return turret->currentZombie.get() == zombie; }, 15));
}

// Two zombies exactly as far: the first met in the scene's list is picked.
class EqualZombies : public ::testing::TestWithParam<bool> {};

// The distances are exactly 10 on both sides, with no rounding to break the tie. Running it with
// each side first shows that the order in the list decides and not the direction; a search that
// let an equal distance replace its choice would pick the second zombie.
TEST_P(EqualZombies, FirstMetIsPicked) {
    DefenceScene scene;
    const float side = GetParam() ? 10.0f : -10.0f;
    Zombie1Script* first = scene.Dummy(kTurretAt + Vector3{side, 0, 0});
    scene.Dummy(kTurretAt + Vector3{-side, 0, 0});
    AutoTurret* turret = Started(scene);
    EXPECT_EQ(turret->currentZombie.get(), first);
}

INSTANTIATE_TEST_SUITE_P(AutoTurret, EqualZombies, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "EastFirst" : "WestFirst"; });

TEST(AutoTurret, HalfTurnTakesAboutThreeQuartersOfASecondThenFiresEveryHalfSecond) {
    DefenceScene scene;
    scene.Dummy(kTurretAt + Vector3{0, 0, 10}, 100000);
    AutoTurret* turret = scene.Turret(kTurretAt);
    // The aim for a target straight ahead, with the model's yaw offset; start half a turn from it.
    const Quaternion aim = Quaternion::Euler(0, turret->modelForwardOffsetY, 0);
    // The pivot is turned before the first step, which is why this test does not use Started: that
    // step would already have begun the turn.
    turret->gunPivot->SetRotation(aim * Quaternion::Euler(0, 180, 0));
    const float startedAt = scene.world.time().time;

    std::vector<float> shots;
    // Four shots need about 0.73 + 3 * 0.5 = 2.23 s, and 150 frames are 2.5 s. The bound also ends
    // the loop for a turret that does not fire.
    for (int frame = 0; frame < 150 && shots.size() < 4; ++frame) {
        const int before = Shots(turret);
        scene.world.Step();
        if (Shots(turret) > before) shots.push_back(scene.world.time().time - startedAt);
    }
    ASSERT_EQ(shots.size(), 4u);
    // Firing starts within 6 degrees of the aim, so 174 of the 180 are turned first: 174 / 240 =
    // 0.725 s, which falls between frames and becomes 44 frames, or 0.733 s.
    EXPECT_NEAR(shots[0], 0.73f, 0.02f) << "174 degrees at 240 per second";
    // The turret goes on turning after its first shot, so by the fourth the last 6 degrees must be
    // gone as well.
    EXPECT_LE(Quaternion::Angle(turret->gunPivot->rotation(), aim), 0.01f);
    // The delay is checked once a frame, so a shot may come up to a frame late but not early. The
    // 1e-4 covers float rounding in the summed time.
    for (size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.5f - 1e-4f);
        EXPECT_LE(shots[i] - shots[i - 1], 0.5f + 1.0f / 60.0f + 1e-4f);
    }
}

TEST(AutoTurret, MuzzleTiltsTowardsTheTargetWhileThePivotStaysFlat) {
    DefenceScene scene;
    Zombie1Script* zombie = scene.Dummy(kTurretAt + Vector3{0, -3, 6});
    AutoTurret* turret = Started(scene);
    scene.world.Advance(1.0f);
    const Vector3 aimPoint = zombie->transform()->position() + Vector3{0, turret->aimHeightOffset, 0};
    const Vector3 toAim = (aimPoint - turret->firePoint->position()).normalized();
    // A dot product of 0.9999 between unit vectors is an angle of about 0.8 degrees. The target
    // stands 3 lower and 6 away, so a muzzle left level would miss this by far.
    EXPECT_GT(Vector3::Dot(turret->firePoint->forward(), toAim), 0.9999f);
    EXPECT_NEAR(turret->gunPivot->up().y, 1.0f, 1e-4f) << "the pivot turns about the vertical only";
}

TEST(AutoTurret, ZombieRightUnderThePivotStopsTurningAndFiring) {
    DefenceScene scene;
    // At 0.005 from the pivot the horizontal direction is too short to give a usable heading.
    scene.Dummy(kTurretAt + Vector3{0.005f, 0, 0}, 100000, false);
    AutoTurret* turret = Started(scene);
    // Without a target the turret would sweep instead, so the still pivot below would prove
    // nothing about this case.
    ASSERT_TRUE(turret->currentZombie);
    const Quaternion held = turret->gunPivot->rotation();
    scene.world.Advance(2.0f);
    EXPECT_EQ(turret->gunPivot->rotation(), held);
    EXPECT_EQ(Shots(turret), 0);
}

TEST(AutoTurret, SweepsSlowlyWithoutATarget) {
    DefenceScene scene;
    AutoTurret* turret = Started(scene);
    const Quaternion start = turret->gunPivot->rotation();
    scene.world.Advance(1.0f);
    // Angle has no sign, so the sweep may go either way. The tolerance of 0.6 is a little more
    // than one frame of turning, 30 / 60 = 0.5 degrees.
    EXPECT_NEAR(Quaternion::Angle(start, turret->gunPivot->rotation()), 30.0f, 0.6f);
    EXPECT_NEAR(turret->gunPivot->up().y, 1.0f, 1e-4f);
}

TEST(AutoTurret, BulletsCarryTheTurretsDamageRange) {
    DefenceScene scene;
    scene.Dummy(kTurretAt + Vector3{0, 0, 12}, 100000);
    GameObject* templ = scene.TurretTemplate();
    auto* component = templ->GetComponent<AutoTurret>();
    component->bulletPrefab = BulletTemplate(scene.world);
    component->minDamage = 40;
    component->maxDamage = 45;
    AutoTurret* turret = scene.world.Instantiate(templ, kTurretAt, Quaternion::identity())->GetComponent<AutoTurret>();
    // Stops on the very frame of the first shot, before the bullet has moved, so its pose can be
    // compared exactly with the muzzle's below. 120 frames give the turret 2 s to aim.
    ASSERT_TRUE(scene.StepUntil([&] { return Shots(turret) == 1; }, 120));
    std::vector<GameObject*> bullets = scene.world.FindGameObjectsWithTag("Shot");
    ASSERT_EQ(bullets.size(), 1u);
    const Bullet* bullet = bullets[0]->GetComponent<Bullet>();
    EXPECT_EQ(bullet->MinHasar, 40);
    EXPECT_EQ(bullet->MaxHasar, 45);
    EXPECT_EQ(bullets[0]->transform()->position(), turret->firePoint->position());
    EXPECT_EQ(bullets[0]->transform()->rotation(), turret->firePoint->rotation());
}

TEST(AutoTurret, SliderStartsFullAtTheTemplatesHealth) {
    DefenceScene scene;
    GameObject* templ = scene.TurretTemplate();
    auto* component = templ->GetComponent<AutoTurret>();
    component->health = 320;
    component->healthSlider = scene.world.CreateGameObject("TurretBar")->AddComponent<Slider>();
    AutoTurret* turret = scene.world.Instantiate(templ, kTurretAt, Quaternion::identity())->GetComponent<AutoTurret>();
    // The bar is filled when the turret starts, in this step, and from the health copied from the
    // template.
    scene.world.Step();
    EXPECT_FLOAT_EQ(turret->healthSlider->maxValue, 320.0f);
    EXPECT_FLOAT_EQ(turret->healthSlider->value(), 320.0f);
    // The bar follows the hit at once, with no step in between.
    turret->TakeDamage(20);
    EXPECT_FLOAT_EQ(turret->healthSlider->value(), 300.0f);
}

TEST(AutoTurret, DestroyingHitPlaysTheEffectUnregistersAndLeavesTheWreck) {
    DefenceScene scene;
    LogCapture log;
    GameObject* templ = scene.TurretTemplate();
    auto* component = templ->GetComponent<AutoTurret>();
    auto* effect = templ->AddComponent<ParticleSystem>();
    // Keeps the play count at 0 until a hit, so that the 1 expected below comes from the damage
    // alone.
    effect->playOnAwake = false;
    component->damageEffect = effect;
    GameObject* wreck = scene.world.CreateTemplate("TurretWreck");
    wreck->tag = "Wreck";
    component->destroyedTurretPrefab = wreck;
    AutoTurret* turret = scene.world.Instantiate(templ, kTurretAt, Quaternion::Euler(270, 40, 0))->GetComponent<AutoTurret>();
    // Gives the turret an entry in the save, as a placed one has, so that its destruction has
    // something to remove.
    turret->uniqueID = scene.save->RegisterPlacedObject("Turret_Smg", kTurretAt, 40);
    scene.world.Step();
    // The reference turns empty once the turret is gone, while the plain pointer must not be used
    // after the last step. The id is copied for the log and list checks.
    Ref<AutoTurret> watch(turret);
    const std::string id = turret->uniqueID;

    turret->TakeDamage(150);
    EXPECT_TRUE(turret->isDestroyed);
    EXPECT_EQ(turret->damageEffect->playCount(), 1) << "also on the destroying hit";
    EXPECT_EQ(log.Count("[SAVE] Removed ID: " + id), 1);
    EXPECT_FALSE(scene.Lists(id));
    std::vector<GameObject*> wrecks = scene.world.FindGameObjectsWithTag("Wreck");
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_EQ(wrecks[0]->transform()->position(), kTurretAt);
    EXPECT_EQ(wrecks[0]->transform()->rotation(), Quaternion::Euler(270, 40, 0));

    // The turret exists until the end of the frame, so more hits can still reach it. Counting them
    // would push its health below 0, leave a second wreck and look for an id already removed.
    turret->TakeDamage(150);
    turret->TakeDamage(5);
    EXPECT_EQ(turret->health, 0) << "further hits that frame are ignored";
    EXPECT_EQ(turret->damageEffect->playCount(), 1);
    EXPECT_FALSE(log.ContainsSubstring("[SAVE] ID not found"));
    EXPECT_EQ(scene.world.FindGameObjectsWithTag("Wreck").size(), 1u);
    scene.world.Step();
    EXPECT_FALSE(watch);
}

// A huge hit on a turret with little health left must break it, not wrap its health round to a
// large positive value that keeps it standing.
TEST(AutoTurret, HealthFallsWithoutWrappingRound) {
    DefenceScene scene;
    AutoTurret* turret = Started(scene);
    // This is -2147483642, and 100 less would lie 94 below the smallest 32-bit integer, so the
    // health has to stop at that limit.
    turret->health = -2147483647 + 5;  // a negative left over, as a scene might set
    turret->isDestroyed = false;
    turret->TakeDamage(100);
    EXPECT_EQ(turret->health, std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(turret->isDestroyed);
}

TEST(AutoTurret, HandPlacedTurretOnlyWarnsAtDestruction) {
    DefenceScene scene;
    // A turret without an entry of its own must not take another one's out of the save. The log
    // capture starts after this registration, so it holds only what the turret causes.
    const std::string keep = scene.save->RegisterPlacedObject("Turret_Pistol", {1, kGround, 1}, 0);
    LogCapture log;
    AutoTurret* turret = Started(scene);
    turret->TakeDamage(1000);
    EXPECT_EQ(log.Count("[SAVE] ID not found: "), 1);
    EXPECT_TRUE(scene.Lists(keep));
}

TEST(AutoTurret, DestroyedTurretStopsWorking) {
    DefenceScene scene;
    scene.Dummy(kTurretAt + Vector3{0, 0, 5}, 100000);
    AutoTurret* turret = Started(scene);
    turret->TakeDamage(1000);
    const int shots = Shots(turret);
    const Quaternion pose = turret->gunPivot->rotation();
    // Called by hand because a turret broken earlier in a frame may still get its update in that
    // frame. The zombie 5 ahead gives it something to turn to and fire at if it still worked.
    turret->Update();  // what is left of the frame
    EXPECT_EQ(Shots(turret), shots);
    EXPECT_EQ(turret->gunPivot->rotation(), pose);
}
