// Barricades: health by type, hits, the shake, the electric pulse, the bombed explosion and
// the destruction with its save-file entry.
#include "DefenceScene.h"

#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Type = Barikat::BarikatType;
constexpr const char* kDestroyed = "Barikat yok edildi!";

// The barricade takes its health from its type, and an electric one sends its first pulse, during
// this one Step. Code that reads or hits it relies on that frame having run. Anything that must be
// in place for the first pulse has to be put into the scene before this call.
Barikat* Started(DefenceScene& scene, const Vector3& pos, Type type) {
    Barikat* b = scene.Barricade(pos, type);
    scene.world.Step();
    return b;
}

// The cast keeps the comparison with plain int literals signed on both sides, since size() is
// unsigned.
int CountTagged(const World& world, const std::string& tag) {
    return static_cast<int>(world.FindGameObjectsWithTag(tag).size());
}

// The tag is set on the template and carried over by each copy. The template itself is not found
// by the tag search: tests that build one still expect exactly one "Wreck" after a destruction.
GameObject* WreckTemplate(World& world) {
    GameObject* wreck = world.CreateTemplate("Wreck");
    wreck->tag = "Wreck";
    return wreck;
}

}  // namespace

// Normal starts at 50: the first hit leaves 50 - 30 = 20, and the second takes exactly the rest,
// so zero already counts as broken.
TEST(BarikatHello, WoodenBarricadeBreaksOnTheHitThatEmptiesIt) {
    DefenceScene scene;
    LogCapture log;
    Barikat* barikat = Started(scene, {20, kGround, 20}, Type::Normal);
    // The Ref turns false once the object is gone, so the removal can be checked without touching
    // a dangling pointer.
    Ref<Barikat> watch(barikat);
    ASSERT_EQ(barikat->health, 50);
    barikat->TakeDamage(30);
    scene.world.Step();
    ASSERT_TRUE(watch);
    EXPECT_EQ(barikat->health, 20);
    barikat->TakeDamage(20);
    // Reading through the raw pointer still works here because a broken barricade stays in the
    // world until the next Step; only after that Step does the watch go empty.
    EXPECT_EQ(barikat->health, 0);
    EXPECT_EQ(log.Count(kDestroyed), 1);
    scene.world.Step();
    EXPECT_FALSE(watch);
}

struct TypeHealth {
    Type type;
    int health;
};

class StartingHealth : public ::testing::TestWithParam<TypeHealth> {};

// The start overwrites the health copied from the template and uses the result both as the bar's
// maximum and as its value.
TEST_P(StartingHealth, ComesFromTheTypeWhateverTheTemplateSays) {
    DefenceScene scene;
    GameObject* templ = scene.BarricadeTemplate(GetParam().type);
    auto* component = templ->GetComponent<Barikat>();
    // No type starts at 999, so a barricade that kept its template's value would fail for each of
    // the four parameters.
    component->health = 999;
    GameObject* bar = scene.world.CreateGameObject("HealthBar");
    component->healthSlider = bar->AddComponent<Slider>();
    Barikat* barikat = scene.world.Instantiate(templ, {20, kGround, 20}, Quaternion::identity())->GetComponent<Barikat>();
    scene.world.Step();
    EXPECT_EQ(barikat->health, GetParam().health);
    EXPECT_FLOAT_EQ(barikat->healthSlider->maxValue, static_cast<float>(GetParam().health));
    EXPECT_FLOAT_EQ(barikat->healthSlider->value(), static_cast<float>(GetParam().health)) << "a full bar";
}

// The lambda names each case after the enum's number, because gtest accepts only letters, digits
// and underscores in a name and needs every name in the suite to be different.
INSTANTIATE_TEST_SUITE_P(Barikat, StartingHealth,
                         ::testing::Values(TypeHealth{Type::Normal, 50}, TypeHealth{Type::Strong, 150},
                                           TypeHealth{Type::Explosive, 100}, TypeHealth{Type::Electric, 200}),
                         [](const auto& info) { return "Type" + std::to_string(static_cast<int>(info.param.type)); });

