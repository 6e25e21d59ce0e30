/*
 * Turns the settings file and the command-line overrides into one Settings value, and writes
 * single changes back. A table of fields drives it: every dotted key carries an accessor, limits
 * and allowed values, and reading, checking, error wording and writing all go through it. Load
 * applies the file, then the overrides in order, and stops at the first error. Change runs one
 * assignment through the override path on a copy of the current settings, installs the copy and
 * then edits the file. Key and pad bindings bypass the table and are appended to lists.
 */
#include "platform/store/Settings.h"

#include "platform/context/GameContext.h"

#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <span>
#include <system_error>
#include <variant>

// The settings table checks [services] analytics_status against the names the analytics SDK
// prints; the SDK reading its own settings is the other way of the tie. The header is constants.
#include "platform/analytics/DependencyStatus.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/TomlEdit.h"

// One setting: its dotted key in the file, where it lives in Settings, and its limits.
using TextRef = std::string& (*)(Settings&);
using WholeRef = int& (*)(Settings&);
using NumberRef = float& (*)(Settings&);
using FlagRef = bool& (*)(Settings&);

// The order of the alternatives in target matters: Expectation and FromText switch on its index, 0
// for text, 1 for whole, 2 for number and the rest for a flag. Inserting a type in the middle
// would shift those cases.
struct SettingField {
    std::string_view key;
    std::variant<TextRef, WholeRef, NumberRef, FlagRef> target;
    // An infinite limit means no limit on that side; Expectation leaves it out of its wording.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    std::span<const std::string_view> choices = {};  // a text field's allowed values; empty: any text
};

// A key listed here is at once readable from the file, open to overrides and writable by Change,
// and its leading parts become known sections. Entries with allowed values spell out both infinite
// limits only because choices comes after them in the aggregate.
static const SettingField kFields[] = {
    {"ads.interstitial_unit", +[](Settings& s) -> std::string& { return s.interstitialUnitId; }},
    {"ads.rewarded_unit", +[](Settings& s) -> std::string& { return s.rewardedUnitId; }},
    {"ads.banner_unit", +[](Settings& s) -> std::string& { return s.bannerUnitId; }},
    {"ads.network.fill_rate", +[](Settings& s) -> float& { return s.adNetwork.fillRate; }, 0, 1},
    {"ads.network.load_latency_seconds", +[](Settings& s) -> float& { return s.adNetwork.loadLatencySeconds; }, 0},
    {"ads.network.show_duration_seconds", +[](Settings& s) -> float& { return s.adNetwork.showDurationSeconds; }, 0},
    {"ads.network.fail_load", +[](Settings& s) -> bool& { return s.adNetwork.failLoad; }},
    {"ads.network.fail_show", +[](Settings& s) -> bool& { return s.adNetwork.failShow; }},
    {"ads.network.never_initialise", +[](Settings& s) -> bool& { return s.adNetwork.neverInitialise; }},
    {"ads.network.reward_earned", +[](Settings& s) -> bool& { return s.adNetwork.rewardEarned; }},
    {"services.ip_geolocation_url", +[](Settings& s) -> std::string& { return s.ipGeolocationUrl; }},
    {"services.analytics", +[](Settings& s) -> bool& { return s.analyticsEnabled; }},
    {"services.analytics_status", +[](Settings& s) -> std::string& { return s.analyticsStatus; },
     -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), kDependencyStatusNames},
    {"debug.fps", +[](Settings& s) -> bool& { return s.debugFps; }},
    {"display.damage_numbers", +[](Settings& s) -> bool& { return s.damageNumbers; }},
    {"display.palette", +[](Settings& s) -> std::string& { return s.palette; },
     -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), Settings::kPaletteNames},
    {"display.full_screen", +[](Settings& s) -> bool& { return s.fullScreen; }},
    {"display.vsync", +[](Settings& s) -> bool& { return s.vsync; }},
    {"garage.rate_url", +[](Settings& s) -> std::string& { return s.rateGameUrl; }},
    {"garage.developer_page_url", +[](Settings& s) -> std::string& { return s.developerPageUrl; }},
    {"garage.other_game_1_url", +[](Settings& s) -> std::string& { return s.otherGameUrls[0]; }},
    {"garage.other_game_2_url", +[](Settings& s) -> std::string& { return s.otherGameUrls[1]; }},
    {"garage.other_game_3_url", +[](Settings& s) -> std::string& { return s.otherGameUrls[2]; }},
    {"garage.other_game_4_url", +[](Settings& s) -> std::string& { return s.otherGameUrls[3]; }},
    {"garage.social_url", +[](Settings& s) -> std::string& { return s.socialPageUrl; }},
    {"cache.folder", +[](Settings& s) -> std::string& { return s.cacheFolder; }},
    {"store.scramble_key", +[](Settings& s) -> int& { return s.scrambleKey; }, 0, 255},
};

