#include "economy/SaveManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "economy/EncryptedPlayerPrefs.h"
#include "economy/PlacedObjectId.h"
#include "economy/Scrambler.h"
#include "platform/log/Debug.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"
#include "platform/store/Json.h"
#include "platform/store/JsonReader.h"
#include "platform/store/PlayerPrefs.h"


void SaveManager::Awake() {
    if (instance && instance.get() != this) {
        // The keeper from an earlier scene load stays in charge.
        Destroy(gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    savePath = SaveFilePath();
    // A kill between writing a new save and renaming it over the old one leaves the new one
    // aside; the old file is the whole truth, and the stray copy is not the player's.
    if (const int stray = Files::RemoveLeftoverTemporaries(savePath); stray > 0)
        Debug::Log("[SAVE] Removed " + std::to_string(stray) + " unfinished save file(s) left by an interrupted write.");
    Load();
    Debug::Log("[SAVE] Awake. Path = " + savePath.string() + " | Count = " + std::to_string(data.placedObjects.size()));
}

std::string SaveManager::RegisterPlacedObject(std::string_view type, const Vector3& pos, float rotY) {
    SavedObject placed{NewId(), std::string(type), pos.x, pos.y, pos.z, rotY};
    data.placedObjects.push_back(placed);
    Debug::Log("[SAVE] Register: " + placed.id + " (" + placed.type + ") -> New Count = " +
               std::to_string(data.placedObjects.size()));
    // The placement goes into the store beside the stock it was taken from, in the one commit
    // Save makes first: a kill before the file's rename leaves it there for the next start.
    SaveData pending = PendingPlacements();
    pending.placedObjects.push_back(placed);
    EncryptedPlayerPrefs::SetString(EncryptedPlayerPrefs::PENDING_PLACEMENTS_KEY, ToCompactJson(pending));
    Save();
    return placed.id;
}

void SaveManager::UnregisterObject(std::string_view id) {
    const size_t removed = std::erase_if(data.placedObjects, [id](const SavedObject& o) { return o.id == id; });
    if (removed == 0) {
        Debug::LogWarning("[SAVE] ID not found: " + std::string(id));
        return;
    }
    SaveData pending = PendingPlacements();
    if (std::erase_if(pending.placedObjects, [id](const SavedObject& o) { return o.id == id; }) > 0)
        EncryptedPlayerPrefs::SetString(EncryptedPlayerPrefs::PENDING_PLACEMENTS_KEY, ToCompactJson(pending));
    Save();
    Debug::Log("[SAVE] Removed ID: " + std::string(id));
}

void SaveManager::Save() {
    if (leftAlone) return;  // said once, at the load
    // The store first: the file never holds a placement whose stock the store has not taken,
    // so a store that cannot be written beside a file that can hands out no free defences.
    if (!PlayerPrefs::Save()) {
        if (!writeFailing)
            Debug::LogError("[SAVE] " + savePath.string() + " is not written while the preferences cannot be saved: "
                            "the two are kept together. The placed objects are kept in memory and written at the next "
                            "save that can keep both.");
        writeFailing = true;
        return;
    }
    const FileResult written = Files::WriteFileAtomic(savePath, EncodeFile(data));
    if (!written.ok && written.lasting) {
        // A file the game may never write (no right, an immutable file or folder) beside a store
        // it may: the store would go on keeping prices and stocks for defences the file loses.
        if (PreferenceStore* store = PlayerPrefs::GetStore()) store->StopSaving();
        if (!writeFailing)
            Debug::LogError("[SAVE] Could not write " + savePath.string() + ": " + written.error +
                            ". Nothing more is saved in this run, neither the preferences nor save.json, so that "
                            "the two stay as they were together; the game plays on.");
        writeFailing = true;
        return;
    }
    if (!written.ok) {
        // The old file is untouched; the list stays in memory and goes out with the next save,
        // and the store keeps the placements the file has not taken, for the next start.
        // A folder that stays unwritable is told once, not at every placement.
        if (!writeFailing)
            Debug::LogError("[SAVE] Could not write " + savePath.string() + ": " + written.error +
                            ". The placed objects are kept in memory and written at the next save.");
        writeFailing = true;
        return;
    }
    writeFailing = false;
    // The file holds them now; the store forgets them at its next commit.
    if (PlayerPrefs::HasKey(EncryptedPlayerPrefs::PENDING_PLACEMENTS_KEY))
        PlayerPrefs::DeleteKey(EncryptedPlayerPrefs::PENDING_PLACEMENTS_KEY);
    Debug::Log("[SAVE] Encrypted written. Count = " + std::to_string(data.placedObjects.size()));
}

void SaveManager::Load() {
    LoadFile();
    // Placements the store took with their stock but the file never received (a kill between
    // the two) belong in the list: their stock is gone.
    const SaveData pending = PendingPlacements();
    int restored = 0;
    for (const SavedObject& o : pending.placedObjects) {
        const auto& placed = data.placedObjects;
        const bool listed = std::any_of(placed.begin(), placed.end(), [&o](const SavedObject& d) { return d.id == o.id; });
        if (listed) continue;
        data.placedObjects.push_back(o);
        ++restored;
    }
    if (restored == 0) return;
    Debug::Log("[SAVE] Restored " + std::to_string(restored) +
               " placed object(s) whose stock was taken before the file was written. Count = " +
               std::to_string(data.placedObjects.size()));
    Save();
}

void SaveManager::LoadFile() {
    leftAlone = false;
    if (const std::optional<std::string> what = Files::NotAFile(savePath)) return RefuseNonFile(*what);
    if (!Files::FileExists(savePath)) {
        data = SaveData{};
        Debug::Log("[SAVE] No file, new SaveData created.");
        return;
    }
    std::error_code sizeUnknown;
    const std::uintmax_t size = std::filesystem::file_size(savePath, sizeUnknown);
    if (!sizeUnknown && size > kMaxFileBytes) return RefuseOversized(size);
    const std::optional<std::string> content = Files::ReadFile(savePath);
    std::optional<SaveData> loaded = content ? DecodeFile(*content) : std::nullopt;
    if (!loaded) {
        // The broken file stays as it is until the next save replaces it.
        Debug::LogError("[SAVE] Load error: File not encrypted or corrupted. Resetting save.");
        data = SaveData{};
        return;
    }
    if (loaded->placedObjects.size() > kMaxPlacedObjects) KeepOnlyTheFirst(*loaded, *content);
    data = std::move(*loaded);
    Debug::Log("[SAVE] Load complete. Count = " + std::to_string(data.placedObjects.size()));
}

SaveManager::SaveData SaveManager::PendingPlacements() {
    const std::string json = EncryptedPlayerPrefs::GetString(EncryptedPlayerPrefs::PENDING_PLACEMENTS_KEY, "");
    if (json.empty()) return {};
    return FromJson(json).value_or(SaveData{});
}

void SaveManager::ForgetPendingPlacements() {
    if (PlayerPrefs::HasKey(EncryptedPlayerPrefs::PENDING_PLACEMENTS_KEY))
        PlayerPrefs::DeleteKey(EncryptedPlayerPrefs::PENDING_PLACEMENTS_KEY);
}

// A named pipe would hold the read until a writer came; a folder or device is no save. It is
// the player's: nothing is read from it and nothing replaces it this session.
void SaveManager::RefuseNonFile(const std::string& what) {
    data = SaveData{};
    leftAlone = true;
    Debug::LogError("[SAVE] " + savePath.string() + " is " + what +
                    ", not a file; it is left alone, and placed objects will not be saved this session.");
}

void SaveManager::RefuseOversized(std::uintmax_t size) {
    data = SaveData{};
    const std::filesystem::path aside = Files::AsideName(savePath, "too-large");
    const std::string said = "[SAVE] " + savePath.string() + " is " + std::to_string(size >> 20) +
                             " MiB, more than " + std::to_string(kMaxPlacedObjects) + " placed objects could fill; ";
    const FileResult moved = Files::MoveFile(savePath, aside);
    if (!moved.ok) {
        leftAlone = true;  // replacing it would lose it
        Debug::LogError(said + "it could not be moved aside (" + moved.error +
                        "), so it is left as it is and placed objects will not be saved this session.");
        return;
    }
    Debug::LogError(said + "it was moved, unread, to " + aside.string() + " and the game starts with none placed.");
}

// The whole file is kept beside the save before the save is cut down to what is played.
void SaveManager::KeepOnlyTheFirst(SaveData& loaded, const std::string& content) {
    const size_t listed = loaded.placedObjects.size();
    loaded.placedObjects.resize(kMaxPlacedObjects);
    const std::string said = "[SAVE] " + savePath.string() + " lists " + std::to_string(listed) +
                             " placed objects; the first " + std::to_string(kMaxPlacedObjects) + " are loaded and the other " +
                             std::to_string(listed - kMaxPlacedObjects) + " refused; ";
    const std::filesystem::path aside = Files::AsideName(savePath, "too-many");
    const FileResult kept = Files::WriteFileAtomic(aside, content);
    if (!kept.ok) {
        leftAlone = true;  // the file is the only whole copy
        Debug::LogError(said + "the whole file could not be kept aside (" + kept.error +
                        "), so it is left as it is and placed objects will not be saved this session.");
        return;
    }
    Debug::LogError(said + "the whole file was kept as " + aside.string() + ".");
    data = loaded;
    Save();
}

void SaveManager::RespawnAll(const PrefabMap& prefabList) {
    Debug::Log("[SAVE] RespawnAll. Count = " + std::to_string(data.placedObjects.size()));
    // A recreated defence wakes inside Instantiate and may change the list; walk a snapshot.
    const std::vector<SavedObject> snapshot = data.placedObjects;
    for (const SavedObject& saved : snapshot) {
        const auto found = prefabList.find(saved.type);
        if (found == prefabList.end() || !found->second) {
            Debug::LogError("[SAVE] No template for type key \"" + saved.type + "\"; entry " + saved.id +
                            " skipped and kept in the save.");
            continue;
        }
        const float pitch = saved.type.starts_with("Turret") ? 270.0f : 0.0f;
        GameObject* created = world().Instantiate(found->second.get(), Vector3{saved.x, saved.y, saved.z},
                                                  Quaternion::Euler(pitch, saved.rotY, 0.0f));
        if (PlacedObjectId* holder = IdHolderOf(*created, saved.type)) holder->uniqueID = saved.id;
    }
}

void SaveManager::ResetSaveData() { data = SaveData{}; }

// Each kind of defence names where its identifier lives; a new kind adds its rule here.
PlacedObjectId* SaveManager::IdHolderOf(GameObject& created, std::string_view type) {
    if (type.starts_with("Barikat_") || type.starts_with("Turret_")) return created.GetComponent<PlacedObjectId>();
    if (type == "Mine") return created.GetComponentInChildren<PlacedObjectId>(true);
    return nullptr;
}

std::filesystem::path SaveManager::SaveFilePath() { return DataFolder::Path() / kFileName; }

std::string SaveManager::EncodeFile(const SaveData& saveData) { return Encrypt(ToJson(saveData)); }

std::optional<SaveManager::SaveData> SaveManager::DecodeFile(std::string_view content) {
    const std::optional<std::string> json = Decrypt(content);
    if (!json) return std::nullopt;
    if (json->find_first_not_of(" \t\r\n") == std::string::npos) return SaveData{};
    return FromJson(*json);
}

// The float nearest to value; nullopt beyond the float range, where a conversion is undefined.
static std::optional<float> NearestFloat(double value) {
    constexpr double kRoundsToMax = 3.4028235677973366e38;  // FLT_MAX plus half its last unit: from here on, infinity
    const double magnitude = std::fabs(value);
    if (!(magnitude < kRoundsToMax)) return std::nullopt;
    if (magnitude > std::numeric_limits<float>::max()) return std::copysign(std::numeric_limits<float>::max(), value);
    return static_cast<float>(value);
}

// The shortest decimal that reads back as the same float, so the file shows 1.1 rather than
// the double 1.100000023841858.
static Json FloatNumber(float value) {
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    double shortest = 0;
    std::from_chars(text.data(), end, shortest);
    return NearestFloat(shortest) == value ? shortest : static_cast<double>(value);
}

static Json Document(const SaveManager::SaveData& saveData) {
    Json list = Json::array();
    for (const SaveManager::SavedObject& o : saveData.placedObjects) {
        Json entry = Json::object();
        entry["id"] = o.id;
        entry["type"] = o.type;
        entry["x"] = FloatNumber(o.x);
        entry["y"] = FloatNumber(o.y);
        entry["z"] = FloatNumber(o.z);
        entry["rotY"] = FloatNumber(o.rotY);
        list.push_back(std::move(entry));
    }
    Json doc = Json::object();
    doc["placedObjects"] = std::move(list);
    return doc;
}

std::string SaveManager::ToJson(const SaveData& saveData) {
    return Document(saveData).dump(4, ' ', false, Json::error_handler_t::replace);
}

std::string SaveManager::ToCompactJson(const SaveData& saveData) {
    return Document(saveData).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A missing member keeps its default; a member of the wrong kind makes the file unreadable.
static bool ReadText(const Json& entry, const char* name, std::string& out) {
    const auto member = entry.find(name);
    if (member == entry.end() || member->is_null()) return true;
    if (!member->is_string()) return false;
    out = member->get<std::string>();
    return true;
}

static bool ReadFloat(const Json& entry, const char* name, float& out) {
    const auto member = entry.find(name);
    if (member == entry.end() || member->is_null()) return true;
    if (!member->is_number()) return false;
    const std::optional<float> value = NearestFloat(member->get<double>());
    if (!value) return false;
    out = *value;
    return true;
}

std::optional<SaveManager::SaveData> SaveManager::FromJson(std::string_view json) {
    const Json doc = JsonReader::Read(json);
    SaveData saveData;
    if (!doc.is_discarded() && doc.is_null()) return saveData;  // a document of nothing lists nothing
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    const auto list = doc.find("placedObjects");
    if (list == doc.end() || list->is_null()) return saveData;
    if (!list->is_array()) return std::nullopt;
    for (const Json& entry : *list) {
        SavedObject o;
        const bool read = entry.is_object() && ReadText(entry, "id", o.id) && ReadText(entry, "type", o.type) &&
                          ReadFloat(entry, "x", o.x) && ReadFloat(entry, "y", o.y) && ReadFloat(entry, "z", o.z) &&
                          ReadFloat(entry, "rotY", o.rotY);
        if (!read) return std::nullopt;
        saveData.placedObjects.push_back(std::move(o));
    }
    return saveData;
}

std::string SaveManager::Encrypt(std::string_view plainText) {
    return Scrambler::Encrypt(plainText, Scrambler::CurrentKey());
}

std::optional<std::string> SaveManager::Decrypt(std::string_view encryptedBase64) {
    return Scrambler::Decrypt(encryptedBase64, Scrambler::CurrentKey());
}

// Identifiers come from the operating system's generator, not the game's seeded Random: a
// restart with the same seed must not hand out an identifier already in the file.
std::string SaveManager::NewId() {
    std::random_device device;  // one per call: nothing of it is shared between games
    std::array<unsigned char, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = device();
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(word >> (8 * k));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
        id.push_back(kHex[bytes[i] >> 4]);
        id.push_back(kHex[bytes[i] & 0x0F]);
    }
    return id;
}
