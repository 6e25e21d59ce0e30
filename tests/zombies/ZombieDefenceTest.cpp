// How a zombie turns on the barricades and turrets it passes close by, and when the player
// wins over them.
#include "ZombieScene.h"

#include <gtest/gtest.h>

namespace {

// Small enough for a defence to survive many hits: a wooden barricade of 50 takes ten, a turret of
// 150 takes thirty.
constexpr int kHitDamage = 5;

// Equal ends make every damage roll the same, so the number of hits can be read from the health
// that is left. A barricade at 40 has been hit twice.
void FixedDamage(Zombie1Script& z) {
    z.minDamage = kHitDamage;
    z.maxDamage = kHitDamage;
}

// Each hit on the player plays the red flash once, so its play count stands for the hits.
int PlayerHits(const ZombieScene& scene) { return scene.damageRed->playCount(); }

}  // namespace

TEST(ZombieDefence, LocksOntoANearbyBarricadeAndHitsItOncePerSecond) {
    ZombieScene scene;
    // The player stands far out of reach, as a player in reach would win over the barricade.
    scene.PlacePlayer({40, kGround, 0});
    Barikat* barikat = scene.Barricade({10, kGround, 2.5f});
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, FixedDamage);
    scene.world.Step();
    ASSERT_EQ(zombie->currentBarikat.get(), barikat) << "a barricade within 1.5 x reach is locked at once";
    ASSERT_TRUE(scene.StepUntil([&] { return barikat->health < 50; }, 120));
    EXPECT_EQ(barikat->health, 50 - kHitDamage) << "the first hit comes as the attack starts";
    EXPECT_TRUE(zombie->isAttacking);
    EXPECT_TRUE(zombie->agent->isStopped);
    // The two waits bracket the one-second interval: after 0.95 s there must still be one hit,
    // after 1.05 s two.
    scene.world.Advance(0.95f);
    EXPECT_EQ(barikat->health, 50 - kHitDamage);
    scene.world.Advance(0.1f);
    EXPECT_EQ(barikat->health, 50 - 2 * kHitDamage);
    EXPECT_EQ(PlayerHits(scene), 0);
}

TEST(ZombieDefence, BrokenBarricadeSendsTheZombieBackToTheHunt) {
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    Barikat* barikat = scene.Barricade({10, kGround, 1.5f});
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, [](Zombie1Script& z) {
        z.minDamage = 25;
        z.maxDamage = 25;
    });
    // The barricade is destroyed when it breaks, so the raw pointer cannot be used to ask about
    // it. The reference turns false instead.
    Ref<Barikat> watch(barikat);
    ASSERT_TRUE(scene.StepUntil([&] { return !watch; }, 200)) << "two hits of 25 break a wooden barricade";
    // The attack routine may still be waiting out its one-second interval, so the zombie gets a
    // little longer to notice and walk on.
    scene.world.Advance(1.1f);
    EXPECT_FALSE(zombie->currentBarikat);
    EXPECT_FALSE(zombie->agent->isStopped);
    EXPECT_GT(zombie->transform()->position().x, 11.0f) << "walking on towards the player";
}

TEST(ZombieDefence, PlayerInReachWinsAtLockOn) {
    ZombieScene scene;
    Barikat* barikat = scene.Barricade({1.5f, kGround, 2.0f});
    Zombie1Script* zombie = scene.Spawn({1.5f, kGround, 0}, {}, FixedDamage);
    // The first step locks the barricade even with the player in reach; the second gives it up
    // again. Both steps are needed to see the change.
    scene.world.Step();
    ASSERT_EQ(zombie->currentBarikat.get(), barikat);
    scene.world.Step();
    EXPECT_FALSE(zombie->currentBarikat) << "the player in reach always wins";
    EXPECT_TRUE(zombie->isAttacking);
    scene.world.Advance(2.1f);
    // Hits on the player are a second apart, so 2.1 s holds three of them.
    EXPECT_EQ(PlayerHits(scene), 3);
    EXPECT_EQ(barikat->health, 50);
}

TEST(ZombieDefence, PlayerInReachWinsDuringABarricadeAttack) {
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    Barikat* barikat = scene.Barricade({10, kGround, 1.5f});
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, FixedDamage);
    // Waiting for the second hit makes sure that the attack is well under way, with the next hit
    // due in a second, when the player arrives.
    ASSERT_TRUE(scene.StepUntil([&] { return barikat->health == 50 - 2 * kHitDamage; }, 200));
    // The player is placed on the far side from the barricade and inside the zombie's reach.
    scene.PlacePlayer(zombie->transform()->position() + Vector3{0, 0, -1.5f});
    scene.world.Advance(3.0f);
    EXPECT_EQ(barikat->health, 50 - 2 * kHitDamage) << "no barricade hit once the player is in reach";
    EXPECT_FALSE(zombie->currentBarikat);
    EXPECT_GE(PlayerHits(scene), 2);
}

