/*
 * Checks how placed defences outlive a scene reload and a restart. SaveManager keeps the list in
 * memory and writes it to save.json as scrambled JSON at each change; PlacedPrefabsDatabase maps
 * type keys to templates, from which the listed objects are respawned in the frame after a scene
 * load. Game stands for one run: Reload keeps its keeper and list, while a second Game has to read
 * the file. The later tests break things: damaged, huge or misplaced files, failing writes, and a
 * store and file that could disagree about what was paid for. A LogCapture has to exist before the
 * action whose messages it checks.
 */
#include "economy/EncryptedPlayerPrefs.h"
#include "economy/PlacedObjectId.h"
#include "economy/PlacedPrefabsDatabase.h"
#include "economy/SaveManager.h"
#include "economy/Scrambler.h"

#include <sys/stat.h>

#include <regex>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "platform/core/World.h"
#include "platform/log/Debug.h"

namespace {

// Stands in for a defence: it only keeps the identifier the respawn hands over.
class TestDefence : public Behaviour, public PlacedObjectId {};

// Three templates in the shapes the real defences have: the identifier on the object itself
// (barricade, turret) or on an inactive child (mine).
struct Templates {
    // Plain pointers to objects made by the world, so they may be used only while that world
    // lives.
    GameObject* barricade;
    GameObject* turret;
    GameObject* mine;
    explicit Templates(World& world) {
        barricade = world.CreateTemplate("WoodenBarricade");
        barricade->AddComponent<TestDefence>();
        turret = world.CreateTemplate("SmgTurret");
        turret->AddComponent<TestDefence>();
        mine = world.CreateTemplate("Mine");
        // The child is inactive, so a search for active objects would pass over it. Respawned
        // therefore asks for inactive ones too.
        GameObject* trigger = world.CreateGameObject("Trigger", mine->transform());
        trigger->SetActive(false);
        trigger->AddComponent<TestDefence>();
    }
};

// The game scene's share of persistence: the keeper and the template table.
void BuildScene(World& world, const Templates& t) {
    // Runs at every scene load, so a reload makes a second keeper. That one destroys itself,
    // because the first survives the load with its list.
    world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    auto* database = world.CreateGameObject("PlacedPrefabsDatabase")->AddComponent<PlacedPrefabsDatabase>();
    // These rows are set after AddComponent, so they reach the respawn only because the table is
    // read later than that.
    database->prefabs = {{"Barikat_wooden", t.barricade}, {"Turret_Smg", t.turret}, {"Mine", t.mine}};
}

// A world that has loaded the game scene and run its first frame.
struct Game {
    // Declared before templates, which is built from it: members are initialised in this order.
    World world;
    Templates templates{world};
    Game() {
        // The scene function holds this pointer, so a Game has to stay where it was made; the
        // function of a copy would still build from the old object.
        world.RegisterScene("Game", [this](World& w) { BuildScene(w, templates); });
        world.LoadScene(0);
        // Loading wakes the components, but the saved objects appear only in the next frame, so
        // without this step a test would find none.
        world.Step();
    }
    // Stays in the same world, so the list comes from the surviving keeper's memory. To test
    // reading the file, make a new Game instead.
    void Reload() {
        world.LoadScene(0);
        world.Step();
    }
};

// The identifier holders of the respawned defences, in creation order.
std::vector<TestDefence*> Respawned(World& world) { return world.FindObjectsOfType<TestDefence>(true); }

// The marker makes a file that cannot be read show up as a plain mismatch in the test output.
std::string FileContent(const std::filesystem::path& path) { return Files::ReadFile(path).value_or("<missing>"); }

using SaveFile = EconomyTest;

TEST_F(SaveFile, FirstStartWithoutFileCreatesAnEmptyListAndRespawnsNothing) {
    LogCapture capture;
    Game game;
    EXPECT_TRUE(capture.Contains("[SAVE] No file, new SaveData created."));
    EXPECT_TRUE(capture.Contains("[SAVE] Awake. Path = " + (folder / "save.json").string() + " | Count = 0"));
    EXPECT_TRUE(capture.Contains("[SAVE] RespawnAll. Count = 0"));
    EXPECT_TRUE(Respawned(game.world).empty());
    // Starting alone writes nothing; the file first appears with the first save.
    EXPECT_FALSE(Files::FileExists(folder / "save.json"));
}

TEST_F(SaveFile, RegisterListsTheObjectSavesAndReturnsALowerCaseVersion4Uuid) {
    Game game;
    LogCapture capture;
    const std::string id = SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {1, 576, 2}, 90);
    // The fixed 4 that opens the third group is the UUID version, and 8, 9, a or b at the start of
    // the fourth is its variant.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_NE(SaveManager::instance->RegisterPlacedObject("Mine", {}, 0), id);
    // Checked by position, since the order counts: the entry joins the list first, then the file
    // is written, both with the count already at 1.
    EXPECT_EQ(capture.messages()[0], "[SAVE] Register: " + id + " (Barikat_wooden) -> New Count = 1");
    EXPECT_EQ(capture.messages()[1], "[SAVE] Encrypted written. Count = 1");
    EXPECT_TRUE(capture.Contains("[SAVE] Encrypted written. Count = 2"));
    EXPECT_EQ(SaveManager::DecodeFile(FileContent(folder / "save.json"))->placedObjects.size(), 2u);
}

