// Cost of the preference store paths the game takes every time it persists a counter:
// a write committed at once (SetInt + Save), and reads of pending and committed keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SqlitePreferenceStore.h"

// A store in a fresh temporary folder, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nightsiege-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        store_ = std::make_unique<SqlitePreferenceStore>(folder_);
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    SqlitePreferenceStore& operator*() { return *store_; }
    SqlitePreferenceStore* operator->() { return store_.get(); }

    // Fills the store with `count` committed keys, as a long-played profile would have.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) store_->SetString("filler_" + std::to_string(i), "dGVzdA==");
        store_->Save();
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<SqlitePreferenceStore> store_;
};

// Each iteration is timed on its own so the tail shows: an fsync now and then costs far more
// than the average.
static void BM_SetIntSaveRoundTrip(benchmark::State& state) {
    ScratchStore store;
    store.Fill(static_cast<int>(state.range(0)));
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store->SetInt("PLAYER_MONEY", ++value);
        benchmark::DoNotOptimize(store->Save());
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_SetIntSaveRoundTrip)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_GetIntPending(benchmark::State& state) {
    ScratchStore store;
    store.Fill(static_cast<int>(state.range(0)));
    store->SetInt("Night", 7);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Night"));
}
BENCHMARK(BM_GetIntPending)->Arg(10)->Arg(1000);

static void BM_GetIntCommitted(benchmark::State& state) {
    ScratchStore store;
    store.Fill(static_cast<int>(state.range(0)));
    store->SetInt("Night", 7);
    store->Save();
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Night"));
}
BENCHMARK(BM_GetIntCommitted)->Arg(10)->Arg(1000);

static void BM_OpenStore(benchmark::State& state) {
    ScratchStore store;
    store.Fill(static_cast<int>(state.range(0)));
    const std::filesystem::path folder = store->path().parent_path();
    for (auto _ : state) {
        SqlitePreferenceStore reopened(folder);
        benchmark::DoNotOptimize(reopened.HasKey("filler_0"));
    }
}
BENCHMARK(BM_OpenStore)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
