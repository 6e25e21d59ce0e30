/*
 * Runs the data report against a memory preference store and a temporary data folder, and checks
 * both its text and its JSON form. PlaySomething fills the store and save.json through the game's
 * own managers, or a test sets a few keys itself. Run then produces the report and checks the exit
 * code along the way. JSON is parsed and compared by value, while text is searched for whole lines
 * or exact passages. The fixture starts every test with an empty store and folder, so a test that
 * writes nothing sees the report of a fresh install.
 */
#include "app/commands/DataCommand.h"

#include <regex>
#include <sstream>

#include "EconomyFixture.h"
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/MoneyManager.h"
#include "economy/SaveManager.h"
#include "platform/core/World.h"
#include "platform/store/Json.h"

namespace {

using Prefs = EncryptedPlayerPrefs;

class DataCommand : public EconomyTest {
protected:
    // A store and save file as a short game leaves them.
    void PlaySomething() {
        // The world ends with this call, so a report made afterwards has to draw on the store and
        // save.json, not on live objects.
        World world;
        MoneyManager* money = world.CreateGameObject("MoneyManager")->AddComponent<MoneyManager>();
        world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
        // The first frame runs before the managers are used. Money starts from nothing in the
        // empty store, so adding 1500 gives the PLAYER_MONEY of 1500 that the tests expect.
        world.Step();
        money->AddMoney(1500);
        Prefs::SetInt("Night", 4);
        Prefs::SetString("LAST_WEAPON", "Şahin");
        PlayerPrefs::SetInt("TutorialEnd", 1);
        PlayerPrefs::SetString("countryCode", "TR");
        PlayerPrefs::SetFloat("coinRate", 0.5f);
        // Written straight to the store, past the scrambling of Prefs, so the report meets plain
        // text under a key it expects scrambled. It has to give a null value, an error and the raw
        // text, not the number.
        store.SetString("HighScore", "99999");  // edited by hand
        PlayerPrefs::Save();
        // The identifiers differ from run to run, so they are kept here and spliced into the
        // expected output.
        barricade = SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {1.5f, 576, -2}, 90);
        mine = SaveManager::instance->RegisterPlacedObject("Mine", {3, 576, 4}, 0);
    }
    // An ASSERT needs a function returning void, so the exit code is checked with an EXPECT and
    // the output is returned even when the code is wrong.
    std::string Run(bool json, int expectedCode = 0) {
        std::ostringstream out;
        EXPECT_EQ(RunDataCommand(out, json), expectedCode);
        return out.str();
    }
    std::string barricade, mine;
};

TEST_F(DataCommand, JsonShowsDecodedPreferencesAndPlacedObjects) {
    PlaySomething();
    const Json doc = Json::parse(Run(true));
    // Arrays compare in order, so this also fixes the sorting: by character code, with capitals
    // ahead of small letters, which puts TutorialEnd before coinRate.
    const Json expectedPrefs = Json::parse(R"([
        {"key": "HighScore", "stored": "string", "scrambled": true, "value": null,
         "error": "not scrambled Base64; the game reads its default", "raw": "99999"},
        {"key": "LAST_WEAPON", "stored": "string", "scrambled": true, "value": "Şahin"},
        {"key": "Night", "stored": "string", "scrambled": true, "value": 4},
        {"key": "PLAYER_MONEY", "stored": "string", "scrambled": true, "value": 1500},
        {"key": "TutorialEnd", "stored": "int", "scrambled": false, "value": 1},
        {"key": "coinRate", "stored": "float", "scrambled": false, "value": 0.5},
        {"key": "countryCode", "stored": "string", "scrambled": false, "value": "TR"}
    ])");
    EXPECT_EQ(doc["preferences"], expectedPrefs);
    const Json& file = doc["saveFile"];
    EXPECT_EQ(file["path"], (folder / "save.json").string());
    EXPECT_EQ(file["state"], "ok");
    ASSERT_EQ(file["placedObjects"].size(), 2u);
    EXPECT_EQ(file["placedObjects"][0],
              Json::parse(R"({"id": ")" + barricade +
                          R"(", "type": "Barikat_wooden", "x": 1.5, "y": 576, "z": -2, "rotY": 90})"));
    EXPECT_EQ(file["placedObjects"][1]["id"], mine);
}

TEST_F(DataCommand, TextShowsDecodedValuesOneLineEach) {
    PlaySomething();
    const std::string text = Run(false);
    // Each entry is a regular expression: " +" leaves the column widths open, and literal dots,
    // brackets and question marks are escaped. The identifiers hold just hex digits and hyphens,
    // so they go in unescaped.
    for (const std::string& line : {
             std::string("Preferences: 7 keys"),
             std::string(R"(  PLAYER_MONEY +1500 +scrambled)"),
             std::string(R"(  Night +4 +scrambled)"),
             std::string(R"(  LAST_WEAPON +"Şahin" +scrambled)"),
             std::string(R"(  HighScore +\? +scrambled, not scrambled Base64; the game reads its default \(stored "99999"\))"),
             std::string(R"(  TutorialEnd +1 +plain int)"),
             std::string(R"(  countryCode +"TR" +plain string)"),
             std::string("  2 placed objects"),
             "  1\\. \"Barikat_wooden\" at \\(1\\.5, 576, -2\\) yaw 90 id \"" + barricade + "\"",
             "  2\\. \"Mine\" at \\(3, 576, 4\\) yaw 0 id \"" + mine + "\"",
         }) {
        // The line break or text start in front and the line break behind make the pattern cover a
        // whole line, so extra words at the end of a line fail the test.
        EXPECT_TRUE(std::regex_search(text, std::regex("(^|\n)" + line + "\n"))) << line << "\n---\n" << text;
    }
    EXPECT_EQ(text.find("a29q"), std::string::npos);  // no scrambled text shown
}