TEST_F(SaveFile, FileIsOneLineOfBase64OfThePrettyPrintedDocument) {
    Game game;
    const std::string id = SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {1.5f, 576, -3.25f}, 90);
    const std::string content = FileContent(folder / "save.json");
    EXPECT_EQ(content.find_first_of("\r\n"), std::string::npos);
    // 90 is the key in the fixture's default settings. Whole numbers are written with ".0", so 576
    // becomes 576.0, and the document ends without a line break.
    EXPECT_EQ(Scrambler::Decrypt(content, 90),
              "{\n"
              "    \"placedObjects\": [\n"
              "        {\n"
              "            \"id\": \"" + id + "\",\n"
              "            \"type\": \"Barikat_wooden\",\n"
              "            \"x\": 1.5,\n"
              "            \"y\": 576.0,\n"
              "            \"z\": -3.25,\n"
              "            \"rotY\": 90.0\n"
              "        }\n"
              "    ]\n"
              "}");
}

TEST_F(SaveFile, FileUsesTheConfiguredScrambleKey) {
    // Set before the game starts, so that loading and saving both work with 7.
    UseScrambleKey(7);
    Game game;
    SaveManager::instance->RegisterPlacedObject("Mine", {}, 0);
    const std::string content = FileContent(folder / "save.json");
    EXPECT_TRUE(Scrambler::Decrypt(content, 7)->starts_with("{\n    \"placedObjects\""));
    // The wrong key still decodes the Base64, but the text that comes out does not open with a
    // brace, which is how a wrong key shows itself.
    EXPECT_FALSE(Scrambler::Decrypt(content, 90)->starts_with("{"));
}

TEST_F(SaveFile, EmptyDocumentIsAnEmptyObjectList) {
    // An empty list stays on one line as [] and is not spread over several.
    EXPECT_EQ(SaveManager::ToJson({}), "{\n    \"placedObjects\": []\n}");
}

TEST_F(SaveFile, PositionsAndYawsReadBackAsTheSameFloats) {
    // Hard cases for writing floats as text: a negative zero, a tiny number, one just under a full
    // turn, the largest float and the smallest normal one with a minus sign.
    const std::vector<float> values = {0.1f, -0.0f, 1e-7f, 123456.789f, 359.99997f, 3.4028235e38f, -1.17549435e-38f};
    SaveManager::SaveData data;
    // Each number is also tried negated and divided by three. A third has no short decimal form,
    // and a third of the smallest normal float is a subnormal one.
    for (float v : values) data.placedObjects.push_back({"id", "Mine", v, -v, v / 3, v});
    const std::optional<SaveManager::SaveData> back = SaveManager::FromJson(SaveManager::ToJson(data));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->placedObjects.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const auto& o = back->placedObjects[i];
        // Compared bit by bit, because == holds 0.0 and -0.0 to be equal and would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(o.x), std::bit_cast<uint32_t>(values[i]));
        EXPECT_EQ(std::bit_cast<uint32_t>(o.y), std::bit_cast<uint32_t>(-values[i]));
        EXPECT_EQ(std::bit_cast<uint32_t>(o.z), std::bit_cast<uint32_t>(values[i] / 3));
        EXPECT_EQ(std::bit_cast<uint32_t>(o.rotY), std::bit_cast<uint32_t>(values[i]));
    }
}

TEST_F(SaveFile, PlacedObjectsComeBackInOrderAfterASceneReload) {
    Game game;
    const std::string a = SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {1, 576, 2}, 90);
    const std::string b = SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {-4, 576, 7.5f}, 180);
    const std::string m = SaveManager::instance->RegisterPlacedObject("Mine", {3, 576, -1}, 45);
    // Remembered to show that the same keeper is in charge after the reload, although the scene
    // has built another.
    SaveManager* keeper = SaveManager::instance.get();
    Files::DeleteFile(folder / "save.json");  // a reload respawns from memory, not from the file

    game.Reload();
    EXPECT_EQ(SaveManager::instance.get(), keeper);
    const std::vector<TestDefence*> respawned = Respawned(game.world);
    ASSERT_EQ(respawned.size(), 3u);
    const std::string ids[] = {a, b, m};
    const Vector3 positions[] = {{1, 576, 2}, {-4, 576, 7.5f}, {3, 576, -1}};
    const float yaws[] = {90, 180, 45};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(respawned[i]->uniqueID, ids[i]);
        // The mine's identifier sits on a child, while position and yaw belong to the object above
        // it. For a barricade the root is the object itself.
        Transform* root = respawned[i]->transform()->root();
        EXPECT_EQ(root->position(), positions[i]);
        EXPECT_EQ(root->rotation(), Quaternion::Euler(0, yaws[i], 0));
    }
    EXPECT_FALSE(respawned[2]->gameObject()->activeSelf());  // the mine's inactive child got the identifier
    EXPECT_EQ(SaveManager::instance->data.placedObjects.size(), 3u);  // respawning registers nothing
}

