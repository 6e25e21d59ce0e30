// Mines: the trigger by a living zombie, the one explosion, its reach, and the save file.
#include "DefenceScene.h"

#include <gtest/gtest.h>

namespace {

// The zombie meant to set the mine off starts 10 units from this spot, clear of it, and is moved
// onto it after the mine's first step.
const Vector3 kMineAt{20, kGround, 20};
constexpr const char* kCancelled = "[MINE] Zombie ölü → patlama iptal";

// The identifier is set between placing and stepping, because the mine writes it into its start
// message during that first step. The returned pointer dangles once the mine has exploded, so
// tests that go on past that point watch it through a Ref.
Mine* Armed(DefenceScene& scene, const std::string& id = "") {
    Mine* mine = scene.PlaceMine(kMineAt);
    mine->uniqueID = id;
    scene.world.Step();
    return mine;
}

// Steps until a physics step has looked at the new positions.
void Settle(DefenceScene& scene) {
    // A fixed count rather than a condition, so it also serves the tests in which nothing is
    // supposed to happen.
    for (int i = 0; i < 3; ++i) scene.world.Step();
}

}  // namespace

TEST(MineHello, ZombieSteppingOnItSetsItOff) {
    DefenceScene scene;
    LogCapture log;
    Zombie1Script* zombie = scene.Dummy(kMineAt + Vector3{10, 0, 0});
    Mine* mine = Armed(scene, "mine-1");
    EXPECT_TRUE(log.Contains("[MINE] Start. ID = mine-1 | Obj = " + mine->gameObject()->name));
    // The Ref reads as false once the mine is destroyed; the raw pointer must not be used after
    // the explosion.
    Ref<Mine> watch(mine);
    zombie->transform()->SetPosition(kMineAt);
    Settle(scene);
    EXPECT_FALSE(watch) << "consumed by its explosion";
    EXPECT_EQ(zombie->health, 1000 - 200);
    EXPECT_TRUE(log.Contains("[MINE] PATLAMA BAŞLIYOR. ID = mine-1"));
    EXPECT_TRUE(log.Contains("[MINE] ExplodeAfterDelay GİRİŞ. ID = mine-1"));
}

TEST(Mine, TwoZombiesInOneFrameGiveOneExplosion) {
    DefenceScene scene;
    LogCapture log;
    Zombie1Script* a = scene.Dummy(kMineAt + Vector3{10, 0, 0});
    Zombie1Script* b = scene.Dummy(kMineAt + Vector3{-10, 0, 0});
    Ref<Mine> mine(Armed(scene));
    // Both zombies land 0.1 from the centre before the next step, so the mine gets two contacts at
    // once. A second explosion would show as 600 health instead of 800 and as a count of 2 in the
    // log.
    a->transform()->SetPosition(kMineAt + Vector3{0.1f, 0, 0});
    b->transform()->SetPosition(kMineAt + Vector3{-0.1f, 0, 0});
    ASSERT_TRUE(scene.StepUntil([&] { return !mine; }, 3)) << "gone in the frame of its explosion";
    Settle(scene);
    EXPECT_EQ(log.Count("[MINE] PATLAMA BAŞLIYOR. ID = "), 1);
    EXPECT_EQ(log.Count("[MINE] ExplodeAfterDelay GİRİŞ. ID = "), 1);
    EXPECT_EQ(a->health, 1000 - 200);
    EXPECT_EQ(b->health, 1000 - 200);
}

TEST(Mine, ExplosionReachesFiveUnits) {
    DefenceScene scene;
    Zombie1Script* trigger = scene.Dummy(kMineAt + Vector3{10, 0, 0});
    // This one is hit at 4 units without touching the mine, so contact is not needed for damage.
    // Together with the one at 5.5 it brackets the reach of 5.
    Zombie1Script* four = scene.Dummy(kMineAt + Vector3{0, 0, 4});
    Zombie1Script* beyond = scene.Dummy(kMineAt + Vector3{-6, 0, 0});  // its capsule stays 5.5 away
    Armed(scene);
    trigger->transform()->SetPosition(kMineAt);
    Settle(scene);
    EXPECT_EQ(trigger->health, 1000 - 200);
    EXPECT_EQ(four->health, 1000 - 200);
    EXPECT_EQ(beyond->health, 1000);
}