// A value as written, before it is checked against its field.
using RawValue = std::variant<std::string, std::int64_t, double, bool>;

static const SettingField* FindField(std::string_view key) {
    for (const SettingField& field : kFields) {
        if (field.key == key) return &field;
    }
    // Null means an unknown key, which each caller turns into an error, so a misspelt setting is
    // reported instead of ignored.
    return nullptr;
}

// Sections are not listed anywhere; they follow from the field keys.
static bool IsSection(std::string_view key) {
    for (const SettingField& field : kFields) {
        // The size test comes first so that key[key.size()] stays inside the field's key. The dot
        // test demands a whole name: "ads" matches "ads.banner_unit" because a dot follows it,
        // while "ad" fails because an "s" does.
        if (field.key.size() > key.size() && field.key.starts_with(key) && field.key[key.size()] == '.') {
            return true;
        }
    }
    return false;
}

static std::string Number(double value) {
    char text[32];
    // %g drops trailing zeros, so a limit of 255 reads "255" in a message and not "255.000000".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Builds the tail of an error message from the field itself, so the wording follows the limits in
// the table. ads.network.fill_rate gives "must be a number from 0 to 1", and
// ads.network.load_latency_seconds gives "must be a number of at least 0".
static std::string Expectation(const SettingField& field) {
    std::string kind;
    switch (field.target.index()) {
        case 0: {
            if (field.choices.empty()) return "must be text";
            std::string list;
            for (std::string_view choice : field.choices) list += (list.empty() ? "\"" : ", \"") + std::string(choice) + "\"";
            return "must be one of " + list;
        }
        case 1: kind = "a whole number"; break;
        case 2: kind = "a number"; break;
        default: return "must be true or false";
    }
    if (std::isfinite(field.min) && std::isfinite(field.max)) {
        return "must be " + kind + " from " + Number(field.min) + " to " + Number(field.max);
    }
    if (std::isfinite(field.min)) return "must be " + kind + " of at least " + Number(field.min);
    return "must be " + kind;
}

static bool InRange(const SettingField& field, double value) {
    // TOML and from_chars both accept inf and nan. Without the finite test an infinite value would
    // pass a field that has no upper limit.
    return std::isfinite(value) && value >= field.min && value <= field.max;
}

// Stores raw into its field; false when it has the wrong type or is out of range.
static bool Apply(const SettingField& field, const RawValue& raw, Settings& settings) {
    // Each branch checks fully before it assigns, so a refused value leaves settings as they were.
    if (auto* target = std::get_if<TextRef>(&field.target)) {
        const auto* text = std::get_if<std::string>(&raw);
        if (!text) return false;
        // Choices are compared exactly, including upper and lower case.
        if (!field.choices.empty() && std::find(field.choices.begin(), field.choices.end(), *text) == field.choices.end()) {
            return false;
        }
        (*target)(settings) = *text;
        return true;
    }
    if (auto* target = std::get_if<WholeRef>(&field.target)) {
        const auto* whole = std::get_if<std::int64_t>(&raw);
        // The range test also makes the narrowing to int below sound, so a whole-number field
        // needs limits that fit an int. For store.scramble_key 255 is stored and 256 is refused.
        if (!whole || !InRange(field, static_cast<double>(*whole))) return false;
        (*target)(settings) = static_cast<int>(*whole);
        return true;
    }
    if (auto* target = std::get_if<NumberRef>(&field.target)) {
        double number;
        // A number field also takes a whole number, so show_duration_seconds = 5 works as well as
        // 5.0. The reverse does not hold: 90.0 is refused for a whole-number field.
        if (const auto* whole = std::get_if<std::int64_t>(&raw)) {
            number = static_cast<double>(*whole);
        } else if (const auto* real = std::get_if<double>(&raw)) {
            number = *real;
        } else {
            return false;
        }
        if (!InRange(field, number)) return false;
        (*target)(settings) = static_cast<float>(number);
        return true;
    }
    const auto* flag = std::get_if<bool>(&raw);
    if (flag) (*std::get<FlagRef>(field.target))(settings) = *flag;
    return flag != nullptr;
}

// Keeps the type the file used, without converting. Dates and arrays give nullopt, which
// ApplyTable reports as a value of the wrong kind.
static std::optional<RawValue> FromNode(const toml::node& node) {
    if (const auto* text = node.as_string()) return RawValue(text->get());
    if (const auto* whole = node.as_integer()) return RawValue(whole->get());
    if (const auto* real = node.as_floating_point()) return RawValue(real->get());
    if (const auto* flag = node.as_boolean()) return RawValue(flag->get());
    return std::nullopt;
}

// Reads an override's text as the kind of value its field holds.
static std::optional<RawValue> FromText(const SettingField& field, const std::string& text) {
    const char* end = text.data() + text.size();
    switch (field.target.index()) {
        case 0: return RawValue(text);
        case 1: {
            std::int64_t whole = 0;
            auto [stop, error] = std::from_chars(text.data(), end, whole);
            // Requiring stop to reach the end refuses text that only starts as a number: "12abc"
            // stops after "12", and "1.5" stops at the dot.
            if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
            return RawValue(whole);
        }
        case 2: {
            double real = 0;
            auto [stop, error] = std::from_chars(text.data(), end, real);
            if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
            return RawValue(real);
        }
        default:
            // Only these two spellings count, as in TOML; "1", "yes" and "True" are refused.
            if (text == "true") return RawValue(true);
            if (text == "false") return RawValue(false);
            return std::nullopt;
    }
}

static std::string FileLine(const std::filesystem::path& file, const toml::node& node) {
    return "Settings file " + file.string() + " line " + std::to_string(node.source().begin.line) + ": ";
}

// The pointer leads into the settings passed in, so it lives only as long as they do. Null tells
// the caller that the section is an ordinary one.
static std::vector<BindingSetting>* BindingList(const std::string& section, Settings& settings) {
    if (section == "keys") return &settings.keyBindings;
    if (section == "gamepad") return &settings.padBindings;
    return nullptr;
}

static std::optional<std::string> ApplyBindings(const toml::table& table, const std::string& section,
                                                const std::filesystem::path& file, Settings& settings) {
    // Action and key names are not checked here, only that the value is a string. toml::table
    // iterates by sorted key, so the entries are appended in that order and not in the order of
    // the lines.
    for (auto&& [action, node] : table) {
        const std::string where = FileLine(file, node);
        const std::optional<std::string> name = node.value<std::string>();
        if (!name || !node.is_string())
            return where + "setting \"" + section + "." + std::string(action.str()) + "\" expects a name in quotes";
        // The origin is "Settings file F line N", without the trailing ": ".
        BindingList(section, settings)->push_back({std::string(action.str()), *name, where.substr(0, where.size() - 2)});
    }
    return std::nullopt;
}

// Walks nested tables by recursion and joins names with dots, so fill_rate inside [ads.network] is
// looked up as "ads.network.fill_rate". It returns at the first error with the earlier values
// already stored; callers must discard settings after a failure.
static std::optional<std::string> ApplyTable(const toml::table& table, const std::string& prefix,
                                             const std::filesystem::path& file, Settings& settings) {
    for (auto&& [name, node] : table) {
        const std::string key = prefix.empty() ? std::string(name.str()) : prefix + "." + std::string(name.str());
        if (const toml::table* section = node.as_table()) {
            // Binding sections count only at the top level, where the prefix is still empty.
            if (prefix.empty() && BindingList(key, settings)) {
                if (auto error = ApplyBindings(*section, key, file, settings)) return error;
                continue;
            }
            // This also catches a table written where a single setting belongs, such as
            // [debug.fps], since no field key continues past that name.
            if (!IsSection(key)) return FileLine(file, node) + "unknown setting section \"" + key + "\"";
            if (auto error = ApplyTable(*section, key, file, settings)) return error;
            continue;
        }
        const SettingField* field = FindField(key);
        if (!field) return FileLine(file, node) + "unknown setting \"" + key + "\"";
        std::optional<RawValue> raw = FromNode(node);
        if (!raw || !Apply(*field, *raw, settings)) {
            return FileLine(file, node) + "setting \"" + key + "\" " + Expectation(*field);
        }
    }
    return std::nullopt;
}

static std::optional<std::string> ApplyFile(const std::filesystem::path& file, bool required, Settings& settings) {
    // The error_code overloads report trouble through this variable instead of throwing out of
    // Load.
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        // The default file may be absent, which leaves the built-in values standing; a file the
        // caller named must exist.
        if (!required) return std::nullopt;
        return "Settings file " + file.string() + " does not exist";
    }
    // This test precedes the size query and the read, which are meant for regular files.
    if (const std::optional<std::string> what = Files::NotAFile(file))
        return "Settings file " + file.string() + " is " + *what + ", not a file";
    const std::uintmax_t size = std::filesystem::file_size(file, missing);
    // A file of exactly 4194304 bytes is still read. Shifting by 20 turns bytes into MiB for the
    // message, so 6291456 bytes shows as 6.
    if (!missing && size > Settings::kMaxFileBytes)
        return "Settings file " + file.string() + " is " + std::to_string(size >> 20) + " MiB; settings files are read up to " +
               std::to_string(Settings::kMaxFileBytes >> 20) + " MiB";
    std::optional<std::string> text = Files::ReadFile(file);
    if (!text) return "Settings file " + file.string() + " cannot be read";
    try {
        // An empty file parses to an empty table and so changes nothing.
        toml::table table = toml::parse(*text, file.string());
        return ApplyTable(table, "", file, settings);
    } catch (const toml::parse_error& error) {
        const toml::source_position where = error.source().begin;
        return "Settings file " + file.string() + " is malformed at line " + std::to_string(where.line) +
               ", column " + std::to_string(where.column) + ": " + std::string(error.description());
    }
}