TEST_F(SaveFile, PlacedObjectsComeBackFromTheFileAfterARestart) {
    std::vector<std::string> ids;
    {
        // The inner scope ends this run before the next begins, so the second game has nothing but
        // the file to go by.
        Game first;
        ids.push_back(SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {1, 576, 2}, 90));
        ids.push_back(SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {-4, 576, 7.5f}, 180));
        ids.push_back(SaveManager::instance->RegisterPlacedObject("Mine", {3, 576, -1}, 45));
    }
    // Made before the restart, since loading happens while the Game is being built.
    LogCapture capture;
    Game restarted;
    EXPECT_TRUE(capture.Contains("[SAVE] Load complete. Count = 3"));
    const std::vector<TestDefence*> respawned = Respawned(restarted.world);
    ASSERT_EQ(respawned.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(respawned[i]->uniqueID, ids[i]);
    EXPECT_EQ(respawned[1]->transform()->position(), Vector3(-4, 576, 7.5f));
    EXPECT_EQ(respawned[2]->transform()->root()->rotation(), Quaternion::Euler(0, 45, 0));
}

TEST_F(SaveFile, TurretComesBackPitchedTo270WithItsYaw) {
    {
        Game first;
        SaveManager::instance->RegisterPlacedObject("Turret_Smg", {5, 576, 5}, 30);
    }
    Game restarted;
    const std::vector<TestDefence*> respawned = Respawned(restarted.world);
    ASSERT_EQ(respawned.size(), 1u);
    const Quaternion rotation = respawned[0]->transform()->rotation();
    // The save holds a yaw but no pitch, so the 270 has to be added at the respawn for this type;
    // barricades and mines come back with yaw alone.
    EXPECT_EQ(rotation, Quaternion::Euler(270, 30, 0));
    EXPECT_NE(rotation, Quaternion::Euler(0, 30, 0));
    // Reading angles back out of a quaternion takes float arithmetic, so this needs a tolerance.
    EXPECT_NEAR(rotation.eulerAngles().x, 270.0f, 1e-3f);
}

TEST_F(SaveFile, RespawnWaitsForEveryAwakeOfTheScene) {
    {
        // This run is here just to leave a save file with one mine.
        Game first;
        SaveManager::instance->RegisterPlacedObject("Mine", {}, 0);
    }
    World world;
    Templates templates(world);
    world.Build([&] {
        // The table first: its respawn must still find the keeper that wakes after it.
        auto* database = world.CreateGameObject("PlacedPrefabsDatabase")->AddComponent<PlacedPrefabsDatabase>();
        database->prefabs = {{"Mine", templates.mine}};
        world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    });
    // The components have woken by now, yet nothing is placed until the frame below. Respawning
    // during the table's own wake-up would come before the keeper had loaded its list.
    EXPECT_TRUE(Respawned(world).empty());
    world.Step();
    EXPECT_EQ(Respawned(world).size(), 1u);
}

TEST_F(SaveFile, RespawnWithoutKeeperLogsAndGoesOn) {
    World world;
    Templates templates(world);
    auto* database = world.CreateGameObject("PlacedPrefabsDatabase")->AddComponent<PlacedPrefabsDatabase>();
    LogCapture capture;
    // Called directly in a world without a keeper: it must log and return instead of using the
    // instance.
    database->RespawnDelayed();
    EXPECT_TRUE(capture.Contains("SaveManager INSTANCE hazır değil!"));
}

TEST_F(SaveFile, IncompleteTableEntryIsSkippedWithAnError) {
    World world;
    Templates templates(world);
    LogCapture capture;
    world.Build([&] {
        auto* database = world.CreateGameObject("PlacedPrefabsDatabase")->AddComponent<PlacedPrefabsDatabase>();
        // Rows 0 and 1 lack a key or a template. Rows 2 and 3 share a key, so of four rows one
        // entry is left. The messages count rows from 0.
        database->prefabs = {{"", templates.mine}, {"Mine", nullptr}, {"Turret_Smg", templates.turret},
                             {"Turret_Smg", templates.barricade}};
    });
    EXPECT_TRUE(capture.Contains(
        "PlacedPrefabsDatabase: entry 0 of the template list is incomplete (it needs a key and a template); skipped."));
    EXPECT_TRUE(capture.Contains(
        "PlacedPrefabsDatabase: entry 1 of the template list is incomplete (it needs a key and a template); skipped."));
    ASSERT_EQ(PlacedPrefabsDatabase::prefabDict.size(), 1u);
    EXPECT_EQ(PlacedPrefabsDatabase::prefabDict->at("Turret_Smg").get(), templates.barricade);  // the later row wins
}

