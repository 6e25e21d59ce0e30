/*
 * Tests scrambled preferences from the bottom up: the Scrambler's encoding first, then Prefs
 * reading and writing through the memory store, then the sorting of keys into kinds. An integer
 * travels as decimal text along the same path as a string, so several tests look at the raw store
 * as well as at what Prefs returns. The recurring rule is that a value which cannot be read gives
 * the caller's default and stays stored as it was.
 */
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/Scrambler.h"

#include <climits>
#include <string>

#include "EconomyFixture.h"
#include "platform/log/Debug.h"

namespace {

using Prefs = EncryptedPlayerPrefs;
using ScrambledPrefs = EconomyTest;

// Worked by hand: each UTF-16 unit XOR 90, UTF-8, Base64.
struct Vector {
    const char* plain;
    int key;
    const char* stored;
};
// Traced for "abc": 0x61, 0x62 and 0x63 XOR 0x5A give 0x3B, 0x38 and 0x39, which is the text
// ";89", and its Base64 is "Ozg5".
const Vector kVectors[] = {
    {"", 90, ""},
    {"abc", 90, "Ozg5"},
    {"1500", 90, "a29qag=="},
    {"-2147483648", 90, "d2hrbm1uYmlsbmI="},
    {"42", 7, "MzU="},
    {"\xC5\x9E\xC3\xBC" "kr\xC3\xBC \xC3\x87\xC4\xB1\xC4\x9F", 90, "xITCpjEowqZ6wp3Fq8WF"},  // "Şükrü Çığ"
    {"zombi \xF0\x9F\xA7\x9F gece", 90, "IDU3ODN68KmGhXo9Pzk/"},                        // U+1F9DF: a surrogate pair
};

TEST(Scrambler, MatchesHandWorkedVectors) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(Scrambler::Encrypt(v.plain, static_cast<uint8_t>(v.key)), v.stored) << v.plain;
        EXPECT_EQ(Scrambler::Decrypt(v.stored, static_cast<uint8_t>(v.key)), v.plain) << v.stored;
    }
}

TEST(Scrambler, RejectsTextThatIsNotBase64) {
    // The cases break different rules: a length that is no multiple of four ("abc", "Ozg5="),
    // padding inside a group ("Oz=5"), characters outside the alphabet ("****" and the JSON), and
    // padding followed by another group ("bmg=bmg=").
    for (const char* bad : {"abc", "Ozg", "Oz=5", "Ozg5=", "****", "{\"a\":1}", "bmg=bmg="}) {
        EXPECT_EQ(Scrambler::Decrypt(bad, 90), std::nullopt) << bad;
    }
}

TEST(Scrambler, SkipsLineBreaksBetweenBase64Characters) {
    EXPECT_EQ(Scrambler::Decrypt("a29q\r\nag==\n", 90), "1500");
}

TEST(Scrambler, MalformedUtf8DecodesAsReplacementCharacters) {
    // Base64 of the bytes FF 41: FF is no UTF-8 at all, 'A' ^ 90 = 0x1B.
    // U+FFFD ^ 90 = U+FFA7, whose UTF-8 is EF BE A7.
    EXPECT_EQ(Scrambler::Decrypt("/0E=", 90), "\xEF\xBE\xA7\x1B");
}

TEST_F(ScrambledPrefs, IntegersRoundTripAcrossTheWholeRange) {
    for (int value : {0, 1, -1, -250, 35, INT_MAX, INT_MIN}) {
        Prefs::SetInt("Night", value);
        // The default 12345 is not among the tested values, so a failed read cannot pass for a
        // successful one.
        EXPECT_EQ(Prefs::GetInt("Night", 12345), value);
    }
}

TEST_F(ScrambledPrefs, IntegersAreStoredAsScrambledDecimalText) {
    Prefs::SetInt("PLAYER_MONEY", 1500);
    EXPECT_EQ(store.GetString("PLAYER_MONEY"), "a29qag==");
    // The store keeps a type with each value. Since the number was written as text, asking the
    // store itself for an integer finds none.
    EXPECT_EQ(store.GetInt("PLAYER_MONEY"), std::nullopt);
}

TEST_F(ScrambledPrefs, EmptyTextIsStoredAndIsNotTheDefault) {
    Prefs::SetString("LAST_WEAPON", "");
    EXPECT_TRUE(store.HasKey("LAST_WEAPON"));
    EXPECT_EQ(Prefs::GetString("LAST_WEAPON", "Pistol"), "");
    EXPECT_EQ(Prefs::GetInt("LAST_WEAPON", 7), 7);
}

TEST_F(ScrambledPrefs, AbsentKeyGivesTheDefaultAndWritesNothing) {
    EXPECT_EQ(Prefs::GetString("LAST_WEAPON", "Pistol"), "Pistol");
    EXPECT_EQ(Prefs::GetInt("Night", 1), 1);
    EXPECT_FALSE(store.HasKey("LAST_WEAPON"));
    EXPECT_FALSE(store.HasKey("Night"));
}

