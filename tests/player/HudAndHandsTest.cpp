/*
 * Tests small player helpers in a bare World, without the full player scene: the floating kill
 * text, the follow camera, the hand targets and the bullet pool. The tests build the few objects
 * they need, set public fields in place of scene data, then step the world and read transforms,
 * weights or counts. Advance and Step run the per-frame updates, so a change to a target or weapon
 * shows only after the next step, while calls such as StartAnimation and GetBullet act at once.
 */
#include "hud/KillTextAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"
#include "platform/ui/TextMesh.h"
#include "player/BulletPool.h"
#include "player/FollowCamera.h"
#include "player/LeftHandIK.h"
#include "player/Weapon.h"
#include "player/WeaponIKFollower.h"
#include "player/WeaponIKFollowerLeft.h"
#include "player/WeaponManager.h"

#include <gtest/gtest.h>

namespace {

// --- Kill text -----------------------------------------------------------------------------

struct KillTextRig {
    // Must stay the first member: object is created from world in its own initializer, and members
    // are initialized in declaration order.
    World world;
    GameObject* object = world.CreateGameObject("KillText");
    TextMesh* text = nullptr;
    KillTextAnimation* animation = nullptr;
    KillTextRig() {
        // A position away from the origin and a colour that is not white make it visible whether
        // the animation works from the starting values and restores them.
        object->transform()->SetLocalPosition({1, 2, 3});
        text = object->AddComponent<TextMesh>();
        text->color = Color(1, 0.5f, 0, 1);
        animation = object->AddComponent<KillTextAnimation>();
    }
};

// The text moves 0.5 units per second in x and y while its alpha falls from 1 to 0. Halfway, that
// is 0.25 on each axis and an alpha of 0.5.
TEST(KillText, DriftsUpAndRightFadingOutOverASecondThenSwitchesOff) {
    KillTextRig r;
    r.animation->StartAnimation();
    r.world.Advance(0.5f);
    EXPECT_EQ(r.object->transform()->localPosition(), Vector3(1.25f, 2.25f, 3));
    EXPECT_NEAR(r.text->color.a, 0.5f, 1e-4f);
    float lastVisibleAlpha = 1;
    for (int frame = 0; frame < 120 && r.object->activeSelf(); ++frame) {
        // Read before the step, so it keeps the alpha of the last frame on which the object was
        // active. After the final step the colour is already restored and would read 1.
        lastVisibleAlpha = r.text->color.a;
        r.world.Step();
    }
    EXPECT_FALSE(r.object->activeSelf());
    EXPECT_FALSE(r.animation->animating());
    EXPECT_LE(lastVisibleAlpha, 1.0f / 60 + 1e-4f);  // (all but) transparent on its last visible frame
    EXPECT_EQ(r.text->color, Color(1, 0.5f, 0, 1));  // restored
    const Vector3 end = r.object->transform()->localPosition();
    EXPECT_NEAR(end.x, 1.5f, 0.01f);
    EXPECT_NEAR(end.y, 2.5f, 0.01f);
}

TEST(KillText, StandsStillWhileThegameIsPausedAndRestartsFromItsOrigin) {
    KillTextRig r;
    r.animation->StartAnimation();
    // The animation follows scaled time, so two seconds at scale 0 neither move nor finish it.
    r.world.time().timeScale = 0;
    r.world.Advance(2);
    EXPECT_TRUE(r.object->activeSelf());
    EXPECT_EQ(r.object->transform()->localPosition(), Vector3(1, 2, 3));
    r.world.time().timeScale = 1;
    r.world.Advance(0.3f);
    // By now the text has drifted about 0.15 on each axis. Restarting puts it back at its first
    // position at once, so repeated starts do not add up.
    r.animation->StartAnimation();
    EXPECT_EQ(r.object->transform()->localPosition(), Vector3(1, 2, 3));
}

TEST(KillText, IdleUntilStarted) {
    KillTextRig r;
    r.world.Advance(2);
    EXPECT_TRUE(r.object->activeSelf());
    EXPECT_EQ(r.object->transform()->localPosition(), Vector3(1, 2, 3));
}

// --- Camera and hands ----------------------------------------------------------------------

TEST(FollowCamera, KeepsItsOffsetAfterThePlayerMovesAndNeverTurns) {
    World world;
    GameObject* player = world.CreateGameObject("Player");
    FollowCamera* camera = world.CreateGameObject("Camera")->AddComponent<FollowCamera>();
    camera->target = player->transform();
    camera->offset = {0, 8, -6};
    camera->transform()->SetRotation(Quaternion::Euler(40, 0, 0));
    world.Step();
    EXPECT_EQ(camera->transform()->position(), Vector3(0, 8, -6));
    player->transform()->SetPosition({3, 0, 4});
    world.Step();
    // Position is target plus offset on the world axes: (3, 0, 4) + (0, 8, -6) = (3, 8, -2). The
    // camera's 40 degree tilt does not turn the offset.
    EXPECT_EQ(camera->transform()->position(), Vector3(3, 8, -2));
    EXPECT_EQ(camera->transform()->rotation(), Quaternion::Euler(40, 0, 0));
}

TEST(LeftHandIK, BlendsTheHandOntoTheHeldWeaponsMount) {
    World world;
    GameObject* rig = world.CreateGameObject("Rig");
    Animator* animator = rig->AddComponent<Animator>();
    LeftHandIK* hand = rig->AddComponent<LeftHandIK>();
    WeaponManager* manager = world.CreateGameObject("Weapons")->AddComponent<WeaponManager>();
    GameObject* gun = world.CreateGameObject("Gun");
    Weapon* weapon = gun->AddComponent<Weapon>();
    GameObject* mount = world.CreateGameObject("Mount", gun->transform());
    mount->transform()->SetLocalPosition({0.1f, 0.2f, 0.3f});
    weapon->LeftHandMount = mount->transform();

    // With no weapon equipped the hand stays with the animation, at weight 0.
    world.Step();
    EXPECT_FLOAT_EQ(hand->weight(), 0.0f);
    manager->EquipWeapon(weapon);
    world.Step();
    // weight += (1 - weight) x (1/60 x 10)
    EXPECT_NEAR(hand->weight(), 1.0f / 6, 1e-5f);
    EXPECT_NEAR(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f / 6, 1e-5f);
    EXPECT_NEAR(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 1.0f / 6, 1e-5f);
    // The target is the mount's full position from the first frame; only the weight blends. The
    // gun sits at the origin, so the local position is also the world position.
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(0.1f, 0.2f, 0.3f));
    // Each frame closes a sixth of the remaining gap, so the weight nears 1 without landing on it
    // exactly, hence the tolerance.
    world.Advance(2);
    EXPECT_NEAR(hand->weight(), 1.0f, 1e-3f);

