/*
 * Drives the player's grenades through a simulated scene and checks the blast, the throw with its
 * cooldown, the stock that outlives a restart, and the impact sound. The blast tests place a
 * grenade by hand and start the controller's ExplodeAfterDelay coroutine on it, so no throw is
 * involved. The throw tests use the button or ThrowGrenade and follow grenadeCount, grenadeReady()
 * and the number of live grenades. Time passes by Step and Advance, so their checks are tied to
 * moments counted from the press.
 */
#include "PlayerScene.h"

#include <gtest/gtest.h>

namespace {

class Grenades : public ::testing::Test {
protected:
    // Declared before the scene, so it is constructed first and destroyed last and spans the
    // scene's whole life, teardown included.
    LogCapture log;
    PlayerScene s;

    // The starting stock goes in through beforeStart, so it must be assigned before Load(). stock
    // is captured by value because the lambda stays in the scene after this function returns, when
    // a reference to the parameter would dangle.
    void LoadWith(int stock) {
        s.beforeStart = [&, stock] { s.controller->grenadeCount = stock; };
        s.Load();
    }
    // Counts by component, so thrown and hand-placed grenades are treated alike. The cast avoids a
    // signed/unsigned comparison in EXPECT_EQ.
    int LiveGrenades() const { return static_cast<int>(s.world.FindObjectsOfType<GrenadeScript>().size()); }
};

struct BlastCase {
    float distance;
    int expectedDamage;
};

class GrenadeBlast : public Grenades, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(GrenadeBlast, DamageFallsOffFromTheCentre) {
    const BlastCase c = GetParam();
    s.Load();
    const Vector3 centre(20, PlayerScene::kGround, 20);
    // With 1000 health the zombie survives even the largest expected damage, 250, so the health it
    // lost is the full damage dealt.
    Zombie1Script* zombie = s.AddZombie(centre + Vector3(c.distance, 0, 0), false, 1000);
    GameObject* grenade = s.world.Instantiate(s.grenadeTemplate, centre, Quaternion::identity());
    // A kinematic body is not pulled down by gravity, so the blast happens exactly at centre and
    // the distances in the table hold.
    grenade->GetComponent<Rigidbody>()->isKinematic = true;
    s.controller->StartCoroutine(s.controller->ExplodeAfterDelay(grenade, 0.1f));
    s.Advance(0.2f);
    EXPECT_EQ(1000 - zombie->health, c.expectedDamage);
}

// Up to 5 units the numbers fit a straight line from 250 down to 20, a loss of 46 per unit: 250 -
// 46 x 2.5 = 135, and at 4.9 the 24.6 rounds to 25. At 5.3 the zombie still takes the lowest
// damage, 20, and at 5.5 nothing.
INSTANTIATE_TEST_SUITE_P(Distances, GrenadeBlast,
                         ::testing::Values(BlastCase{0, 250}, BlastCase{1, 204}, BlastCase{2.5f, 135},
                                           BlastCase{4.9f, 25}, BlastCase{5.3f, 20}, BlastCase{5.5f, 0}));

TEST_F(Grenades, ExplosionLeavesAnEffectAPositionalSoundAndNoGrenade) {
    s.Load();
    const Vector3 centre(20, PlayerScene::kGround, 20);
    GameObject* grenade = s.world.Instantiate(s.grenadeTemplate, centre, Quaternion::identity());
    grenade->GetComponent<Rigidbody>()->isKinematic = true;
    s.controller->StartCoroutine(s.controller->ExplodeAfterDelay(grenade, 0.5f));
    // Only 0.02 s past the fuse, while the sound object still exists. The two later checks fall
    // 2.12 s and 3.12 s after the blast.
    s.Advance(0.52f);
    GameObject* sound = s.world.Find("TempAudio");
    ASSERT_NE(sound, nullptr);
    AudioSource* source = sound->GetComponent<AudioSource>();
    EXPECT_EQ(source->clip, s.explosionClip);
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->minDistance, 5.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 50.0f);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Logarithmic);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(sound->transform()->position(), centre);
    EXPECT_NE(s.world.Find("Explosion(Clone)"), nullptr);
    EXPECT_EQ(LiveGrenades(), 0);
    s.Advance(2.1f);  // the clip's length
    EXPECT_EQ(s.world.Find("TempAudio"), nullptr);
    s.Advance(1.0f);  // three seconds after the blast
    EXPECT_EQ(s.world.Find("Explosion(Clone)"), nullptr);
}