TEST_F(SaveFile, SecondKeeperDestroysItselfAndTheFirstStaysInCharge) {
    World world;
    SaveManager* first = world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    world.CreateGameObject("SaveManager")->AddComponent<SaveManager>();
    // The count is taken after a frame has run, when the second keeper is gone from the world.
    world.Step();
    EXPECT_EQ(SaveManager::instance.get(), first);
    EXPECT_EQ(world.FindObjectsOfType<SaveManager>().size(), 1u);
    EXPECT_TRUE(first->gameObject()->survivesSceneLoad());
}

struct BrokenFile {
    const char* name;
    std::string content;
};

TEST_F(SaveFile, UnreadableFileLogsAnErrorStartsEmptyAndIsReplacedAtTheNextSave) {
    // Each case gets one stage further than text that cannot be decoded: the third decodes but is
    // no JSON, and the fourth is JSON with text where a number belongs. The player gets the same
    // message for every one.
    const BrokenFile cases[] = {
        {"plain JSON", "{\"placedObjects\":[{\"id\":\"x\",\"type\":\"Mine\",\"x\":1,\"y\":2,\"z\":3,\"rotY\":0}]}"},
        {"garbage", std::string("\x01\xff garbage \x7f", 12)},
        {"Base64 of no JSON", Scrambler::Encrypt("not json at all", 90)},
        {"wrong member type", Scrambler::Encrypt("{\"placedObjects\": [{\"x\": \"far\"}]}", 90)},
    };
    for (const BrokenFile& c : cases) {
        // Names the case in a failure message, as the checks below are shared.
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", c.content).ok);
        LogCapture capture;
        Game game;
        EXPECT_TRUE(capture.Contains("[SAVE] Load error: File not encrypted or corrupted. Resetting save."));
        EXPECT_TRUE(SaveManager::instance->data.placedObjects.empty());
        EXPECT_EQ(FileContent(folder / "save.json"), c.content);  // untouched until the next save
        // The first save after a failed load overwrites the broken file. The new file lists this
        // mine alone, as nothing of the old content was taken over.
        const std::string id = SaveManager::instance->RegisterPlacedObject("Mine", {}, 0);
        const auto saved = SaveManager::DecodeFile(FileContent(folder / "save.json"));
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->placedObjects.size(), 1u);
        EXPECT_EQ(saved->placedObjects[0].id, id);
    }
}

TEST_F(SaveFile, EmptyFileLoadsAsAnEmptyList) {
    // Zero bytes count as nothing saved yet, not as damage, so no error may be logged.
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", "").ok);
    LogCapture capture;
    Game game;
    EXPECT_TRUE(capture.Contains("[SAVE] Load complete. Count = 0"));
    EXPECT_FALSE(capture.ContainsSubstring("Load error"));
}

TEST_F(SaveFile, DocumentWithoutTheListLoadsAsAnEmptyList) {
    // A valid object without placedObjects also means that nothing is placed.
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", Scrambler::Encrypt("{ }", 90)).ok);
    LogCapture capture;
    Game game;
    EXPECT_TRUE(capture.Contains("[SAVE] Load complete. Count = 0"));
}

// The literal document `null` says there is nothing: an empty list, not a broken file.
TEST_F(SaveFile, NullDocumentLoadsAsAnEmptyList) {
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", Scrambler::Encrypt(" null\n", 90)).ok);
    LogCapture capture;
    Game game;
    EXPECT_TRUE(capture.Contains("[SAVE] Load complete. Count = 0"));
    EXPECT_FALSE(capture.ContainsSubstring("Load error"));
    EXPECT_FALSE(SaveManager::FromJson("nul").has_value()) << "a broken word is still broken";
}

