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

// Stocks that only a purchase raises (pickups also give grenades and mines), with their prices.
std::vector<std::pair<std::string_view, int>> PaidStocks() {
    const BarikatMarket m;
    return {{Prefs::WOODEN_KEY, m.woodenPrice},          {Prefs::ARMORED_KEY, m.armoredPrice},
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

void KillHarness::Compare(const FolderState& before, const FolderState& after, bool resetSeen, int kill) {
    const std::string when = " (after kill " + std::to_string(kill) + ")";
    const int nightBefore = Get(before, Prefs::NIGHT_KEY, 1), nightAfter = Get(after, Prefs::NIGHT_KEY, 1);
    const bool reset = nightAfter < nightBefore || Get(after, Prefs::COIN_SPENT_KEY, 0) < Get(before, Prefs::COIN_SPENT_KEY, 0);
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
    const int spentBefore = Get(before, Prefs::COIN_SPENT_KEY, 0), spentAfter = Get(after, Prefs::COIN_SPENT_KEY, 0);
    const long long worthBefore = static_cast<long long>(Get(before, Prefs::MONEY_KEY, 0)) + spentBefore;
    const long long worthAfter = static_cast<long long>(Get(after, Prefs::MONEY_KEY, 0)) + spentAfter;
    if (worthAfter < worthBefore) {
        report_.failures.push_back("money plus money spent fell from " + std::to_string(worthBefore) + " to " +
                                   std::to_string(worthAfter) + ": money went that no purchase counted" + when);
    }
    long long owed = 0;
    for (const auto& [key, price] : PaidStocks()) {
        const int rise = Get(after, key, 0) - Get(before, key, 0);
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
    const size_t start = end == 0 ? std::string::npos : output.rfind('\n', end - 1);
    const std::string last = output.substr(start == std::string::npos ? 0 : start + 1, end - (start + 1));
    auto is = [&last](const char* kind) { return last.find(std::string("\"event\":\"") + kind + "\"") != std::string::npos; };
    // A revive reloads the scene and the night begins again at once.
    if (is("night_start")) {
        const size_t before = start == std::string::npos || start == 0 ? std::string::npos : output.rfind('\n', start - 1);
        const std::string previous = start == std::string::npos ? "" : output.substr(before + 1, start - (before + 1));
        return previous.find(R"("choice":"revive")") != std::string::npos ? "after a revive" : "night";
    }
    if (is("revive_offer")) return "revive offer";
    if (is("death")) return last.find(R"("choice":"revive")") != std::string::npos ? "after a revive" : "after a run's end";
    if (is("tutorial")) return "tutorial";
    return "day";  // a night survived, a purchase, a placement, a skill or a weapon
}

// The game's reports of a revive offered and a death, and of a night survived if `nights`.
int KillHarness::Events(const std::string& output, bool nights) {
    std::vector<std::string_view> kinds{R"("event":"revive_offer",)", R"("event":"death",)"};
    if (nights) kinds.push_back(R"("event":"night",)");
    int n = 0;
    for (std::string_view kind : kinds)
        for (size_t at = output.find(kind); at != std::string::npos; at = output.find(kind, at + 1)) ++n;
    return n;
}

// Lets the game live until the moment of its kill; false if it ended by itself first. A short
// life is a wall-clock time; a long one lasts until the game reports a night survived, a revive
// offered or a death, then a moment more, so that however loaded the machine, nights get played
// and kept, and kills fall in the few seconds of an offer too.
bool KillHarness::LiveOut(ChildProcess& game, bool seekFall, const std::filesystem::path& out,
                          std::mt19937_64& random) const {
    std::uniform_real_distribution<double> shortLife(options_.shortLife[0], options_.shortLife[1]);
    if (!seekFall && !std::bernoulli_distribution(options_.longShare)(random))
        return !game.WaitFor(options_.timeScale * shortLife(random));
    const auto cap = std::chrono::steady_clock::now() +
                     std::chrono::duration<double>(seekFall ? options_.fallCap : options_.longLifeCap);
    while (Events(FileText(out), !seekFall) == 0 && std::chrono::steady_clock::now() < cap) {
        if (game.WaitFor(0.005)) return false;
    }
    if (Moment(FileText(out)) == "revive offer") {
        // Half of these kills fall in the offer, half just after the revive it led to.
        if (std::bernoulli_distribution(0.5)(random))
            return !game.WaitFor(options_.timeScale * std::uniform_real_distribution<double>(0, options_.afterOffer)(random));
        const int falls = Events(FileText(out), false);
        while (Events(FileText(out), false) == falls && std::chrono::steady_clock::now() < cap) {
            if (game.WaitFor(0.005)) return false;
        }
    }
    return !game.WaitFor(options_.timeScale * std::uniform_real_distribution<double>(0, options_.afterEvent)(random));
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
        bool seekFall = false;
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
        {
            // Every other game the autopilot stands its ground, so deaths, revives and run
            // resets are among the moments too.
            std::vector<std::string> args{"--data-dir", data.string(), "--seed", std::to_string(random() % 1000000),
                                          "simulate", "--nights", "100000", "--restart", "--json"};
            const bool standing = kill % 2 == 0;
            if (standing) args.push_back("--stand-ground");
            seekFall = standing && options_.waitForFalls && std::bernoulli_distribution(options_.fallShare)(random);
            ChildProcess game(options_.game, args, ChildProcess::Options::To(out, err));
            if (!LiveOut(game, seekFall, out, random)) {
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
        Compare(previous, now, resetSeen, kill);
        report_.highestNight = std::max(report_.highestNight, Get(now, Prefs::NIGHT_KEY, 1));
        if (report_.failures.empty()) ++report_.killsSurvived;
        previous = now;
        if (seekFall && Events(lines, false) == 0) {
            BeginAgain(data);
            previous = Inspect(data, failures);
            ++report_.runsBegunAgain;
        }
    }
    return report_;
}
