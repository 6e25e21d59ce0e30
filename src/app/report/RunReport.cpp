/*
 * Turns run events into single report entries, either an English sentence or a JSON object whose
 * "event" field tells its kind. Line chooses the formatter by the event's kind, and each formatter
 * reads the fields that belong to that kind. EndLine stands apart: it builds the closing entry
 * from totals passed in by the caller. No state is kept between calls, and the caller has to write
 * out the returned text and separate the entries.
 */
#include "app/report/RunReport.h"

#include "platform/store/Json.h"
#include "waves/TutorialManager.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

// For JSON, where the value must stay a number: 12.3456 to 2 decimals becomes 1234.56, then 1235,
// then 12.35. Halves round away from zero.
double Rounded(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// For the sentences, where the number of decimals should not vary: 5 with one decimal gives "5.0".
std::string Fixed(double v, int decimals) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(decimals) << v;
    return s.str();
}

}  // namespace

Json RunReport::KillsBy(const KillSources::Tally& tally) {
    // Starting from an object means a night without kills is written as an empty object. Sources
    // with no kills are left out, so a reader has to take a missing name as 0.
    Json j = Json::object();
    for (size_t i = 0; i < tally.size(); ++i)
        if (tally[i] != 0) j[std::string(KillSources::Name(KillSources::At(i)))] = tally[i];
    return j;
}

std::string RunReport::Line(const RunEvent& e, bool json, double gameSeconds) {
    // There is no default case, so a compiler can warn when a new kind has no formatter. Only
    // NightEnd needs gameSeconds.
    switch (e.kind) {
        case RunEvent::Kind::NightStart: return NightStart(e, json);
        case RunEvent::Kind::NightEnd: return NightEnd(e, json, gameSeconds);
        case RunEvent::Kind::ReviveOffer: return ReviveOffer(e, json);
        case RunEvent::Kind::Death: return Death(e, json);
        case RunEvent::Kind::Buy: return Buy(e, json);
        case RunEvent::Kind::Place: return Place(e, json);
        case RunEvent::Kind::Skill: return Skill(e, json);
        case RunEvent::Kind::Weapon: return Weapon(e, json);
        case RunEvent::Kind::Tutorial: return Tutorial(e, json);
    }
    // Reached only by a value outside the enumeration, which gives an empty string.
    return {};
}

std::string RunReport::NightStart(const RunEvent& e, bool json) {
    if (!json) return "Night " + std::to_string(e.night) + " begins: a wave of " + std::to_string(e.wave) + " zombies";
    Json j;
    j["event"] = "night_start";
    j["night"] = e.night;
    j["wave"] = e.wave;
    // Set before the loop so that the field is an object even when the wave has no kinds to list.
    j["kinds"] = Json::object();
    for (const auto& [name, count] : e.kinds) j["kinds"][name] = count;
    return j.dump();
}

std::string RunReport::NightEnd(const RunEvent& e, bool json, double gameSeconds) {
    // The sentence leaves out the clearing time and the kills by source; only the JSON form
    // carries them.
    if (!json) {
        return "Night " + std::to_string(e.night) + " survived: " + std::to_string(e.killed) + " of " +
               std::to_string(e.spawned) + " zombies killed, money " + std::to_string(e.money) + ", score " +
               std::to_string(e.score) + ", health " + Fixed(e.health, 1) + "/" + Fixed(e.maxHealth, 1) + ", " +
               std::to_string(e.shots) + " shots, " + std::to_string(e.grenades) + " grenades, " +
               std::to_string(e.defences) + " defences standing, at " +
               Fixed(gameSeconds, 1) + " s of game time";
    }
    Json j;
    // A survived night is tagged "night", not "night_end"; this is the name a reader of the output
    // has to match.
    j["event"] = "night";
    j["night"] = e.night;
    j["spawned"] = e.spawned;
    j["killed"] = e.killed;
    j["money"] = e.money;
    j["score"] = e.score;
    // Health is a float, and widened to double a value such as 1.1 would show as 1.10000002 and
    // more digits. Rounding brings it back to 1.1.
    j["health"] = Rounded(e.health, 2);
    j["max_health"] = Rounded(e.maxHealth, 2);
    j["shots"] = e.shots;
    j["grenades_thrown"] = e.grenades;
    j["defences"] = e.defences;
    j["game_seconds"] = Rounded(gameSeconds, 2);
    // Counted from the start of the wave, while game_seconds is the caller's clock. A wave begun
    // at 300 s and survived at 372.5 s has a clear time of 72.5.
    j["clear_seconds"] = Rounded(e.clearSeconds, 2);
    j["kills_by"] = KillsBy(e.killsBy);
    return j.dump();
}