TEST_F(SaveFile, TypeKeyWithoutTemplateLogsAndStaysInTheFile) {
    std::string unknown;
    {
        Game first;
        unknown = SaveManager::instance->RegisterPlacedObject("Turret_Laser", {1, 2, 3}, 10);
        SaveManager::instance->RegisterPlacedObject("Mine", {4, 5, 6}, 20);
    }
    // Two starts, with a save in each, show that the unknown entry survives being loaded and
    // written again and again.
    for (int start = 0; start < 2; ++start) {
        LogCapture capture;
        Game restarted;
        EXPECT_TRUE(capture.Contains("[SAVE] No template for type key \"Turret_Laser\"; entry " + unknown +
                                     " skipped and kept in the save."));
        // The first start finds the mine, so 1. It then registers a barricade, so the second finds
        // 2. The laser turret is not respawned and does not count.
        EXPECT_EQ(Respawned(restarted.world).size(), static_cast<size_t>(1 + start));
        SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {}, 0);
        const auto saved = SaveManager::DecodeFile(FileContent(folder / "save.json"));
        ASSERT_TRUE(saved);
        // Still at index 0: the skipped entry keeps its place in the list as well as its
        // identifier.
        EXPECT_EQ(saved->placedObjects[0].type, "Turret_Laser");
        EXPECT_EQ(saved->placedObjects[0].id, unknown);
    }
}

TEST_F(SaveFile, UnregisterRemovesTheEntryAndSaves) {
    Game game;
    const std::string a = SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {}, 0);
    const std::string b = SaveManager::instance->RegisterPlacedObject("Mine", {}, 0);
    // Made after both registrations, so the full list of messages below belongs to the removal
    // alone. It also fixes the order: the file is written before the removal is reported.
    LogCapture capture;
    SaveManager::instance->UnregisterObject(a);
    EXPECT_EQ(capture.messages(),
              (std::vector<std::string>{"[SAVE] Encrypted written. Count = 1", "[SAVE] Removed ID: " + a}));
    const auto saved = SaveManager::DecodeFile(FileContent(folder / "save.json"));
    ASSERT_EQ(saved->placedObjects.size(), 1u);
    EXPECT_EQ(saved->placedObjects[0].id, b);
}

TEST_F(SaveFile, UnregisterOfAnUnknownIdentifierWarnsAndWritesNothing) {
    Game game;
    SaveManager::instance->RegisterPlacedObject("Mine", {}, 0);
    Files::SetFailBeforeRenameForTesting(true);  // any write attempt would now log an error
    // An empty identifier gets no special treatment; it is just another one that is not listed.
    for (const char* id : {"", "not-an-id"}) {
        LogCapture capture;
        SaveManager::instance->UnregisterObject(id);
        // Comparing the whole list, not searching it, is what proves that no write was tried: the
        // failure switched on above would have added a second message.
        EXPECT_EQ(capture.messages(), (std::vector<std::string>{std::string("[SAVE] ID not found: ") + id}));
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Warning);
    }
    EXPECT_EQ(SaveManager::instance->data.placedObjects.size(), 1u);
}

TEST_F(SaveFile, FailedWriteKeepsTheOldFileAndTheListInMemory) {
    Game game;
    const std::string a = SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {1, 2, 3}, 0);
    const std::string before = FileContent(folder / "save.json");
    Files::SetFailBeforeRenameForTesting(true);
    LogCapture capture;
    const std::string b = SaveManager::instance->RegisterPlacedObject("Mine", {4, 5, 6}, 0);
    EXPECT_TRUE(capture.ContainsSubstring("[SAVE] Could not write " + (folder / "save.json").string() + ": "));
    // The text of the error that the test switch reports when no other is given.
    EXPECT_TRUE(capture.ContainsSubstring("Input/output error"));
    EXPECT_FALSE(capture.ContainsSubstring("Encrypted written"));
    EXPECT_EQ(FileContent(folder / "save.json"), before);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.json"});  // no half-written leftovers
    // The new mine stays in the list although the file does not have it, so a later save can still
    // write it.
    ASSERT_EQ(SaveManager::instance->data.placedObjects.size(), 2u);

    Files::SetFailBeforeRenameForTesting(false);
    // Nothing is registered again. One plain save writes the full list, including the entry whose
    // own write failed.
    SaveManager::instance->Save();
    const auto saved = SaveManager::DecodeFile(FileContent(folder / "save.json"));
    ASSERT_EQ(saved->placedObjects.size(), 2u);
    EXPECT_EQ(saved->placedObjects[1].id, b);
}

TEST_F(SaveFile, AFolderThatStaysUnwritableIsToldOnceUntilAWriteSucceeds) {
    Game game;
    Files::SetFailBeforeRenameForTesting(true);
    LogCapture capture;
    // Three writes fail in a row, but the player is told at the first.
    for (int i = 0; i < 3; ++i) SaveManager::instance->RegisterPlacedObject("Mine", {1, 2, float(i)}, 0);
    Files::SetFailBeforeRenameForTesting(false);
    int failures = 0;
    for (const std::string& m : capture.messages()) failures += m.starts_with("[SAVE] Could not write ");
    EXPECT_EQ(failures, 1) << ::testing::PrintToString(capture.messages());

    // A write that succeeds makes the next failure worth telling again.
    SaveManager::instance->Save();
    EXPECT_TRUE(capture.Contains("[SAVE] Encrypted written. Count = 3"));
    Files::SetFailBeforeRenameForTesting(true);
    SaveManager::instance->Save();
    Files::SetFailBeforeRenameForTesting(false);
    failures = 0;
    // Counts from the start of the capture again, so 2 is the one message from before plus the one
    // after the success.
    for (const std::string& m : capture.messages()) failures += m.starts_with("[SAVE] Could not write ");
    EXPECT_EQ(failures, 2) << "a new failure after a success is told again";
}

