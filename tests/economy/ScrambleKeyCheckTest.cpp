// A scramble key other than the one the progress was saved with is refused before anything
// is read or written; damage that no key decodes is not mistaken for a changed key.
#include "economy/ScrambleKeyCheck.h"

#include <gtest/gtest.h>

#include <fstream>

#include "economy/SaveManager.h"
#include "economy/Scrambler.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "store/TempFolder.h"

namespace {

void Keep(MemoryPreferenceStore& store, const std::string& key, const std::string& plain, uint8_t scramble) {
    store.SetString(key, Scrambler::Encrypt(plain, scramble));
}

// A player's progress saved with key 90, as a run leaves it.
void Progress(MemoryPreferenceStore& store) {
    Keep(store, "Night", "4", 90);
    Keep(store, "PLAYER_MONEY", "480", 90);
    Keep(store, "OWNED_WOODEN", "0", 90);
    Keep(store, "LAST_WEAPON", "Pistol", 90);
    store.SetInt("TutorialEnd", 1);
    store.SetString("countryCode", "TR");
}

}  // namespace

TEST(ScrambleKeyCheck, TheKeyTheProgressWasSavedWithPasses) {
    MemoryPreferenceStore store;
    Progress(store);
    TempFolder folder;
    EXPECT_EQ(ScrambleKeyCheck::Refusal(store, folder / "save.json", 90), std::nullopt);
    MemoryPreferenceStore fresh;
    EXPECT_EQ(ScrambleKeyCheck::Refusal(fresh, folder / "save.json", 17), std::nullopt) << "nothing saved: any key";
}

TEST(ScrambleKeyCheck, AnotherKeyIsRefusedNamingTheSettingAndTheKeyOfTheProgress) {
    MemoryPreferenceStore store;
    Progress(store);
    TempFolder folder;
    for (int key : {0, 17, 200, 255}) {
        const auto refusal = ScrambleKeyCheck::Refusal(store, folder / "save.json", static_cast<uint8_t>(key));
        ASSERT_TRUE(refusal) << key;
        EXPECT_NE(refusal->find("store.scramble_key = " + std::to_string(key) + " does not decode"), std::string::npos)
            << *refusal;
        EXPECT_NE(refusal->find("saved with store.scramble_key = 90"), std::string::npos) << *refusal;
    }
}

// Key 91 turns 4 into 5 and 0 into 1, all still numbers; the save file's JSON gives it away.
TEST(ScrambleKeyCheck, AKeyOneBitAwayIsCaughtByTheSaveFile) {
    MemoryPreferenceStore store;
    Keep(store, "Night", "4", 90);
    Keep(store, "OWNED_WOODEN", "0", 90);
    TempFolder folder;
    SaveManager::SaveData placed;
    placed.placedObjects.push_back({"0f8fad5b-d9cb-469f-a165-70867728950e", "Barikat_wooden", 3, 576, 4, 90});
    std::ofstream(folder / "save.json") << Scrambler::Encrypt(SaveManager::ToJson(placed), 90);
    const auto refusal = ScrambleKeyCheck::Refusal(store, folder / "save.json", 91);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("save.json"), std::string::npos) << *refusal;
    EXPECT_EQ(ScrambleKeyCheck::Refusal(store, folder / "save.json", 90), std::nullopt);
}

TEST(ScrambleKeyCheck, DamageThatNoKeyDecodesIsNotAChangedKey) {
    MemoryPreferenceStore store;
    Progress(store);
    store.SetString("PLAYER_SCORE", "not base64 at all!");
    TempFolder folder;
    std::ofstream(folder / "save.json") << "{ plain json edited by hand }";
    EXPECT_EQ(ScrambleKeyCheck::Refusal(store, folder / "save.json", 90), std::nullopt);
    // Beside the damage, the values that do decode still tell a changed key.
    EXPECT_TRUE(ScrambleKeyCheck::Refusal(store, folder / "save.json", 17));
    MemoryPreferenceStore onlyDamage;
    onlyDamage.SetString("PLAYER_SCORE", "not base64 at all!");
    EXPECT_EQ(ScrambleKeyCheck::Refusal(onlyDamage, folder / "save.json", 17), std::nullopt);
}
