// How a zombie hunts and hits the player: reach, the rhythm of the hits, what stops an
// attack, the player's invincibility and the flight after the player's death.
#include "ZombieScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Small beside the player's 100000 health, so a run of hits never kills him by accident, and known
// exactly, so the health left is 100000 minus 5 for each hit.
constexpr int kHitDamage = 5;

// Handed to Spawn as the zombie's setup. With both bounds equal, a damage roll between them can
// only give 5, which lets the tests compare health exactly instead of within a range.
void FixedDamage(Zombie1Script& z) {
    z.minDamage = kHitDamage;
    z.maxDamage = kHitDamage;
}

// Counts hits by the plays of the damageRed effect, so the count does not depend on how much
// health a hit takes. Health is checked on its own where it matters.
int Hits(const ZombieScene& scene) { return scene.damageRed->playCount(); }

// A zombie walking in from `start` until it begins its attack on the player at the origin.
struct Hunter {
    // The zombie lives in this scene's world, so the raw pointer below is good only as long as the
    // Hunter itself.
    ZombieScene scene;
    Zombie1Script* zombie = nullptr;
    explicit Hunter(const Vector3& start = {6, kGround, 0}) {
        zombie = scene.Spawn(start, {}, FixedDamage);
        // An EXPECT because a constructor cannot use gtest's ASSERT macros. Stepping ends on the
        // very frame the attack begins, before any hit, and the tests count their frames from
        // there.
        EXPECT_TRUE(scene.StepUntil([&] { return zombie->isAttacking; }));
    }
};

}  // namespace

TEST(ZombieHello, WalksToThePlayerAndHitsOnce) {
    ZombieScene scene;
    Zombie1Script* zombie = scene.Spawn({8, kGround, 0}, {}, FixedDamage);
    scene.world.Step();
    EXPECT_TRUE(zombie->animator->GetBool("IsRunning"));
    // Stops at the first hit, so the health below must be exactly 99995.
    ASSERT_TRUE(scene.StepUntil([&] { return Hits(scene) == 1; }));
    EXPECT_LE(Vector3::Distance(zombie->transform()->position(), scene.PlayerPosition()), zombie->attackDistance);
    EXPECT_FLOAT_EQ(scene.playerHealth->health, 100000.0f - kHitDamage);
    EXPECT_TRUE(zombie->animator->GetBool("IsAttacking"));
    EXPECT_FALSE(zombie->animator->GetBool("IsRunning"));
}

// Exactly at attackDistance the zombie attacks; one step short of it, it walks.
class Reach : public ::testing::TestWithParam<bool> {};

TEST_P(Reach, EqualityCountsAsInReach) {
    const bool exact = GetParam();
    ZombieScene scene;
    Zombie1Script* zombie = scene.Spawn({2, kGround, 0}, {}, FixedDamage);
    const float d = Vector3::Distance(zombie->transform()->position(), scene.PlayerPosition());
    // The distance is measured rather than taken as 2, so that the equal case matches to the last
    // bit. The other case uses the next smaller float: for a distance of 2 the reach falls short
    // by about 0.0000001.
    zombie->attackDistance = exact ? d : std::nextafter(d, 0.0f);

    // Only one step may pass before the check, since a walking zombie closes so tiny a gap at
    // once.
    scene.world.Step();
    EXPECT_EQ(zombie->isAttacking, exact);
    EXPECT_EQ(zombie->animator->GetBool("IsAttacking"), exact);
    EXPECT_EQ(zombie->animator->GetBool("IsRunning"), !exact);
    scene.world.Step();
    // The walker cannot have hit yet even if this step brought it into reach, because a hit comes
    // no sooner than the frame after the attack begins.
    EXPECT_EQ(Hits(scene), exact ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Zombie, Reach, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "AtReach" : "JustBeyond"; });

TEST(ZombieAttack, FirstHitOnTheNextFrameThenOncePerSecond) {
    Hunter h;
    EXPECT_EQ(Hits(h.scene), 0) << "the attack begins without a hit";
    EXPECT_LT(h.zombie->agent->velocity().magnitude(), 1e-4f);
    h.scene.world.Step();
    ASSERT_EQ(Hits(h.scene), 1) << "first hit on the frame after the zombie stopped in reach";

    for (int second = 1; second <= 3; ++second) {
        // 57 and 3 frames make one second of 60. The tick may fall on any of the last three
        // frames, which leaves room for rounding in the summed frame times. Three rounds after the
        // first hit give 4 hits and 99980 health.
        for (int frame = 0; frame < 57; ++frame) h.scene.world.Step();
        EXPECT_EQ(Hits(h.scene), second) << "no extra hit inside second " << second;
        for (int frame = 0; frame < 3; ++frame) h.scene.world.Step();
        EXPECT_EQ(Hits(h.scene), second + 1) << "one hit at the end of second " << second;
    }
    EXPECT_FLOAT_EQ(h.scene.playerHealth->health, 100000.0f - 4 * kHitDamage);
    EXPECT_TRUE(h.zombie->isAttacking);
}

