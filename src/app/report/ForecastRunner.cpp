/*
 * Plays many copies of one saved state on threads and sums up how they went. Start takes the
 * snapshot, counts the defences in it and launches the first games; the caller then calls Poll
 * again and again, which scores finished games, launches the next and at last hands out the
 * result. The runner's own fields are touched only on the caller's thread. A game's thread shares
 * nothing with them but its Outcome, whose two atomics carry "stop" in and "done" out.
 */
#include "app/report/ForecastRunner.h"


#include "economy/SaveManager.h"
#include "platform/store/Files.h"
#include "platform/store/JsonReader.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Settings.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <algorithm>
#include <sstream>
#include <thread>

namespace {

// The last line of a file, for a failed game's why.
std::string LastLine(const std::filesystem::path& file) {
    // A missing file reads as empty text and so gives an empty last line.
    std::istringstream in(Files::ReadFile(file).value_or(""));
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

// Lays a snapshot out as a data folder: the store, save.json and the settings file.
std::optional<std::string> LayOut(const ForecastRunner::Snapshot& s, const std::filesystem::path& folder) {
    {
        SqlitePreferenceStore store(folder);
        for (const PrefEntry& e : s.store) store.Set(e.key, e.value);
        if (!store.Save()) return "the copy's store could not be written in " + folder.string();
    }
    // Without a save or a settings text no file is written, so the copy lacks it just as the
    // source did.
    if (s.save)
        if (FileResult w = Files::WriteFileAtomic(folder / SaveManager::kFileName, *s.save); !w.ok) return w.error;
    if (s.config)
        if (FileResult w = Files::WriteFileAtomic(folder / Settings::kFileName, *s.config); !w.ok) return w.error;
    return std::nullopt;
}

}  // namespace

ForecastRunner::Snapshot ForecastRunner::Snapshot::Of(const PreferenceStore& store, const std::filesystem::path& dataFolder,
                                                      const std::optional<std::filesystem::path>& configFile) {
    Snapshot s;
    s.store = store.Entries();
    s.save = Files::ReadFile(dataFolder / SaveManager::kFileName);
    s.config = Files::ReadFile(configFile.value_or(dataFolder / Settings::kFileName));
    return s;
}

ForecastRunner::Snapshot ForecastRunner::Snapshot::OfFolder(const std::filesystem::path& dataFolder,
                                                            const std::optional<std::filesystem::path>& configFile) {
    const std::filesystem::path file = dataFolder / SqlitePreferenceStore::kFileName;
    const std::filesystem::path wal = file.string() + "-wal";
    if (!Files::FileExists(file)) return Of(MemoryPreferenceStore(), dataFolder, configFile);
    if (!Files::FileExists(wal)) {
        ScratchFolder look("nightsiege-forecast-look");
        const std::optional<std::string> bytes = Files::ReadFile(file);
        // A game that opened the store meanwhile may have changed it under the copy.
        if (!look.path().empty() && bytes && !Files::FileExists(wal) &&
            Files::WriteFileAtomic(look.path() / SqlitePreferenceStore::kFileName, *bytes).ok) {
            // Declared after the scratch folder, so it is destroyed first: the store closes before
            // its folder goes. Of has taken the entries out by then.
            const SqlitePreferenceStore copy(look.path(), SqlitePreferenceStore::Access::ReadOnly);
            return Of(copy, dataFolder, configFile);
        }
    }
    // Reached when a WAL file is there, and also when the copy could not be made.
    const SqlitePreferenceStore live(dataFolder, SqlitePreferenceStore::Access::ReadOnly);
    return Of(live, dataFolder, configFile);
}

ForecastRunner::ForecastRunner(Plan plan, std::function<Snapshot()> snapshot)
    : plan_(std::move(plan)), takeSnapshot_(std::move(snapshot)) {
    // hardware_concurrency may return 0 when it can't tell, hence the floor of one job.
    if (plan_.jobs <= 0) plan_.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

ForecastRunner::~ForecastRunner() { Cancel(); }

// Counts defences by the start of their type name. No save, or one that can't be decoded, counts
// as none placed, and other types are passed over.
ForecastRunner::Counts ForecastRunner::Placed(const std::optional<std::string>& saveFile) {
    Counts c;
    const std::optional<SaveManager::SaveData> data = saveFile ? SaveManager::DecodeFile(*saveFile) : std::nullopt;
    if (!data) return c;
    for (const SaveManager::SavedObject& o : data->placedObjects) {
        if (o.type.starts_with("Barikat_")) ++c.barricades;
        else if (o.type.starts_with("Turret_")) ++c.turrets;
        else if (o.type == "Mine") ++c.mines;
    }
    return c;
}

bool ForecastRunner::Start(std::string& why) {
    if (running_) {
        why = "a forecast is under way already";
        return false;
    }
    if (!plan_.play) {
        why = "the forecast was given no way to play its games";
        return false;
    }
    if (plan_.runs < 1 || plan_.runs > kMaxRuns) {
        why = "the number of games must be 1.." + std::to_string(kMaxRuns);
        return false;
    }
    // Taken once, after the checks, so all games start from the same state, even those Poll
    // launches later.
    snapshot_ = takeSnapshot_();
    before_ = Placed(snapshot_.save);
    result_ = {};
    nightsEnded_ = nextGame_ = 0;
    firstFailure_.clear();
    running_ = true;
    // Fills the free places only: 20 runs with 8 jobs start 8 games here, and Poll launches the
    // other 12 as places come free. If a launch fails, the games already started are cancelled.
    while (nextGame_ < plan_.runs && static_cast<int>(games_.size()) < plan_.jobs)
        if (!Launch(nextGame_++, why)) {
            Cancel();
            return false;
        }
    return true;
}

bool ForecastRunner::Launch(int index, std::string& why) {
    Game game;
    game.index = index;
    game.folder = std::make_unique<ScratchFolder>("nightsiege-forecast");
    const std::filesystem::path& folder = game.folder->path();
    if (folder.empty()) {
        why = "no temporary folder could be made for a game";
        return false;
    }
    if (std::optional<std::string> failed = LayOut(snapshot_, folder)) {
        why = *failed;
        return false;
    }
    game.outcome = std::make_shared<Outcome>();
    // Everything is captured by value, the folder's path included, because the Game moves into
    // games_ and may move again while the thread runs. The seed counts on from the plan's: seed 1
    // and index 4 play seed 5.
    game.thread = std::thread([play = plan_.play, folder, seed = plan_.seed + static_cast<unsigned>(index),
                                overrides = plan_.overrides, outcome = game.outcome] {
        outcome->exitCode = play(folder, seed, overrides, outcome->stop);
        // Set last: once Poll sees done, the exit code written before it can be read.
        outcome->done = true;
    });
    games_.push_back(std::move(game));
    return true;
}

void ForecastRunner::Score(const Game& game) {
    const std::filesystem::path& folder = game.folder->path();
    std::istringstream out(Files::ReadFile(folder / "out.jsonl").value_or(""));
    bool died = false, ended = false;
    for (std::string line; std::getline(out, line);) {
        const Json j = JsonReader::Read(line);
        if (!j.is_object()) continue;
        const std::string event = j.value("event", "");
        if (event == "night_start" && result_.night == 0) result_.night = j.value("night", 0);
        if (event == "death") died = true;
        if (event == "night") ended = true;
    }
    // Neither a night's end nor a death means the game never played its night. It is left out of
    // the counts, and the first such game's reason is kept for the error.
    if (!ended && !died) {
        if (firstFailure_.empty())
            firstFailure_ = "game " + std::to_string(game.index + 1) + " ended with code " +
                            std::to_string(game.exitCode) + ": " + LastLine(folder / "err.txt");
        return;
    }
    ++result_.runs;
    if (!died) ++result_.survived;
    // A game that died and never ended its night counts as a run but adds no losses. One that
    // died, revived and ended it adds losses, yet not to survived.
    if (!ended) return;
    const Counts after = Placed(Files::ReadFile(folder / SaveManager::kFileName));
    ++nightsEnded_;
    // Held at 0 so that a game ending with more than it began can't offset another's losses: 5
    // before and 3 after adds 2, 5 before and 6 after adds 0.
    result_.barricadesLost += std::max(0, before_.barricades - after.barricades);
    result_.turretsLost += std::max(0, before_.turrets - after.turrets);
    result_.minesLost += std::max(0, before_.mines - after.mines);
}

// Doesn't wait for games still playing. The result comes once; later calls return nullopt until
// the next Start.
std::optional<ForecastResult> ForecastRunner::Poll() {
    if (!running_) return std::nullopt;
    for (size_t i = 0; i < games_.size();) {
        if (!games_[i].outcome->done) {
            ++i;
            continue;
        }
        // Joined before the erase, which moves later games down a place; assigning over a
        // std::thread that is still joinable ends the program. Scoring comes before it too, since
        // erasing removes the game's folder.
        games_[i].thread.join();
        games_[i].exitCode = games_[i].outcome->exitCode;
        Score(games_[i]);
        games_.erase(games_.begin() + static_cast<std::ptrdiff_t>(i));
        // A launch that fails still uses up its index, so the forecast goes on with the remaining
        // games and can finish.
        if (std::string why; nextGame_ < plan_.runs && !Launch(nextGame_++, why) && firstFailure_.empty())
            firstFailure_ = why;
    }
    if (!games_.empty() || nextGame_ < plan_.runs) return std::nullopt;
    running_ = false;
    // Turns the sums into means over the games whose night ended; with none there is nothing to
    // divide by.
    if (nightsEnded_ > 0) {
        result_.barricadesLost /= nightsEnded_;
        result_.turretsLost /= nightsEnded_;
        result_.minesLost /= nightsEnded_;
    }
    if (result_.runs == 0) result_.error = "no game of the forecast played its night: " + firstFailure_;
    return result_;
}

// All stop flags are raised before clear() joins the first thread, so the games wind down side by
// side. The call blocks until the last has stopped, and no result is given afterwards.
void ForecastRunner::Cancel() {
    // Each game still under way stops after its frame; its thread is joined, its folder removed.
    for (Game& game : games_) game.outcome->stop = true;
    games_.clear();
    running_ = false;
}
