#pragma once
// The night forecast as the app plays it: the coming night played `runs` times headless, each
// game on a thread of its own with a World of its own (`play`, which the commands give:
// PlayForecastGame, what `simulate --nights 1 --json --as-it-stands` plays, seeds seed,
// seed+1, ..) on a copy of the data folder of its own in the temporary folder, at most `jobs`
// at a time. The copy is taken once as the forecast starts, from the store the caller
// hands over (the running game's own, pending writes and all, or a read-only look at the
// folder), save.json and the settings file; the real data folder is only ever read.
//
// A game that played its night to the end or to a death counts; survived when the player
// never died. Defences lost are what the copy's save.json held before the night and no longer
// holds after it, a mean over the games whose night ended.
//
//   ForecastRunner runner(plan, [] { return ForecastRunner::Snapshot::Of(*PlayerPrefs::GetStore(), ..); });
//   runner.Start(why);  while (!(result = runner.Poll())) wait;
#include "common/NightForecast.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScratchFolder.h"

#include <filesystem>
#include <functional>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ForecastRunner : public NightForecaster {
public:
    static constexpr int kDefaultRuns = 20;
    static constexpr int kMaxRuns = 1000;

    struct Plan {
        int runs = kDefaultRuns;              // games played, 1..kMaxRuns
        int jobs = 0;                         // at most this many at once; 0: one a core
        unsigned long long seed = 1;          // the first game's seed; the others count on from it
        std::vector<std::string> overrides;   // --set for every game
        // Plays one game in its folder (lines to out.jsonl, terminal to err.txt) on the calling
        // thread and returns its exit code; it ends early once `stop` is set.
        std::function<int(const std::filesystem::path& folder, unsigned long long seed,
                          const std::vector<std::string>& overrides, const std::atomic<bool>& stop)>
            play;
    };
    // What each game's folder starts from.
    struct Snapshot {
        std::vector<PrefEntry> store;
        std::optional<std::string> save;      // save.json
        std::optional<std::string> config;    // the settings file, laid out as nightsiege.toml

        // From a store open in this process (the running game's, pending writes and all).
        static Snapshot Of(const PreferenceStore& store, const std::filesystem::path& dataFolder,
                           const std::optional<std::filesystem::path>& configFile);
        // From the folder alone, changing nothing in it. With no game holding the store (no
        // WAL file beside it) the store's file is copied and read in a folder of our own;
        // else the running game's store is read through SQLite, as `nightsiege data` does.
        static Snapshot OfFolder(const std::filesystem::path& dataFolder,
                                 const std::optional<std::filesystem::path>& configFile);
    };

    ForecastRunner(Plan plan, std::function<Snapshot()> snapshot);
    ~ForecastRunner() override;

    bool Start(std::string& why) override;
    std::optional<ForecastResult> Poll() override;
    bool running() const override { return running_; }
    void Cancel() override;

private:
    // What a game's thread hands back; the thread owns it with the runner.
    struct Outcome {
        std::atomic<bool> done{false};
        std::atomic<bool> stop{false};
        int exitCode = -1;  // written before done
    };
    struct Game {
        int index = 0;
        std::unique_ptr<ScratchFolder> folder;
        std::shared_ptr<Outcome> outcome;
        std::thread thread;  // joined before the folder goes
        int exitCode = -1;

        Game() = default;
        Game(Game&&) = default;
        Game& operator=(Game&&) = default;
        ~Game() {
            if (thread.joinable()) thread.join();
        }
    };
    struct Counts {
        int barricades = 0, turrets = 0, mines = 0;
    };
    bool Launch(int index, std::string& why);
    void Score(const Game& game);
    static Counts Placed(const std::optional<std::string>& saveFile);

    Plan plan_;
    std::function<Snapshot()> takeSnapshot_;
    Snapshot snapshot_;
    Counts before_;
    std::vector<Game> games_;    // under way
    int nextGame_ = 0;
    bool running_ = false;
    int nightsEnded_ = 0;
    ForecastResult result_;
    std::string firstFailure_;   // the first game that failed, and why
};