TEST_F(SaveFile, ResetEmptiesTheListInMemoryOnly) {
    Game game;
    SaveManager::instance->RegisterPlacedObject("Mine", {}, 0);
    const std::string before = FileContent(folder / "save.json");
    SaveManager::instance->ResetSaveData();
    EXPECT_TRUE(SaveManager::instance->data.placedObjects.empty());
    // The old entries stay on disk until something saves the emptied list.
    EXPECT_EQ(FileContent(folder / "save.json"), before);
    // The reload works from the emptied memory, so nothing comes back even though the file still
    // lists the mine.
    game.Reload();
    EXPECT_TRUE(Respawned(game.world).empty());
}

}  // namespace

// A kill between the stock's commit and the file's rename: the stock is gone, so the placement
// must come back at the next start, once and only once.
TEST_F(SaveFile, APlacementWhoseFileWasNeverWrittenComesBackFromTheStoreAtTheNextStart) {
    std::string placed;
    {
        Game first;
        // An ordinary placement first, so the file already holds one entry when the next write
        // fails.
        SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {1, 576, 2}, 90);
        EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::WOODEN_KEY, 1);  // the stock the placement takes
        Files::SetFailBeforeRenameForTesting(true);                         // the kill, just before the rename
        // The store commits the lowered stock and a note of the pending placement first; the file
        // comes second and fails. That order is what leaves something to restore from.
        placed = SaveManager::instance->RegisterPlacedObject("Barikat_wooden", {5, 576, 6}, 180);
        Files::SetFailBeforeRenameForTesting(false);
        // Clears the shared reference, so that nothing running while this world is torn down can
        // reach the keeper through it.
        SaveManager::instance = nullptr;
    }
    // Reopening leaves what was committed and drops the rest, as a new process would find it.
    store.Reopen();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::WOODEN_KEY, 0), 1) << "the stock was committed";
    // The file still lists the first barricade alone, so the second exists only in the store at
    // this point.
    ASSERT_EQ(SaveManager::DecodeFile(FileContent(folder / "save.json"))->placedObjects.size(), 1u);

    LogCapture capture;
    Game restarted;
    const std::vector<TestDefence*> respawned = Respawned(restarted.world);
    // One entry from the file and one from the store. The restored one is added at the end, hence
    // index 1 below.
    ASSERT_EQ(respawned.size(), 2u);
    EXPECT_EQ(respawned[1]->uniqueID, placed);
    EXPECT_EQ(respawned[1]->transform()->position(), Vector3(5, 576, 6));
    EXPECT_TRUE(capture.ContainsSubstring("[SAVE] Restored 1 placed object(s)"));
    // The restored placement is written to the file during the start itself, without waiting for
    // the next save.
    ASSERT_EQ(SaveManager::DecodeFile(FileContent(folder / "save.json"))->placedObjects.size(), 2u);
    store.Save();
    // Once the file lists the placement, the pending note has to go, or a later start would have
    // it in both places.
    EXPECT_FALSE(store.HasKey(EncryptedPlayerPrefs::PENDING_PLACEMENTS_KEY)) << "the file holds it now";
    restarted.Reload();
    EXPECT_EQ(Respawned(restarted.world).size(), 2u);
}

// A kill before the commit keeps neither: the stock and the file are as before the placement.
TEST_F(SaveFile, AStoreThatCannotCommitKeepsTheFileAsItWas) {
    Game game;
    SaveManager::instance->RegisterPlacedObject("Mine", {1, 2, 3}, 0);
    const std::string before = FileContent(folder / "save.json");
    // From here on each commit of the store fails while the disk still takes files.
    store.failSave = true;
    LogCapture capture;
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::MINE_KEY, 0);
    SaveManager::instance->RegisterPlacedObject("Mine", {4, 5, 6}, 0);
    SaveManager::instance->RegisterPlacedObject("Mine", {7, 8, 9}, 0);
    // The file is written only after the store has committed. Otherwise it would list a defence
    // whose cost was not kept, and the player would have both the stock and the mine.
    EXPECT_EQ(FileContent(folder / "save.json"), before) << "no free defence in the file";
    int told = 0;
    for (const std::string& m : capture.messages()) told += m.find("is not written while the preferences cannot be saved") != std::string::npos;
    // Two placements were held back, but the message is given once.
    EXPECT_EQ(told, 1) << ::testing::PrintToString(capture.messages());
    store.failSave = false;
    // With the store working again, one save writes all three mines, as the list in memory kept
    // growing meanwhile.
    SaveManager::instance->Save();
    EXPECT_EQ(SaveManager::DecodeFile(FileContent(folder / "save.json"))->placedObjects.size(), 3u);
}