// Strong starts at 150, so the bar reads 150 - 40 = 110 after the first hit. The second hit of 110
// empties it exactly, and that one must not play the damage effect again.
TEST(Barikat, HitUpdatesTheBarAndPlaysTheDamageEffectUntilItBreaks) {
    DefenceScene scene;
    GameObject* templ = scene.BarricadeTemplate(Type::Strong);
    auto* component = templ->GetComponent<Barikat>();
    GameObject* bar = scene.world.CreateGameObject("HealthBar");
    // The bar is a separate scene object, not a child of the template, so the copy keeps pointing
    // at this same slider. The effect below sits on the template itself and is therefore read
    // through the copy.
    component->healthSlider = bar->AddComponent<Slider>();
    auto* effect = templ->AddComponent<ParticleSystem>();
    // With playOnAwake off, the count can only come from hits.
    effect->playOnAwake = false;
    component->damageEffect = effect;
    Barikat* barikat = scene.world.Instantiate(templ, {20, kGround, 20}, Quaternion::identity())->GetComponent<Barikat>();
    scene.world.Step();
    Ref<GameObject> barObject(bar);

    barikat->TakeDamage(40);
    EXPECT_FLOAT_EQ(barikat->healthSlider->value(), 110.0f);
    EXPECT_EQ(barikat->damageEffect->playCount(), 1);
    barikat->TakeDamage(110);
    EXPECT_EQ(barikat->damageEffect->playCount(), 1) << "not on the breaking hit";
    scene.world.Step();
    EXPECT_FALSE(barObject) << "the health bar goes with the barricade";
}

// Each pulse costs a flat 15 whatever the distance: the three near dummies stand 2, 3 and about
// 3.5 away and lose the same amount.
TEST(Barikat, ElectricPulseHurtsEveryZombieInReachOnceASecond) {
    DefenceScene scene;
    const Vector3 at{20, kGround, 20};
    Zombie1Script* near1 = scene.Dummy(at + Vector3{2, 0, 0});
    Zombie1Script* near2 = scene.Dummy(at + Vector3{0, 0, -3});
    Zombie1Script* near3 = scene.Dummy(at + Vector3{-2.5f, 0, 2.5f});
    Zombie1Script* outside = scene.Dummy(at + Vector3{0, 0, 5});  // its capsule stays 4.5 away
    // The dummies get a frame before the barricade exists, so they are set up when its first pulse
    // goes out in its own first frame.
    scene.world.Step();
    Barikat* barikat = Started(scene, at, Type::Electric);
    for (Zombie1Script* z : {near1, near2, near3}) EXPECT_EQ(z->health, 1000 - 15) << "the first pulse at start";
    // Pulses fall at about 0, 1 and 2 s. The checks come at 0.9, 1.05 and 2.05 s, just before or
    // just after a pulse, so a frame of rounding does not change the count.
    scene.world.Advance(0.9f);
    for (Zombie1Script* z : {near1, near2, near3}) EXPECT_EQ(z->health, 1000 - 15);
    scene.world.Advance(0.15f);
    for (Zombie1Script* z : {near1, near2, near3}) EXPECT_EQ(z->health, 1000 - 30);
    scene.world.Advance(1.0f);
    for (Zombie1Script* z : {near1, near2, near3}) EXPECT_EQ(z->health, 1000 - 45);
    EXPECT_EQ(outside->health, 1000) << "never hurt";

    // 200 is the whole health of an electric barricade. Two more seconds would bring two more
    // pulses, 30 damage, if the routine kept running.
    barikat->TakeDamage(200);
    scene.world.Advance(2.0f);
    for (Zombie1Script* z : {near1, near2, near3}) EXPECT_EQ(z->health, 1000 - 45) << "the pulse ends with it";
}

// Damage is counted per collider, not per zombie: the capsule and the trigger volume both lie in
// reach, so a single pulse costs 2 * 15 = 30.
TEST(Barikat, ElectricPulseHitsOncePerColliderInReach) {
    DefenceScene scene;
    const Vector3 at{20, kGround, 20};
    // Dummy cannot ask for a trigger volume, so the zombie is spawned directly, with the same two
    // switches off to keep it standing still.
    ZombieOptions twoColliders;
    twoColliders.agent = false;
    twoColliders.hasTarget = false;
    twoColliders.triggerVolume = true;
    Zombie1Script* z = scene.Spawn(at + Vector3{2, 0, 0}, twoColliders, [](Zombie1Script& s) { s.health = 1000; });
    scene.world.Step();
    Started(scene, at, Type::Electric);
    EXPECT_EQ(z->health, 1000 - 30);
}