    // A weapon without a mount releases the hand the same gradual way, though it is still
    // equipped.
    weapon->LeftHandMount = nullptr;
    world.Advance(2);
    EXPECT_NEAR(hand->weight(), 0.0f, 1e-3f);
}

TEST(WeaponIKFollower, HandTargetsFollowTheGripsAndCanBeSwitchedOff) {
    World world;
    GameObject* gun = world.CreateGameObject("Gun");
    Transform* grip = world.CreateGameObject("Grip", gun->transform())->transform();
    Transform* leftGrip = world.CreateGameObject("LeftGrip", gun->transform())->transform();
    grip->SetLocalPosition({0, 0, 0.2f});
    leftGrip->SetLocalPosition({0, 0.1f, 0.5f});
    // The targets are not children of the gun, so they move only when the followers copy the grips
    // to them.
    Transform* rightTarget = world.CreateGameObject("RightTarget")->transform();
    Transform* leftTarget = world.CreateGameObject("LeftTarget")->transform();
    WeaponIKFollower* right = world.CreateGameObject("RightIK")->AddComponent<WeaponIKFollower>();
    right->weaponGrip = grip;
    right->rightHandTarget = rightTarget;
    WeaponIKFollowerLeft* left = world.CreateGameObject("LeftIK")->AddComponent<WeaponIKFollowerLeft>();
    left->weaponLeftGrip = leftGrip;
    left->leftHandTarget = leftTarget;

    // Moving and turning the gun changes the grips' world pose but not their local one, so copying
    // local values would fail here.
    gun->transform()->SetPositionAndRotation({1, 1, 1}, Quaternion::Euler(0, 90, 0));
    world.Step();
    EXPECT_EQ(rightTarget->position(), grip->position());
    EXPECT_EQ(rightTarget->rotation(), grip->rotation());
    EXPECT_EQ(leftTarget->position(), leftGrip->position());

    right->SetIK(false);
    left->SetIK(false);
    // With both followers off, the gun and its grips move 4 units while the targets stay where
    // they were.
    gun->transform()->SetPosition({5, 1, 1});
    world.Step();
    EXPECT_NE(rightTarget->position(), grip->position());
    EXPECT_NE(leftTarget->position(), leftGrip->position());
}

