// The receiving side of a zombie: level scaling, hits, the hit shine and the knockback.
#include "ZombieScene.h"

#include "economy/EncryptedPlayerPrefs.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One row of expected values for a zombie started at this level. Speed is compared within 5e-4, so
// the four decimals in the table are enough; the other values must match exactly.
struct LevelRow {
    int level;
    int health;
    int minDamage;
    int maxDamage;
    float speed;
};

// A zombie of the default template (health 100, damage 2..8, speed 3.5) started at `level`.
Zombie1Script* StartedAt(ZombieScene& scene, int level, const std::function<void(Zombie1Script&)>& tune = {}) {
    // The level is stored before the spawn, so it is already in place whenever the zombie reads
    // it, whether on creation or in its first step.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::NIGHT_KEY, level);
    // The tune callback changes the template values before they are scaled: a minDamage tuned to 0
    // is still 0 at level 99999, where the default 2 would have grown to the limit.
    Zombie1Script* zombie = scene.Spawn({10, kGround, 10}, {}, tune);
    zombie->target = nullptr;  // stands still
    // This step runs the zombie's start. The scaled values can be read only after it.
    scene.world.Step();
    return zombie;
}

}  // namespace

class LevelScaling : public ::testing::TestWithParam<LevelRow> {};

// The rows past level 100 fit a fresh growth from the template values with the exponent level -
// 100. At level 500 that gives 100 * 1.003^400 = 331 health, 8 * 1.005^400 = 59 damage and 3.5 *
// 1.001^400 = 5.2204 speed. This is why health falls from 135 at level 100 back to 100 at level
// 101. The speed of 15 at level 2000 is a ceiling.
TEST_P(LevelScaling, MatchesTheWorkedTable) {
    const LevelRow row = GetParam();
    ZombieScene scene;
    Zombie1Script* zombie = StartedAt(scene, row.level);
    EXPECT_EQ(zombie->health, row.health);
    EXPECT_EQ(zombie->minDamage, row.minDamage);
    EXPECT_EQ(zombie->maxDamage, row.maxDamage);
    EXPECT_NEAR(zombie->agent->speed, row.speed, 5e-4f);
}