std::string RunReport::Tutorial(const RunEvent& e, bool json) {
    // The finished state is one special step number. Only the sentence puts it into words; JSON
    // passes the number on.
    if (!json) return e.step == TutorialManager::kFinished ? "Tutorial finished" : "Tutorial step " + std::to_string(e.step);
    Json j;
    j["event"] = "tutorial";
    j["step"] = e.step;
    return j.dump();
}

std::string RunReport::ReviveOffer(const RunEvent& e, bool json) {
    // This entry leaves the outcome open. The answer follows as a death entry for the same night,
    // with the choice "revive" or "decline".
    if (!json) return "Down on night " + std::to_string(e.night) + ": a revive is offered";
    Json j;
    j["event"] = "revive_offer";
    j["night"] = e.night;
    return j.dump();
}

std::string RunReport::Death(const RunEvent& e, bool json) {
    if (!json) {
        // Every choice other than "revive" and "decline" gets the last wording, which is meant for
        // "final". JSON writes the choice unchanged.
        const char* what = e.choice == "revive"    ? "the revive was taken, the night is played again"
                           : e.choice == "decline" ? "the revive was declined, the run is over"
                                                   : "no revive left, the run is over";
        return "Died on night " + std::to_string(e.night) + ": " + what;
    }
    Json j;
    j["event"] = "death";
    j["night"] = e.night;
    j["revive_offered"] = e.reviveOffered;
    j["choice"] = e.choice;
    return j.dump();
}

std::string RunReport::Buy(const RunEvent& e, bool json) {
    if (!json)
        return "Day " + std::to_string(e.night) + ": bought " + e.item + " for " + std::to_string(e.price) + ", money " +
               std::to_string(e.money);
    Json j;
    j["event"] = "buy";
    j["night"] = e.night;
    j["item"] = e.item;
    j["price"] = e.price;
    j["money"] = e.money;
    return j.dump();
}

std::string RunReport::Skill(const RunEvent& e, bool json) {
    if (!json) {
        static constexpr const char* kRows[] = {"speed", "reload", "health", "regeneration"};
        // The row is checked before the table is read. An unknown row shows as "?", with its
        // number still given in brackets. The bound 4 must match the length of kRows.
        const char* row = e.row >= 0 && e.row < 4 ? kRows[e.row] : "?";
        return "Day " + std::to_string(e.night) + ": learned " + row + " (row " + std::to_string(e.row) + ") level " +
               std::to_string(e.level);
    }
    Json j;
    j["event"] = "skill";
    j["night"] = e.night;
    j["row"] = e.row;
    j["level"] = e.level;
    return j.dump();
}

std::string RunReport::Weapon(const RunEvent& e, bool json) {
    if (!json) {
        // The price alone separates a purchase from a change of weapon, in JSON too, where no
        // other field tells them apart.
        const std::string what = e.price > 0 ? "bought weapon " + e.weapon + " for " + std::to_string(e.price)
                                             : "equipped weapon " + e.weapon;
        return "Day " + std::to_string(e.night) + ": " + what + ", money " + std::to_string(e.money);
    }
    Json j;
    j["event"] = "weapon";
    j["night"] = e.night;
    j["name"] = e.weapon;
    j["price"] = e.price;
    j["money"] = e.money;
    return j.dump();
}

std::string RunReport::Place(const RunEvent& e, bool json) {
    if (!json)
        return "Day " + std::to_string(e.night) + ": placed " + e.type + " at (" + Fixed(e.x, 1) + ", " + Fixed(e.z, 1) +
               ") facing " + Fixed(e.yaw, 0);
    Json j;
    j["event"] = "place";
    j["night"] = e.night;
    j["type"] = e.type;
    // Only JSON carries the identifier, which links the entry to the object in the save file; the
    // sentence makes do with type and place.
    j["id"] = e.id;
    j["x"] = Rounded(e.x, 2);
    j["z"] = Rounded(e.z, 2);
    j["yaw"] = Rounded(e.yaw, 1);
    return j.dump();
}

std::string RunReport::EndLine(bool json, bool runOver, int nightsPlayed, double wallSeconds, double realtimeFactor) {
    // Only a count of exactly 1 drops the plural: "0 nights", "1 night", "2 nights".
    if (!json) {
        return std::string(runOver ? "The run is over" : "Done") + " after " + std::to_string(nightsPlayed) + " night" +
               (nightsPlayed == 1 ? "" : "s") + ": " + Fixed(wallSeconds, 2) + " s of wall time, " +
               Fixed(realtimeFactor, 1) + "x real time";
    }
    Json j;
    j["event"] = "end";
    // "nights" stands for every ending other than the player's run being over.
    j["reason"] = runOver ? "run_over" : "nights";
    j["nights_played"] = nightsPlayed;
    j["wall_seconds"] = Rounded(wallSeconds, 3);
    j["realtime_factor"] = Rounded(realtimeFactor, 1);
    return j.dump();
}
