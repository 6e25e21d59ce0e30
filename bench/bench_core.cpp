// The engine's floor: what the frame costs before any game logic runs.
//   BM_EmptyUpdateFrame      one frame with N objects whose Update does nothing
//   BM_DueInvocation         one frame in which every one of N pending invocations is due
//   BM_PendingInvocation     one frame with N invocations pending and none due
//   BM_RoutineResume         one frame in which N routines each resume once
//   BM_WaitingRoutine        one frame with N routines waiting on Seconds, none due
//   BM_DeactivateWithRoutines  SetActive(false/true) of one object while N routines run elsewhere
// Per-item figures are in the items_per_second column (and ns/item = 1e9 / items_per_second).
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

namespace {

class Empty : public Behaviour {
public:
    void Update() override {}
};

class Ticker : public Behaviour {
public:
    int ticks = 0;
    void Tick() { ++ticks; }
    Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Sleep() {
        for (;;) co_await Seconds{1e6};
    }
};

void BM_EmptyUpdateFrame(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < n; ++i) world.CreateGameObject("o")->AddComponent<Empty>();
    world.Step();  // Starts
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EmptyUpdateFrame)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Disabled behaviours get no Update but keep their invocations, so the frame is the
// invocation pass and nothing else.
void BM_DueInvocation(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < n; ++i) {
        auto* t = world.CreateGameObject("o")->AddComponent<Ticker>();
        t->InvokeRepeating(&Ticker::Tick, 0, World::kHeadlessFrame);  // due every frame
        t->SetEnabled(false);
        tickers.push_back(t);
    }
    world.Step();
    long before = 0;
    for (Ticker* t : tickers) before += t->ticks;
    for (auto _ : state) world.Step();
    long after = 0;
    for (Ticker* t : tickers) after += t->ticks;
    state.SetItemsProcessed(state.iterations() * n);
    // Shows that every pending invocation really ran once a frame.
    state.counters["calls_per_frame"] = static_cast<double>(after - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DueInvocation)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PendingInvocation(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < n; ++i) {
        auto* t = world.CreateGameObject("o")->AddComponent<Ticker>();
        t->Invoke(&Ticker::Tick, 1e6f);
        t->SetEnabled(false);
    }
    world.Step();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PendingInvocation)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < n; ++i) {
        auto* t = world.CreateGameObject("o")->AddComponent<Ticker>();
        t->StartCoroutine(t->EveryFrame());
        t->SetEnabled(false);
    }
    world.Step();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WaitingRoutine(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < n; ++i) {
        auto* t = world.CreateGameObject("o")->AddComponent<Ticker>();
        t->StartCoroutine(t->Sleep());
        t->SetEnabled(false);
    }
    world.Step();
    for (auto _ : state) world.Step();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WaitingRoutine)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Pools deactivate and reactivate objects constantly; that must not scale with the routines
// other objects run.
void BM_DeactivateWithRoutines(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World world;
    for (int i = 0; i < n; ++i) {
        auto* t = world.CreateGameObject("o")->AddComponent<Ticker>();
        t->StartCoroutine(t->Sleep());
    }
    GameObject* pooled = world.CreateGameObject("pooled");
    pooled->AddComponent<Ticker>();
    for (auto _ : state) {
        pooled->SetActive(false);
        pooled->SetActive(true);
    }
}
BENCHMARK(BM_DeactivateWithRoutines)->Arg(10000)->Unit(benchmark::kNanosecond);

}  // namespace
