/*
 * Adds up a run's figures, turns them into JSON text and back, and lays them out for the player.
 * ToJsonText feeds both SaveInProgress and WriteLastRun, and FromJsonText reads for both
 * LoadInProgress and ReadLastRun, so the stored run and the finished one share a format. A night
 * still being played stays out of the totals until Settle passes it to AddNight. Loading the run
 * in progress turns damaged text into an empty story, while ReadLastRun reports the reason.
 */
#include "economy/RunStory.h"

#include <sstream>
#include <stdexcept>

#include "economy/EncryptedPlayerPrefs.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Json.h"
#include "platform/store/JsonReader.h"
#include "platform/util/NumberFormat.h"

void RunStory::AddKills(const KillSources::Tally& kills) {
    for (size_t i = 0; i < kills.size(); ++i) killsBy[i] += kills[i];
}

void RunStory::AddNight(int night, const KillSources::Tally& kills) {
    AddKills(kills);
    int nightKills = 0;
    for (int k : kills) nightKills += k;
    nightsSurvived += 1;
    // The strict comparison keeps the earlier night on a tie: 40 kills on night 3 and again on
    // night 5 leave night 3. A night without kills never becomes the best, so bestNight can stay 0
    // after survived nights.
    if (nightKills > bestNightKills) {
        bestNight = night;
        bestNightKills = nightKills;
    }
}

// With nightInProgress 4, a currentNight of 5 folds the night in, 4 keeps it for another try, and
// 3 returns false with the story unchanged.
bool RunStory::Settle(int currentNight) {
    if (nightInProgress <= 0) return true;
    if (nightInProgress > currentNight) return false;
    if (nightInProgress < currentNight) {
        // Must come before the reset below: AddNight takes nightKills by reference and would
        // otherwise count zeros.
        AddNight(nightInProgress, nightKills);
        nightInProgress = 0;
        nightKills = {};
    }
    return true;
}

// Leaves out nightKills, which join killsBy only when their night is settled.
int RunStory::TotalKills() const {
    int total = 0;
    for (int k : killsBy) total += k;
    return total;
}

namespace {

// Kills are stored under the source's name, not its index, so reordering the sources does not
// shift stored counts.
Json KillsJson(const KillSources::Tally& tally) {
    Json kills = Json::object();
    for (size_t i = 0; i < tally.size(); ++i) kills[std::string(KillSources::Name(KillSources::At(i)))] = tally[i];
    return kills;
}

}  // namespace

std::string RunStory::ToJsonText() const {
    Json j;
    j["nights_survived"] = nightsSurvived;
    j["kills_by"] = KillsJson(killsBy);
    j["money_earned"] = moneyEarned;
    j["money_spent"] = moneySpent;
    j["best_night"] = {{"night", bestNight}, {"kills", bestNightKills}};
    j["starting_money"] = startingMoney;
    // Left out when no night is open; FromJsonText takes the absence as nightInProgress 0.
    if (nightInProgress > 0) j["night_in_progress"] = {{"night", nightInProgress}, {"kills_by", KillsJson(nightKills)}};
    return j.dump();
}

namespace {

// A count the story can hold: a whole number, not below 0.
template <typename T>
T Count(const Json& doc, const char* key) {
    const Json& v = doc.at(key);
    // The kind is tested first, so get runs only on a whole number; 2.5 or "3" is refused, as is
    // -1.
    if (!v.is_number_integer() || v.get<int64_t>() < 0) throw std::invalid_argument(std::string(key) + " is no count");
    return v.get<T>();
}

}  // namespace