TEST(Barikat, ElectricEffectRunsWhileItStands) {
    DefenceScene scene;
    GameObject* templ = scene.BarricadeTemplate(Type::Electric);
    auto* effect = templ->AddComponent<ParticleSystem>();
    effect->playOnAwake = false;
    templ->GetComponent<Barikat>()->electricEffect = effect;
    Barikat* barikat = scene.world.Instantiate(templ, {20, kGround, 20}, Quaternion::identity())->GetComponent<Barikat>();
    scene.world.Step();
    EXPECT_TRUE(barikat->electricEffect->isPlaying());
    EXPECT_TRUE(barikat->electricRoutine);
    // The pointer is taken before the break, so the check does not depend on the barricade still
    // holding its effect afterwards. No Step runs in between, so the object is still there to be
    // read.
    ParticleSystem* running = barikat->electricEffect.get();
    barikat->TakeDamage(500);
    EXPECT_FALSE(running->isPlaying());
}

// The damage runs from 500 at the centre to 20 at radius 5, so 2.5 away gives 20 + 480 * 0.5 =
// 260. Capsules reach 0.5 outwards: the dummy at 5.3 is touched from 4.8 on, while the one at 6
// begins at 5.5 and is missed.
TEST(Barikat, BombedExplosionFallsOffWithDistance) {
    DefenceScene scene;
    const Vector3 at{20, kGround, 20};
    Zombie1Script* centre = scene.Dummy(at);
    Zombie1Script* half = scene.Dummy(at + Vector3{2.5f, 0, 0});
    Zombie1Script* reaching = scene.Dummy(at + Vector3{0, 0, 5.3f});  // beyond 5, its capsule reaches in
    Zombie1Script* outside = scene.Dummy(at + Vector3{-6, 0, 0});
    scene.world.Step();
    Barikat* barikat = Started(scene, at, Type::Explosive);
    // An explosive barricade has 100 health, so this one hit breaks it, and the explosion has done
    // its damage by the time TakeDamage returns.
    barikat->TakeDamage(100);
    EXPECT_EQ(centre->health, 1000 - 500);
    EXPECT_EQ(half->health, 1000 - 260);
    EXPECT_EQ(reaching->health, 1000 - 20) << "the minimum, at the edge and beyond";
    EXPECT_EQ(outside->health, 1000);
}

// Halfway out the damage is min + (max - min) / 2; a half rounds to the even neighbour.
class ExplosionRounding : public ::testing::TestWithParam<std::pair<int, int>> {};

// The distance is 2.5 of a radius of 5, so with a minimum of 0 the exact damage is half the
// maximum.
TEST_P(ExplosionRounding, HalvesGoToEven) {
    const auto [maxDamage, expected] = GetParam();
    DefenceScene scene;
    const Vector3 at{20, kGround, 20};
    GameObject* templ = scene.BarricadeTemplate(Type::Explosive);
    // Unlike health, the explosion damages are not replaced at start, so values set on the
    // template reach the copy.
    templ->GetComponent<Barikat>()->minExplosionDamage = 0;
    templ->GetComponent<Barikat>()->maxExplosionDamage = maxDamage;
    Zombie1Script* half = scene.Dummy(at + Vector3{2.5f, 0, 0});
    scene.world.Step();
    Barikat* barikat = scene.world.Instantiate(templ, at, Quaternion::identity())->GetComponent<Barikat>();
    scene.world.Step();
    barikat->TakeDamage(100);
    EXPECT_EQ(half->health, 1000 - expected);
}

// 2.5 must give 2, which rules out rounding halves up, and 3.5 must give 4, which rules out
// cutting off the fraction. 8 halves to a whole 4 and needs no rounding.
INSTANTIATE_TEST_SUITE_P(Barikat, ExplosionRounding,
                         ::testing::Values(std::pair{5, 2}, std::pair{7, 4}, std::pair{8, 4}));

