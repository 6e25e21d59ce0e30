// Cost of navigation: baking the 120 x 120 siege level with its 36 obstacles (loading it
// again unchanged, or in a new process from the mesh kept on disk), planning a path across
// it, and one crowd step (steering, avoidance, moving, writing transforms) for a wave of
// agents walking in from the edges.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBaker.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/Navigation.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void SiegeLevel(World& world) {
    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform()->SetPosition({0, 575.5f, 0});
    ground->AddComponent<NavMeshSource>()->size = {120, 1, 120};
    int i = 0;
    for (int gx = 0; gx < 6; ++gx) {
        for (int gz = 0; gz < 6; ++gz, ++i) {
            GameObject* o = world.CreateGameObject("Engel");
            o->tag = "Engel";
            o->transform()->SetPosition(
                {-45.0f + 18.0f * static_cast<float>(gx), 577.5f, -45.0f + 18.0f * static_cast<float>(gz)});
            o->transform()->SetRotation(Quaternion::Euler(0, static_cast<float>((i * 23) % 90), 0));
            auto* s = o->AddComponent<NavMeshSource>();
            s->size = {4, 3, 4};
            s->walkable = false;
        }
    }
}

// `count` agents in rows along the four edges, each heading for the middle.
std::vector<NavMeshAgent*> Wave(World& world, int count) {
    std::vector<NavMeshAgent*> agents;
    const int perSide = count / 4;
    const int perRow = 60;
    for (int side = 0; side < 4; ++side) {
        for (int k = 0; k < perSide; ++k) {
            const float along = -56.0f + 112.0f * static_cast<float>(k % perRow) / static_cast<float>(perRow - 1);
            const float depth = 57.0f - 1.6f * static_cast<float>(k / perRow);
            const Vector3 spots[4] = {
                {along, 576, -depth}, {depth, 576, along}, {-along, 576, depth}, {-depth, 576, -along}};
            GameObject* o = world.CreateGameObject("Zombie");
            o->transform()->SetPosition(spots[side]);
            auto* a = o->AddComponent<NavMeshAgent>();
            a->radius = 0.4f;
            a->stoppingDistance = 1.5f;
            agents.push_back(a);
        }
    }
    for (NavMeshAgent* a : agents) a->SetDestination({0, 576, 0});
    return agents;
}

// Argument: the voxel size in centimetres (20 is the default; coarser bakes faster). The
// baker itself, every time: Navigation hands back its last bake for an unchanged level.
void BM_BakeSiegeLevel(benchmark::State& state) {
    World world;
    SiegeLevel(world);
    NavMeshBakeSettings settings;
    settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
    std::vector<NavBox> boxes;
    for (NavMeshSource* s : world.FindObjectsOfType<NavMeshSource>()) boxes.push_back(s->WorldBox());
    int polygons = 0;
    for (auto _ : state) {
        NavMeshBaker::Result result = NavMeshBaker::Bake(boxes, settings);
        polygons = result.polygonCount;
        benchmark::DoNotOptimize(result.data.data());
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BakeSiegeLevel)->Arg(20)->Arg(25)->Arg(30)->Unit(benchmark::kMillisecond);

// A scene loaded again over the same level: the bake is asked for and the kept mesh is loaded.
void BM_BakeUnchangedLevelAgain(benchmark::State& state) {
    World world;
    SiegeLevel(world);
    Navigation& nav = world.system<Navigation>();
    nav.Bake();
    for (auto _ : state) benchmark::DoNotOptimize(nav.Bake());
    state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_BakeUnchangedLevelAgain)->Unit(benchmark::kMillisecond);

// What a new process pays for the level when an earlier one kept its mesh on disk: the key,
// reading the file, checking its hash, and loading the mesh and crowd. A fresh world each time,
// so nothing is kept in memory.
void BM_LoadSiegeLevelKeptOnDisk(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-nav-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    int polygons = 0;
    for (bool first = true; auto _ : state) {
        if (first) state.PauseTiming();
        World world;
        SiegeLevel(world);
        Navigation& nav = world.system<Navigation>();
        nav.bakeCacheFolder = folder;
        benchmark::DoNotOptimize(nav.Bake());
        polygons = nav.polygonCount();
        if (first) state.ResumeTiming();
        first = false;
    }
    std::filesystem::remove_all(folder);
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_LoadSiegeLevelKeptOnDisk)->Unit(benchmark::kMillisecond);

void BM_SetDestinationAcrossTheLevel(benchmark::State& state) {
    World world;
    SiegeLevel(world);
    GameObject* o = world.CreateGameObject("Zombie");
    o->transform()->SetPosition({-56, 576, -56});
    auto* agent = o->AddComponent<NavMeshAgent>();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        benchmark::DoNotOptimize(agent->SetDestination(flip ? Vector3{56, 576, 56} : Vector3{55, 576, -20}));
    }
}
BENCHMARK(BM_SetDestinationAcrossTheLevel)->Unit(benchmark::kMicrosecond);

// Ten seconds of the walk in, after two seconds to get going: the agents are spread over
// the level, steering round obstacles and each other.
void BM_CrowdStep(benchmark::State& state) {
    World world;
    SiegeLevel(world);
    Navigation& nav = world.system<Navigation>();
    std::vector<NavMeshAgent*> agents = Wave(world, static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) nav.NavigationStep(kFrame);
    for (auto _ : state) nav.NavigationStep(kFrame);
    state.counters["agents"] = static_cast<double>(nav.agentsOnNavMesh());
    state.counters["per_agent_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_CrowdStep)->Arg(100)->Arg(1000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