// Two barricades exactly as far from the zombie: the one the sphere query lists first, which
// is the one created first.
class EqualBarricades : public ::testing::TestWithParam<bool> {};

TEST_P(EqualBarricades, FirstListedIsChosen) {
    const bool northFirst = GetParam();
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    // The player is on the x axis, level with the zombie, so neither side is closer to its path
    // and only the creation order can decide. Running both orders rules out a preference for one
    // direction.
    Barikat* first = scene.Barricade({10, kGround, northFirst ? 2.0f : -2.0f});
    scene.Barricade({10, kGround, northFirst ? -2.0f : 2.0f});
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, FixedDamage);
    scene.world.Step();
    EXPECT_EQ(zombie->currentBarikat.get(), first);
}

INSTANTIATE_TEST_SUITE_P(Zombie, EqualBarricades, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "NorthCreatedFirst" : "SouthCreatedFirst"; });

TEST(ZombieDefence, BarricadesArePreferredToTurrets) {
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    // The turret is closer, 1 unit against 2, so choosing the barricade shows that the kind of
    // defence counts before the distance.
    scene.Turret({10, kGround, 1.0f});
    Barikat* barikat = scene.Barricade({10, kGround, -2.0f});
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, FixedDamage);
    scene.world.Step();
    EXPECT_EQ(zombie->currentBarikat.get(), barikat);
    EXPECT_FALSE(zombie->currentTurret);
}

TEST(ZombieDefence, DefencesBeyondTheSearchReachAreIgnored) {
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    scene.Barricade({10, kGround, 4.2f});  // the box's near face is 4 m off the zombie's line, past 3
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, FixedDamage);
    scene.world.Advance(1.0f);
    EXPECT_FALSE(zombie->currentBarikat);
    EXPECT_GT(zombie->transform()->position().x, 11.5f) << "walking past it towards the player";
}

TEST(ZombieDefence, TurretAttackGoesOnWithThePlayerInReach) {
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    AutoTurret* turret = scene.Turret({10, kGround, 1.5f});
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, FixedDamage);
    ASSERT_TRUE(scene.StepUntil([&] { return turret->health < 150; }, 120));
    EXPECT_EQ(zombie->currentTurret.get(), turret);
    // The same move that ends a barricade attack must leave a turret attack alone.
    scene.PlacePlayer(zombie->transform()->position() + Vector3{0, 0, -1.5f});
    scene.world.Advance(3.05f);
    // One hit had landed before the wait, and 3.05 s add three more: 150 - 4 * 5 = 130.
    EXPECT_EQ(turret->health, 150 - 4 * kHitDamage) << "one hit a second goes on";
    EXPECT_EQ(PlayerHits(scene), 0);
    EXPECT_EQ(zombie->currentTurret.get(), turret);
}

TEST(ZombieDefence, BrokenTurretEndsTheAttack) {
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    AutoTurret* turret = scene.Turret({10, kGround, 1.5f});
    // At 5 a hit, 12 health takes three hits: 7, 2, then below zero. The last hit overshoots and
    // must still break the turret.
    turret->health = 12;
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, FixedDamage);
    Ref<AutoTurret> watch(turret);
    ASSERT_TRUE(scene.StepUntil([&] { return !watch; }, 400));
    scene.world.Advance(1.1f);
    EXPECT_FALSE(zombie->currentTurret);
    EXPECT_FALSE(zombie->isAttacking);
    EXPECT_FALSE(zombie->animator->GetBool("IsAttacking"));
    EXPECT_TRUE(zombie->animator->GetBool("IsRunning"));
}

TEST(ZombieDefence, EnteringThePlayersTriggerDropsALockedBarricade) {
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    // At 2.8 units the barricade is just inside the search distance of 3, so it is locked before
    // the player comes.
    Barikat* barikat = scene.Barricade({10, kGround, 2.8f});
    ZombieOptions withVolume;
    withVolume.triggerVolume = true;
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, withVolume, FixedDamage);
    scene.world.Step();
    ASSERT_EQ(zombie->currentBarikat.get(), barikat);
    scene.PlacePlayer(zombie->transform()->position() + Vector3{1.0f, 0, 0});
    // The trigger is noticed while the world steps, not when the player is moved, so a few steps
    // are allowed.
    ASSERT_TRUE(scene.StepUntil([&] { return zombie->playerInRange; }, 3));
    EXPECT_FALSE(zombie->currentBarikat);
    scene.world.Advance(2.0f);
    EXPECT_EQ(barikat->health, 50) << "inside the trigger volume defences are ignored";
    EXPECT_GE(PlayerHits(scene), 2);

    scene.PlacePlayer({40, kGround, 0});
    // Leaving the volume must clear the flag, or the zombie would go on ignoring defences.
    ASSERT_TRUE(scene.StepUntil([&] { return !zombie->playerInRange; }, 3));
}