TEST_F(Grenades, ExplosionSparesThePlayer) {
    s.Load();
    // At distance 0 a zombie would lose 250, more than the player's 100 health, so a blast that
    // did reach the player could not go unnoticed.
    GameObject* grenade = s.world.Instantiate(s.grenadeTemplate, s.PlayerPosition(), Quaternion::identity());
    grenade->GetComponent<Rigidbody>()->isKinematic = true;
    s.controller->StartCoroutine(s.controller->ExplodeAfterDelay(grenade, 0.1f));
    s.Advance(0.2f);
    EXPECT_FLOAT_EQ(s.health->health, 100.0f);
}

TEST_F(Grenades, ThrowTimeline) {
    LoadWith(3);
    s.Advance(1.0f);
    const float pressed = s.Now();
    EXPECT_TRUE(s.grenadeButton->Click());
    EXPECT_EQ(s.controller->grenadeCount, 2);
    EXPECT_EQ(s.grenadeText->text, "2");
    EXPECT_EQ(s.Grenades(), 2);
    EXPECT_TRUE(s.animator->GetBool("IsGrenade"));
    EXPECT_FLOAT_EQ(s.leftArm->weight, 0.0f);
    EXPECT_TRUE(s.grenadePull->isPlaying());
    EXPECT_FALSE(s.grenadeButton->interactable);
    EXPECT_FALSE(s.controller->grenadeReady());

    // The checks at 0.38 s and 0.42 s bracket the release: the stock drops at the press, but the
    // grenade appears only later in the animation.
    s.Advance(0.38f);
    EXPECT_EQ(LiveGrenades(), 0);
    s.Advance(0.04f);
    ASSERT_EQ(LiveGrenades(), 1);  // released at 0.4 s
    EXPECT_FALSE(s.animator->GetBool("IsGrenade"));
    EXPECT_FLOAT_EQ(s.leftArm->weight, 1.0f);
    s.Step(2);
    // Thrown along the facing and upward.
    Rigidbody* body = s.world.FindObjectOfType<GrenadeScript>()->GetComponent<Rigidbody>();
    EXPECT_GT(body->velocity.z, 20.0f);
    EXPECT_GT(body->velocity.y, 10.0f);

    while (s.Now() - pressed < 1.47f) s.Step();
    // The loop stops on the first frame at or past 1.47 s, so 0.03 s more reaches the end of the
    // cooldown.
    EXPECT_FALSE(s.grenadeButton->interactable);
    s.Advance(0.03f);
    EXPECT_TRUE(s.controller->grenadeReady());
    EXPECT_TRUE(s.grenadeButton->interactable);  // 1.5 s: ready again, grenades left

    while (s.Now() - pressed < 1.88f) s.Step();
    // The explosion comes 1.5 s after the release, not after the press: 0.4 + 1.5 = 1.9 s.
    EXPECT_EQ(LiveGrenades(), 1);
    s.Advance(0.04f);
    EXPECT_EQ(LiveGrenades(), 0);  // 1.9 s: exploded
}

TEST_F(Grenades, LastGrenadeLeavesTheButtonOffAndThePersistedStockEmpty) {
    LoadWith(1);
    s.Advance(0.5f);
    s.controller->ThrowGrenade();
    EXPECT_EQ(s.grenadeText->text, "0");
    // Long enough for the 1.5 s cooldown to end, so the button stays off because of the empty
    // stock alone, and the next throw is refused for the same reason.
    s.Advance(2.0f);
    EXPECT_TRUE(s.controller->grenadeReady());
    EXPECT_FALSE(s.grenadeButton->interactable);
    s.controller->ThrowGrenade();
    EXPECT_EQ(s.controller->grenadeCount, 0);

    s.Restart();
    EXPECT_EQ(s.Grenades(), 0);
    EXPECT_EQ(s.controller->grenadeCount, 0);
    EXPECT_EQ(s.grenadeText->text, "0");
}

TEST_F(Grenades, PersistedStockWinsOverTheScenesValue) {
    // Must be stored before the scene loads, because the stored 4 replaces the scene's 9 while it
    // starts.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::GRENADE_KEY, 4);
    LoadWith(9);
    EXPECT_EQ(s.controller->grenadeCount, 4);
    EXPECT_EQ(s.grenadeText->text, "4");
    EXPECT_TRUE(s.grenadeButton->interactable);
}