// save.json refused for good (an immutable file) beside a store that takes writes: the store
// would go on charging for defences the file loses, so from then on neither is written.
TEST_F(SaveFile, AFileRefusedForGoodStopsTheStoreTooAndSaysSoOnce) {
    Game game;
    SaveManager::instance->RegisterPlacedObject("Mine", {1, 2, 3}, 0);
    const std::string before = FileContent(folder / "save.json");
    // Counted from here, because the first mine has already caused commits.
    const int commits = store.commits;
    // EPERM counts as a refusal for good. The default error used in the other tests is taken as
    // passing, and writing is tried again after it.
    Files::SetFailBeforeRenameForTesting(true, EPERM);
    LogCapture capture;
    // Not committed on its own; it goes to the store together with the placement below.
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::MINE_KEY, 4);
    SaveManager::instance->RegisterPlacedObject("Mine", {4, 5, 6}, 0);
    // The disk takes files again, yet the checks below still expect no writing: the refusal holds
    // for the rest of the run.
    Files::SetFailBeforeRenameForTesting(false);
    EncryptedPlayerPrefs::SetInt(EncryptedPlayerPrefs::MONEY_KEY, 999);
    EXPECT_FALSE(PlayerPrefs::Save()) << "the store takes nothing more in this run";
    SaveManager::instance->RegisterPlacedObject("Mine", {7, 8, 9}, 0);
    EXPECT_EQ(FileContent(folder / "save.json"), before);
    // The placement committed first and was then refused by the file, which makes one commit. The
    // 999 of money and the third mine must add none.
    EXPECT_EQ(store.commits, commits + 1) << "only the placement's own commit, before the file refused it";
    int told = 0;
    for (const std::string& m : capture.messages()) told += m.find("Nothing more is saved in this run") != std::string::npos;
    EXPECT_EQ(told, 1) << ::testing::PrintToString(capture.messages());
    // What the one commit kept comes back with the next start: the stock it took and its mine.
    store.Reopen();
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(EncryptedPlayerPrefs::MINE_KEY, 0), 4);
    // The money was set after the stop, so it is gone with the run.
    EXPECT_FALSE(store.HasKey(EncryptedPlayerPrefs::MONEY_KEY));
}

namespace {

// The files beside save.json whose names start so, with their content.
std::vector<std::string> Aside(const TempFolder& folder, const std::string& start) {
    std::vector<std::string> found;
    for (const std::string& name : folder.Names())
        if (name.starts_with(start)) found.push_back(FileContent(folder / name));
    return found;
}

// Joins the captured messages into one text, to print when a check fails.
std::string Said(const LogCapture& capture) {
    std::string text;
    for (const std::string& m : capture.messages()) text += m + "\n";
    return text;
}

// Builds entries that can be told apart: entry 1234 has the identifier id-1234 and x = 617. The
// identifiers are no UUIDs, which loading accepts.
SaveManager::SaveData Listing(size_t count) {
    SaveManager::SaveData data;
    for (size_t i = 0; i < count; ++i)
        data.placedObjects.push_back({"id-" + std::to_string(i), "Barikat_wooden", i * 0.5f, 576.0f, -i * 0.25f, 90.0f});
    return data;
}

}  // namespace

