// What a wave costs per frame: zombies hunting the player with everything that moves them.
//   BM_HuntingFrame/N        one frame with N zombies walking at the player from a ring 40-55 m
//                            out: behaviour, navigation crowd and physics (capsule, trigger
//                            volume) together
//   BM_HuntingFrameNoBehaviour/N   the same zombies walking the same paths with the behaviour's
//                            Update switched off: the engine's share of the frame
//   BM_FleeingFrame/N        the same frame once the player is dead: N zombies from a ring
//                            16-31 m out running off, each renewing its destination 50 m
//                            beyond itself every frame (most of them past the ground's edge)
//   BM_DefenceFrame          100 zombies (from a ring 16-31 m out) against 10 turrets firing
//                            real bullets and 10 electric barricades placed round the player
// Each benchmark runs a fixed 300 frames (5 s of game time), short enough that the hunting
// zombies are still on their way when it ends. Per-zombie figures: items_per_second.
#include "common/ZombieRegistry.h"
#include "defences/AutoTurret.h"
#include "defences/Barikat.h"
#include "economy/MoneyManager.h"
#include "economy/ScoreManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/util/Mathf.h"
#include "platform/util/Random.h"
#include "player/Bullet.h"
#include "player/PlayerHealth.h"
#include "waves/ZombieSpawner.h"
#include "zombies/Zombie1Script.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kGround = 576.0f;
constexpr int kFrames = 300;

// The game's battlefield cut down to a ground slab, the player and the managers.
struct Battlefield {
    MemoryPreferenceStore store;
    World world;
    Transform* player = nullptr;
    ScoreManager* score = nullptr;
    MoneyManager* money = nullptr;
    GameObject* zombieTemplate = nullptr;
    std::vector<Zombie1Script*> zombies;

    Battlefield() {
        PlayerPrefs::SetStore(&store);
        ZombieSpawner::activeZombies = 0;
        Zombie1Script::playerDead = false;
        ZombieRegistry::zombies.clear();
        Random::InitState(5);
        world.Build([&] {
            GameObject* ground = world.CreateGameObject("Ground");
            ground->transform()->SetPosition({0, kGround - 0.5f, 0});
            ground->AddComponent<NavMeshSource>()->size = {160, 1, 160};
            GameObject* p = world.CreateGameObject("Player");
            p->tag = "Oyuncu";
            p->transform()->SetPosition({0, kGround, 0});
            auto* capsule = p->AddComponent<CharacterController>();
            capsule->center = {0, 1, 0};
            auto* health = p->AddComponent<PlayerHealth>();
            health->health = 1e9f;
            health->maxHealth = 1e9f;
            player = p->transform();
            score = world.CreateGameObject("ScoreManager")->AddComponent<ScoreManager>();
            money = world.CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
        });
        zombieTemplate = ZombieTemplate();
    }
    ~Battlefield() { PlayerPrefs::SetStore(nullptr); }

    GameObject* ZombieTemplate() {
        GameObject* t = world.CreateTemplate("Zombie");
        t->tag = "Zombie";
        auto* agent = t->AddComponent<NavMeshAgent>();
        agent->radius = 0.4f;
        t->AddComponent<Animator>();
        t->AddComponent<AudioSource>()->playOnAwake = false;
        auto* body = t->AddComponent<CapsuleCollider>();
        body->center = {0, 1, 0};
        auto* volume = t->AddComponent<SphereCollider>();
        volume->isTrigger = true;
        volume->center = {0, 1, 0};
        volume->radius = 1.0f;
        t->AddComponent<SkinnedMeshRenderer>();
        auto* z = t->AddComponent<Zombie1Script>();
        z->target = player;
        z->scoreManager = score;
        z->moneyManager = money;
        z->health = 1000000;  // they outlive the benchmark
        z->attackSounds = {AudioClip::Create("attack", 0.5f)};
        return t;
    }

    // n zombies on a ring `inner` to `inner` + 15 m round the player.
    void Release(int n, float inner = 40.0f) {
        for (int i = 0; i < n; ++i) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
            const float radius = inner + 15.0f * static_cast<float>(i % 7) / 6.0f;
            const Vector3 at{radius * std::cos(angle), kGround, radius * std::sin(angle)};
            zombies.push_back(world.Instantiate(zombieTemplate, at, Quaternion::identity())->GetComponent<Zombie1Script>());
        }
        world.Step();  // Starts
    }
};

void BM_HuntingFrame(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Battlefield field;
    field.Release(n);
    for (auto _ : state) field.world.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_HuntingFrame)->Arg(100)->Arg(1000)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_HuntingFrameNoBehaviour(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Battlefield field;
    field.Release(n);
    for (Zombie1Script* z : field.zombies) {
        z->agent->SetDestination(field.player->position());
        z->SetEnabled(false);
    }
    for (auto _ : state) field.world.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_HuntingFrameNoBehaviour)->Arg(100)->Arg(1000)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_FleeingFrame(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    Battlefield field;
    field.Release(n, 16.0f);
    Zombie1Script::playerDead = true;
    for (auto _ : state) field.world.Step();
    Zombie1Script::playerDead = false;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FleeingFrame)->Arg(100)->Arg(1000)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

GameObject* BulletTemplate(World& world) {
    GameObject* bullet = world.CreateTemplate("Bullet");
    auto* body = bullet->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->collisionDetectionMode = CollisionDetectionMode::Continuous;
    bullet->AddComponent<SphereCollider>()->radius = 0.05f;
    auto* b = bullet->AddComponent<Bullet>();
    b->MinHasar = 15;
    b->MaxHasar = 30;
    return bullet;
}

void BM_DefenceFrame(benchmark::State& state) {
    Battlefield field;
    GameObject* bullet = BulletTemplate(field.world);
    GameObject* turret = field.world.CreateTemplate("Turret");
    turret->tag = "Turret";
    turret->AddComponent<BoxCollider>()->center = {0, 0.5f, 0};
    GameObject* pivot = field.world.CreateGameObject("GunPivot", turret->transform());
    pivot->transform()->SetLocalPosition({0, 1.5f, 0});
    GameObject* muzzle = field.world.CreateGameObject("FirePoint", pivot->transform());
    muzzle->AddComponent<ParticleSystem>()->playOnAwake = false;
    auto* gun = turret->AddComponent<AutoTurret>();
    gun->gunPivot = pivot->transform();
    gun->firePoint = muzzle->transform();
    gun->bulletPrefab = bullet;
    gun->muzzleFlash = muzzle->GetComponent<ParticleSystem>();
    gun->health = 1000000;

    GameObject* barricade = field.world.CreateTemplate("Barikat");
    barricade->tag = "Barikat";
    auto* box = barricade->AddComponent<BoxCollider>();
    box->center = {0, 0.5f, 0};
    box->size = {2, 1, 0.3f};
    barricade->AddComponent<Barikat>()->type = Barikat::BarikatType::Electric;

    for (int i = 0; i < 10; ++i) {
        const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / 10.0f;
        const Vector3 turretAt{12.0f * std::cos(angle), kGround, 12.0f * std::sin(angle)};
        const Vector3 barricadeAt{22.0f * std::cos(angle + 0.3f), kGround, 22.0f * std::sin(angle + 0.3f)};
        field.world.Instantiate(turret, turretAt, Quaternion::identity());
        field.world.Instantiate(barricade, barricadeAt, Quaternion::identity());
    }
    field.Release(100, 16.0f);  // they meet the defences from the first frames on
    for (auto _ : state) field.world.Step();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DefenceFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
