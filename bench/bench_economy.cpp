// Cost of the economy's persistence paths: one AddMoney on the real SQLite store (balance
// written and flushed, text refreshed, which writes and flushes again), and one placement
// registered with 50 objects already listed (the whole save file scrambled and replaced).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "economy/MoneyManager.h"
#include "economy/SaveManager.h"
#include "platform/core/World.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SqlitePreferenceStore.h"

// A data folder with the SQLite store installed, removed afterwards.
class ScratchData {
public:
    ScratchData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nightsiege-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        DataFolder::Set(folder_);
        store_ = std::make_unique<SqlitePreferenceStore>(folder_);
        PlayerPrefs::SetStore(store_.get());
    }
    ~ScratchData() {
        PlayerPrefs::SetStore(nullptr);
        store_.reset();
        DataFolder::Set({});
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

private:
    std::filesystem::path folder_;
    std::unique_ptr<SqlitePreferenceStore> store_;
};

// Per-iteration times, so the tail of the fsyncs shows next to the mean.
class Spread {
public:
    void Add(std::chrono::steady_clock::time_point start) {
        micros_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    void Report(benchmark::State& state) {
        if (micros_.empty()) return;
        std::sort(micros_.begin(), micros_.end());
        state.counters["median_us"] = micros_[micros_.size() / 2];
        state.counters["p99_us"] = micros_[std::min(micros_.size() - 1, micros_.size() * 99 / 100)];
        state.counters["max_us"] = micros_.back();
    }

private:
    std::vector<double> micros_;
};

static void BM_AddMoneyOnSqliteStore(benchmark::State& state) {
    ScratchData data;
    World world;
    GameObject* hud = world.CreateGameObject("MoneyManager");
    MoneyManager* manager = hud->AddComponent<MoneyManager>();
    manager->moneyText = hud->AddComponent<Text>();
    world.Step();
    Spread spread;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        manager->AddMoney(7);
        spread.Add(start);
    }
    benchmark::DoNotOptimize(manager->moneyText->text);
    spread.Report(state);
}
BENCHMARK(BM_AddMoneyOnSqliteStore)->Unit(benchmark::kMicrosecond);

static void BM_RegisterPlacedObjectWith50Listed(benchmark::State& state) {
    ScratchData data;
    World world;
    SaveManager* keeper = world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    for (int i = 0; i < 50; ++i) {
        keeper->RegisterPlacedObject("Barikat_wooden", {i * 1.25f, 576.0f, -i * 0.5f}, i * 7.0f);
    }
    Spread spread;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(keeper->RegisterPlacedObject("Turret_Smg", {3.5f, 576.0f, 12.25f}, 135.0f));
        spread.Add(start);
        state.PauseTiming();
        keeper->data.placedObjects.pop_back();  // back to 50 for the next round
        state.ResumeTiming();
    }
    spread.Report(state);
}
BENCHMARK(BM_RegisterPlacedObjectWith50Listed)->Unit(benchmark::kMicrosecond);

// The CPU share of the registration above: the document built, pretty-printed and scrambled,
// without the disk.
static void BM_EncodeSaveFileWith51Listed(benchmark::State& state) {
    SaveManager::SaveData data;
    for (int i = 0; i < 51; ++i) {
        data.placedObjects.push_back({"0f8fad5b-d9cb-469f-a165-70867728950e", "Barikat_wooden", i * 1.25f, 576.0f,
                                      -i * 0.5f, i * 7.0f});
    }
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::EncodeFile(data));
    state.counters["bytes"] = static_cast<double>(SaveManager::EncodeFile(data).size());
}
BENCHMARK(BM_EncodeSaveFileWith51Listed)->Unit(benchmark::kMicrosecond);

// The save file written and read back at 100 to 2,000 (the load's limit) objects: the cost of
// each object stays flat, so a full base costs twenty times a hundred-object one, no more.
static void BM_SaveFileRoundTrip(benchmark::State& state) {
    SaveManager::SaveData data;
    for (int64_t i = 0; i < state.range(0); ++i) {
        data.placedObjects.push_back({"0f8fad5b-d9cb-469f-a165-70867728950e", "Barikat_wooden", static_cast<float>(i) * 1.25f,
                                      576.0f, static_cast<float>(i) * -0.5f, 7.0f});
    }
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::DecodeFile(SaveManager::EncodeFile(data)));
    state.SetComplexityN(state.range(0));
    state.counters["us_per_object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SaveFileRoundTrip)->Arg(125)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
