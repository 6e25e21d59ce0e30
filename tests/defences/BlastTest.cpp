// The one blast every explosion and pulse uses: falloff by the zombie's distance, one hit per
// zombie collider in range, and nothing for what is not a zombie.
#include "DefenceScene.h"
#include "common/Blast.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace {

const Vector3 kCentre{20, kGround, 20};
const Blast kGrenade{.radius = 5, .edgeDamage = 20, .centreDamage = 250};

}  // namespace

TEST(Blast, DamageFallsOffInAStraightLineAndRoundsHalfToEven) {
    struct Case {
        Blast blast;
        float distance;
        int32_t damage;
    };
    const Case cases[] = {
        {kGrenade, 0, 250},         // at the centre
        {kGrenade, 2.5f, 135},      // halfway: 20 + 230 * 0.5
        {kGrenade, 5, 20},          // at the radius
        {kGrenade, 7, 20},          // a collider reaching in from beyond: the edge damage
        {{.radius = 5, .edgeDamage = 20, .centreDamage = 500}, 4.5f, 68},  // the bombed barricade near its rim
        {{.radius = 4, .edgeDamage = 15, .centreDamage = 15}, 3, 15},       // flat
        {{.radius = 0, .edgeDamage = 15, .centreDamage = 15}, 0, 15},       // flat with no reach
        {{.radius = 0, .edgeDamage = 20, .centreDamage = 250}, 0, 250},     // no reach: no division by it
        {{.radius = 1, .edgeDamage = 0, .centreDamage = 5}, 0.5f, 2},       // 2.5 rounds to 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.blast.DamageAt(c.distance), c.damage) << "radius " << c.blast.radius << " at " << c.distance;
}

TEST(Blast, EachZombieColliderInRangeHitsItsZombieOnce) {
    DefenceScene scene;
    ZombieOptions twoColliders;
    twoColliders.agent = false;
    twoColliders.hasTarget = false;
    twoColliders.triggerVolume = true;
    Zombie1Script* both = scene.Spawn(kCentre, twoColliders, [](Zombie1Script& z) { z.health = 1000; });
    Zombie1Script* near = scene.Dummy(kCentre + Vector3{2.5f, 0, 0});
    Zombie1Script* far = scene.Dummy(kCentre + Vector3{0, 0, 5.3f});  // its capsule reaches in
    Zombie1Script* out = scene.Dummy(kCentre + Vector3{-7, 0, 0});
    GameObject* crate = scene.world.CreateGameObject("Crate");
    crate->transform()->SetPosition(kCentre + Vector3{1, 0, 1});
    crate->AddComponent<BoxCollider>();
    scene.world.Step();

    kGrenade.DamageZombies(scene.world, kCentre);

    EXPECT_EQ(both->health, 1000 - 2 * 250) << "capsule and trigger volume each count";
    EXPECT_EQ(near->health, 1000 - 135);
    EXPECT_EQ(far->health, 1000 - 20);
    EXPECT_EQ(out->health, 1000);
}

TEST(Blast, DeadZombiesInRangeIgnoreIt) {
    DefenceScene scene;
    Zombie1Script* dead = scene.Dummy(kCentre, 50);
    dead->TakeDamage(50);
    ASSERT_TRUE(dead->isDead);
    scene.world.Step();
    kGrenade.DamageZombies(scene.world, kCentre);
    EXPECT_EQ(dead->health, 0);
}
