#include "KillHarness.h"

#include <signal.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "economy/EncryptedPlayerPrefs.h"
#include "economy/SaveManager.h"
#include "economy/Scrambler.h"
#include "market/BarikatMarket.h"
#include "platform/log/Debug.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/ChildProcess.h"

namespace {

using Prefs = EncryptedPlayerPrefs;

int Get(const FolderState& s, std::string_view key, int fallback) {
    const auto found = s.ints.find(std::string(key));
    return found == s.ints.end() ? fallback : found->second;
}

// Stocks that a purchase raises, with their prices; mines also come from pickups, which the
// game's log counts (grenades too, which it does not, so they stay out).
std::vector<std::pair<std::string_view, int>> PaidStocks() {
    const BarikatMarket m;
    return {{Prefs::WOODEN_KEY, m.woodenPrice},          {Prefs::ARMORED_KEY, m.armoredPrice},
            {Prefs::MINE_KEY, m.minePrice},
            {Prefs::BOMBED_KEY, m.bombedPrice},          {Prefs::ELECTRIC_KEY, m.electricPrice},
            {Prefs::TURRET_PISTOL_KEY, m.pistolTurretPrice}, {Prefs::TURRET_SMG_KEY, m.smgTurretPrice},
            {Prefs::TURRET_SHOTGUN_KEY, m.shotgunTurretPrice}, {Prefs::TURRET_RIFLE_KEY, m.rifleTurretPrice},
            {Prefs::TURRET_LMG_KEY, m.lmgTurretPrice},   {Prefs::TURRET_SNIPER_KEY, m.sniperTurretPrice}};
}

}  // namespace

FolderState KillHarness::Inspect(const std::filesystem::path& folder, std::vector<std::string>& failures) {
    FolderState state;
    state.storeExisted = std::filesystem::exists(folder / SqlitePreferenceStore::kFileName);
    {
        LogCapture log;
        SqlitePreferenceStore store(folder);
        if (!store.isOpen() || store.movedAside() || store.cannotSave())
            failures.push_back("the store does not open as it was left: " +
                               (log.messages().empty() ? std::string("?") : log.messages().front()));
        state.tutorialDone = store.GetInt(Prefs::TUTORIAL_END_KEY).value_or(0) == 1;
        for (const PrefEntry& entry : store.Entries()) {
            const Prefs::KeyKind kind = Prefs::KindOf(entry.key);
            if (kind != Prefs::KeyKind::ScrambledInt && kind != Prefs::KeyKind::ScrambledText) continue;
            const std::string* text = std::get_if<std::string>(&entry.value);
            const std::optional<std::string> plain =
                text ? Scrambler::Decrypt(*text, Scrambler::CurrentKey()) : std::nullopt;
            const std::optional<int32_t> number = plain ? Prefs::ParseInt(*plain) : std::nullopt;
            if (!plain || (kind == Prefs::KeyKind::ScrambledInt && !number)) {
                failures.push_back("the scrambled value of \"" + entry.key + "\" does not decode");
                continue;
            }
            if (number) state.ints[entry.key] = *number;
        }
    }
    const std::filesystem::path save = folder / SaveManager::kFileName;
    state.saveFileExists = std::filesystem::exists(save);
    if (state.saveFileExists) {
        const std::optional<std::string> content = Files::ReadFile(save);
        const std::optional<SaveManager::SaveData> data = content ? SaveManager::DecodeFile(*content) : std::nullopt;
        if (!data)
            failures.push_back("save.json is not whole");
        else
            state.placedObjects = static_cast<int>(data->placedObjects.size());
    }
    return state;
}

// The reset writes these five together; a kill just after it, before the game reported the
// death, finds exactly them.
bool KillHarness::IsResetState(const FolderState& s) {
    return Get(s, Prefs::NIGHT_KEY, 1) == 1 && Get(s, Prefs::MONEY_KEY, 0) == 0 && Get(s, Prefs::SCORE_KEY, 0) == 0 &&
           Get(s, Prefs::COIN_SPENT_KEY, 0) == 0 && Get(s, Prefs::ZOMBIES_KILLED_KEY, 0) == 0;
}