static std::optional<std::string> ApplyOverride(const std::string& text, Settings& settings) {
    const std::string origin = "Setting override \"" + text + "\": ";
    // The first equals sign splits the text, so a value may contain more of them, as an address
    // with a query does.
    const size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return origin + "write it as key=value";
    const std::string key = text.substr(0, equals);
    const size_t dot = key.find('.');
    // For "keys.fire=H" the dot is at 4, giving section "keys", action "fire" and name "H".
    // Nothing after the equals sign gives an empty name, which unbinds.
    if (dot != std::string::npos && dot + 1 < key.size())
        if (std::vector<BindingSetting>* list = BindingList(key.substr(0, dot), settings)) {
            list->push_back({key.substr(dot + 1), text.substr(equals + 1), origin.substr(0, origin.size() - 2)});
            return std::nullopt;
        }
    const SettingField* field = FindField(key);
    if (!field) return origin + "unknown setting \"" + key + "\"";
    // Override text takes no quotes; for a text field they would become part of the value.
    std::optional<RawValue> raw = FromText(*field, text.substr(equals + 1));
    if (!raw || !Apply(*field, *raw, settings)) return origin + "setting \"" + key + "\" " + Expectation(*field);
    return std::nullopt;
}

SettingsResult Settings::Load(const SettingsSources& sources) {
    SettingsResult result;
    // Set before the file is applied, so a cache.folder in the file or an override replaces it,
    // even with "".
    result.settings.cacheFolder = DataFolder::CacheFolder().string();
    const bool explicitFile = sources.configFile.has_value();
    const std::filesystem::path file = explicitFile ? *sources.configFile : sources.dataFolder / kFileName;
    std::optional<std::string> error = ApplyFile(file, explicitFile, result.settings);
    // A later override of the same field wins, while bindings add up in the list.
    for (size_t i = 0; !error && i < sources.overrides.size(); ++i) {
        error = ApplyOverride(sources.overrides[i], result.settings);
    }
    if (error) {
        result.error = *error;
        // Clears whatever was applied before the error, so a failed load never hands out a
        // half-filled mixture.
        result.settings = Settings{};
        return result;
    }
    // Recorded even when the default file does not exist, so that Change knows where to create it.
    result.settings.file = file;
    result.ok = true;
    return result;
}

