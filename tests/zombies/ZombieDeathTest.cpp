// A zombie's death: the sequence, the rewards, the kill count, the drop and the wave's end.
#include "ZombieScene.h"

#include "economy/EncryptedPlayerPrefs.h"
#include "platform/log/Debug.h"
#include "platform/render/Shader.h"
#include "platform/ui/TextMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A zombie without navigation or body, for tests that only count deaths.
ZombieOptions Bare() {
    ZombieOptions o;
    // Without these parts a death has no agent or collider to switch off and no shine to reset,
    // and must still pay, count and drop.
    o.agent = false;
    o.capsule = false;
    o.renderer = false;
    return o;
}

// The pickup templates carry the same tags, yet the expected counts leave no room for them: a
// table that drops nothing must give 0. The search therefore has to return instances only.
int CountTagged(const World& world, const std::string& tag) {
    return static_cast<int>(world.FindGameObjectsWithTag(tag).size());
}

}  // namespace

TEST(ZombieDeath, RunsTheWholeSequence) {
    ZombieScene scene;
    GameObject* killText = scene.world.CreateGameObject("KillText");
    killText->AddComponent<TextMesh>();
    // The prefab here is an ordinary object in the world, so the count of kill texts below has to
    // leave it out.
    scene.playerHealth->killTextPrefab = killText;
    // No spawner runs in this test, so the live count is set by hand. The death must take exactly
    // one off it.
    ZombieSpawner::activeZombies = 3;
    Zombie1Script* zombie = scene.Spawn({6, kGround, 0});
    scene.world.Advance(0.3f);
    GameObject* body = zombie->gameObject();
    // The position is kept from before the hit, because the body sinks from here while x and z
    // stay the same.
    const Vector3 at = zombie->transform()->position();

    // Everything checked up to the kill text happens inside this call; the world does not step in
    // between.
    zombie->TakeDamage(100);

    EXPECT_TRUE(zombie->isDead);
    EXPECT_FALSE(zombie->isAttacking);
    EXPECT_FALSE(zombie->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(zombie->agent->enabled());
    EXPECT_TRUE(zombie->animator->GetBool("IsDeath"));
    EXPECT_FALSE(zombie->animator->GetBool("IsRunning"));
    EXPECT_FALSE(zombie->animator->GetBool("IsAttacking"));
    const std::vector<AudioSource::Voice> voices = zombie->audioSource->voices();
    ASSERT_FALSE(voices.empty());
    // The death sound is the newest voice. Earlier sounds may still be in the list, so only the
    // last entry is checked.
    EXPECT_EQ(voices.back().clipName, "zombie_death");
    EXPECT_TRUE(voices.back().oneShot);
    EXPECT_GE(scene.scoreManager->score, 500);
    EXPECT_LE(scene.scoreManager->score, 1000);
    EXPECT_GE(scene.moneyManager->money, 20);
    EXPECT_LE(scene.moneyManager->money, 50);
    EXPECT_EQ(Zombie1Script::totalZombiesKilled, 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(Zombie1Script::ZOMBIES_KILLED_KEY, 0), 1);
    EXPECT_EQ(ZombieSpawner::activeZombies, 2);
    int killTexts = 0;
    for (GameObject* o : scene.world.objects())
        if (o != killText && o->GetComponent<TextMesh>() && o->GetComponent<TextMesh>()->text == "+1") ++killTexts;
    EXPECT_EQ(killTexts, 1) << "the player's kill text";

    // The body sinks to the death height in 2.5 s, rests there, and goes 4 s after death.
    scene.world.Advance(1.25f);
    // Halfway through the 2.5 s the height is the mean of the start and 575.2, which holds only
    // for an even sinking speed. The tolerance covers the frame on which the time falls.
    EXPECT_NEAR(zombie->transform()->position().y, (at.y + 575.2f) / 2, 0.03f);
    scene.world.Advance(1.3f);
    EXPECT_FLOAT_EQ(zombie->transform()->position().y, 575.2f);
    EXPECT_NEAR(zombie->transform()->position().x, at.x, 1e-4f);
    EXPECT_NEAR(zombie->transform()->position().z, at.z, 1e-4f);
    scene.world.Advance(1.3f);
    ASSERT_TRUE(Ref<GameObject>(body)) << "still there at 3.85 s";
    // A dead zombie stays in the registry until its body is removed, so code walking the registry
    // meets dead ones too.
    EXPECT_EQ(ZombieRegistry::zombies.size(), 1u);
    // The raw pointer cannot be used once the body is gone. The reference is taken while it still
    // exists and turns false on removal.
    Ref<GameObject> watch(body);
    scene.world.Advance(0.2f);
    EXPECT_FALSE(watch) << "removed 4 s after death";
    EXPECT_TRUE(ZombieRegistry::zombies.empty());
}

TEST(ZombieDeath, ShineEndsAtRestEvenWhenCutOffMidFlash) {
    ZombieScene scene;
    Zombie1Script* zombie = scene.Spawn({6, kGround, 6});
    scene.world.Step();
    auto* renderer = zombie->GetComponent<SkinnedMeshRenderer>();
    const int range = Shader::PropertyToID("_ShnRange");
    zombie->TakeDamage(100);  // the killing hit flashes, then the flash is stopped
    EXPECT_FLOAT_EQ(renderer->GetFloat(range), 1.0f);
    // On a living zombie the shine is already below 1 after 0.1 s, so a value still at 1 shows
    // that the fade no longer runs. The later drop to 0.15 comes from the death itself.
    scene.world.Advance(0.1f);
    EXPECT_FLOAT_EQ(renderer->GetFloat(range), 1.0f) << "the shine routine was stopped";
    scene.world.Advance(0.1f);
    EXPECT_FLOAT_EQ(renderer->GetFloat(range), 0.15f) << "rest shine 0.15 s after death";
}

TEST(ZombieDeath, DeathCancelsAnAttackOnThePlayer) {
    ZombieScene scene;
    Zombie1Script* zombie = scene.Spawn({1.5f, kGround, 0});
    scene.world.Step();
    // The attack has begun but its first hit has not landed. Two seconds would be enough for it to
    // land if death did not cancel it.
    ASSERT_TRUE(zombie->isAttacking);
    zombie->TakeDamage(100);
    scene.world.Advance(2.0f);
    EXPECT_EQ(scene.damageRed->playCount(), 0) << "the pending first hit was cancelled";
}

TEST(ZombieDeath, RewardsStayWithinTheirRanges) {
    ZombieScene scene;
    GameObject* templ = scene.Template(Bare());
    // The lowest values start above and the highest below any possible reward, so the first kill
    // replaces all four.
    int lowestMoney = 1000, highestMoney = 0, lowestScore = 100000, highestScore = 0;
    for (int i = 0; i < 300; ++i) {
        const int scoreBefore = scene.scoreManager->score;
        const int moneyBefore = scene.moneyManager->money;
        Zombie1Script* z = scene.Spawn(templ, {0, kGround, 20});
        // The zombie is killed without a single step after its spawn, so the rewards do not depend
        // on its start having run.
        z->TakeDamage(1000);
        // Score and money add up over all kills, so each reward is the difference around its own
        // hit.
        const int score = scene.scoreManager->score - scoreBefore;
        const int money = scene.moneyManager->money - moneyBefore;
        ASSERT_GE(score, 500);
        ASSERT_LE(score, 1000);
        ASSERT_GE(money, 20);
        ASSERT_LE(money, 50);
        lowestMoney = std::min(lowestMoney, money);
        highestMoney = std::max(highestMoney, money);
        lowestScore = std::min(lowestScore, score);
        highestScore = std::max(highestScore, score);
    }
    EXPECT_EQ(lowestMoney, 20) << "both ends are included";
    EXPECT_EQ(highestMoney, 50);
    // Money has only 31 possible values, so 300 kills can be expected to reach both ends. Score
    // has 501, too many for that, so it is only required to come within 20 of each end.
    EXPECT_LT(lowestScore, 520);
    EXPECT_GT(highestScore, 980);
}

TEST(ZombieDeath, KillCountIsStoredAtEveryKill) {
    ZombieScene scene;
    // The count of 40 stands for kills from an earlier session; the zombie's start loads it, and
    // each kill adds to it.
    EncryptedPlayerPrefs::SetInt(Zombie1Script::ZOMBIES_KILLED_KEY, 40);
    EncryptedPlayerPrefs::Save();
    GameObject* templ = scene.Template(Bare());
    for (int kill = 1; kill <= 5; ++kill) {
        Zombie1Script* z = scene.Spawn(templ, {0, kGround, 20});
        scene.world.Step();  // starts: reads the stored count
        z->TakeDamage(1000);
        // Reopening comes straight after the hit, with no step in between, so the count has to be
        // saved within the death itself and not later or at the end of a wave.
        scene.store.Reopen();  // as if the app were killed right now
        ASSERT_EQ(EncryptedPlayerPrefs::GetInt(Zombie1Script::ZOMBIES_KILLED_KEY, 0), 40 + kill);
    }
    EXPECT_EQ(Zombie1Script::totalZombiesKilled, 45);
}

TEST(ZombieDeath, KillThatEmptiesTheWaveEndsTheNightAtOnce) {
    ZombieScene scene;
    // The capture must exist before the wave ends, or the message would be missed.
    LogCapture log;
    GameObject* templ = scene.Template(Bare());
    GameObject* point = scene.world.CreateGameObject("SpawnPoint");
    point->transform()->SetPosition({30, kGround, 0});
    auto* spawner = scene.world.CreateGameObject("Spawner")->AddComponent<ZombieSpawner>();
    spawner->spawnPoints = {point->transform()};
    // Every template slot gets the same bare zombie, so the spawner's choice among them makes no
    // difference.
    for (int i = 0; i < ZombieSpawner::kRuleTemplateCount; ++i) spawner->zombiePrefabs.emplace_back(templ);
    spawner->spawnDelay = 0.05f;
    scene.world.Step();
    spawner->ZombiSpawnla();
    // All zombies must be out before the first kill; otherwise the live count could reach zero
    // while more are still to come.
    ASSERT_TRUE(scene.StepUntil([&] { return !spawner->isSpawning; }, 600));
    std::vector<Zombie1Script*> wave;
    for (const Ref<GameObject>& z : spawner->spawnedZombies) wave.push_back(z->GetComponent<Zombie1Script>());
    // At least two are needed, so that the loop below kills some and still leaves one to show that
    // the wave has not ended early.
    ASSERT_GE(wave.size(), 2u);
    ASSERT_EQ(ZombieSpawner::activeZombies, static_cast<int>(wave.size()));

    // This log message serves as the sign that the wave has ended; it must appear exactly once.
    constexpr const char* kWaveOver = "Skill point yok veya SkillSetup referansı atanmadı.";
    for (size_t i = 0; i + 1 < wave.size(); ++i) wave[i]->TakeDamage(1000);
    EXPECT_EQ(log.Count(kWaveOver), 0);
    EXPECT_EQ(ZombieSpawner::activeZombies, 1);
    wave.back()->TakeDamage(1000);
    EXPECT_EQ(ZombieSpawner::activeZombies, 0);
    EXPECT_EQ(log.Count(kWaveOver), 1) << "the wave ends on the killing hit, the body still lying there";
    // The spawner's total is back at zero as soon as the last zombie is killed.
    EXPECT_EQ(spawner->totalSpawned, 0);
}

TEST(ZombieDrop, WeightsOneOneTwoPickTheThirdRowAboutHalfTheTime) {
    ZombieScene scene(240.0f, 2024);
    std::vector<DropItem> table;
    for (const char* tag : {"dropA", "dropB", "dropC"}) {
        GameObject* pickup = scene.world.CreateTemplate(tag);
        pickup->tag = tag;
        table.push_back({pickup, 0});
    }
    table[0].dropChance = 1;
    table[1].dropChance = 1;
    table[2].dropChance = 2;
    GameObject* templ = scene.Template(Bare(), [&](Zombie1Script& z) {
        z.dropItems = table;
        // An overall chance of 100 lets every death drop something, so only the choice of the row
        // is left to luck.
        z.overallDropChance = 100;
    });
    constexpr int kKills = 2000;
    for (int i = 0; i < kKills; ++i) scene.Spawn(templ, {0, kGround, 20})->TakeDamage(1000);
    const int a = CountTagged(scene.world, "dropA");
    const int b = CountTagged(scene.world, "dropB");
    const int c = CountTagged(scene.world, "dropC");
    EXPECT_EQ(a + b + c, kKills) << "exactly one item per death";
    EXPECT_NEAR(static_cast<double>(c) / kKills, 0.5, 0.04);
    EXPECT_NEAR(static_cast<double>(a) / kKills, 0.25, 0.04);
    EXPECT_NEAR(static_cast<double>(b) / kKills, 0.25, 0.04);
}

TEST(ZombieDrop, DropIsCreatedAtTheBodyWithoutRotation) {
    ZombieScene scene;
    GameObject* pickup = scene.world.CreateTemplate("Pickup");
    pickup->tag = "dropMoney";
    // The pickup and the body get different rotations, so a drop that copied either of them would
    // fail the identity check.
    pickup->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    Zombie1Script* z = scene.Spawn({3, kGround, 7}, Bare(), [&](Zombie1Script& zs) {
        zs.dropItems = {{pickup, 5}};
        zs.overallDropChance = 100;
    });
    z->transform()->SetRotation(Quaternion::Euler(0, 120, 0));
    z->TakeDamage(1000);
    std::vector<GameObject*> drops = scene.world.FindGameObjectsWithTag("dropMoney");
    ASSERT_EQ(drops.size(), 1u);
    // The world has not stepped since the hit, so the body has not begun to sink and the positions
    // can be equal exactly.
    EXPECT_EQ(drops[0]->transform()->position(), z->transform()->position());
    EXPECT_EQ(drops[0]->transform()->rotation(), Quaternion::identity());
}

// One drop table with its outcome. Weights and expected counts share the row index, and the counts
// are exact, so a case must not depend on luck.
struct DropCase {
    const char* name;
    std::vector<float> weights;
    float overallChance;
    std::vector<int> expected;  // drops per row over kDropKills deaths
};
constexpr int kDropKills = 200;

class DropTable : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTable, Rolls) {
    const DropCase& dc = GetParam();
    ZombieScene scene;
    std::vector<DropItem> table;
    for (size_t i = 0; i < dc.weights.size(); ++i) {
        GameObject* pickup = scene.world.CreateTemplate("Pickup" + std::to_string(i));
        pickup->tag = "drop" + std::to_string(i);
        table.push_back({pickup, dc.weights[i]});
    }
    GameObject* templ = scene.Template(Bare(), [&](Zombie1Script& z) {
        z.dropItems = table;
        // The overall chance decides whether a death drops at all; the weights only pick the row
        // afterwards.
        z.overallDropChance = dc.overallChance;
    });
    for (int i = 0; i < kDropKills; ++i) scene.Spawn(templ, {0, kGround, 20})->TakeDamage(1000);
    for (size_t i = 0; i < dc.expected.size(); ++i)
        EXPECT_EQ(CountTagged(scene.world, "drop" + std::to_string(i)), dc.expected[i]) << "row " << i;
}