void KillHarness::Compare(const FolderState& before, const FolderState& after, bool resetSeen, int kill,
                          int minesPickedUp) {
    const std::string when = " (after kill " + std::to_string(kill) + ")";
    const int nightBefore = Get(before, Prefs::NIGHT_KEY, 1), nightAfter = Get(after, Prefs::NIGHT_KEY, 1);
    const int spentBefore = Get(before, Prefs::COIN_SPENT_KEY, 0), spentAfter = Get(after, Prefs::COIN_SPENT_KEY, 0);
    // The game's own line of a run's end cuts the comparison: a new run may have played past
    // the old one's night and spent more than it before the kill.
    const bool reset = resetSeen || nightAfter < nightBefore || spentAfter < spentBefore;
    if (!before.tutorialDone) {
        // Until the tutorial is finished every start is a first start and erases the game's
        // progress on purpose, so nothing of the run before it is owed; what the erase leaves
        // is judged by the store and save checks.
        if (reset || Get(after, Prefs::MONEY_KEY, 0) < Get(before, Prefs::MONEY_KEY, 0)) ++report_.tutorialRestarts;
        return;
    }
    if (reset) {
        if (!resetSeen && !IsResetState(after)) {
            report_.failures.push_back("\"Night\" went back from " + std::to_string(nightBefore) + " to " +
                                       std::to_string(nightAfter) + " without a run reset" + when);
        }
        ++report_.runResets;
        return;  // a new run: the run's counters begin again
    }
    const long long worthBefore = static_cast<long long>(Get(before, Prefs::MONEY_KEY, 0)) + spentBefore;
    const long long worthAfter = static_cast<long long>(Get(after, Prefs::MONEY_KEY, 0)) + spentAfter;
    if (worthAfter < worthBefore) {
        report_.failures.push_back("money plus money spent fell from " + std::to_string(worthBefore) + " to " +
                                   std::to_string(worthAfter) + ": money went that no purchase counted" + when);
    }
    long long owed = 0;
    for (const auto& [key, price] : PaidStocks()) {
        int rise = Get(after, key, 0) - Get(before, key, 0);
        if (key == Prefs::MINE_KEY) rise -= minesPickedUp;
        if (rise > 0) owed += static_cast<long long>(rise) * price;
    }
    if (spentAfter - spentBefore < owed) {
        report_.failures.push_back("stocks worth " + std::to_string(owed) + " appeared but only " +
                                   std::to_string(spentAfter - spentBefore) + " was spent" + when);
    }
    if (spentAfter > spentBefore) ++report_.purchasesSeen;
    if (after.placedObjects > before.placedObjects) ++report_.placementsSeen;
}

std::string KillHarness::Moment(const std::string& output) {
    // The last whole line: one cut short by the kill was not yet reported.
    const size_t end = output.rfind('\n');
    if (end == std::string::npos) return "start-up";
    const std::string whole = output.substr(0, end + 1);
    const size_t start = end == 0 ? std::string::npos : whole.rfind('\n', end - 1);
    const std::string last = whole.substr(start == std::string::npos ? 0 : start + 1);
    auto is = [&last](const char* kind) { return last.find(std::string("\"event\":\"") + kind + "\"") != std::string::npos; };
    constexpr size_t kNone = std::string::npos;
    auto lastOf = [&whole](std::string_view part) { return whole.rfind(part); };
    auto latest = [](size_t a, size_t b) { return a == kNone ? b : b == kNone ? a : std::max(a, b); };
    auto later = [](size_t at, size_t than) { return at != kNone && (than == kNone || at > than); };
    if (is("revive_offer")) return "revive offer";
    const size_t revived = lastOf(R"("choice":"revive")");
    const size_t ended = latest(lastOf(R"("choice":"final")"), lastOf(R"("choice":"decline")"));
    // A revive reloads the scene and the night begins again at once: until that night is
    // survived (or the run ends in it), the game is after a revive.
    if (later(revived, ended) && later(revived, lastOf(R"("event":"night",)"))) return "after a revive";
    // A run's end: the death screen, the reset and the new run's first day, until its first night.
    if (later(ended, lastOf(R"("event":"night_start",)"))) return "after a run's end";
    if (is("tutorial")) return "tutorial";
    if (is("night_start")) return "night";
    return "day";  // a night survived, a purchase, a placement, a skill or a weapon
}