TEST_F(DataCommand, ShowsTheStocksByName) {
    // Grenade is stored as 0 while most stocks are not stored at all. The report keeps the two
    // apart: 0 against null in JSON, and 0 against a dash in the text.
    Prefs::SetInt(Prefs::WOODEN_KEY, 2);
    Prefs::SetInt(Prefs::TURRET_SMG_KEY, 1);
    Prefs::SetInt(Prefs::GRENADE_KEY, 0);
    const Json stocks = Json::parse(Run(true))["stocks"];
    EXPECT_EQ(stocks, Json::parse(R"({"wooden": 2, "armored": null, "bombed": null, "electric": null, "grenade": 0,
        "mine": null, "Pistol": null, "Smg": 1, "Shotgun": null, "Rifle": null, "LMG": null, "Sniper": null})"));
    const std::string text = Run(false);
    EXPECT_NE(text.find("Stocks (bought, not yet placed):\n  wooden 2, armored -, bombed -, electric -, grenade 0, mine -,\n"
                        "  Pistol -, Smg 1, Shotgun -, Rifle -, LMG -, Sniper -\n"),
              std::string::npos)
        << text;
}

TEST_F(DataCommand, ShowsAMissingOrBrokenSaveFile) {
    std::string text = Run(false);
    EXPECT_NE(text.find("Preferences: 0 keys\nSave file: " + (folder / "save.json").string() +
                        "\n  no file: no placed objects\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(Json::parse(Run(true))["saveFile"]["state"], "absent");
    // Braces are not Base64 characters, so this file cannot be decoded. Run still expects exit
    // code 0: a broken save is something to report, not a failure of the command.
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", "{}").ok);
    EXPECT_NE(Run(false).find("unreadable (not scrambled or corrupted)"), std::string::npos);
    EXPECT_EQ(Json::parse(Run(true))["saveFile"]["state"], "unreadable");
}

TEST_F(DataCommand, ScrambledIntegerThatIsNoNumberIsMarked) {
    // SetString scrambles the word properly, so decoding works and just the conversion to a number
    // fails. That is why the decoded text is shown beside the error, unlike the hand-edited
    // HighScore, whose value is null.
    Prefs::SetString("Night", "four");
    const Json doc = Json::parse(Run(true));
    EXPECT_EQ(doc["preferences"][0]["value"], "four");
    EXPECT_EQ(doc["preferences"][0]["error"], "not a whole number; the game reads its default");
}

TEST_F(DataCommand, FailsWithoutAStore) {
    // Takes away the store the fixture installed. The command then answers with exit code 1 and
    // puts its message on the same stream as the report.
    PlayerPrefs::SetStore(nullptr);
    EXPECT_EQ(Run(false, 1), "No preference store is open.\n");
}

}  // namespace

TEST_F(DataCommand, ShowsTheSkillRowsTheWeaponsOwnedAndTheLastWeapon) {
    // Rows 1 and 3 are left unset and must be listed at level 0, so the report shows all four rows
    // whatever is stored.
    Prefs::SetInt(Prefs::SkillRowLevelKey(0), 3);
    Prefs::SetInt(Prefs::SkillRowLevelKey(2), 1);
    Prefs::SetInt(Prefs::WeaponBoughtKey("Smg"), 1);
    // Stored after Smg but expected before it, so the owned list does not follow the order of
    // purchase.
    Prefs::SetInt(Prefs::WeaponBoughtKey("Rifle"), 1);
    // The key exists with value 0, so ownership has to go by the value and not by the key being
    // present.
    Prefs::SetInt(Prefs::WeaponBoughtKey("Lmg"), 0);  // not owned
    Prefs::SetString(Prefs::LAST_WEAPON_KEY, "Rifle");
    PlayerPrefs::Save();

    const std::string text = Run(false);
    EXPECT_NE(text.find("Skills: speed 3/5, reload 0/5, health 1/5, regeneration 0/5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Weapons owned: Rifle, Smg; last weapon: Rifle\n"), std::string::npos) << text;

    const Json doc = Json::parse(Run(true));
    EXPECT_EQ(doc["skills"], Json::parse(R"({"rows": [
        {"row": 0, "name": "speed", "level": 3}, {"row": 1, "name": "reload", "level": 0},
        {"row": 2, "name": "health", "level": 1}, {"row": 3, "name": "regeneration", "level": 0}],
        "completed": false})"));
    EXPECT_EQ(doc["weapons"], Json::parse(R"({"owned": ["Rifle", "Smg"], "last": "Rifle"})"));
}

TEST_F(DataCommand, AFreshStoreShowsNoSkillsAndTheDefaultWeapon) {
    const std::string text = Run(false);
    EXPECT_NE(text.find("Skills: speed 0/5, reload 0/5, health 0/5, regeneration 0/5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Weapons owned: none; last weapon: none chosen (the default)\n"), std::string::npos) << text;
    const Json doc = Json::parse(Run(true));
    // Where the text says "none", JSON keeps the types: an empty list for the weapons owned and
    // null for the last one.
    EXPECT_EQ(doc["weapons"], Json::parse(R"({"owned": [], "last": null})"));
}