TEST(ZombieAttack, LeavingReachStopsTheAttack) {
    Hunter h;
    h.scene.world.Advance(0.5f);
    ASSERT_EQ(Hits(h.scene), 1);
    h.scene.PlacePlayer({-12, kGround, 0});
    // 0.5 s and 0.6 s make 1.1 s since the attack began, so the tick about one second after the
    // first hit finds the player 12 m from the origin.
    h.scene.world.Advance(0.6f);  // past the next one-second tick
    EXPECT_EQ(Hits(h.scene), 1);
    EXPECT_FALSE(h.zombie->isAttacking);
    // The agent has to be released as well as the flags changed: a stopped agent would stand still
    // in its running pose.
    EXPECT_FALSE(h.zombie->agent->isStopped);
    EXPECT_FALSE(h.zombie->animator->GetBool("IsAttacking"));
    EXPECT_TRUE(h.zombie->animator->GetBool("IsRunning"));
}

// Only a zombie that stands still goes on hitting: at the tick its speed is looked at.
class MovingAttacker : public ::testing::TestWithParam<std::pair<float, bool>> {};

TEST_P(MovingAttacker, FasterThanFiveCentimetresASecondStopsTheAttack) {
    const auto [speed, keepsHitting] = GetParam();
    Hunter h;
    h.scene.world.Step();
    ASSERT_EQ(Hits(h.scene), 1);
    // The hit was on the step before these 59, so the next tick falls on the 60th step, the one
    // that follows the speed change.
    for (int frame = 0; frame < 59; ++frame) h.scene.world.Step();
    ASSERT_EQ(Hits(h.scene), 1);
    h.zombie->agent->SetVelocity({speed, 0, 0});  // still in reach, but on the move at the tick
    h.scene.world.Step();
    EXPECT_EQ(Hits(h.scene), keepsHitting ? 2 : 1);
    EXPECT_EQ(h.zombie->isAttacking, keepsHitting);
    // At 1 m/s a single frame moves the zombie less than 2 cm. It is still in reach, so its speed
    // and not its distance must have ended the attack.
    EXPECT_LE(Vector3::Distance(h.zombie->transform()->position(), h.scene.PlayerPosition()), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Zombie, MovingAttacker,
                         ::testing::Values(std::pair{0.04f, true}, std::pair{0.2f, false}, std::pair{1.0f, false}));

TEST(ZombieAttack, InvinciblePlayerTakesNoHitsAndTheRhythmGoesOn) {
    Hunter h;
    h.scene.world.Step();
    ASSERT_EQ(Hits(h.scene), 1);
    h.zombie->playerInvincible = true;
    // Counted from the first hit, the ticks at 1 s and 2 s pass without a hit and are not made up
    // later. The waits below lead to 2.95 s, just before the third tick, and then to 3.05 s, just
    // after it.
    h.scene.world.Advance(2.5f);  // two ticks pass
    EXPECT_EQ(Hits(h.scene), 1);
    EXPECT_TRUE(h.zombie->isAttacking) << "the attack pose stays";
    EXPECT_TRUE(h.zombie->animator->GetBool("IsAttacking"));
    EXPECT_FLOAT_EQ(h.scene.playerHealth->health, 100000.0f - kHitDamage);

    h.zombie->playerInvincible = false;
    h.scene.world.Advance(0.45f);
    EXPECT_EQ(Hits(h.scene), 1) << "no hit before the next tick";
    h.scene.world.Advance(0.1f);
    EXPECT_EQ(Hits(h.scene), 2) << "hits resume on the third tick";
}

TEST(ZombieAttack, WaitingFirstHitRetriesEveryHalfSecond) {
    ZombieScene scene;
    Zombie1Script* zombie = scene.Spawn({6, kGround, 0}, {}, FixedDamage);
    scene.world.Step();
    zombie->playerInvincible = true;
    ASSERT_TRUE(scene.StepUntil([&] { return zombie->isAttacking; }));
    scene.world.Step();  // the first hit is due now, and put off by 0.5 s
    // Passes the retry at +0.5 s while the player is still invincible. The next waits reach +0.95
    // s and +1.05 s, on either side of the retry that hits. From that hit the one-second rhythm
    // starts, so the second one falls at about +2.0 s, between the checks at +1.95 s and +2.15 s.
    scene.world.Advance(0.8f);
    EXPECT_EQ(Hits(scene), 0);
    zombie->playerInvincible = false;  // between the retries at +0.5 s and +1.0 s
    scene.world.Advance(0.15f);
    EXPECT_EQ(Hits(scene), 0);
    scene.world.Advance(0.1f);
    EXPECT_EQ(Hits(scene), 1) << "the retry at +1.0 s hits";
    scene.world.Advance(0.9f);
    EXPECT_EQ(Hits(scene), 1);
    scene.world.Advance(0.2f);
    EXPECT_EQ(Hits(scene), 2) << "then once a second";
}

TEST(ZombieFlee, EveryZombieRunsFromTheDeadPlayer) {
    ZombieScene scene(240.0f);  // room to run 50 m
    Zombie1Script* attacker = scene.Spawn({6, kGround, 0}, {}, FixedDamage);
    Zombie1Script* hunterA = scene.Spawn({-30, kGround, 10}, {}, FixedDamage);
    Zombie1Script* hunterB = scene.Spawn({20, kGround, -25}, {}, FixedDamage);
    ASSERT_TRUE(scene.StepUntil([&] { return attacker->isAttacking; }));
    // Exactly one hit's worth of health. The attack has just begun, so the single step below
    // delivers the first hit and kills the player.
    scene.playerHealth->health = kHitDamage;  // the next hit is the last
    scene.world.Step();
    ASSERT_TRUE(scene.playerHealth->isDead);
    ASSERT_TRUE(Zombie1Script::playerDead) << "the player's death sends the zombies away";
    const int hitsAtDeath = Hits(scene);
    const float attackerAtDeath = Vector3::Distance(attacker->transform()->position(), scene.PlayerPosition());

    float distanceA = 0, distanceB = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Half of the 120 frames are left from here, one second, so the growth in distance from
        // this point can be read directly as metres per second.
        if (frame == 60) {  // by now running away at full speed
            distanceA = Vector3::Distance(hunterA->transform()->position(), scene.PlayerPosition());
            distanceB = Vector3::Distance(hunterB->transform()->position(), scene.PlayerPosition());
        }
        std::vector<Vector3> before;
        // Positions are taken before the step because the flight goal is worked out from where the
        // zombie stood, not from where the step leaves it. Both loops run in the same order, so
        // the index pairs each zombie with its own position.
        for (Zombie1Script* z : {attacker, hunterA, hunterB}) before.push_back(z->transform()->position());
        scene.world.Step();
        int i = 0;
        for (Zombie1Script* z : {attacker, hunterA, hunterB}) {
            const Vector3 away = (before[static_cast<size_t>(i++)] - scene.PlayerPosition()).normalized();
            // The goal lies 50 m straight away from the player and is renewed every frame: a
            // zombie at x = 2, with the player at the origin, heads for x = 52.
            const Vector3 expected = before[static_cast<size_t>(i - 1)] + away * 50.0f;
            const Vector3 destination = z->agent->destination();
            ASSERT_NEAR(destination.x, expected.x, 0.05f) << "frame " << frame;
            ASSERT_NEAR(destination.z, expected.z, 0.05f) << "frame " << frame;
            ASSERT_FLOAT_EQ(z->agent->speed, 2.6f);
            ASSERT_TRUE(z->animator->GetBool("IsRunning"));
            ASSERT_FALSE(z->animator->GetBool("IsAttacking"));
        }
    }
    EXPECT_EQ(Hits(scene), hitsAtDeath) << "no zombie deals further damage";
    EXPECT_FALSE(attacker->isAttacking);
    // The margin is only 1 m, though two seconds at 2.6 m/s would give 5.2 m, because the attacker
    // may start moving later than the others.
    EXPECT_GT(Vector3::Distance(attacker->transform()->position(), scene.PlayerPosition()), attackerAtDeath + 1.0f)
        << "the zombie that was hitting runs too, once its hits have given up";
    // 2.6 m/s away from the player over the last second.
    EXPECT_NEAR(Vector3::Distance(hunterA->transform()->position(), scene.PlayerPosition()) - distanceA, 2.6f, 0.3f);
    EXPECT_NEAR(Vector3::Distance(hunterB->transform()->position(), scene.PlayerPosition()) - distanceB, 2.6f, 0.3f);
}