int KillHarness::Count(const std::string& text, std::string_view part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

int KillHarness::MinesPickedUp(const std::string& log) { return Count(log, "Picked up a mine: "); }

const std::vector<std::string>& KillHarness::Moments() {
    static const std::vector<std::string> moments{"start-up", "day", "night", "revive offer", "after a revive",
                                                  "after a run's end"};
    return moments;
}

// The order the kills are aimed in: the moments of a fall a third of the time, in the order a
// run meets them (a revive taken, the fall after it that ends the run, the next run's offer).
static const std::vector<std::string>& AimOrder() {
    static const std::vector<std::string> order{"start-up",       "day", "night", "after a revive", "day",
                                                "after a run's end", "night", "revive offer", "day"};
    return order;
}

bool KillHarness::NeedsFall(const std::string& moment) {
    return moment == "revive offer" || moment == "after a revive" || moment == "after a run's end";
}

bool KillHarness::Reached(const std::string& output, const std::string& moment) {
    if (moment == "start-up") return true;
    return output.find('\n') != std::string::npos && Moment(output) == moment;
}

// Lets the game live until the moment it is aimed at, then a moment more; false if it ended by
// itself first. However loaded the machine, the wait is for the game's own line, not a time.
bool KillHarness::LiveOut(ChildProcess& game, const std::string& aim, const std::filesystem::path& out,
                          std::mt19937_64& random) const {
    auto upTo = [&random](double most) { return std::uniform_real_distribution<double>(0, most)(random); };
    if (aim == "tutorial") return !game.WaitFor(options_.timeScale * (0.05 + upTo(1.15)));
    if (aim == "start-up") return !game.WaitFor(options_.timeScale * upTo(options_.startUp));
    const auto cap = std::chrono::steady_clock::now() +
                     std::chrono::duration<double>(NeedsFall(aim) ? options_.fallCap : options_.longLifeCap);
    while (!Reached(FileText(out), aim) && std::chrono::steady_clock::now() < cap) {
        if (game.WaitFor(0.005)) return false;
    }
    const double after = aim == "revive offer" ? options_.afterOffer : NeedsFall(aim) ? options_.afterFall : options_.afterEvent;
    return !game.WaitFor(options_.timeScale * upTo(after));
}

// The data folder and the game's output as the failing kill left them, for the report.
void KillHarness::KeepFolder(const std::filesystem::path& data, int kill) {
    const std::filesystem::path base =
        options_.keepFailuresIn.empty() ? std::filesystem::temp_directory_path() : options_.keepFailuresIn;
    const std::filesystem::path kept =
        base / ("nightsiege-crash-seed-" + std::to_string(options_.seed) + "-kill-" + std::to_string(kill));
    std::error_code error;
    std::filesystem::remove_all(kept, error);
    std::filesystem::create_directories(kept, error);
    std::filesystem::copy(data, kept / "data", std::filesystem::copy_options::recursive, error);
    for (const char* file : {"game.out", "game.err"})
        std::filesystem::copy_file(options_.folder / file, kept / file, error);
    report_.keptFolder = kept;
    report_.failures.push_back("the folder of kill " + std::to_string(kill) + " is kept in " + kept.string());
}

// As the game leaves the store, but at a later night.
void KillHarness::MoveOnTo(const std::filesystem::path& data, int night) {
    SqlitePreferenceStore store(data);
    store.SetString(std::string(Prefs::NIGHT_KEY), Scrambler::Encrypt(std::to_string(night), Scrambler::CurrentKey()));
    store.Save();
}

// As a first start finds it, with the tutorial done as a player would have done it.
void KillHarness::BeginAgain(const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    SqlitePreferenceStore store(data);
    store.SetInt(std::string(Prefs::TUTORIAL_END_KEY), 1);
    store.SetInt(std::string(Prefs::FIRST_JOIN_KEY), 1);
    store.Save();
}

KillHarnessReport KillHarness::Run() {
    std::mt19937_64 random(options_.seed);
    const std::filesystem::path data = options_.folder / "data";
    std::vector<std::string> failures;
    FolderState previous = Inspect(data, failures);
    for (int kill = 1; kill <= options_.kills && report_.failures.empty(); ++kill) {
        const std::filesystem::path out = options_.folder / "game.out", err = options_.folder / "game.err";
        // Until the tutorial ends every start erases the run, and a kill every second or so
        // seldom lets the autopilot see it through; after the first kills have fallen in it,
        // the harness finishes it as a player would, so the rest fall on later nights.
        if (kill == options_.tutorialKills + 1 && !previous.tutorialDone) {
            {
                SqlitePreferenceStore store(data);
                store.SetInt(std::string(Prefs::TUTORIAL_END_KEY), 1);
                store.SetInt(std::string(Prefs::FIRST_JOIN_KEY), 1);
                store.Save();
            }
            previous = Inspect(data, failures);
        }
        std::string aim = previous.tutorialDone ? AimOrder()[static_cast<size_t>(kill) % AimOrder().size()] : "tutorial";
        // Without the wait for falls, the kills meant for them fall by night, standing.
        const bool standing = NeedsFall(aim) || kill % 2 == 0;
        if (NeedsFall(aim) && !options_.waitForFalls) aim = "night";
        if (NeedsFall(aim) && Get(previous, Prefs::NIGHT_KEY, 1) < options_.fallNight) {
            // A run of the first nights takes long to fall; it goes on at a night that falls soon.
            MoveOnTo(data, options_.fallNight);
            previous = Inspect(data, failures);
            ++report_.runsMovedOn;
        }
        {
            // Every log line on stderr: the mines picked up are counted from it.
            std::vector<std::string> args{"--data-dir", data.string(), "--seed", std::to_string(random() % 1000000),
                                          "--verbose", "simulate", "--nights", "100000", "--restart", "--json"};
            if (standing) args.push_back("--stand-ground");
            if (aim == "after a run's end") args.insert(args.end(), {"--revive", "decline"});
            ChildProcess game(options_.game, args, ChildProcess::Options::To(out, err));
            if (!LiveOut(game, aim, out, random)) {
                report_.failures.push_back("the game ended by itself before kill " + std::to_string(kill) + ": " +
                                           FileText(err).substr(0, 2000));
                break;
            }
            game.Signal(SIGKILL);
            game.Wait();
        }
        const std::string lines = FileText(out);
        ++report_.killsIn[Moment(lines)];
        const bool resetSeen = lines.find(R"("choice":"final")") != std::string::npos ||
                               lines.find(R"("choice":"decline")") != std::string::npos;
        std::vector<std::string> problems;
        const FolderState now = Inspect(data, problems);
        for (const std::string& p : problems) report_.failures.push_back(p + " (after kill " + std::to_string(kill) + ")");
        Compare(previous, now, resetSeen, kill, MinesPickedUp(FileText(err)));
        report_.highestNight = std::max(report_.highestNight, Get(now, Prefs::NIGHT_KEY, 1));
        if (!report_.failures.empty()) {
            KeepFolder(data, kill);
            break;
        }
        ++report_.killsSurvived;
        previous = now;
        if (NeedsFall(aim) && Count(lines, R"("event":"death",)") + Count(lines, R"("event":"revive_offer",)") == 0) {
            BeginAgain(data);
            previous = Inspect(data, failures);
            ++report_.runsBegunAgain;
        }
    }
    return report_;
}