// The field's value in settings, spelled as TOML.
static std::string Spelled(const SettingField& field, Settings& settings) {
    // Takes settings as non-const because the accessors return mutable references; nothing is
    // changed here.
    if (auto* text = std::get_if<TextRef>(&field.target)) return TomlEdit::Text((*text)(settings));
    if (auto* whole = std::get_if<WholeRef>(&field.target)) return TomlEdit::Whole((*whole)(settings));
    if (auto* number = std::get_if<NumberRef>(&field.target)) return TomlEdit::Number((*number)(settings));
    return TomlEdit::Flag((*std::get<FlagRef>(field.target))(settings));
}

// Writes the field's value from settings into file, or says why the file is left alone.
static std::optional<std::string> WriteInto(const std::filesystem::path& file, const SettingField& field,
                                            Settings& settings) {
    // Ends every error below, since Change has already installed the new value by the time this
    // runs.
    const std::string kept = "; the change holds until the game closes, but the file is left as it is";
    std::error_code error;
    // A link (a settings file kept with the person's other dotfiles) stays one: its target is written.
    const bool link = std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::symlink;
    const std::filesystem::path target = link ? std::filesystem::weakly_canonical(file, error) : file;
    if (link && error) return "Settings file " + file.string() + " cannot be followed: " + error.message() + kept;
    std::string text;
    if (std::filesystem::exists(target, error)) {
        // Only a file that still reads as good settings is edited: a broken one is the person's
        // to mend, never to be written over.
        Settings check;
        // The values read into check are thrown away; only whether the file loads without error
        // matters.
        if (std::optional<std::string> bad = ApplyFile(target, true, check)) return *bad + kept;
        // ApplyFile keeps only values, so the raw text is read again for the edit to preserve
        // comments and layout.
        std::optional<std::string> read = Files::ReadFile(target);
        if (!read) return "Settings file " + target.string() + " cannot be read" + kept;
        text = std::move(*read);
    } else {
        text = "# Night Siege settings (see the README); the settings screen keeps its choices here.\n";
    }
    std::string why;
    std::optional<std::string> edited = TomlEdit::Set(text, field.key, Spelled(field, settings), &why);
    if (!edited) return "Settings file " + target.string() + ": " + why + kept;
    if (FileResult written = Files::WriteFileAtomic(target, *edited); !written.ok)
        return "Settings file " + target.string() + " cannot be written: " + written.error + kept;
    return std::nullopt;
}

