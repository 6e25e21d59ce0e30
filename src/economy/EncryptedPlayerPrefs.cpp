#include "economy/EncryptedPlayerPrefs.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <unordered_map>

#include "economy/Scrambler.h"
#include "platform/store/PlayerPrefs.h"

std::string EncryptedPlayerPrefs::SkillRowLevelKey(int row) { return "Skill_Row_" + std::to_string(row) + "_Level"; }

std::string EncryptedPlayerPrefs::WeaponBoughtKey(std::string_view weaponName) {
    return "WEAPON_" + std::string(weaponName) + "_BOUGHT";
}

// prefix + name + suffix with a name of at least one character.
static bool IsPattern(std::string_view key, std::string_view prefix, std::string_view suffix) {
    return key.size() > prefix.size() + suffix.size() && key.starts_with(prefix) && key.ends_with(suffix);
}

static bool IsSkillRowLevelKey(std::string_view key) {
    constexpr std::string_view prefix = "Skill_Row_", suffix = "_Level";
    if (!IsPattern(key, prefix, suffix)) return false;
    const std::string_view row = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    return row.find_first_not_of("0123456789") == std::string_view::npos;
}

static bool IsWeaponBoughtKey(std::string_view key) { return IsPattern(key, "WEAPON_", "_BOUGHT"); }

EncryptedPlayerPrefs::KeyKind EncryptedPlayerPrefs::KindOf(std::string_view key) {
    static constexpr std::array scrambledInts = {
        NIGHT_KEY,      MONEY_KEY,         SCORE_KEY,          THRESHOLD_INDEX_KEY, HIGH_SCORE_KEY,
        COIN_SPENT_KEY, ZOMBIES_KILLED_KEY, REVIVE_USED_KEY,   SKILLS_COMPLETED_KEY, WOODEN_KEY,
        ARMORED_KEY,    BOMBED_KEY,        ELECTRIC_KEY,       MINE_KEY,            TURRET_PISTOL_KEY,
        TURRET_SMG_KEY, TURRET_SHOTGUN_KEY, TURRET_RIFLE_KEY,  TURRET_LMG_KEY,      TURRET_SNIPER_KEY,
        GRENADE_KEY,    SKILL_POINTS_KEY};
    static constexpr std::array plainInts = {FIRST_JOIN_KEY, TUTORIAL_END_KEY, GAME_VOLUME_KEY, AUTO_SHOOT_KEY};
    auto listed = [key](const auto& keys) { return std::ranges::find(keys, key) != keys.end(); };
    if (listed(scrambledInts) || IsSkillRowLevelKey(key) || IsWeaponBoughtKey(key)) return KeyKind::ScrambledInt;
    if (key == LAST_WEAPON_KEY || key == PENDING_PLACEMENTS_KEY || key == RUN_STORY_KEY) return KeyKind::ScrambledText;
    if (listed(plainInts)) return KeyKind::PlainInt;
    if (key == COUNTRY_CODE_KEY) return KeyKind::PlainText;
    return KeyKind::Unknown;
}

void EncryptedPlayerPrefs::SetInt(std::string_view key, int32_t value) { SetString(key, std::to_string(value)); }

int32_t EncryptedPlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    std::optional<std::string> text = ReadText(key);
    if (!text) return defaultValue;
    return ParseInt(*text).value_or(defaultValue);
}

void EncryptedPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, Encrypt(value));
}

std::string EncryptedPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> text = ReadText(key);
    return text ? std::move(*text) : std::string(defaultValue);
}

bool EncryptedPlayerPrefs::Save() { return PlayerPrefs::Save(); }

static bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::optional<int32_t> EncryptedPlayerPrefs::ParseInt(std::string_view text) {
    while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign but not a plus; a second sign after a '+' stays an error.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string EncryptedPlayerPrefs::Encrypt(std::string_view plain) {
    return Scrambler::Encrypt(plain, Scrambler::CurrentKey());
}

namespace {

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

// The same handful of values is read every frame (skill levels, owned weapons, the night), and
// decrypting one costs a Base64 decode and two text conversions. A stored text decrypted once is
// answered from memory while the key it was decrypted with is still the key; the memory is
// emptied when it grows past a few hundred texts (money and score take a new text at every
// change). Per thread, as the balance report plays several runs at once.
std::optional<std::string> EncryptedPlayerPrefs::Decrypt(std::string_view encrypted) {
    constexpr size_t kRemembered = 256;
    struct Known {
        uint8_t key;
        std::optional<std::string> plain;
    };
    thread_local std::unordered_map<std::string, Known, TextHash, std::equal_to<>> known;
    const uint8_t key = Scrambler::CurrentKey();
    if (const auto it = known.find(encrypted); it != known.end() && it->second.key == key) return it->second.plain;
    std::optional<std::string> plain = Scrambler::Decrypt(encrypted, key);
    if (known.size() >= kRemembered) known.clear();
    known.insert_or_assign(std::string(encrypted), Known{key, plain});
    return plain;
}

std::optional<std::string> EncryptedPlayerPrefs::ReadText(std::string_view key) {
    PreferenceStore* store = PlayerPrefs::GetStore();
    if (!store) {
        PlayerPrefs::HasKey(key);  // which reports the missing store, once
        return std::nullopt;
    }
    // One look-up: a missing key and a value of another type both read as nothing, and a value
    // of another type under a scrambled key is as unreadable as broken Base64.
    std::optional<std::string> stored = store->GetString(key);
    if (!stored) return std::nullopt;
    return Decrypt(*stored);
}