TEST(Barikat, ExplosionEffectAndSoundOutliveTheBarricade) {
    DefenceScene scene;
    const Vector3 at{20, kGround, 20};
    GameObject* templ = scene.BarricadeTemplate(Type::Explosive);
    // The effect is a child of the template, so instantiating copies it along, and the barricade's
    // reference leads to its own copy. That copy has to leave its parent before the barricade is
    // removed, or it would be destroyed with it.
    GameObject* fx = scene.world.CreateGameObject("Boom", templ->transform());
    auto* effect = fx->AddComponent<ParticleSystem>();
    effect->playOnAwake = false;
    auto* component = templ->GetComponent<Barikat>();
    component->explosionEffect = effect;
    component->explosionSound = AudioClip::Create("boom", 1.5f);
    Barikat* barikat = scene.world.Instantiate(templ, at, Quaternion::identity())->GetComponent<Barikat>();
    scene.world.Step();
    ParticleSystem* copyEffect = barikat->explosionEffect.get();
    Ref<GameObject> effectObject(copyEffect->gameObject());

    barikat->TakeDamage(100);
    EXPECT_TRUE(copyEffect->isPlaying());
    EXPECT_EQ(copyEffect->transform()->parent(), nullptr) << "detached";
    GameObject* sound = scene.world.Find("ExplosionSound");
    ASSERT_NE(sound, nullptr);
    Ref<GameObject> soundObject(sound);
    EXPECT_EQ(sound->transform()->position(), at);
    auto* source = sound->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip->name, "boom");
    EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
    EXPECT_FLOAT_EQ(source->minDistance, 5.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 50.0f);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Logarithmic);

    // The clip lasts 1.5 s and the effect object 3 s. The checks fall at 1.4, 1.6 and 3.1 s after
    // the explosion, on either side of the first limit and just past the second.
    scene.world.Advance(1.4f);
    EXPECT_TRUE(soundObject);
    EXPECT_TRUE(effectObject);
    scene.world.Advance(0.2f);
    EXPECT_FALSE(soundObject) << "gone after the clip's length";
    EXPECT_TRUE(effectObject);
    scene.world.Advance(1.5f);
    EXPECT_FALSE(effectObject) << "gone 3 s after the explosion";
}

// Only the light kinds rock when hit; every kind ends where it stood.
class Shake : public ::testing::TestWithParam<std::pair<Type, bool>> {};

TEST_P(Shake, LightKindsRockForAFifthOfASecond) {
    const auto [type, rocks] = GetParam();
    DefenceScene scene;
    Barikat* barikat = scene.Barricade({20, kGround, 20}, type);
    // A rest pose that is not the identity shows that the barricade returns to its own rotation
    // and not to zero. It is set before the first Step, so Started, which steps at once, cannot be
    // used here.
    const Quaternion rest = Quaternion::Euler(0, 30, 0);
    barikat->transform()->SetRotation(rest);
    scene.world.Step();
    // Turning about the barricade's own x axis leaves this direction unchanged, so any drift of it
    // in the loop would reveal a rock about another axis.
    const Vector3 axis = barikat->transform()->right();

    // One point breaks no type, the weakest having 50, so the barricade stands through the whole
    // shake.
    barikat->TakeDamage(1);
    float widest = 0;
    for (int frame = 0; frame < 11; ++frame) {  // inside 0.2 s
        scene.world.Step();
        widest = std::max(widest, Quaternion::Angle(barikat->transform()->rotation(), rest));
        ASSERT_LT(Vector3::Distance(barikat->transform()->right(), axis), 1e-4f) << "about its own x axis";
        // The rock may swing 6 degrees at most; the extra 0.01 is room for float error.
        ASSERT_LE(Quaternion::Angle(barikat->transform()->rotation(), rest), 6.01f);
    }
    // Frames only sample the swing and can miss its peak, so a rocking kind need only pass 2
    // degrees. The others must show exactly zero.
    if (rocks)
        EXPECT_GT(widest, 2.0f);
    else
        EXPECT_EQ(widest, 0.0f);
    scene.world.Advance(0.1f);
    // Exact equality holds only if the shake puts the stored rest rotation back at its end; easing
    // towards it would leave a small error.
    EXPECT_EQ(barikat->transform()->rotation(), rest);
}

INSTANTIATE_TEST_SUITE_P(Barikat, Shake,
                         ::testing::Values(std::pair{Type::Normal, true}, std::pair{Type::Strong, true},
                                           std::pair{Type::Explosive, false}, std::pair{Type::Electric, false}),
                         [](const auto& info) { return "Type" + std::to_string(static_cast<int>(info.param.first)); });

