#include "platform/store/PlayerPrefs.h"

#include "platform/log/Debug.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

static PreferenceStore* currentStore = nullptr;
static bool reportedMissingStore = false;
static int openBatches = 0;          // Batch objects alive now
static bool batchWantsSave = false;  // a Save() came while a batch was open
static bool batchRestores = false;   // the outermost open batch puts its keys back when it fails
// What each key written inside a restoring batch held before its first write (nullopt: absent).
static std::map<std::string, std::optional<PrefValue>, std::less<>> valuesBeforeBatch;
static std::vector<std::pair<int, PlayerPrefs::SaveHook>> saveHooks;  // in the order added
static int lastSaveHookId = 0;
static bool runningSaveHooks = false;

PreferenceStore* PlayerPrefs::Store() {
    if (!currentStore && !reportedMissingStore) {
        reportedMissingStore = true;
        Debug::LogError("PlayerPrefs has no store: call PlayerPrefs::SetStore at start-up. "
                        "Reads return their defaults and writes are dropped.");
    }
    return currentStore;
}

void PlayerPrefs::SetStore(PreferenceStore* store) {
    currentStore = store;
    reportedMissingStore = false;
}

PreferenceStore* PlayerPrefs::GetStore() { return currentStore; }

uint64_t PlayerPrefs::Revision() { return currentStore ? currentStore->Revision() : 0; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    PreferenceStore* store = Store();
    return store ? store->GetInt(key).value_or(defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    PreferenceStore* store = Store();
    return store ? store->GetFloat(key).value_or(defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PreferenceStore* store = Store();
    if (!store) return std::string(defaultValue);
    std::optional<std::string> value = store->GetString(key);
    return value ? std::move(*value) : std::string(defaultValue);
}

void PlayerPrefs::RememberBeforeWrite(PreferenceStore& store, std::string_view key) {
    if (!batchRestores || valuesBeforeBatch.find(key) != valuesBeforeBatch.end()) return;
    valuesBeforeBatch.emplace(std::string(key), store.Get(key));
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (PreferenceStore* store = Store()) {
        RememberBeforeWrite(*store, key);
        store->SetInt(key, value);
    }
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (PreferenceStore* store = Store()) {
        RememberBeforeWrite(*store, key);
        store->SetFloat(key, value);
    }
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = Store()) {
        RememberBeforeWrite(*store, key);
        store->SetString(key, std::string(value));
    }
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PreferenceStore* store = Store();
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (PreferenceStore* store = Store()) {
        RememberBeforeWrite(*store, key);
        store->DeleteKey(key);
    }
}

void PlayerPrefs::DeleteAll() {
    if (PreferenceStore* store = Store()) {
        if (batchRestores)
            for (const PrefEntry& entry : store->Entries()) RememberBeforeWrite(*store, entry.key);
        store->DeleteAll();
    }
}

int PlayerPrefs::AddSaveHook(SaveHook hook) {
    saveHooks.emplace_back(++lastSaveHookId, std::move(hook));
    return lastSaveHookId;
}

void PlayerPrefs::RemoveSaveHook(int id) {
    std::erase_if(saveHooks, [id](const auto& entry) { return entry.first == id; });
}

void PlayerPrefs::RunSaveHooks() {
    runningSaveHooks = true;
    // A snapshot: a hook may add or remove hooks.
    const std::vector<std::pair<int, SaveHook>> hooks = saveHooks;
    for (const auto& [id, hook] : hooks) hook();
    runningSaveHooks = false;
}

bool PlayerPrefs::Save() {
    if (openBatches > 0) {
        batchWantsSave = true;
        return true;
    }
    if (runningSaveHooks) return true;  // the commit under way takes it
    PreferenceStore* store = Store();
    if (!store) return false;
    RunSaveHooks();
    return store->Save();
}

PlayerPrefs::Batch::Batch(OnFailure onFailure) {
    if (openBatches++ == 0) batchRestores = onFailure == OnFailure::Restore;
}

PlayerPrefs::Batch::~Batch() { Commit(); }

bool PlayerPrefs::Batch::Commit() {
    if (!open_) return true;
    open_ = false;
    if (--openBatches > 0) return true;
    const bool restores = batchRestores;
    batchRestores = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> before;
    before.swap(valuesBeforeBatch);
    if (!batchWantsSave) return true;
    batchWantsSave = false;
    if (Save()) return true;
    if (PreferenceStore* store = restores ? Store() : nullptr) {
        for (auto& [key, value] : before) {
            if (value)
                store->Set(key, std::move(*value));
            else
                store->DeleteKey(key);
        }
    }
    return false;
}