TEST(Mine, ExplosionIsCentredOnItsGrenadeWhichGoesWithIt) {
    DefenceScene scene;
    GameObject* templ = scene.MineTemplate();
    GameObject* grenade = scene.world.CreateGameObject("Grenade", templ->transform());
    // The offset puts the grenade 4 units along z from the mine. The zombie at 8.5 is then within
    // reach, but an explosion centred on the mine would miss it. The trigger zombie stands 4 from
    // the grenade and is hit as well.
    grenade->transform()->SetLocalPosition({0, 0, 4});
    templ->GetComponent<Mine>()->grenade = grenade;
    Zombie1Script* trigger = scene.Dummy(kMineAt + Vector3{10, 0, 0});
    Zombie1Script* nearGrenade = scene.Dummy(kMineAt + Vector3{0, 0, 8.5f});  // 4.5 from the grenade
    Mine* mine = scene.world.Instantiate(templ, kMineAt, Quaternion::identity())->GetComponent<Mine>();
    scene.world.Step();
    // The clone's field has to lead to its own child grenade. The Ref is taken now because the
    // field is gone with the mine after the explosion.
    Ref<GameObject> grenadeCopy(mine->grenade.get());
    trigger->transform()->SetPosition(kMineAt);
    Settle(scene);
    EXPECT_EQ(nearGrenade->health, 1000 - 200);
    EXPECT_EQ(trigger->health, 1000 - 200);
    EXPECT_FALSE(grenadeCopy);
}

TEST(Mine, DeadZombieLeavesItArmed) {
    DefenceScene scene;
    LogCapture log;
    ZombieOptions withVolume;
    withVolume.agent = false;
    withVolume.hasTarget = false;
    withVolume.triggerVolume = true;
    Zombie1Script* dying = scene.Spawn(kMineAt + Vector3{10, 0, 0}, withVolume);
    Zombie1Script* live = scene.Dummy(kMineAt + Vector3{-10, 0, 0});
    Mine* mine = Armed(scene);
    // Killing comes before the move, since a zombie arriving alive would set the mine off.
    dying->TakeDamage(1000);
    dying->transform()->SetPosition(kMineAt);  // the body's trigger volume touches the mine
    Settle(scene);
    EXPECT_EQ(log.Count(kCancelled), 1);
    EXPECT_FALSE(mine->alreadyExploded);
    ASSERT_TRUE(Ref<Mine>(mine)) << "still waiting";

    live->transform()->SetPosition(kMineAt);
    Settle(scene);
    EXPECT_TRUE(log.Contains("[MINE] PATLAMA BAŞLIYOR. ID = "));
    EXPECT_EQ(live->health, 1000 - 200);
}

TEST(Mine, OnlyZombiesSetItOff) {
    DefenceScene scene;
    LogCapture log;
    Mine* mine = Armed(scene);
    scene.PlacePlayer(kMineAt);  // the player's capsule is not tagged "Zombie"
    Settle(scene);
    EXPECT_FALSE(mine->alreadyExploded);
    // No cancel message for the player means its tag was turned down before any zombie was looked
    // up. The tagged decoy below gets as far as the lookup and does log one.
    EXPECT_EQ(log.Count(kCancelled), 0);

    GameObject* decoy = scene.world.CreateGameObject("Decoy");  // tagged, but no zombie behind it
    decoy->tag = "Zombie";
    decoy->transform()->SetPosition(kMineAt);
    decoy->AddComponent<SphereCollider>()->radius = 0.3f;
    Settle(scene);
    EXPECT_FALSE(mine->alreadyExploded);
    EXPECT_EQ(log.Count(kCancelled), 1);
}

