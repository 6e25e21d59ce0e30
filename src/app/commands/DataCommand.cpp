/*
 * Reports what the game has stored: preferences, the save file, stocks, skills, weapons and the
 * last finished run. RunDataCommand decodes every preference and reads the save file once, then
 * hands both results to the JSON or the text printers. Stocks, skill levels and the last weapon
 * are read again through EncryptedPlayerPrefs, while the owned weapons are picked out of the
 * decoded list. Data that cannot be decoded becomes a state or an error text in the report, so one
 * bad entry does not stop the rest.
 */
#include "app/commands/DataCommand.h"

#include <array>
#include <charconv>
#include <iomanip>
#include <sstream>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "economy/EncryptedPlayerPrefs.h"
#include "economy/RunStory.h"
#include "economy/SaveManager.h"
#include "economy/Scrambler.h"
#include "garage/GarageKeys.h"
#include "platform/store/Files.h"
#include "platform/store/Json.h"
#include "platform/store/PlayerPrefs.h"
#include "skills/ExampleSkillSetup.h"

namespace {

using KeyKind = EncryptedPlayerPrefs::KeyKind;

// One preference as the player should see it.
struct ShownPref {
    std::string key;
    std::string stored;  // the store's type name
    bool scrambled = false;
    Json value;          // decoded; null when unreadable
    std::string error;   // why a scrambled value cannot be read; empty when it can
    Json raw;            // the stored value when it cannot be unscrambled, else null
    bool garage = false; // a key of the car-garage game
};

// The save file as the player should see it.
struct ShownSave {
    std::string path;
    std::string state;  // "ok", "absent" or "unreadable"
    SaveManager::SaveData data;
};

// Every stock the player has bought and not yet placed (or thrown), by the name the supplies
// screen sells it under, with its key.
struct Stock {
    std::string_view item;
    std::string_view key;
};
// The order here is the order of the text report, which breaks the line after every sixth item;
// the item names are also the keys of the JSON "stocks" object.
const Stock kStocks[] = {
    {"wooden", EncryptedPlayerPrefs::WOODEN_KEY},         {"armored", EncryptedPlayerPrefs::ARMORED_KEY},
    {"bombed", EncryptedPlayerPrefs::BOMBED_KEY},         {"electric", EncryptedPlayerPrefs::ELECTRIC_KEY},
    {"grenade", EncryptedPlayerPrefs::GRENADE_KEY},       {"mine", EncryptedPlayerPrefs::MINE_KEY},
    {"Pistol", EncryptedPlayerPrefs::TURRET_PISTOL_KEY},  {"Smg", EncryptedPlayerPrefs::TURRET_SMG_KEY},
    {"Shotgun", EncryptedPlayerPrefs::TURRET_SHOTGUN_KEY}, {"Rifle", EncryptedPlayerPrefs::TURRET_RIFLE_KEY},
    {"LMG", EncryptedPlayerPrefs::TURRET_LMG_KEY},        {"Sniper", EncryptedPlayerPrefs::TURRET_SNIPER_KEY},
};

// A stock as the game reads it; null when nothing is stored (a first run starts with the scene's own).
Json StockValue(std::string_view key) {
    // Keeps a missing key apart from a stored zero: the first becomes null and prints as "-", the
    // second prints as 0.
    if (!PlayerPrefs::HasKey(key)) return nullptr;
    return EncryptedPlayerPrefs::GetInt(key, 0);
}

Json StoredValue(const PrefValue& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

// Plain kinds come back as stored. A scrambled kind must be text, must decrypt and, for a number,
// must parse; the first of these to fail sets `error`, and the entry is still returned so that the
// report lists it.
ShownPref Decode(const PrefEntry& entry) {
    const KeyKind kind = EncryptedPlayerPrefs::KindOf(entry.key);
    ShownPref shown{entry.key, std::string(PreferenceStore::TypeName(entry.type())), false,
                    StoredValue(entry.value), {}, nullptr, GarageKeys::IsGarageKey(entry.key)};
    if (kind != KeyKind::ScrambledInt && kind != KeyKind::ScrambledText) return shown;
    shown.scrambled = true;
    const std::string* text = std::get_if<std::string>(&entry.value);
    std::optional<std::string> plain = text ? Scrambler::Decrypt(*text, Scrambler::CurrentKey()) : std::nullopt;
    if (!plain) {
        // Moves the stored value into `raw` and leaves null in `value` in one step. The text
        // printer shows that null as "?" and adds the raw value in brackets.
        shown.raw = std::exchange(shown.value, nullptr);
        shown.error = text ? "not scrambled Base64; the game reads its default"
                           : "not text; the game reads its default";
        return shown;
    }
    if (kind == KeyKind::ScrambledText) {
        shown.value = *plain;
    } else if (std::optional<int32_t> number = EncryptedPlayerPrefs::ParseInt(*plain)) {
        shown.value = *number;
    } else {
        // The decrypted text is still shown beside the error. As it is a string and not an
        // integer, ReadProgress does not count such an entry as an owned weapon.
        shown.value = *plain;
        shown.error = "not a whole number; the game reads its default";
    }
    return shown;
}

ShownSave ReadSave() {
    // Starts as "absent" with empty data. Only a successful decode fills `data`, so the printers
    // may use it in any state.
    ShownSave shown{SaveManager::SaveFilePath().string(), "absent", {}};
    if (Files::NotAFile(shown.path)) {
        shown.state = "unreadable";  // a pipe would hold the viewer for ever
        return shown;
    }
    if (!Files::FileExists(shown.path)) return shown;
    std::error_code sizeUnknown;
    // On failure file_size returns the largest value of its type, which would pass this
    // comparison. The error test, made after the call, sends such a file on to the read instead of
    // calling it too big.
    if (std::filesystem::file_size(shown.path, sizeUnknown) > SaveManager::kMaxFileBytes && !sizeUnknown) {
        shown.state = "unreadable";  // the game moves it aside unread
        return shown;
    }
    const std::optional<std::string> content = Files::ReadFile(shown.path);
    std::optional<SaveManager::SaveData> data = content ? SaveManager::DecodeFile(*content) : std::nullopt;
    // A failed read and a failed decode end in the same state.
    shown.state = data ? "ok" : "unreadable";
    if (data) shown.data = std::move(*data);
    return shown;
}

// The replace handler puts a substitute character where a string holds invalid UTF-8; the default
// handler would throw and end the report. An indent of -1 keeps the value on one line.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A float in its shortest form that reads back as the same float.
std::string FloatText(float value) {
    // The shortest form of a float needs far fewer than 32 characters, so to_chars cannot run out
    // of room and its error code is not looked at. 0.1f gives "0.1".
    std::array<char, 32> text{};
    return std::string(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr);
}

// The skill tree and the armory as the player should see them.
struct ShownProgress {
    std::array<int, 4> rowLevels{};     // steps taken per row, as the game reads them
    bool skillsCompleted = false;
    std::vector<std::string> owned;     // weapons bought, in key order
    std::string lastWeapon;             // empty: none chosen (the default weapon is equipped)
};

// The position is the row number used in the skill level keys, so reordering the names would label
// the levels wrongly.
constexpr std::array<const char*, 4> kRowNames{"speed", "reload", "health", "regeneration"};

ShownProgress ReadProgress(const std::vector<ShownPref>& prefs) {
    ShownProgress shown;
    for (size_t row = 0; row < shown.rowLevels.size(); ++row) {
        const std::string key = EncryptedPlayerPrefs::SkillRowLevelKey(static_cast<int>(row));
        shown.rowLevels[row] = EncryptedPlayerPrefs::GetInt(key, 0);
    }
    shown.skillsCompleted = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::SKILLS_COMPLETED_KEY, 0) == 1;
    constexpr std::string_view prefix = "WEAPON_", suffix = "_BOUGHT";
    for (const ShownPref& p : prefs) {
        // The length test matters because the two parts can share their underscore:
        // "WEAPON_BOUGHT" passes both other tests with 13 characters, and 13 - 7 - 7 would wrap in
        // substr. A 14-character key has an empty name and is skipped too. "WEAPON_Smg_BOUGHT" has
        // 17 and gives the 3 characters "Smg".
        if (!p.key.starts_with(prefix) || !p.key.ends_with(suffix) || p.key.size() <= prefix.size() + suffix.size())
            continue;
        // The type is tested first because get<int64_t> throws on text or null, which is what an
        // entry that could not be decoded holds.
        if (p.value.is_number_integer() && p.value.get<int64_t>() > 0)
            shown.owned.push_back(p.key.substr(prefix.size(), p.key.size() - prefix.size() - suffix.size()));
    }
    shown.lastWeapon = EncryptedPlayerPrefs::GetString(EncryptedPlayerPrefs::LAST_WEAPON_KEY, "");
    return shown;
}

// The last finished run as last-run.json holds it, or {"error": why}.
Json LastRunJson() {
    std::string why;
    const std::optional<RunStory> story = RunStory::ReadLastRun(&why);
    // Parsed back from text so that the run is nested as an object instead of appearing as one
    // escaped string.
    return story ? Json::parse(story->ToJsonText()) : Json{{"error", why}};
}

void PrintJson(std::ostream& out, const std::vector<ShownPref>& prefs, const ShownSave& save) {
    Json list = Json::array();
    for (const ShownPref& p : prefs) {
        // These four fields are present in every entry; "game", "error" and "raw" are added only
        // when they have something to say, so a reader must expect them to be missing.
        Json entry = {{"key", p.key}, {"stored", p.stored}, {"scrambled", p.scrambled}, {"value", p.value}};
        if (p.garage) entry["game"] = "garage";
        if (!p.error.empty()) entry["error"] = p.error;
        if (!p.raw.is_null()) entry["raw"] = p.raw;
        list.push_back(std::move(entry));
    }
    // Goes through SaveManager's own writer, so the report follows its field names. An absent or
    // unreadable file goes the same way with default data.
    Json objects = Json::parse(SaveManager::ToJson(save.data))["placedObjects"];
    Json file = {{"path", save.path}, {"state", save.state}, {"placedObjects", std::move(objects)}};
    Json stocks = Json::object();
    for (const Stock& stock : kStocks) stocks[std::string(stock.item)] = StockValue(stock.key);
    const ShownProgress progress = ReadProgress(prefs);
    Json rows = Json::array();
    for (size_t row = 0; row < progress.rowLevels.size(); ++row)
        rows.push_back({{"row", row}, {"name", kRowNames[row]}, {"level", progress.rowLevels[row]}});
    Json skills = {{"rows", std::move(rows)}, {"completed", progress.skillsCompleted}};
    Json weapons = {{"owned", progress.owned},
                    {"last", progress.lastWeapon.empty() ? Json(nullptr) : Json(progress.lastWeapon)}};
    Json doc = {{"preferences", std::move(list)}, {"saveFile", std::move(file)}, {"stocks", std::move(stocks)},
                {"skills", std::move(skills)}, {"weapons", std::move(weapons)}, {"lastRun", LastRunJson()}};
    out << doc.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

void PrintStocks(std::ostream& out) {
    out << "Stocks (bought, not yet placed):\n ";
    for (size_t i = 0; i < std::size(kStocks); ++i) {
        const Json value = StockValue(kStocks[i].key);
        out << ' ' << kStocks[i].item << ' ' << (value.is_null() ? std::string("-") : Dump(value));
        // The test for the last item must come first: with twelve stocks the last index, 11, also
        // satisfies i % 6 == 5 and would otherwise end in a comma. Index 5 ends the first line.
        out << (i + 1 == std::size(kStocks) ? "\n" : i % 6 == 5 ? ",\n " : ",");
    }
}

void PrintProgressText(std::ostream& out, const ShownProgress& progress) {
    out << "Skills:";
    for (size_t row = 0; row < progress.rowLevels.size(); ++row)
        out << (row ? ", " : " ") << kRowNames[row] << ' ' << progress.rowLevels[row] << '/' << ExampleSkillSetup::kSteps;
    out << (progress.skillsCompleted ? " (every skill learned)\n" : "\n");
    out << "Weapons owned: ";
    for (size_t i = 0; i < progress.owned.size(); ++i) out << (i ? ", " : "") << progress.owned[i];
    out << (progress.owned.empty() ? "none" : "") << "; last weapon: "
        << (progress.lastWeapon.empty() ? "none chosen (the default)" : progress.lastWeapon) << '\n';
}

void PrintText(std::ostream& out, const std::vector<ShownPref>& prefs, const ShownSave& save) {
    out << "Preferences: " << prefs.size() << (prefs.size() == 1 ? " key\n" : " keys\n");
    for (const ShownPref& p : prefs) {
        // setw holds for the next item only, so each column sets its own. The widths are minimums:
        // a longer key or value pushes the line out and is not cut.
        out << "  " << std::left << std::setw(26) << p.key << ' ' << std::setw(14)
            << (p.value.is_null() ? std::string("?") : Dump(p.value)) << ' '
            << (p.scrambled ? "scrambled" : "plain " + p.stored) << (p.garage ? ", car garage" : "");
        if (!p.error.empty()) out << ", " << p.error;
        if (!p.raw.is_null()) out << " (stored " << Dump(p.raw) << ')';
        out << '\n';
    }
    out << "Save file: " << save.path << '\n';
    if (save.state == "absent") {
        out << "  no file: no placed objects\n";
        return;
    }
    if (save.state == "unreadable") {
        out << "  unreadable (not scrambled or corrupted): the game starts with no placed objects\n";
        return;
    }
    const auto& placed = save.data.placedObjects;
    out << "  " << placed.size() << (placed.size() == 1 ? " placed object\n" : " placed objects\n");
    for (size_t i = 0; i < placed.size(); ++i) {
        const SaveManager::SavedObject& o = placed[i];
        // The type and id go through Dump, which quotes and escapes them, so a line break inside a
        // saved string cannot split the row.
        out << "  " << i + 1 << ". " << Dump(o.type) << " at (" << FloatText(o.x) << ", " << FloatText(o.y) << ", "
            << FloatText(o.z) << ") yaw " << FloatText(o.rotY) << " id " << Dump(o.id) << '\n';
    }
}

void PrintLastRun(std::ostream& out) {
    std::string why;
    const std::optional<RunStory> story = RunStory::ReadLastRun(&why);
    out << "Last finished run:";
    if (!story) {
        out << ' ' << why << '\n';
        return;
    }
    out << '\n';
    // The story is split into lines so that each one can be indented under the heading.
    std::istringstream lines(story->Text());
    for (std::string line; std::getline(lines, line);) out << "  " << line << '\n';
}

}  // namespace

int RunDataCommand(std::ostream& out, bool json) {
    PreferenceStore* store = PlayerPrefs::GetStore();
    // Checked before anything is read, since the decoding, the stocks and the progress all depend
    // on an open store. Unreadable data further down still ends in 0.
    if (!store) {
        out << "No preference store is open.\n";
        return 1;
    }
    std::vector<ShownPref> prefs;
    for (const PrefEntry& entry : store->Entries()) prefs.push_back(Decode(entry));
    const ShownSave save = ReadSave();
    if (json) {
        PrintJson(out, prefs, save);
    } else {
        PrintText(out, prefs, save);
        PrintStocks(out);
        PrintProgressText(out, ReadProgress(prefs));
        PrintLastRun(out);
    }
    return 0;
}