std::optional<std::string> Settings::Change(std::string_view assignment) {
    const std::string text(assignment);
    const std::string key = text.substr(0, text.find('='));
    // Bindings have no field, so "keys.fire=H" is refused here although Load accepts it as an
    // override.
    const SettingField* field = FindField(key);
    if (!field) return "Setting change \"" + text + "\": only a setting of its own can be kept, not \"" + key + "\"";
    Settings changed = Current();
    // Works on the copy, so a refusal leaves the current settings untouched. It also catches an
    // assignment without an equals sign, which passes the key lookup above.
    if (std::optional<std::string> refused = ApplyOverride(text, changed)) return refused;
    SetCurrent(changed);
    if (changed.file.empty()) return std::nullopt;
    // Only the named field goes to the file. Values that came from command-line overrides are in
    // changed too, but they stay out of the file.
    return WriteInto(changed.file, *field, changed);
}

namespace {
// A game's settings: a new game starts with its caller's, and a change inside it is its own.
struct CurrentSettings {
    Settings settings;
    // The copy includes the file path, so a Change made on the inherited settings still writes to
    // the same file.
    static CurrentSettings Inherit(const CurrentSettings& parent) { return parent; }
};
}  // namespace

// The reference leads to the stored settings, which SetCurrent assigns over in place; do not hold
// views into its strings across a change.
const Settings& Settings::Current() { return GameContext::Current().Get<CurrentSettings>().settings; }

void Settings::SetCurrent(const Settings& settings) { GameContext::Current().Get<CurrentSettings>().settings = settings; }