std::optional<RunStory> RunStory::FromJsonText(std::string_view text, std::string* why) {
    std::string reason;
    const Json doc = JsonReader::Read(text, &reason);
    auto fail = [why](const std::string& r) {
        if (why) *why = r;
        return std::nullopt;
    };
    if (doc.is_discarded()) return fail("not JSON: " + reason);
    auto readKills = [](const Json& kills, KillSources::Tally& tally) {
        for (size_t i = 0; i < tally.size(); ++i) {
            const std::string name(KillSources::Name(KillSources::At(i)));
            // A source the text does not name keeps 0, and a name no source has is ignored.
            if (kills.contains(name)) tally[i] = Count<int>(kills, name.c_str());
        }
    };
    // A missing key or a bad count throws, and the half-filled story is dropped whole.
    try {
        RunStory s;
        s.nightsSurvived = Count<int>(doc, "nights_survived");
        s.moneyEarned = Count<int64_t>(doc, "money_earned");
        s.moneySpent = Count<int64_t>(doc, "money_spent");
        s.bestNight = Count<int>(doc.at("best_night"), "night");
        s.bestNightKills = Count<int>(doc.at("best_night"), "kills");
        // Count is not used here because it would refuse the -1 that ToJsonText writes for an
        // unknown balance. An absent or non-integer value also leaves -1.
        if (doc.contains("starting_money") && doc["starting_money"].is_number_integer())
            s.startingMoney = doc["starting_money"].get<int64_t>();
        readKills(doc.at("kills_by"), s.killsBy);
        if (doc.contains("night_in_progress")) {
            const Json& night = doc.at("night_in_progress");
            s.nightInProgress = Count<int>(night, "night");
            readKills(night.at("kills_by"), s.nightKills);
        }
        return s;
    } catch (const std::exception& e) {
        return fail(std::string("not a run's story: ") + e.what());
    }
}

RunStory RunStory::LoadInProgress() {
    const std::string text = EncryptedPlayerPrefs::GetString(IN_PROGRESS_KEY);
    if (text.empty()) return {};
    return FromJsonText(text, nullptr).value_or(RunStory{});
}

void RunStory::SaveInProgress() const { EncryptedPlayerPrefs::SetString(IN_PROGRESS_KEY, ToJsonText()); }

void RunStory::ClearInProgress() { EncryptedPlayerPrefs::SetString(IN_PROGRESS_KEY, ""); }

std::filesystem::path RunStory::LastRunPath() { return DataFolder::Path() / LAST_RUN_FILE; }

FileResult RunStory::WriteLastRun() const { return Files::WriteFileAtomic(LastRunPath(), ToJsonText() + "\n"); }

std::optional<RunStory> RunStory::ReadLastRun(std::string* why) {
    const std::filesystem::path path = LastRunPath();
    auto fail = [why](const std::string& r) {
        if (why) *why = r;
        return std::nullopt;
    };
    // Asked before anything is read, since opening something like a named pipe could hold the
    // read.
    if (const auto odd = Files::NotAFile(path)) return fail(path.string() + " is " + *odd + ", not a run's story");
    if (!Files::FileExists(path)) return fail("no run has ended yet");
    const std::optional<std::string> text = Files::ReadFile(path);
    if (!text) return fail(path.string() + " cannot be read");
    std::string reason;
    std::optional<RunStory> story = FromJsonText(*text, &reason);
    if (!story) return fail(path.string() + " is damaged (" + reason + ")");
    return story;
}

std::string RunStory::Text() const {
    std::ostringstream t;
    t << "Nights survived: " << nightsSurvived << '\n';
    t << "Zombies killed: " << FormatN0(int64_t{TotalKills()}) << '\n';
    for (size_t i = 0; i < killsBy.size(); ++i)
        if (killsBy[i] > 0) t << "  " << KillSources::Name(KillSources::At(i)) << ": " << FormatN0(int64_t{killsBy[i]}) << '\n';
    t << "Money earned: " << FormatN0(moneyEarned) << '\n';
    t << "Money spent: " << FormatN0(moneySpent) << '\n';
    if (bestNight > 0)
        t << "Best night: " << bestNight << " (" << FormatN0(int64_t{bestNightKills}) << " kills)\n";
    else
        t << "Best night: none\n";
    return t.str();
}

std::string RunStory::SummaryText() const {
    std::ostringstream t;
    t << "Nights survived: " << nightsSurvived << "   Zombies killed: " << FormatN0(int64_t{TotalKills()}) << '\n';
    bool any = false;
    for (size_t i = 0; i < killsBy.size(); ++i) {
        if (killsBy[i] == 0) continue;
        t << (any ? ", " : "") << KillSources::Name(KillSources::At(i)) << ' ' << FormatN0(int64_t{killsBy[i]});
        any = true;
    }
    // Ends the kills line only if a source was printed, so a run without kills shows no blank
    // line.
    t << (any ? "\n" : "");
    t << "Earned: " << FormatN0(moneyEarned) << "   Spent: " << FormatN0(moneySpent) << '\n';
    if (bestNight > 0)
        t << "Best night: " << bestNight << " (" << FormatN0(int64_t{bestNightKills}) << " kills)";
    else
        t << "Best night: none";
    return t.str();
}
