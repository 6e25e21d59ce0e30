// One physics step plus one sphere query per body, for crowds of zombie-sized capsules that
// move every frame as navigation agents move them; a marching crowd's whole physics frame; and
// the placement preview's box query among a few barricades; and the player's own physics frame.
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct Crowd {
    World world;
    std::vector<Transform*> zombies;
    std::vector<Vector3> homes;

    explicit Crowd(int count) {
        GameObject* ground = world.CreateGameObject("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {1000, 1, 1000};
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            GameObject* z = world.CreateGameObject("Zombie");
            Vector3 home{static_cast<float>(i % side) * 1.5f, 0, static_cast<float>(i / side) * 1.5f};
            z->transform()->SetPosition(home);
            auto* capsule = z->AddComponent<CapsuleCollider>();
            capsule->radius = 0.3f;
            capsule->height = 1.8f;
            capsule->center = {0, 0.9f, 0};
            zombies.push_back(z->transform());
            homes.push_back(home);
        }
        world.system<PhysicsWorld>().FixedStep(0.02f);
    }

    // Each zombie walks a small circle around its home.
    void Move(int frame) {
        float t = static_cast<float>(frame) * 0.02f;
        for (size_t i = 0; i < zombies.size(); ++i) {
            float phase = t * 2.0f + static_cast<float>(i);
            zombies[i]->SetPosition(homes[i] + Vector3{std::cos(phase), 0, std::sin(phase)} * 0.4f);
        }
    }
};

