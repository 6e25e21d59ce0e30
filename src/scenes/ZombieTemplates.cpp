/*
 * Holds the tuning table of the zombie kinds and turns each row into a template object in the
 * world. Ensure goes through the positions in order, looks each template up by name and has Create
 * build the ones not found; Create copies the row into the script, navigation agent and colliders,
 * and AddBody adds the visible shapes. The position links it all: it selects the row, the name,
 * the drop weights and the voice. BindToScene has to follow, since Create does not set the player,
 * the managers or the hit flash.
 */
#include "scenes/ZombieTemplates.h"

#include "common/SceneNames.h"
#include "economy/MoneyManager.h"
#include "economy/ScoreManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/Primitives.h"
#include "scenes/SceneLayers.h"
#include "zombies/Zombie1Script.h"

#include <cstdio>
#include <type_traits>

namespace {

// Create scales this by the kind's size: 1.02 m for the Crawler at 0.85, 2.16 m for the Tyrant at
// 1.8.
constexpr float kSenseRadius = 1.2f;  // m of the volume that notices the player standing close

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid. Inserting a row shifts the drop weights, voices and template names of the rows after
// it.
const std::array<ZombieKind, ZombieTemplates::kKindCount>& ZombieTemplates::Kinds() {
    //   name           health speed reach  damage   score        money   drop%  size  colour
    static const auto kinds = std::to_array<ZombieKind>({
        {"Walker",          60, 2.0f, 1.8f,  2,  5,  100,  200,  5, 10, 30, 1.00f, 0.45f, 0.60f, 0.40f},
        {"Shambler",        80, 2.2f, 1.8f,  3,  6,  150,  250,  6, 12, 32, 1.00f, 0.50f, 0.55f, 0.35f},
        {"Runner",          70, 3.2f, 1.8f,  3,  6,  200,  300,  8, 14, 34, 0.95f, 0.60f, 0.50f, 0.35f},
        {"Brute",          150, 2.0f, 2.0f,  5,  9,  250,  400, 10, 18, 36, 1.15f, 0.40f, 0.45f, 0.30f},
        {"Crawler",        100, 2.8f, 1.6f,  4,  8,  300,  450, 12, 20, 38, 0.85f, 0.55f, 0.45f, 0.45f},
        {"Soldier",        160, 2.6f, 2.0f,  6, 10,  400,  550, 14, 24, 40, 1.00f, 0.35f, 0.40f, 0.25f},
        {"Butcher",        220, 2.4f, 2.2f,  7, 12,  450,  650, 16, 28, 40, 1.10f, 0.60f, 0.30f, 0.30f},
        {"Sprinter",       150, 3.8f, 1.8f,  6, 11,  500,  700, 18, 30, 42, 0.95f, 0.65f, 0.60f, 0.30f},
        {"Riot",           300, 2.3f, 2.0f,  8, 14,  600,  850, 20, 34, 42, 1.10f, 0.25f, 0.25f, 0.35f},
        {"Hazmat",         260, 3.0f, 2.0f,  9, 15,  700,  950, 22, 38, 44, 1.00f, 0.80f, 0.75f, 0.20f},
        {"Firefighter",    340, 2.8f, 2.1f, 10, 17,  800, 1100, 25, 42, 45, 1.05f, 0.75f, 0.35f, 0.15f},
        {"Miner",          400, 2.7f, 2.1f, 11, 19,  900, 1250, 28, 46, 46, 1.05f, 0.35f, 0.30f, 0.25f},
        {"Hulk",           600, 2.2f, 2.5f, 14, 24, 1100, 1500, 32, 52, 48, 1.40f, 0.30f, 0.50f, 0.30f},
        {"Stalker",        450, 4.0f, 2.0f, 13, 22, 1200, 1650, 35, 58, 50, 0.95f, 0.20f, 0.20f, 0.20f},
        {"Juggernaut",     800, 2.4f, 2.6f, 16, 28, 1400, 1900, 40, 65, 52, 1.50f, 0.35f, 0.35f, 0.40f},
        {"Abomination",   1000, 2.8f, 2.8f, 18, 32, 1700, 2300, 45, 75, 55, 1.60f, 0.55f, 0.20f, 0.35f},
        {"Tyrant",        1400, 3.0f, 3.0f, 22, 38, 2000, 2800, 55, 90, 60, 1.80f, 0.15f, 0.05f, 0.10f},
    });
    // A kind added or dropped here without a rule column (or the reverse) fails to compile.
    static_assert(std::tuple_size_v<std::remove_const_t<decltype(kinds)>> == kKindCount,
                  "one zombie kind per template position of the wave rules");
    return kinds;
}

std::array<float, ZombieTemplates::kPickupKinds> ZombieTemplates::DropWeights(int position) {
    // Money, speed, grenade, health, mine, invincibility, unlimited ammunition, loot magnet.
    constexpr std::array<float, kPickupKinds> weak = {55, 10, 8, 12, 5, 3, 4, 3};
    // Both rows add up to 100, so a blend of them does too and a weight reads as a percentage.
    // Changing one entry means balancing its row to keep that.
    constexpr std::array<float, kPickupKinds> strong = {30, 8, 14, 14, 10, 8, 9, 7};
    // Runs from 0 for the first kind to 1 for the last. Position 8 gives 8 / 16 = 0.5, so money
    // weighs 55 + (30 - 55) * 0.5 = 42.5. Without the cast the division would be a whole-number
    // one and give 0 for all but the last kind.
    const float t = static_cast<float>(position) / (kKindCount - 1);
    std::array<float, kPickupKinds> w{};
    for (int i = 0; i < kPickupKinds; ++i) w[static_cast<size_t>(i)] = weak[static_cast<size_t>(i)] +
                                                                        (strong[static_cast<size_t>(i)] -
                                                                         weak[static_cast<size_t>(i)]) * t;
    return w;
}

std::string ZombieTemplates::TemplateName(int position) {
    char buffer[48];
    // Position 0 becomes "Zombie00_Walker". Ensure finds templates by this text, so it must come
    // out the same on each scene load; snprintf cuts a name too long for the buffer instead of
    // writing past it.
    std::snprintf(buffer, sizeof buffer, "Zombie%02d_%s", position, Kinds()[static_cast<size_t>(position)].name);
    return buffer;
}

std::vector<GameObject*> ZombieTemplates::Ensure(World& world, const std::array<GameObject*, kPickupKinds>& pickups) {
    std::vector<GameObject*> templates;
    for (int i = 0; i < kKindCount; ++i) {
        // A template that already exists is returned as it stands: pickups only reach the ones
        // created now, so the pickup templates have to outlive the scene as well.
        GameObject* t = world.FindTemplate(TemplateName(i));
        templates.push_back(t ? t : Create(world, i, pickups));
    }
    return templates;
}

GameObject* ZombieTemplates::Create(World& world, int position, const std::array<GameObject*, kPickupKinds>& pickups) {
    const ZombieKind& kind = Kinds()[static_cast<size_t>(position)];
    GameObject* root = world.CreateTemplate(TemplateName(position));
    root->tag = SceneNames::ZombieTag;
    root->SetLayer(SceneLayers::Zombie);

    Zombie1Script* z = root->AddComponent<Zombie1Script>();
    z->health = kind.health;
    z->attackDistance = kind.attackDistance;
    z->minDamage = kind.minDamage;
    z->maxDamage = kind.maxDamage;
    z->minScore = kind.minScore;
    z->maxScore = kind.maxScore;
    z->minMoney = kind.minMoney;
    z->maxMoney = kind.maxMoney;
    z->defenceLayers = SceneLayers::Mask(SceneLayers::Defence);
    z->overallDropChance = kind.dropChance;
    const std::array<float, kPickupKinds> weights = DropWeights(position);
    // Index i means the same pickup kind in both arrays, so pickups must arrive in the order
    // listed in DropWeights.
    for (int i = 0; i < kPickupKinds; ++i) z->dropItems.push_back({pickups[static_cast<size_t>(i)], weights[static_cast<size_t>(i)]});
    // Four voices are shared in turn: position 5 gives 5 % 4 + 1 = 2, so the Soldier uses
    // "zombie2_attack_1". SoundDesign::Make answers such names with a groan.
    const std::string voice = "zombie" + std::to_string(position % 4 + 1);
    z->attackSounds = {AudioClip::Create(voice + "_attack_1", 0.9f), AudioClip::Create(voice + "_attack_2", 1.1f)};
    z->deathSounds = {AudioClip::Create(voice + "_death", 1.4f)};

    NavMeshAgent* agent = root->AddComponent<NavMeshAgent>();
    agent->speed = kind.speed;
    agent->acceleration = 10;
    agent->angularSpeed = 360;
    // The agent gets the same radius and height as the capsule collider below, so the two must
    // change together: 0.72 m and 3.42 m for the Tyrant.
    agent->radius = 0.4f * kind.size;
    agent->height = 1.9f * kind.size;
    // Stop a little inside the reach, so the attack starts without shoving into the player.
    agent->stoppingDistance = kind.attackDistance * 0.75f;

    Animator* animator = root->AddComponent<Animator>();
    animator->runtimeAnimatorController = "zombie_" + std::string(kind.name);
    animator->ikPass = false;  // no zombie behaviour places limbs by IK
    AudioSource* audio = root->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    audio->spatialBlend = 1;
    audio->maxDistance = 40;

    CapsuleCollider* body = root->AddComponent<CapsuleCollider>();
    body->radius = 0.4f * kind.size;
    body->height = 1.9f * kind.size;
    // Half the height, which puts the bottom of the capsule at the root's origin.
    body->center = {0, 0.95f * kind.size, 0};

    // The volume sits on a child because a layer belongs to a whole object: the body stays on the
    // Zombie layer while this trigger has its own.
    GameObject* sense = world.CreateGameObject("Sense", root->transform());
    sense->SetLayer(SceneLayers::ZombieSense);
    SphereCollider* volume = sense->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = kSenseRadius * kind.size;
    volume->center = {0, 0.9f, 0};

    AddBody(world, root, kind);
    return root;
}

void ZombieTemplates::AddBody(World& world, GameObject* root, const ZombieKind& kind) {
    MaterialPtr skin = Primitives::Paint(std::string("Zombie_") + kind.name, Color(kind.red, kind.green, kind.blue));
    MaterialPtr cloth = Primitives::Paint(std::string("ZombieCloth_") + kind.name,
                                          Color(kind.red * 0.5f, kind.green * 0.5f, kind.blue * 0.6f));
    // The root itself is not scaled, so each offset and dimension is multiplied by the size here,
    // as Create does for the colliders.
    const float s = kind.size;
    Transform* t = root->transform();
    Primitives::Shape(world, t, "Torso", PrimitiveType::Capsule, {0, 1.1f * s, 0}, {0.6f * s, 0.55f * s, 0.4f * s}, cloth,
                      true);
    Primitives::Shape(world, t, "Head", PrimitiveType::Sphere, {0, 1.75f * s, 0.05f * s}, {0.35f * s, 0.35f * s, 0.35f * s},
                      skin, true);
    // Turning the upright capsule 90 degrees about X lays it along Z, so both arms reach forward.
    Primitives::Shape(world, t, "ArmLeft", PrimitiveType::Capsule, {-0.3f * s, 1.35f * s, 0.35f * s},
                      {0.15f * s, 0.35f * s, 0.15f * s}, skin, true)
        ->transform()
        ->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    Primitives::Shape(world, t, "ArmRight", PrimitiveType::Capsule, {0.3f * s, 1.35f * s, 0.35f * s},
                      {0.15f * s, 0.35f * s, 0.15f * s}, skin, true)
        ->transform()
        ->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    Primitives::Shape(world, t, "Legs", PrimitiveType::Capsule, {0, 0.45f * s, 0}, {0.45f * s, 0.45f * s, 0.3f * s}, cloth,
                      true);
}

void ZombieTemplates::BindToScene(const std::vector<GameObject*>& templates, Transform* player, ScoreManager* score,
                                  MoneyManager* money, Animation* damageRed) {
    for (GameObject* t : templates) {
        // Relies on the list holding templates made by Create, which adds this script. The
        // references are overwritten each time, so the call can be repeated for every new scene.
        Zombie1Script* z = t->GetComponent<Zombie1Script>();
        z->target = player;
        z->scoreManager = score;
        z->moneyManager = money;
        z->DamageRed = damageRed;
    }
}
