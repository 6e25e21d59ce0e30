#pragma once
// The smallest battlefield for zombie and defence tests: a walkable ground whose top is at
// the game's height 576, the player (tagged "Oyuncu", a character capsule and PlayerHealth),
// the score and money managers, and a zombie template built the way the game's templates
// are. Each scene installs a memory preference store and resets the class-wide state.
#include "common/ZombieRegistry.h"
#include "defences/AutoTurret.h"
#include "defences/Barikat.h"
#include "defences/Mine.h"
#include "economy/MoneyManager.h"
#include "economy/ScoreManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/util/Random.h"
#include "player/PlayerHealth.h"
#include "waves/ZombieSpawner.h"
#include "zombies/Zombie1Script.h"
#include "support/TestWorld.h"

#include <functional>
#include <string>

inline constexpr float kGround = 576.0f;  // world height of the ground's top in the game scene

// How a zombie of the template is put together.
struct ZombieOptions {
    bool agent = true;           // a navigation agent (hunting, knockback, fleeing)
    bool capsule = true;         // the solid body collider, tagged "Zombie"
    bool triggerVolume = false;  // the trigger that notices the player
    float triggerRadius = 1.0f;  // m
    bool renderer = true;        // a skinned renderer for the hit shine
    bool hasTarget = true;       // target = the player
};

class ZombieScene {
public:
    TestWorld game;
    MemoryPreferenceStore& store = game.store;
    World& world = game.world;
    GameObject* ground = nullptr;
    GameObject* player = nullptr;
    PlayerHealth* playerHealth = nullptr;
    ScoreManager* scoreManager = nullptr;
    MoneyManager* moneyManager = nullptr;
    Animation* damageRed = nullptr;
    AudioClipPtr attackClip = AudioClip::Create("zombie_attack", 0.6f);
    AudioClipPtr deathClip = AudioClip::Create("zombie_death", 0.8f);

    explicit ZombieScene(float groundSize = 120.0f, uint64_t seed = 11)
        : game({.seed = seed, .settings = std::nullopt}) {
        world.Build([&] {
            ground = world.CreateGameObject("Ground");
            ground->transform()->SetPosition({0, kGround - 0.5f, 0});
            ground->AddComponent<NavMeshSource>()->size = {groundSize, 1.0f, groundSize};
            BuildPlayer();
            scoreManager = world.CreateGameObject("ScoreManager")->AddComponent<ScoreManager>();
            moneyManager = world.CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
            GameObject* red = world.CreateGameObject("DamageRed");
            damageRed = red->AddComponent<Animation>();
            damageRed->playAutomatically = false;
            damageRed->AddClip("red", 0.3f);
        });
    }
    ZombieScene(const ZombieScene&) = delete;
    ZombieScene& operator=(const ZombieScene&) = delete;

    // A zombie template; `tune` sets its fields before copies are made.
    GameObject* Template(const ZombieOptions& options = {}, const std::function<void(Zombie1Script&)>& tune = {}) {
        GameObject* t = world.CreateTemplate("Zombie" + std::to_string(templateCount_++));
        t->tag = "Zombie";
        if (options.agent) {
            auto* agent = t->AddComponent<NavMeshAgent>();
            agent->radius = 0.4f;
            agent->speed = 3.5f;
        }
        t->AddComponent<Animator>();
        t->AddComponent<AudioSource>()->playOnAwake = false;
        if (options.capsule) {
            auto* body = t->AddComponent<CapsuleCollider>();
            body->center = {0, 1, 0};
            body->radius = 0.5f;
            body->height = 2.0f;
        }
        if (options.triggerVolume) {
            auto* volume = t->AddComponent<SphereCollider>();
            volume->isTrigger = true;
            volume->center = {0, 1, 0};
            volume->radius = options.triggerRadius;
        }
        if (options.renderer) t->AddComponent<SkinnedMeshRenderer>();
        auto* z = t->AddComponent<Zombie1Script>();
        if (options.hasTarget) z->target = player->transform();
        z->scoreManager = scoreManager;
        z->moneyManager = moneyManager;
        z->DamageRed = damageRed;
        z->attackSounds = {attackClip};
        z->deathSounds = {deathClip};
        if (tune) tune(*z);
        return t;
    }