// Running off, a zombie steers as finely as its distance from the dead player asks, like a
// hunting one: fine close by, coarse farther out, none beyond the coarse reach.
TEST(ZombieFlee, AvoidanceFollowsTheDistanceFromTheDeadPlayer) {
    ZombieScene scene(240.0f);
    Zombie1Script* close = scene.Spawn({6, kGround, 0}, {}, FixedDamage);
    Zombie1Script* middle = scene.Spawn({-20, kGround, 0}, {}, FixedDamage);
    Zombie1Script* far = scene.Spawn({0, kGround, 40}, {}, FixedDamage);
    scene.world.Step();
    // The flag is shared by the whole class, so setting it once sends all three zombies running
    // without a killing hit.
    Zombie1Script::playerDead = true;
    scene.world.Step();
    EXPECT_EQ(close->agent->obstacleAvoidanceType, ObstacleAvoidanceType::MedQualityObstacleAvoidance);
    EXPECT_EQ(middle->agent->obstacleAvoidanceType, ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    EXPECT_EQ(far->agent->obstacleAvoidanceType, ObstacleAvoidanceType::NoObstacleAvoidance);
    // The close zombie goes from about 6 m to 19 m and the middle one from 20 m to 33 m, so each
    // drops one avoidance level.
    scene.world.Advance(5.0f);  // 13 m further at 2.6 m/s
    ASSERT_GT(Vector3::Distance(middle->transform()->position(), scene.PlayerPosition()), 30.0f);
    EXPECT_EQ(close->agent->obstacleAvoidanceType, ObstacleAvoidanceType::LowQualityObstacleAvoidance);
    EXPECT_EQ(middle->agent->obstacleAvoidanceType, ObstacleAvoidanceType::NoObstacleAvoidance);
}

TEST(ZombieFlee, ZombieOffTheMeshShowsRunningButStays) {
    ZombieScene scene;
    Zombie1Script* stray = scene.Spawn({500, kGround, 0}, {}, FixedDamage);  // far off the ground
    scene.world.Step();
    ASSERT_FALSE(stray->agent->isOnNavMesh());
    Zombie1Script::playerDead = true;
    scene.world.Advance(0.5f);
    EXPECT_TRUE(stray->animator->GetBool("IsRunning"));
    EXPECT_FALSE(stray->animator->GetBool("IsIdle"));
    // A fleeing zombie on the mesh gets a speed of 2.6. The 3.5 here shows that the flight changed
    // the animation but left the agent alone.
    EXPECT_FLOAT_EQ(stray->agent->speed, 3.5f);
    EXPECT_NEAR(stray->transform()->position().x, 500.0f, 1e-4f);
}

TEST(ZombieMovement, DestinationIsRefreshedAtMostFiveTimesASecond) {
    ZombieScene scene;
    scene.PlacePlayer({0, kGround, 0});
    Zombie1Script* zombie = scene.Spawn({40, kGround, 0}, {}, FixedDamage);
    scene.world.Step();
    ASSERT_NEAR(zombie->agent->destination().x, 0.0f, 0.05f);
    // The player moves every frame; the zombie's destination follows in 0.2 s steps.
    int changes = 0;
    Vector3 last = zombie->agent->destination();
    for (int frame = 0; frame < 60; ++frame) {
        // The player moves 0.1 m a frame, so every refresh gives a visibly new goal, about 1.2 m
        // on after 12 frames. Sixty frames hold five such steps, or four if one falls just outside
        // the window.
        scene.PlacePlayer({0, kGround, static_cast<float>(frame + 1) * 0.1f});
        scene.world.Step();
        if (Vector3::Distance(zombie->agent->destination(), last) > 1e-4f) ++changes;
        last = zombie->agent->destination();
    }
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 5);
}