TEST(ZombieDefence, SearchesForDefencesAtMostFourTimesASecond) {
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, FixedDamage);
    scene.world.Step();  // searched: nothing near
    // The barricade stands ahead on the walking line, so it is still close when the next search
    // comes about 0.9 units later.
    const Vector3 ahead = zombie->transform()->position() + Vector3{1.5f, 0, 1.2f};
    Barikat* barikat = scene.Barricade(ahead);
    // The count begins at 1 for the step that did the first search. At 60 frames a second, 0.25 s
    // is 15 more steps, which gives 16; one frame either way is allowed for rounding.
    int frames = 1;
    while (!zombie->currentBarikat && frames < 40) {
        scene.world.Step();
        ++frames;
    }
    EXPECT_EQ(zombie->currentBarikat.get(), barikat);
    EXPECT_GE(frames, 15) << "not before 0.25 s after the last search";
    EXPECT_LE(frames, 17);
}

TEST(ZombieDefence, ZombieBreakingABombedBarricadeDiesInItsBlast) {
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    ZombieSpawner::activeZombies = 2;
    Barikat* barikat = scene.Barricade({10, kGround, 1.5f}, Barikat::BarikatType::Explosive);
    Ref<Barikat> watch(barikat);
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, [](Zombie1Script& z) {
        // The zombie must be standing next to the barricade when it breaks, so that its own hit
        // sets off the blast that kills it.
        z.minDamage = 100;
        z.maxDamage = 100;
    });
    ASSERT_TRUE(scene.StepUntil([&] { return !watch; }, 120));
    EXPECT_TRUE(zombie->isDead) << "356 from the blast at 1.5 units";
    EXPECT_FALSE(zombie->isAttacking);
    // The zombie dies in the middle of its own attack, and the death must still be counted exactly
    // once.
    EXPECT_EQ(ZombieSpawner::activeZombies, 1);
    scene.world.Advance(1.5f);
    EXPECT_EQ(scene.damageRed->playCount(), 0);
}

TEST(ZombieDefence, BarricadeAttackIsFinishedBeforeFleeing) {
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    Barikat* barikat = scene.Barricade({10, kGround, 1.5f});
    Ref<Barikat> watch(barikat);
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, FixedDamage);
    ASSERT_TRUE(scene.StepUntil([&] { return barikat->health < 50; }, 120));
    const Vector3 standing = zombie->transform()->position();
    // The flag is static and reaches every zombie at once, including one in the middle of an
    // attack.
    Zombie1Script::playerDead = true;
    scene.world.Advance(3.0f);
    EXPECT_EQ(barikat->health, 50 - 4 * kHitDamage) << "the hits go on";
    EXPECT_LT(Vector3::Distance(zombie->transform()->position(), standing), 0.05f);
    // The slower speed is already set while the zombie stands and hits, so the speed alone does
    // not show that it has begun to run.
    EXPECT_FLOAT_EQ(zombie->agent->speed, 2.6f);

    // Six hits are left after the four above, a second apart.
    ASSERT_TRUE(scene.StepUntil([&] { return !watch; }, 900));
    scene.world.Advance(2.0f);
    EXPECT_GT(Vector3::Distance(zombie->transform()->position(), scene.PlayerPosition()),
              Vector3::Distance(standing, scene.PlayerPosition()) + 2.0f)
        << "then it runs";
}

// Zombies skip their search while no barricade or turret stands; one built after the last
// was torn down must still be found.
TEST(ZombieDefence, FindsADefenceBuiltAfterTheLastOneWasTornDown) {
    ZombieScene scene;
    scene.PlacePlayer({40, kGround, 0});
    // These two stand far from where the zombie will be. They only have to exist and then be gone,
    // so that the number of standing defences rises and returns to zero.
    Barikat* first = scene.Barricade({-30, kGround, 0});
    AutoTurret* firstTurret = scene.Turret({-30, kGround, 5});
    scene.world.Step();
    scene.world.Destroy(first->gameObject());
    scene.world.Destroy(firstTurret->gameObject());
    // The destroyed objects are gone after this step, before the new barricade is built.
    scene.world.Step();
    Barikat* barikat = scene.Barricade({10, kGround, 2.5f});
    Zombie1Script* zombie = scene.Spawn({10, kGround, 0}, {}, FixedDamage);
    scene.world.Step();
    EXPECT_EQ(zombie->currentBarikat.get(), barikat);
    // The same again for a zombie that is already walking, this time with a turret as the new
    // defence.
    scene.world.Destroy(barikat->gameObject());
    scene.world.Step();
    AutoTurret* turret = scene.Turret(zombie->transform()->position() + Vector3{1.5f, 0, 0});
    // Searches are 0.25 s, about 15 frames, apart, so 30 steps are sure to include one.
    EXPECT_TRUE(scene.StepUntil([&] { return zombie->currentTurret.get() == turret; }, 30));
}