// With all weights at zero there is nothing to share out, and the first row takes all 200 drops.
// The chance of -1 lies below even a roll of exactly 0, so nothing can drop.
INSTANTIATE_TEST_SUITE_P(Zombie, DropTable,
                         ::testing::Values(DropCase{"AllZeroWeightsDropTheFirstRow", {0, 0, 0}, 100, {kDropKills, 0, 0}},
                                           DropCase{"NoChanceDropsNothing", {1, 1}, -1, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZombieDrop, DefaultChanceDropsAboutFortyPercent) {
    ZombieScene scene(240.0f, 99);
    GameObject* pickup = scene.world.CreateTemplate("Pickup");
    pickup->tag = "dropHealth";
    // The overall chance is left at its default, and the single row is the only choice, so the
    // share of drops measures that chance alone: about 800 of 2000, with 720 to 880 accepted.
    GameObject* templ = scene.Template(Bare(), [&](Zombie1Script& z) { z.dropItems = {{pickup, 1}}; });
    constexpr int kKills = 2000;
    for (int i = 0; i < kKills; ++i) scene.Spawn(templ, {0, kGround, 20})->TakeDamage(1000);
    EXPECT_NEAR(static_cast<double>(CountTagged(scene.world, "dropHealth")) / kKills, 0.4, 0.04);
}

TEST(ZombieDrop, EmptyTableDropsNothing) {
    ZombieScene scene;
    GameObject* templ = scene.Template(Bare(), [](Zombie1Script& z) { z.overallDropChance = 100; });
    // Counted after the template is made, so only the 50 bodies may be added. The chance of 100
    // leaves the empty table as the only reason for no drop.
    const size_t before = scene.world.objects().size();
    for (int i = 0; i < 50; ++i) scene.Spawn(templ, {0, kGround, 20})->TakeDamage(1000);
    EXPECT_EQ(scene.world.objects().size(), before + 50) << "only the bodies were added";
}