TEST(Barikat, DestructionRemovesItsEntryAndLeavesTheWreck) {
    DefenceScene scene;
    LogCapture log;
    const Vector3 at{20, kGround, 20};
    GameObject* templ = scene.BarricadeTemplate(Type::Normal);
    templ->GetComponent<Barikat>()->destroyedBarikatPrefab = WreckTemplate(scene.world);
    templ->GetComponent<Barikat>()->destroySound = AudioClip::Create("crash", 1.0f);
    // A second entry that must survive, so that clearing the whole list would not pass for
    // removing one ID.
    const std::string keep = scene.save->RegisterPlacedObject("Barikat_armored", {5, kGround, 5}, 0);
    Barikat* barikat = scene.world.Instantiate(templ, at, Quaternion::Euler(0, 75, 0))->GetComponent<Barikat>();
    // The ID comes from registering, so it is given to the copy by hand. It is what ties the
    // barricade to its entry in the save file.
    barikat->uniqueID = scene.save->RegisterPlacedObject("Barikat_wooden", at, 75);
    scene.world.Step();
    // Without this check, the later one that the entry is gone would also pass if it had never
    // been written.
    ASSERT_TRUE(scene.Lists(barikat->uniqueID));
    const std::string id = barikat->uniqueID;

    barikat->TakeDamage(50);
    EXPECT_FALSE(scene.Lists(id)) << "a destroyed barricade does not come back";
    EXPECT_TRUE(scene.Lists(keep));
    EXPECT_TRUE(log.Contains("[SAVE] Removed ID: " + id));
    // The voice is read in the same frame as the break, while the barricade and its audio source
    // still exist.
    EXPECT_EQ(barikat->audioSource->voices().back().clipName, "crash");
    std::vector<GameObject*> wrecks = scene.world.FindGameObjectsWithTag("Wreck");
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_EQ(wrecks[0]->transform()->position(), at);
    // The breaking hit has just begun to rock it: the wreck takes that pose.
    EXPECT_LE(Quaternion::Angle(wrecks[0]->transform()->rotation(), Quaternion::Euler(0, 75, 0)), 6.01f);
}

// The barricade's uniqueID is left unset, so destroying it must neither remove an entry nor log a
// failed search for one. The kept entry is of the wooden kind too, so a removal by kind would
// show.
TEST(Barikat, HandPlacedBarricadeLeavesTheSaveFileAlone) {
    DefenceScene scene;
    const std::string keep = scene.save->RegisterPlacedObject("Barikat_wooden", {5, kGround, 5}, 0);
    // The capture begins after the registration, so whatever that logs does not count.
    LogCapture log;
    Barikat* barikat = Started(scene, {20, kGround, 20}, Type::Normal);
    barikat->TakeDamage(50);
    EXPECT_TRUE(scene.Lists(keep));
    EXPECT_FALSE(log.ContainsSubstring("[SAVE]"));
}

// Two breaking hits in one frame: one destruction.
class DoubleBreak : public ::testing::TestWithParam<Type> {};

// A broken barricade stays until the next Step, so a second hit can still reach it. Without a
// guard it would log, explode, drop a wreck and remove its entry twice.
TEST_P(DoubleBreak, SecondBreakingHitInTheSameFrameIsIgnored) {
    DefenceScene scene;
    LogCapture log;
    const Vector3 at{20, kGround, 20};
    // With 5000 health the dummy survives a pulse and even two explosions, so a second explosion
    // would show as another 500 lost.
    Zombie1Script* centre = scene.Dummy(at, 5000);
    GameObject* templ = scene.BarricadeTemplate(GetParam());
    templ->GetComponent<Barikat>()->destroyedBarikatPrefab = WreckTemplate(scene.world);
    scene.world.Step();
    Barikat* barikat = scene.world.Instantiate(templ, at, Quaternion::identity())->GetComponent<Barikat>();
    barikat->uniqueID = scene.save->RegisterPlacedObject("Barikat_x", at, 0);
    scene.world.Step();
    const int healthAfterStart = centre->health;  // an electric one has pulsed once

    barikat->TakeDamage(1000);
    barikat->TakeDamage(1000);
    EXPECT_EQ(log.Count(kDestroyed), 1);
    EXPECT_EQ(log.Count("[SAVE] Removed ID: " + barikat->uniqueID), 1);
    // The first break already took the entry out, so a second removal would find nothing under
    // that ID.
    EXPECT_FALSE(log.ContainsSubstring("[SAVE] ID not found"));
    EXPECT_EQ(CountTagged(scene.world, "Wreck"), 1);
    const int explosion = GetParam() == Type::Explosive ? 500 : 0;
    // For the explosive type 5000 - 500 = 4500 must remain. An electric one has pulsed before the
    // reading, leaving 4985, and breaking it costs nothing more.
    EXPECT_EQ(centre->health, healthAfterStart - explosion);
    // One more frame lets the removal finish, which must not leave another wreck.
    scene.world.Step();
    EXPECT_EQ(CountTagged(scene.world, "Wreck"), 1);
}

INSTANTIATE_TEST_SUITE_P(Barikat, DoubleBreak,
                         ::testing::Values(Type::Normal, Type::Strong, Type::Explosive, Type::Electric),
                         [](const auto& info) { return "Type" + std::to_string(static_cast<int>(info.param)); });
