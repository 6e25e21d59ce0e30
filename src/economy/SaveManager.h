#pragma once
// The single keeper of the placed defences: a list of (type key, position, yaw, identifier)
// written, scrambled, to "save.json" in the data folder after every change, so that the
// defences the player placed come back after a restart. One instance lives from the first
// scene load to the end of the game; a copy built by a later scene load destroys itself.
//
//   std::string id = SaveManager::instance->RegisterPlacedObject("Barikat_wooden", pos, yaw);
//   ...
//   SaveManager::instance->UnregisterObject(id);
//
// File: one line of Base64, the scrambled form (Scrambler, the store's scramble key) of
//   { "placedObjects": [ { "id": ..., "type": ..., "x": ..., "y": ..., "z": ..., "rotY": ... } ] }
// pretty-printed. Each save replaces the file atomically; a save that cannot be written logs
// an error and keeps the list in memory for the next one.
//
// A placement is one step with the stock it takes: the new entry goes into the preference store
// ("PENDING_PLACEMENTS", scrambled, the same document without indentation) in the same commit
// as the stock, and only then is the file written; Load adds back what the store holds and the
// file does not. The file is never written while the store cannot commit, so the two agree
// after a kill at any point and whichever of them cannot be written.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/context/ClassWide.h"

class PlacedObjectId;

class SaveManager : public Behaviour {
public:
    // One placed defence.
    struct SavedObject {
        std::string id;    // random version-4 UUID, 36 lower-case characters with hyphens
        std::string type;  // type key: "Barikat_" + barricade type, "Turret_" + turret type, or "Mine"
        float x = 0;       // world position
        float y = 0;
        float z = 0;
        float rotY = 0;    // yaw in degrees, 0 to below 360
    };
    // The whole file: the placed defences in registration order.
    struct SaveData {
        std::vector<SavedObject> placedObjects;
    };
    // Type key -> template of that defence.
    using PrefabMap = std::map<std::string, Ref<GameObject>, std::less<>>;

    static constexpr const char* kFileName = "save.json";
    // The most placed objects a load takes. A base is bought one defence at a time with a
    // night's money and placed with a tap each: the longest autopilot runs stand a few dozen, a
    // player's base a few hundred at most. Two thousand is far past that and still a night that
    // plays (each one is a body in the physics world and a save rewrites them all). A file
    // listing more is kept aside whole, and the first kMaxPlacedObjects are played and saved.
    static constexpr size_t kMaxPlacedObjects = 2000;
    // The file of kMaxPlacedObjects as the game writes it is about 0.6 MB, and one of 25,000
    // still loads its first ones; one larger than this lists far more (or is no save at all)
    // and is moved aside unread, so a load never holds more than some 30 MB.
    static constexpr std::uintmax_t kMaxFileBytes = 8u << 20;

    // The live keeper; false until the first one has woken, and again once it is destroyed.
    struct InstanceTag;
    static constexpr ClassWide<Ref<SaveManager>, InstanceTag> instance{};

    std::filesystem::path savePath;  // the data folder's "save.json"; set when the keeper wakes
    SaveData data;                   // the current list, empty until loaded

    void Awake() override;

    // Lists a newly placed defence, saves, and returns the identifier the defence keeps.
    std::string RegisterPlacedObject(std::string_view type, const Vector3& pos, float rotY);
    // Removes every entry with this identifier and saves; only warns when there is none.
    void UnregisterObject(std::string_view id);
    // Writes data to savePath, replacing the file in one step.
    void Save();
    // Reads savePath into data; a missing, unreadable or broken file gives an empty list.
    void Load();
    // Recreates every listed defence from its template, without registering or saving.
    void RespawnAll(const PrefabMap& prefabList);
    // Empties the list in memory only; whoever calls it deletes the file.
    void ResetSaveData();
    // Drops the store's record of placements the file may not hold yet (pending until the next
    // commit); whoever deletes the file at a run's end calls it before the reset's commit.
    static void ForgetPendingPlacements();

    // The save file of the current data folder.
    static std::filesystem::path SaveFilePath();
    // The file's content for data, and back; nullopt when content is not a scrambled save.
    static std::string EncodeFile(const SaveData& saveData);
    static std::optional<SaveData> DecodeFile(std::string_view content);
    // The JSON document alone (pretty-printed), and back; nullopt when json is not one.
    static std::string ToJson(const SaveData& saveData);
    static std::string ToCompactJson(const SaveData& saveData);
    static std::optional<SaveData> FromJson(std::string_view json);

private:
    bool writeFailing = false;  // the last save could not be written, and that was logged
    bool leftAlone = false;     // what stands at savePath must not be replaced this session

    // The load's answers to a file it does not take as it is; each logs one line.
    void RefuseNonFile(const std::string& what);
    void RefuseOversized(std::uintmax_t size);
    void KeepOnlyTheFirst(SaveData& loaded, const std::string& content);

    void LoadFile();
    static SaveData PendingPlacements();
    static std::string Encrypt(std::string_view plainText);
    static std::optional<std::string> Decrypt(std::string_view encryptedBase64);
    static std::string NewId();
    // The component of a recreated defence that takes over its saved identifier.
    static PlacedObjectId* IdHolderOf(GameObject& created, std::string_view type);
};
