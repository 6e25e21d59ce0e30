// One physics step plus one sphere query per body, for crowds of zombie-sized capsules that
// move every frame as navigation agents move them.
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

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

}  // namespace

BENCHMARK(BM_PhysicsStepAndQueries)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStepOnly)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
