#pragma once
// Game counters in the preference store, kept as scrambled Base64 text (see Scrambler) so they
// cannot be read or edited as plain numbers. Static; main thread only.
//
//   EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::NIGHT_KEY, 4);
//   EncryptedPlayerPrefs::Save();
//   int night = EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::NIGHT_KEY, 1);
//
// Reads never fail: an absent key, text that is not Base64, or (for GetInt) text that is not a
// decimal 32-bit integer gives the default, logs nothing and leaves the stored value alone.
// Writes stay pending until Save().
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class EncryptedPlayerPrefs {
public:
    // The scrambled keys of the game.
    static constexpr std::string_view NIGHT_KEY = "Night";                    // current night, 1-based
    static constexpr std::string_view MONEY_KEY = "PLAYER_MONEY";             // money balance
    static constexpr std::string_view SCORE_KEY = "PLAYER_SCORE";             // score
    static constexpr std::string_view THRESHOLD_INDEX_KEY = "PLAYER_THRESHOLD_INDEX";  // next skill-reward threshold
    static constexpr std::string_view HIGH_SCORE_KEY = "HighScore";           // best score
    static constexpr std::string_view COIN_SPENT_KEY = "COIN_SPENT";          // money spent in purchases
    static constexpr std::string_view ZOMBIES_KILLED_KEY = "ZOMBIES_KILLED";  // zombies killed this run
    static constexpr std::string_view REVIVE_USED_KEY = "REVIVE_USED_THIS_RUN";  // 1 once the revive was offered
    static constexpr std::string_view SKILLS_COMPLETED_KEY = "SkillsCompleted";  // 1 once every skill is taken
    static constexpr std::string_view SKILL_POINTS_KEY = "SKILL_POINTS";      // skill points earned, not yet spent
    static constexpr std::string_view WOODEN_KEY = "OWNED_WOODEN";            // barricades in stock, by type
    static constexpr std::string_view ARMORED_KEY = "OWNED_ARMORED";
    static constexpr std::string_view BOMBED_KEY = "OWNED_BOMBED";
    static constexpr std::string_view ELECTRIC_KEY = "OWNED_ELECTRIC";
    static constexpr std::string_view MINE_KEY = "OWNED_MINE";                // mines in stock
    static constexpr std::string_view TURRET_PISTOL_KEY = "OWNED_TURRET_PISTOL";  // turrets in stock, by type
    static constexpr std::string_view TURRET_SMG_KEY = "OWNED_TURRET_SMG";
    static constexpr std::string_view TURRET_SHOTGUN_KEY = "OWNED_TURRET_SHOTGUN";
    static constexpr std::string_view TURRET_RIFLE_KEY = "OWNED_TURRET_RIFLE";
    static constexpr std::string_view TURRET_LMG_KEY = "OWNED_TURRET_LMG";
    static constexpr std::string_view TURRET_SNIPER_KEY = "OWNED_TURRET_SNIPER";
    static constexpr std::string_view GRENADE_KEY = "PLAYER_GRENADE";         // grenades in stock
    static constexpr std::string_view LAST_WEAPON_KEY = "LAST_WEAPON";        // text: weapon last bought or equipped
    static constexpr std::string_view RUN_STORY_KEY = "RUN_STORY";            // text: the run in progress's story (RunStory)
    // text: the placements committed with their stock that save.json may not hold yet (SaveManager)
    static constexpr std::string_view PENDING_PLACEMENTS_KEY = "PENDING_PLACEMENTS";
    // "Skill_Row_{row}_Level": skills taken in a row of the skill tree, row 0..3.
    static std::string SkillRowLevelKey(int row);
    // "WEAPON_" + name + "_BOUGHT": 1 once that weapon is bought.
    static std::string WeaponBoughtKey(std::string_view weaponName);

    // Plain (unscrambled) keys other components keep in the same store.
    static constexpr std::string_view FIRST_JOIN_KEY = "FirstJoin";      // integer
    static constexpr std::string_view TUTORIAL_END_KEY = "TutorialEnd";  // integer
    static constexpr std::string_view GAME_VOLUME_KEY = "GameVolume";    // integer
    static constexpr std::string_view AUTO_SHOOT_KEY = "AutoShoot";      // integer
    static constexpr std::string_view COUNTRY_CODE_KEY = "countryCode";  // text

    // How a stored key is meant to be read, for tools that show the whole store.
    enum class KeyKind { ScrambledInt, ScrambledText, PlainInt, PlainText, Unknown };
    static KeyKind KindOf(std::string_view key);

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // Flushes the preference store; false when it could not (the store has logged why).
    static bool Save();

    // Decimal text as GetInt reads it: surrounding white space and one leading sign allowed,
    // nullopt for anything else or a number outside the 32-bit range.
    static std::optional<int32_t> ParseInt(std::string_view text);

private:
    static std::string Encrypt(std::string_view plain);
    static std::optional<std::string> Decrypt(std::string_view encrypted);
    // The unscrambled text under key; nullopt when absent, not text, or not Base64.
    static std::optional<std::string> ReadText(std::string_view key);
};