TEST_F(ScrambledPrefs, HandWrittenValueReadsAsTheDefaultAndStaysStored) {
    store.SetString("PLAYER_MONEY", "99999");  // edited by hand: not Base64
    // Capturing the log shows that falling back to the default is silent.
    LogCapture capture;
    EXPECT_EQ(Prefs::GetInt("PLAYER_MONEY", 5), 5);
    EXPECT_EQ(Prefs::GetString("PLAYER_MONEY", "none"), "none");
    EXPECT_EQ(store.GetString("PLAYER_MONEY"), "99999");
    EXPECT_TRUE(capture.messages().empty());
}

TEST_F(ScrambledPrefs, ValueOfAnotherTypeReadsAsTheDefault) {
    store.SetInt("PLAYER_MONEY", 800);
    EXPECT_EQ(Prefs::GetInt("PLAYER_MONEY", 5), 5);
    EXPECT_EQ(Prefs::GetString("PLAYER_MONEY", "none"), "none");
    EXPECT_EQ(store.GetInt("PLAYER_MONEY"), 800);
}

TEST_F(ScrambledPrefs, TurkishLettersAndSurrogatePairsComeBackUnchanged) {
    // "Şükrü Çığ 🧟"
    const std::string text = "\xC5\x9E\xC3\xBC" "kr\xC3\xBC \xC3\x87\xC4\xB1\xC4\x9F \xF0\x9F\xA7\x9F";
    Prefs::SetString("LAST_WEAPON", text);
    EXPECT_EQ(Prefs::GetString("LAST_WEAPON"), text);
}

TEST_F(ScrambledPrefs, ScrambledIntegerReadAsTextGivesItsDecimalText) {
    Prefs::SetInt("Night", -42);
    EXPECT_EQ(Prefs::GetString("Night"), "-42");
}

TEST_F(ScrambledPrefs, ValueScrambledWithAnotherKeyReadsAsTheDefault) {
    // With key 7, "42" becomes "35", stored as "MzU=". Key 90 decodes that without an error but
    // yields "io", which is no number, so the default comes from the integer parser and not from
    // the Scrambler.
    UseScrambleKey(7);
    Prefs::SetInt("Night", 42);
    EXPECT_EQ(Prefs::GetInt("Night", 1), 42);
    UseScrambleKey(90);
    EXPECT_EQ(Prefs::GetInt("Night", 1), 1);
    EXPECT_EQ(store.GetString("Night"), "MzU=");
}

TEST_F(ScrambledPrefs, DecimalTextIsParsedAsTheGameReadsNumbers) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // Blanks around the number, one sign and leading zeros are accepted, and "0042" is decimal 42.
    // A number one past either 32-bit limit is refused, not clamped.
    const Case cases[] = {
        {"17", 17},          {"  17\t", 17},      {"+17", 17},      {"-0", 0},       {"0042", 42},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt}, {"", std::nullopt}, {" ", std::nullopt}, {"+", std::nullopt},
        {"+-1", std::nullopt}, {"1.5", std::nullopt}, {"1,000", std::nullopt}, {"12a", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Prefs::ParseInt(c.text), c.value) << '"' << c.text << '"';
        // The same text then goes through the store. No case has the value -99, so getting it back
        // shows that the default was used.
        Prefs::SetString("Night", c.text);
        EXPECT_EQ(Prefs::GetInt("Night", -99), c.value.value_or(-99)) << '"' << c.text << '"';
    }
}

TEST_F(ScrambledPrefs, WritesWaitForSave) {
    Prefs::SetInt("Night", 3);
    // Reopening drops writes that were not saved, so the first 3 is gone and has to be set again
    // before the save.
    store.Reopen();
    EXPECT_EQ(Prefs::GetInt("Night", 1), 1);
    Prefs::SetInt("Night", 3);
    EXPECT_TRUE(Prefs::Save());
    store.Reopen();
    EXPECT_EQ(Prefs::GetInt("Night", 1), 3);
}

TEST(KeyCatalogue, TellsScrambledKeysFromPlainOnes) {
    using Kind = Prefs::KeyKind;
    EXPECT_EQ(Prefs::SkillRowLevelKey(2), "Skill_Row_2_Level");
    EXPECT_EQ(Prefs::WeaponBoughtKey("Smg"), "WEAPON_Smg_BOUGHT");
    struct Case {
        const char* key;
        Kind kind;
    };
    // The patterned keys are checked at their edges: a skill row has to be a number, so "x" is
    // unknown, and a weapon name may not be empty, so "WEAPON__BOUGHT" is unknown too.
    const Case cases[] = {
        {"Night", Kind::ScrambledInt},          {"PLAYER_MONEY", Kind::ScrambledInt},
        {"OWNED_TURRET_LMG", Kind::ScrambledInt}, {"Skill_Row_3_Level", Kind::ScrambledInt},
        {"WEAPON_Shotgun_BOUGHT", Kind::ScrambledInt}, {"LAST_WEAPON", Kind::ScrambledText},
        {"TutorialEnd", Kind::PlainInt},        {"AutoShoot", Kind::PlainInt},
        {"countryCode", Kind::PlainText},       {"coin", Kind::Unknown},
        {"Skill_Row_x_Level", Kind::Unknown},   {"WEAPON__BOUGHT", Kind::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(Prefs::KindOf(c.key), c.kind) << c.key;
}

}  // namespace