INSTANTIATE_TEST_SUITE_P(Zombie, LevelScaling,
                         ::testing::Values(LevelRow{1, 100, 2, 8, 3.5f}, LevelRow{10, 103, 2, 8, 3.5f},
                                           LevelRow{50, 116, 2, 9, 3.5f}, LevelRow{100, 135, 3, 11, 3.5f},
                                           LevelRow{101, 100, 2, 8, 3.5035f}, LevelRow{200, 135, 3, 13, 3.8679f},
                                           LevelRow{500, 331, 15, 59, 5.2204f}, LevelRow{1000, 1482, 178, 712, 8.6051f},
                                           LevelRow{2000, 29634, 26094, 104377, 15.0f}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Far levels would overflow 32 bits: the values stop at the limit instead of wrapping round.
class FarLevels : public ::testing::TestWithParam<int> {};

TEST_P(FarLevels, SaturateAtThe32BitLimit) {
    ZombieScene scene;
    Zombie1Script* zombie = StartedAt(scene, GetParam());
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(zombie->maxDamage, kMax);
    // minDamage need not be at the limit yet. At level 4100 the growth of 1.005^4000 takes 8 to
    // about 3.7 billion, past the limit, but takes 2 only to about 0.92 billion. A wrapped value
    // would show up as negative or as a minimum above the maximum.
    EXPECT_GT(zombie->minDamage, 0);
    EXPECT_LE(zombie->minDamage, zombie->maxDamage);
    EXPECT_GT(zombie->health, 0);
    EXPECT_FLOAT_EQ(zombie->agent->speed, 15.0f);
}

INSTANTIATE_TEST_SUITE_P(Zombie, FarLevels, ::testing::Values(4100, 6000, 20000, 99999, 500000));

TEST(LevelScaling, HighestLevelsSaturateHealthAndKeepAZeroTemplateAtZero) {
    ZombieScene scene;
    Zombie1Script* strong = StartedAt(scene, 99999);
    EXPECT_EQ(strong->health, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(strong->minDamage, std::numeric_limits<int32_t>::max());
    // Zero must stay zero however large the growth is. At this level the factor is beyond a 32-bit
    // float, and an infinite factor times zero would give NaN instead of 0.
    Zombie1Script* harmless = StartedAt(scene, 99999, [](Zombie1Script& z) { z.minDamage = 0; });
    EXPECT_EQ(harmless->minDamage, 0);
}

// A negative level must give the values of the level 1 row, not shrink the zombie below its
// template.
TEST(LevelScaling, LevelsBelowOneCountAsOne) {
    ZombieScene scene;
    Zombie1Script* zombie = StartedAt(scene, -5);
    EXPECT_EQ(zombie->health, 100);
    EXPECT_EQ(zombie->maxDamage, 8);
}

TEST(LevelScaling, SaturatedDamageRangeStillHitsWithinIt) {
    ZombieScene scene;
    // The player needs more health than one saturated hit takes: 3e9 less 2147483647 leaves about
    // 852 million.
    scene.playerHealth->health = 3e9f;
    scene.playerHealth->maxHealth = 3e9f;
    // StartedAt is not used here because it clears the target, and this zombie has to attack. At
    // this level both ends of the damage range sit at the limit, so the roll has a single possible
    // result, and adding one to the upper end would overflow.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::NIGHT_KEY, 99999);
    Zombie1Script* zombie = scene.Spawn({1.5f, kGround, 0});
    ASSERT_TRUE(scene.StepUntil([&] { return scene.damageRed->playCount() == 1; }, 10));
    EXPECT_FLOAT_EQ(scene.playerHealth->health, 3e9f - 2147483647.0f) << "one hit of the full 32-bit damage";
    EXPECT_EQ(zombie->maxDamage, std::numeric_limits<int32_t>::max());
}

// Hits that bring health to exactly 0 kill; anything short of that does not.
class LethalHit : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(LethalHit, ZeroOrLessKills) {
    const auto [health, damage, dies] = GetParam();
    ZombieScene scene;
    // The binding is copied into h because C++17 lambdas cannot capture structured bindings. Level
    // 1 leaves the tuned health unscaled, so the hit meets exactly that number.
    Zombie1Script* zombie = StartedAt(scene, 1, [h = health](Zombie1Script& z) { z.health = h; });
    zombie->TakeDamage(damage);
    EXPECT_EQ(zombie->isDead, dies);
    // Health is not clamped at zero: 10 health less 25 damage stays at -15.
    EXPECT_EQ(zombie->health, health - damage);
}

INSTANTIATE_TEST_SUITE_P(Zombie, LethalHit,
                         ::testing::Values(std::tuple{100, 100, true}, std::tuple{1, 1, true}, std::tuple{100, 99, false},
                                           std::tuple{10, 25, true}));

TEST(ZombieHit, HitsOnADeadZombieAreIgnored) {
    ZombieScene scene;
    Zombie1Script* zombie = StartedAt(scene, 1);
    zombie->TakeDamage(100);
    ASSERT_TRUE(zombie->isDead);
    const int scoreAfterDeath = scene.scoreManager->score;
    zombie->TakeDamage(50);
    // An accepted second hit would have left -50 here, and a second death would have paid out and
    // counted again.
    EXPECT_EQ(zombie->health, 0);
    EXPECT_EQ(scene.scoreManager->score, scoreAfterDeath);
    EXPECT_EQ(Zombie1Script::totalZombiesKilled, 1);
}

TEST(ZombieHit, ShineFlashesAndReturnsToRestOnItsOwnRenderer) {
    ZombieScene scene;
    Zombie1Script* zombie = StartedAt(scene, 1);
    auto* body = zombie->GetComponent<SkinnedMeshRenderer>();
    MaterialPtr shared = Material::Create("zombie_skin");
    // The material is assigned after the start and before the hit, so the checks at the end can
    // tell values written to this renderer from values written to the material.
    body->sharedMaterial = shared;
    const int range = Shader::PropertyToID("_ShnRange");
    const int intensity = Shader::PropertyToID("_ShnIntense");

    zombie->TakeDamage(10);
    // Read before any step: TakeDamage itself sets the full shine, without waiting for the next
    // frame.
    EXPECT_FLOAT_EQ(body->GetFloat(range), 1.0f) << "full shine at once";
    EXPECT_FLOAT_EQ(body->GetFloat(intensity), 0.75f);
    scene.world.Step();
    EXPECT_FLOAT_EQ(body->GetFloat(range), 1.0f) << "held for hitHold";
    scene.world.Advance(0.06f);
    EXPECT_LT(body->GetFloat(range), 1.0f);
    EXPECT_GT(body->GetFloat(range), 0.15f) << "on its way back";
    // About 0.23 s have passed since the hit, so the fade is over and both values must sit exactly
    // at rest.
    scene.world.Advance(0.15f);
    EXPECT_FLOAT_EQ(body->GetFloat(range), 0.15f);
    EXPECT_FLOAT_EQ(body->GetFloat(intensity), 0.3f);
    EXPECT_EQ(body->sharedMaterial, shared) << "the kind's material stays shared";
    // A value written to the shared material would make every zombie using it flash together.
    EXPECT_FALSE(shared->HasFloat(range));
}

TEST(ZombieHit, NewHitRestartsTheShineFromFull) {
    ZombieScene scene;
    Zombie1Script* zombie = StartedAt(scene, 1);
    auto* body = zombie->GetComponent<SkinnedMeshRenderer>();
    const int range = Shader::PropertyToID("_ShnRange");
    zombie->TakeDamage(5);
    scene.world.Advance(0.1f);
    // This guards the check below: the shine must already be fading, or a restart could not be
    // told from the first flash.
    ASSERT_LT(body->GetFloat(range), 1.0f);
    zombie->TakeDamage(5);
    EXPECT_FLOAT_EQ(body->GetFloat(range), 1.0f);
}

TEST(ZombieHit, ZombieWithoutRenderersTakesHitsWithoutShine) {
    ZombieScene scene;
    ZombieOptions bare;
    bare.renderer = false;
    Zombie1Script* zombie = scene.Spawn({10, kGround, 10}, bare);
    zombie->target = nullptr;
    scene.world.Step();
    EXPECT_TRUE(zombie->renderers.empty());
    zombie->TakeDamage(30);
    EXPECT_EQ(zombie->health, 70);
    // With no renderers to light up, no shine routine is started at all.
    EXPECT_FALSE(zombie->shineCo);
}

// A zombie that holds still (its behaviour switched off), hit from the player's side.
struct Standing {
    ZombieScene scene;
    Zombie1Script* zombie = nullptr;
    Vector3 start;
    Standing() {
        zombie = scene.Spawn({5, kGround, 0});
        // The zombie starts while still enabled; only then is its behaviour switched off.
        scene.world.Step();
        zombie->SetEnabled(false);
        // Switching off the script does not clear the agent's path. Without this reset the agent
        // could walk on and its steps would be measured as a push.
        zombie->agent->ResetPath();
        // Any remaining movement settles before the start position is recorded.
        scene.world.Advance(0.5f);
        start = zombie->transform()->position();
    }
    // How far it was pushed along the line away from the player, and off that line.
    float pushed() const { return Vector3::Dot(zombie->transform()->position() - start, away()); }
    // Takes away the part of the movement along the push line and returns the length of the rest.
    // A move of (0.06, 0, 0) along (1, 0, 0) gives 0.
    float offLine() const {
        const Vector3 moved = zombie->transform()->position() - start;
        return (moved - away() * Vector3::Dot(moved, away())).magnitude();
    }
    // Measured from the recorded start, not the current position, so the line stays fixed while
    // the zombie moves. The player must stay put for the same reason.
    Vector3 away() const { return (start - scene.PlayerPosition()).normalized(); }
};

TEST(Knockback, TwoHitsInsideTheCooldownPushOnce) {
    Standing s;
    s.zombie->TakeDamage(1);
    for (int frame = 0; frame < 3; ++frame) s.scene.world.Step();  // 0.05 s
    s.zombie->TakeDamage(1);
    s.scene.world.Advance(0.5f);
    EXPECT_NEAR(s.pushed(), 0.06f, 1e-3f);
    EXPECT_LT(s.offLine(), 1e-4f) << "straight away from the player";
    EXPECT_FALSE(s.zombie->agent->isStopped) << "the agent walks on after the push";
}

TEST(Knockback, TwoHitsACooldownApartPushTwice) {
    Standing s;
    s.zombie->TakeDamage(1);
    int frames = 0;
    // Waits by the same clock and the same comparison bounds as the cooldown, so the second hit
    // lands on the first frame on which the cooldown is no longer running. Rounding of six
    // sixtieths against 0.1 s can cost one frame, hence 6 or 7.
    while (s.scene.world.time().time - s.zombie->lastKnockbackTime < s.zombie->knockbackCooldown) {
        s.scene.world.Step();
        ++frames;
    }
    EXPECT_GE(frames, 6);  // 0.1 s of 1/60 s frames
    EXPECT_LE(frames, 7);
    s.zombie->TakeDamage(1);
    s.scene.world.Advance(0.5f);
    EXPECT_NEAR(s.pushed(), 0.12f, 1e-3f);
}

TEST(Knockback, PushTakesItsTimeThenLandsExactly) {
    Standing s;
    s.zombie->TakeDamage(1);
    s.scene.world.Step();
    s.scene.world.Step();
    EXPECT_GT(s.pushed(), 0.0f);
    EXPECT_LT(s.pushed(), 0.06f);
    // The agent is held during the push so that it does not walk against it.
    EXPECT_TRUE(s.zombie->agent->isStopped);
    s.scene.world.Advance(0.2f);
    EXPECT_NEAR(s.pushed(), 0.06f, 1e-4f);
}

TEST(Knockback, NoPushOffTheNavigationMesh) {
    ZombieScene scene;
    Zombie1Script* stray = scene.Spawn({500, kGround, 0});
    scene.world.Step();
    stray->SetEnabled(false);
    // Time passes before the hit so that a knockback time recorded at the hit is clearly above
    // zero.
    scene.world.Advance(0.2f);
    stray->TakeDamage(1);
    scene.world.Advance(0.3f);
    EXPECT_NEAR(stray->transform()->position().x, 500.0f, 1e-4f);
    EXPECT_GT(stray->lastKnockbackTime, 0.0f) << "the attempt still counts for the cooldown";
}