void BM_PhysicsStepAndQueries(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    PhysicsWorld& physics = crowd.world.system<PhysicsWorld>();
    int frame = 0;
    size_t found = 0;
    for (auto _ : state) {
        crowd.Move(++frame);
        physics.FixedStep(0.02f);
        for (Transform* z : crowd.zombies) {
            auto near = Physics::OverlapSphere(crowd.world, z->position(), 3.0f);
            found += near.size();
            benchmark::DoNotOptimize(near.data());
        }
    }
    state.counters["colliders/query"] =
        static_cast<double>(found) / static_cast<double>(state.iterations() * crowd.zombies.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PhysicsStepOnly(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    PhysicsWorld& physics = crowd.world.system<PhysicsWorld>();
    int frame = 0;
    for (auto _ : state) {
        crowd.Move(++frame);
        physics.FixedStep(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A crowd as a night has it: each zombie a capsule with a sense trigger and five bare body
// parts below it, walking straight on at 1.5 m/s (so it keeps leaving its broadphase box),
// the player's character in the middle, and a frame of 60 Hz: one step, then the player's
// ground ray (which takes the frame's moves into the collision world).
struct MarchingCrowd {
    static constexpr int kPlayer = 8, kZombie = 10, kSense = 11;
    World world;
    std::vector<Transform*> zombies;
    float across = 0;

    explicit MarchingCrowd(int count) {
        PhysicsWorld& physics = world.system<PhysicsWorld>();
        for (int layer = 0; layer < 32; ++layer)
            if (layer != kPlayer) physics.IgnoreLayerCollision(kSense, layer, true);
        GameObject* ground = world.CreateGameObject("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {1000, 1, 1000};
        GameObject* player = world.CreateGameObject("Player");
        player->SetLayer(kPlayer);
        player->AddComponent<CharacterController>();
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        across = static_cast<float>(side) * 1.5f;
        for (int i = 0; i < count; ++i) {
            GameObject* z = world.CreateGameObject("Zombie");
            z->SetLayer(kZombie);
            z->transform()->SetPosition({static_cast<float>(i % side) * 1.5f - across / 2, 0,
                                         static_cast<float>(i / side) * 1.5f - across / 2});
            auto* capsule = z->AddComponent<CapsuleCollider>();
            capsule->radius = 0.3f;
            capsule->height = 1.8f;
            capsule->center = {0, 0.9f, 0};
            GameObject* sense = world.CreateGameObject("Sense", z->transform());
            sense->SetLayer(kSense);
            auto* volume = sense->AddComponent<SphereCollider>();
            volume->isTrigger = true;
            volume->radius = 1.2f;
            for (int part = 0; part < 5; ++part) world.CreateGameObject("Part", z->transform());
            zombies.push_back(z->transform());
        }
        physics.FixedStep(0.02f);
    }

    // Everyone walks along x; who leaves the square comes back in on the other side.
    void Move() {
        for (Transform* z : zombies) {
            Vector3 p = z->position() + Vector3{1.5f / 60.0f, 0, 0};
            if (p.x > across / 2) p.x -= across;
            z->SetPosition(p);
        }
    }
};

void BM_MarchingCrowdFrame(benchmark::State& state) {
    MarchingCrowd crowd(static_cast<int>(state.range(0)));
    PhysicsWorld& physics = crowd.world.system<PhysicsWorld>();
    for (auto _ : state) {
        crowd.Move();
        physics.FixedStep(1.0f / 60.0f);
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(crowd.world, {0, 1.5f, 0}, Vector3::down(), hit, 3.0f));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A turned preview box on the ground among `count` turned barricade boxes, one of which it
// overlaps: the query the placement preview makes every frame.
void BM_PlacementBoxQuery(benchmark::State& state) {
    World world;
    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* b = world.CreateGameObject("Barikat");
        float angle = static_cast<float>(i) * 2.4f;
        b->transform()->SetPositionAndRotation({std::cos(angle) * 2.5f, 0.75f, std::sin(angle) * 2.5f},
                                               Quaternion::Euler(0, static_cast<float>(i) * 37.0f, 0));
        b->AddComponent<BoxCollider>()->size = {3, 1.5f, 0.5f};
    }
    world.system<PhysicsWorld>().FixedStep(0.02f);
    size_t found = 0;
    for (auto _ : state) {
        auto hits = Physics::OverlapBox(world, {2.0f, 0.76f, 0.4f}, {1.5f, 0.75f, 0.25f}, Quaternion::Euler(0, 20, 0));
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["colliders/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// The player's physics each frame as its controller makes it: the character's Move (the
// grounded fall of 1 unit/s, and a walk of 5 units/s round a circle when range(0) is 1), then
// the ground clamp's ray, which snaps the feet onto the ground. Crates and zombies stand around.
void BM_PlayerFrame(benchmark::State& state) {
    constexpr int kGround = 6, kPlayer = 8;
    constexpr float dt = 1.0f / 60.0f;
    const bool walking = state.range(0) != 0;
    World world;
    GameObject* ground = world.CreateGameObject("Ground");
    ground->SetLayer(kGround);
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
    for (int i = 0; i < 8; ++i) {
        float angle = static_cast<float>(i) * 0.785f;
        GameObject* crate = world.CreateGameObject("Crate");
        crate->transform()->SetPositionAndRotation({std::cos(angle) * 6, 0.8f, std::sin(angle) * 6},
                                                   Quaternion::Euler(0, static_cast<float>(i) * 45.0f, 0));
        crate->AddComponent<BoxCollider>()->size = {2, 1.6f, 2};
        GameObject* zombie = world.CreateGameObject("Zombie");
        zombie->transform()->SetPosition({std::cos(angle + 0.4f) * 3.5f, 0, std::sin(angle + 0.4f) * 3.5f});
        auto* capsule = zombie->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
    }
    GameObject* player = world.CreateGameObject("Player");
    player->SetLayer(kPlayer);
    auto* controller = player->AddComponent<CharacterController>();
    controller->radius = 0.3f;
    controller->height = 1.8f;
    controller->center = {0, 0.9f, 0};
    world.system<PhysicsWorld>().FixedStep(0.02f);
    float heading = 0;
    for (auto _ : state) {
        heading += walking ? 0.02f : 0.0f;
        Vector3 walk = walking ? Vector3{std::cos(heading), 0, std::sin(heading)} * 5.0f : Vector3::zero();
        controller->Move((walk + Vector3{0, -1, 0}) * dt);
        Vector3 feet = player->transform()->position();
        RaycastHit hit;
        if (Physics::Raycast(world, feet + Vector3::up(), Vector3::down(), hit, 3, 1 << kGround)) {
            feet.y = hit.point.y;
            player->transform()->SetPosition(feet);
        }
    }
}

}  // namespace

BENCHMARK(BM_MarchingCrowdFrame)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStepAndQueries)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlacementBoxQuery)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepOnly)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