TEST_F(Grenades, PressDuringTheCooldownDoesNothing) {
    LoadWith(5);
    s.Advance(0.5f);
    const float pressed = s.Now();
    s.controller->ThrowGrenade();
    while (s.Now() - pressed < 1.0f) s.Step();
    // Refused at 1.0 s, and without restarting the cooldown: a fresh 1.5 s from here would also
    // refuse the press at 1.6 s, which is accepted below.
    s.controller->ThrowGrenade();
    EXPECT_EQ(s.controller->grenadeCount, 4);
    while (s.Now() - pressed < 1.6f) s.Step();
    s.controller->ThrowGrenade();
    EXPECT_EQ(s.controller->grenadeCount, 3);
}

TEST_F(Grenades, NoStockOrDeathMeansNoThrow) {
    LoadWith(0);
    EXPECT_FALSE(s.grenadeButton->interactable);
    s.controller->ThrowGrenade();
    EXPECT_EQ(s.controller->grenadeCount, 0);
    // Stock is put back so that death is the one thing left to stop the next throw.
    s.controller->grenadeCount = 2;
    s.health->TakeDamage(500);
    s.controller->ThrowGrenade();
    EXPECT_EQ(s.controller->grenadeCount, 2);
}

TEST_F(Grenades, ThreeBouncesPlayOneImpactSound) {
    s.Load();
    GameObject* grenadeTemplate = s.world.CreateTemplate("LoudGrenade");
    grenadeTemplate->AddComponent<Rigidbody>();
    SphereCollider* ball = grenadeTemplate->AddComponent<SphereCollider>();
    ball->radius = 0.1f;
    // Full bounciness keeps the ball coming back up, which the three landings below need.
    ball->bounciness = 1;
    GrenadeScript* script = grenadeTemplate->AddComponent<GrenadeScript>();
    script->grenadeImpactSounds = {AudioClip::Create("clink0", 0.2f), AudioClip::Create("clink1", 0.2f)};

    GameObject* grenade =
        s.world.Instantiate(grenadeTemplate, {10, PlayerScene::kGround + 8.0f, 10}, Quaternion::identity());
    // The script adds its AudioSource when it starts, so a frame has to run before the lookup.
    s.Step();
    AudioSource* source = grenade->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);  // added at start, flat
    EXPECT_FLOAT_EQ(source->spatialBlend, 0.0f);

    // Count the contacts the grenade makes with the ground by its bounces.
    int landings = 0;
    bool airborne = true;
    // The frame limit ends the loop if the grenade stops bouncing; the assertion on landings then
    // fails.
    for (int frame = 0; frame < 600 && landings < 3; ++frame) {
        s.Step();
        const float height = grenade->transform()->position().y - PlayerScene::kGround;
        // The ball's radius is 0.1, so its centre is near that height on contact. Landing counts
        // below 0.15 and flight resumes above 0.2; the gap between them keeps one contact from
        // being counted twice.
        if (airborne && height < 0.15f) {
            ++landings;
            airborne = false;
        } else if (height > 0.2f) {
            airborne = true;
        }
    }
    ASSERT_EQ(landings, 3);
    EXPECT_TRUE(grenade->GetComponent<GrenadeScript>()->impactPlayed());
    EXPECT_EQ(source->playCount(), 1);
}

TEST_F(Grenades, ReloadCancelDuringAThrowLeavesTheFuseAndTheCooldownRunning) {
    LoadWith(2);
    s.Advance(0.5f);
    Zombie1Script* zombie = s.AddZombie({0, PlayerScene::kGround, 8}, false, 1000);
    s.controller->currentAmmo = 10;
    s.controller->ManualReload();
    const float pressed = s.Now();
    s.controller->ThrowGrenade();
    s.Advance(0.6f);  // released
    ASSERT_EQ(LiveGrenades(), 1);
    // Both cancels come while the fuse and the cooldown are still running. If either stopped more
    // than the reload, the button would stay off or the grenade would never explode.
    s.controller->ForceCancelReload();
    s.controller->FullyCancelReload();

    while (s.Now() - pressed < 1.55f) s.Step();
    EXPECT_TRUE(s.controller->grenadeReady());  // the cooldown ended
    EXPECT_TRUE(s.grenadeButton->interactable);
    while (s.Now() - pressed < 2.0f) s.Step();
    EXPECT_EQ(LiveGrenades(), 0);  // the fuse went off
    (void)zombie;
}

}  // namespace