TEST(Mine, LeavesTheSaveFileAtTheTrigger) {
    DefenceScene scene;
    LogCapture log;
    const std::string keep = scene.save->RegisterPlacedObject("Barikat_wooden", {1, kGround, 1}, 0);
    // The mine carries this identifier and not the barricade's, so the test shows that removal
    // goes by identifier and leaves other entries alone.
    const std::string id = scene.save->RegisterPlacedObject("Mine", kMineAt, 0);
    Zombie1Script* zombie = scene.Dummy(kMineAt + Vector3{10, 0, 0});
    Ref<Mine> mine(Armed(scene, id));
    zombie->transform()->SetPosition(kMineAt);
    ASSERT_TRUE(scene.StepUntil([&] { return !mine; }, 3));
    EXPECT_FALSE(scene.Lists(id));
    EXPECT_TRUE(scene.Lists(keep));
    EXPECT_EQ(log.Count("[SAVE] Removed ID: " + id), 1);
}

TEST(Mine, HandPlacedMineExplodesWithoutTouchingTheSaveFile) {
    DefenceScene scene;
    const std::string keep = scene.save->RegisterPlacedObject("Mine", {1, kGround, 1}, 0);
    // Capture starts after the registration, so a message from the registration itself cannot
    // upset the check for [SAVE] lines below.
    LogCapture log;
    Zombie1Script* zombie = scene.Dummy(kMineAt + Vector3{10, 0, 0});
    Ref<Mine> mine(Armed(scene));
    zombie->transform()->SetPosition(kMineAt);
    ASSERT_TRUE(scene.StepUntil([&] { return !mine; }, 3));
    EXPECT_FALSE(log.ContainsSubstring("[SAVE]"));
    EXPECT_TRUE(scene.Lists(keep));
}

TEST(Mine, ExplosionEffectIsDetachedAndKeptThreeSeconds) {
    DefenceScene scene;
    GameObject* templ = scene.MineTemplate();
    GameObject* fx = scene.world.CreateGameObject("MineBoom", templ->transform());
    auto* effect = fx->AddComponent<ParticleSystem>();
    // With play on awake off, a playing effect later on proves that the explosion started it.
    effect->playOnAwake = false;
    templ->GetComponent<Mine>()->explosionEffect = effect;
    templ->GetComponent<Mine>()->explosionSound = AudioClip::Create("mine_boom", 2.0f);
    Zombie1Script* zombie = scene.Dummy(kMineAt + Vector3{10, 0, 0});
    Mine* mine = scene.world.Instantiate(templ, kMineAt, Quaternion::identity())->GetComponent<Mine>();
    scene.world.Step();
    ParticleSystem* copy = mine->explosionEffect.get();
    Ref<GameObject> effectObject(copy->gameObject());
    Ref<Mine> watch(mine);
    zombie->transform()->SetPosition(kMineAt);
    ASSERT_TRUE(scene.StepUntil([&] { return !watch; }, 3));
    EXPECT_TRUE(copy->isPlaying());
    // Without a parent the effect outlives the destroyed mine; as its child it would go with it.
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    GameObject* sound = scene.world.Find("TempAudio");
    ASSERT_NE(sound, nullptr);
    EXPECT_FLOAT_EQ(sound->GetComponent<AudioSource>()->spatialBlend, 1.0f);
    EXPECT_TRUE(sound->GetComponent<AudioSource>()->isPlaying());
    Ref<GameObject> soundObject(sound);
    // The clip lasts 2 seconds, so at 2.1 the sound object is gone and the effect still there. One
    // more second makes 3.1, past the effect's 3.
    scene.world.Advance(2.1f);
    EXPECT_FALSE(soundObject);
    EXPECT_TRUE(effectObject);
    scene.world.Advance(1.0f);
    EXPECT_FALSE(effectObject);
}