// --- Bullet pool ---------------------------------------------------------------------------

TEST(BulletPool, HandsOutTheOldestIdleCopyAndMakesMoreWhenEmpty) {
    World world;
    GameObject* bullet = world.CreateTemplate("Bullet");
    GameObject* poolObject = world.CreateGameObject("Pool");
    BulletPool* pool = nullptr;
    // Inside Build the pool's start-up waits until the lambda has set the fields. It then finds
    // the template and makes the two idle copies.
    world.Build([&] {
        pool = poolObject->AddComponent<BulletPool>();
        pool->bulletPrefab = bullet;
        pool->initialSize = 2;
    });
    EXPECT_EQ(BulletPool::Instance.get(), pool);
    EXPECT_EQ(pool->idleCount(), 2);

    GameObject* a = pool->GetBullet({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
    GameObject* b = pool->GetBullet({}, Quaternion::identity());
    GameObject* c = pool->GetBullet({}, Quaternion::identity());  // empty: a new copy
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool->idleCount(), 0);

    // b goes back before a, so b is the next one handed out: the pool is a queue, not a stack.
    pool->ReturnBullet(b);
    pool->ReturnBullet(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->GetBullet({}, Quaternion::identity()), b);

    // A pooled bullet that destroyed itself is passed over.
    world.Destroy(a);
    // Lets the destruction take effect while a is still queued as idle. The next GetBullet must
    // skip it and return a working bullet.
    world.Step();
    GameObject* d = pool->GetBullet({}, Quaternion::identity());
    EXPECT_NE(d, nullptr);
    EXPECT_TRUE(d->activeSelf());
}

// A pool the scene forgot to give its template logs what to set and hands out nothing, at
// creation and at every shot, instead of copying a missing object.
TEST(BulletPool, WithoutItsTemplateItNamesTheFieldAndFiresNothing) {
    World world;
    LogCapture log;
    // Taken before the pool is created, so the final count also reveals any stray object made by
    // the failed start or the failed shot.
    const size_t before = world.objects().size();
    // Added outside Build, the component starts at once with no template set, which is why the
    // error is already logged on the next check.
    BulletPool* pool = world.CreateGameObject("Pool")->AddComponent<BulletPool>();
    const std::string error = "BulletPool: bulletPrefab is not set; set it to the bullet template. No bullet is made.";
    EXPECT_EQ(log.Count(error), 1);
    EXPECT_EQ(pool->idleCount(), 0);
    EXPECT_EQ(pool->GetBullet({}, Quaternion::identity()), nullptr);
    EXPECT_EQ(log.Count(error), 2);
    EXPECT_EQ(world.objects().size(), before + 1) << "only the pool's own object";
}

}  // namespace
