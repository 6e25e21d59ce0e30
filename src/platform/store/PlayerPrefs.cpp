/*
 * Passes typed reads and writes to the installed preference store and decides when a save really
 * commits. Its state belongs to the current game context: the store pointer, the open batches, the
 * values to put back, and the save hooks. A write first records the key's old value if a restoring
 * batch is open, then goes to the store as pending. Save() is put off while a batch is open;
 * otherwise it runs the hooks and then commits the store. Closing the last open batch makes the
 * deferred save and, if that fails, may undo the batch's writes.
 */
#include "platform/store/PlayerPrefs.h"

#include "platform/log/Debug.h"
#include "platform/context/GameContext.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {
// A game's side of its store: which store, and the batches open on it now.
struct PrefsState {
    PreferenceStore* currentStore = nullptr;
    bool reportedMissingStore = false;
    int openBatches = 0;          // Batch objects alive now
    bool batchWantsSave = false;  // a Save() came while a batch was open
    // Set by the first batch to open and left alone by nested ones.
    bool batchRestores = false;   // the outermost open batch puts its keys back when it fails
    // What each key written inside a restoring batch held before its first write (nullopt: absent).
    std::map<std::string, std::optional<PrefValue>, std::less<>> valuesBeforeBatch;
    std::vector<std::pair<int, PlayerPrefs::SaveHook>> saveHooks;  // in the order added
    int lastSaveHookId = 0;
    bool runningSaveHooks = false;

    // A new game writes through the store its caller installed; its batches are its own.
    static PrefsState Inherit(const PrefsState& parent) {
        // Hooks and open batches stay behind, so a batch open in the parent does not defer the new
        // game's saves.
        PrefsState state;
        state.currentStore = parent.currentStore;
        return state;
    }
};
PrefsState& State() { return GameContext::Current().Get<PrefsState>(); }
}  // namespace

PreferenceStore* PlayerPrefs::Store() {
    // The flag keeps reads made every frame from flooding the log; SetStore clears it, so losing
    // the store again is reported again.
    if (!State().currentStore && !State().reportedMissingStore) {
        State().reportedMissingStore = true;
        Debug::LogError("PlayerPrefs has no store: call PlayerPrefs::SetStore at start-up. "
                        "Reads return their defaults and writes are dropped.");
    }
    return State().currentStore;
}

void PlayerPrefs::SetStore(PreferenceStore* store) {
    State().currentStore = store;
    State().reportedMissingStore = false;
}

PreferenceStore* PlayerPrefs::GetStore() { return State().currentStore; }

// Asks for the pointer directly, not through Store(), so polling without a store logs nothing.
uint64_t PlayerPrefs::Revision() { return State().currentStore ? State().currentStore->Revision() : 0; }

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

// Must run before the write it guards. Only the first write of a key counts: with 100 stored,
// writes of 80 and then 60 still leave 100 remembered. The value is kept with its type, so a key
// rewritten as another type gets its old type back.
void PlayerPrefs::RememberBeforeWrite(PreferenceStore& store, std::string_view key) {
    if (!State().batchRestores || State().valuesBeforeBatch.find(key) != State().valuesBeforeBatch.end()) return;
    State().valuesBeforeBatch.emplace(std::string(key), store.Get(key));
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
        // A wipe touches every key, so each one is remembered first. Keys already written in the
        // batch keep their earlier record.
        if (State().batchRestores)
            for (const PrefEntry& entry : store->Entries()) RememberBeforeWrite(*store, entry.key);
        store->DeleteAll();
    }
}

int PlayerPrefs::AddSaveHook(SaveHook hook) {
    // Ids start at 1 and count up, so a removed hook's id is not handed to the next one.
    State().saveHooks.emplace_back(++State().lastSaveHookId, std::move(hook));
    return State().lastSaveHookId;
}

void PlayerPrefs::RemoveSaveHook(int id) {
    std::erase_if(State().saveHooks, [id](const auto& entry) { return entry.first == id; });
}

void PlayerPrefs::RunSaveHooks() {
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }  // even if a hook throws: later saves still commit
    } running{State().runningSaveHooks};
    // A snapshot: a hook may add or remove hooks.
    const std::vector<std::pair<int, SaveHook>> hooks = State().saveHooks;
    // Running from the snapshot means a hook added now waits for the next commit, and one removed
    // now still runs this time.
    for (const auto& [id, hook] : hooks) hook();
}

bool PlayerPrefs::Save() {
    // Tested before the store is looked up, so a save inside a batch returns true even with no
    // store; the closing commit then reports the failure.
    if (State().openBatches > 0) {
        State().batchWantsSave = true;
        return true;
    }
    if (State().runningSaveHooks) return true;  // the commit under way takes it
    PreferenceStore* store = Store();
    if (!store) return false;
    // Hooks go first so that their writes are pending when the store commits.
    RunSaveHooks();
    return store->Save();
}

PlayerPrefs::Batch::Batch(OnFailure onFailure) {
    // Only the step from 0 to 1 open batches sets the choice; a nested Restore inside a
    // KeepPending batch changes nothing.
    if (State().openBatches++ == 0) State().batchRestores = onFailure == OnFailure::Restore;
}

// Does nothing after an explicit Commit(). The result is lost here, so a caller that must know
// whether the save landed calls Commit() itself.
PlayerPrefs::Batch::~Batch() { Commit(); }

bool PlayerPrefs::Batch::Commit() {
    if (!open_) return true;
    open_ = false;
    // With two batches open, the first to close brings the count to 1 and returns true, though
    // nothing is committed yet.
    if (--State().openBatches > 0) return true;
    const bool restores = State().batchRestores;
    State().batchRestores = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> before;
    // The batch's state is taken out before Save(), because a hook run there may open a batch of
    // its own and needs an empty record.
    before.swap(State().valuesBeforeBatch);
    // Without a Save() inside the batch, its writes simply stay pending, even under Restore.
    if (!State().batchWantsSave) return true;
    State().batchWantsSave = false;
    if (Save()) return true;
    if (PreferenceStore* store = restores ? Store() : nullptr) {
        // The writes go straight to the store and are pending themselves. If a purchase took money
        // from 100 to 80, 100 is set again; a key that was absent before is deleted.
        for (auto& [key, value] : before) {
            if (value)
                store->Set(key, std::move(*value));
            else
                store->DeleteKey(key);
        }
    }
    return false;
}