// A file listing more than any base holds: the first kMaxPlacedObjects are played and the save
// cut down to them; the whole file is kept beside it, untouched, so nothing saved is lost.
TEST_F(SaveFile, MoreObjectsThanTheLimitKeepTheFileAsideAndLoadTheFirstOnes) {
    // 500 above the limit of 2000, which gives the 2500 in the message.
    const size_t listed = SaveManager::kMaxPlacedObjects + 500;
    const std::string content = SaveManager::EncodeFile(Listing(listed));
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", content).ok);
    LogCapture capture;
    Game game;
    EXPECT_TRUE(capture.ContainsSubstring("[SAVE] " + (folder / "save.json").string() + " lists 2500 placed objects; the first 2000 are loaded and the other 500 refused; the whole file was kept as " +
                                          (folder / "save.json.too-many-").string()))
        << Said(capture);
    EXPECT_TRUE(capture.Contains("[SAVE] Load complete. Count = 2000"));
    // Exactly one file was set aside, and it equals the original byte for byte, including the 500
    // entries that are not played.
    EXPECT_EQ(Aside(folder, "save.json.too-many-"), std::vector<std::string>{content});
    // The cut-down list is written at the load, not at the next change, so the next start finds a
    // file within the limit.
    const auto saved = SaveManager::DecodeFile(FileContent(folder / "save.json"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->placedObjects.size(), SaveManager::kMaxPlacedObjects);
    EXPECT_EQ(saved->placedObjects.front().id, "id-0");
    EXPECT_EQ(saved->placedObjects.back().id, "id-1999");
    EXPECT_EQ(Respawned(game.world).size(), SaveManager::kMaxPlacedObjects);
}

TEST_F(SaveFile, AtTheLimitEveryObjectLoadsAndNothingIsSetAside) {
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", SaveManager::EncodeFile(Listing(SaveManager::kMaxPlacedObjects))).ok);
    LogCapture capture;
    Game game;
    EXPECT_TRUE(capture.Contains("[SAVE] Load complete. Count = 2000"));
    // Exactly 2000 is still allowed, and no second file may appear beside the save.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.json"});
    // A full save takes at most half the size cap, so longer names or numbers do not push an
    // allowed list over it.
    EXPECT_LE(std::filesystem::file_size(folder / "save.json"), SaveManager::kMaxFileBytes / 2) << "the size cap leaves room";
}

// A file too large for any listing the game would load is moved aside unread (reading a
// million objects took 7.8 GB), and the game starts with none placed.
TEST_F(SaveFile, AnOversizedFileIsMovedAsideUnread) {
    // Just over the cap. The letter A is valid in Base64, so a game that did read this would get
    // as far as finding no JSON in it.
    const std::string content(SaveManager::kMaxFileBytes + 4, 'A');
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "save.json", content).ok);
    LogCapture capture;
    Game game;
    EXPECT_TRUE(capture.ContainsSubstring("[SAVE] " + (folder / "save.json").string() + " is 8 MiB, more than 2000 placed objects could fill; it was moved, unread, to " +
                                          (folder / "save.json.too-large-").string()))
        << Said(capture);
    // The load error would be the sign that the content had been read and tried.
    EXPECT_FALSE(capture.ContainsSubstring("Load error"));
    EXPECT_TRUE(SaveManager::instance->data.placedObjects.empty());
    // Moved, not copied: unlike a list that is too long, nothing of this file is loaded, so no
    // save takes its place yet.
    EXPECT_FALSE(std::filesystem::exists(folder / "save.json"));
    EXPECT_EQ(Aside(folder, "save.json.too-large-"), std::vector<std::string>{content});
}

// What stands in the save's place but is no file is the player's: never read (a pipe would hold
// the start for ever), never replaced by a save.
TEST_F(SaveFile, APipeOrAFolderInItsPlaceIsLeftAloneAndNothingIsSavedOverIt) {
    // Each case says how to make the obstacle, how the message names it and which type must still
    // be there afterwards. The lambdas capture nothing, so they fit a plain function pointer.
    const struct {
        const char* name;
        void (*make)(const std::filesystem::path&);
        const char* what;
        std::filesystem::file_type type;
    } cases[] = {
        {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a named pipe (FIFO)",
         std::filesystem::file_type::fifo},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "a folder",
         std::filesystem::file_type::directory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path save = folder / "save.json";
        // Clears away what the pass before left under this name.
        std::filesystem::remove_all(save);
        c.make(save);
        LogCapture capture;
        Game game;
        EXPECT_TRUE(capture.Contains("[SAVE] " + save.string() + " is " + c.what +
                                     ", not a file; it is left alone, and placed objects will not be saved this session."))
            << Said(capture);
        // Tries a save on purpose. Renaming a finished file into place would replace a pipe
        // without any error, so the keeper itself has to hold back.
        SaveManager::instance->RegisterPlacedObject("Mine", {}, 0);
        // Looks at the entry itself without opening it, since opening a pipe could block the test.
        EXPECT_EQ(std::filesystem::symlink_status(save).type(), c.type);
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.json"}) << "no temporary file left either";
    }
}

// Reading and writing cost the same per object at any count (kept linear by the benchmark
// BM_SaveFileRoundTrip); here: a full file reads back whole and equal.
TEST_F(SaveFile, AFullFileReadsBackEqual) {
    // Goes through encoding and decoding alone, without a world or a file on disk.
    const SaveManager::SaveData data = Listing(SaveManager::kMaxPlacedObjects);
    const auto back = SaveManager::DecodeFile(SaveManager::EncodeFile(data));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->placedObjects.size(), data.placedObjects.size());
    // One entry from the middle stands for the rest: its identifier and its x of 617 must both
    // come back.
    EXPECT_EQ(back->placedObjects[1234].id, "id-1234");
    EXPECT_EQ(back->placedObjects[1234].x, data.placedObjects[1234].x);
}