TEST(ZombieMovement, FacesThePlayerWhileAttacking) {
    Hunter h({0, kGround, 1.5f});
    // The player lies along -z from the zombie, so it starts a quarter turn off, with a dot
    // product near 0. The 0.95 asked for below means facing him to within about 18 degrees.
    h.zombie->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // looking away, along +x
    h.scene.world.Advance(2.0f);
    const Vector3 toPlayer = (h.scene.PlayerPosition() - h.zombie->transform()->position()).normalized();
    EXPECT_GT(Vector3::Dot(h.zombie->transform()->forward(), toPlayer), 0.95f);
}

TEST(ZombieRegistration, ZombieIsListedWhileEnabled) {
    ZombieScene scene;
    Zombie1Script* zombie = scene.Spawn({6, kGround, 0});
    ASSERT_EQ(ZombieRegistry::zombies.size(), 1u);
    EXPECT_EQ(ZombieRegistry::zombies->front().get(), zombie);
    zombie->SetEnabled(false);
    // Checked without a step in between: disabling must take the zombie off the list at once, and
    // enabling must put it back just as promptly, once and not twice.
    EXPECT_TRUE(ZombieRegistry::zombies.empty());
    zombie->SetEnabled(true);
    EXPECT_EQ(ZombieRegistry::zombies.size(), 1u);
    scene.world.Destroy(zombie->gameObject());
    // The destruction gets a frame to take effect before the list is read. A pointer left in it
    // would refer to a zombie that is gone.
    scene.world.Step();
    EXPECT_TRUE(ZombieRegistry::zombies.empty());
}