    // A copy of `templ` standing at `pos` (a ground point when y is left at the ground height).
    Zombie1Script* Spawn(GameObject* templ, const Vector3& pos) {
        GameObject* copy = world.Instantiate(templ, pos, Quaternion::identity());
        return copy->GetComponent<Zombie1Script>();
    }
    Zombie1Script* Spawn(const Vector3& pos, const ZombieOptions& options = {},
                         const std::function<void(Zombie1Script&)>& tune = {}) {
        return Spawn(Template(options, tune), pos);
    }

    // A barricade template of `type`: a box tagged "Barikat" with its health bar.
    GameObject* BarricadeTemplate(Barikat::BarikatType type, const std::string& name = "Barikat") {
        GameObject* t = world.CreateTemplate(name);
        t->tag = "Barikat";
        auto* box = t->AddComponent<BoxCollider>();
        box->center = {0, 0.5f, 0};
        box->size = {2.0f, 1.0f, 0.3f};
        t->AddComponent<AudioSource>()->playOnAwake = false;
        t->AddComponent<Barikat>()->type = type;
        return t;
    }
    Barikat* Barricade(const Vector3& pos, Barikat::BarikatType type = Barikat::BarikatType::Normal) {
        return world.Instantiate(BarricadeTemplate(type), pos, Quaternion::identity())->GetComponent<Barikat>();
    }

    // A turret template: a box tagged "Turret", a gun pivot with a muzzle child, a muzzle flash.
    GameObject* TurretTemplate(const std::string& name = "Turret") {
        GameObject* t = world.CreateTemplate(name);
        t->tag = "Turret";
        auto* box = t->AddComponent<BoxCollider>();
        box->center = {0, 0.5f, 0};
        t->AddComponent<AudioSource>()->playOnAwake = false;
        GameObject* pivot = world.CreateGameObject("GunPivot", t->transform());
        pivot->transform()->SetLocalPosition({0, 1.5f, 0});
        GameObject* muzzle = world.CreateGameObject("FirePoint", pivot->transform());
        muzzle->transform()->SetLocalPosition({0, 0, 0.5f});
        auto* flash = muzzle->AddComponent<ParticleSystem>();
        flash->playOnAwake = false;
        flash->main.loop = false;
        flash->main.duration = 0.05f;
        auto* turret = t->AddComponent<AutoTurret>();
        turret->gunPivot = pivot->transform();
        turret->firePoint = muzzle->transform();
        turret->muzzleFlash = flash;
        return t;
    }
    AutoTurret* Turret(const Vector3& pos) {
        return world.Instantiate(TurretTemplate(), pos, Quaternion::identity())->GetComponent<AutoTurret>();
    }

    // A mine template: a small trigger box on the ground.
    GameObject* MineTemplate(const std::string& name = "Mine") {
        GameObject* t = world.CreateTemplate(name);
        t->tag = "Mine";
        auto* trigger = t->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->center = {0, 0.1f, 0};
        trigger->size = {0.6f, 0.2f, 0.6f};
        t->AddComponent<Mine>();
        return t;
    }
    Mine* PlaceMine(const Vector3& pos) {
        return world.Instantiate(MineTemplate(), pos, Quaternion::identity())->GetComponent<Mine>();
    }

    void PlacePlayer(const Vector3& pos) { player->transform()->SetPosition(pos); }
    Vector3 PlayerPosition() const { return player->transform()->position(); }

    // Steps until pred() holds, at most maxFrames; true when it held.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            world.Step();
        }
        return pred();
    }

private:
    void BuildPlayer() {
        player = world.CreateGameObject("Player");
        player->tag = "Oyuncu";
        player->transform()->SetPosition({0, kGround, 0});
        auto* capsule = player->AddComponent<CharacterController>();
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        playerHealth = player->AddComponent<PlayerHealth>();
        playerHealth->health = 100000;
        playerHealth->maxHealth = 100000;
        playerHealth->healthSlider = world.CreateGameObject("HealthBar")->AddComponent<Slider>();
        playerHealth->healthText = world.CreateGameObject("HealthText")->AddComponent<Text>();
    }

    int templateCount_ = 0;
};
