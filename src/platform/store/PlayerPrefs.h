#pragma once
// The game's view of the preference store. Reads fall back to the given default when the key
// is absent or holds another type; writes stay pending until Save(). Main thread only.
//
//   PlayerPrefs::SetInt("FirstJoin", 1);
//   PlayerPrefs::Save();
//   int night = PlayerPrefs::GetInt("Night", 1);
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/store/PreferenceStore.h"

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the pending writes; false when the store could not (it has logged why). Inside a
    // Batch it only asks the batch to commit when it closes, and returns true.
    static bool Save();
    // Changes whenever a read may see something new: any write through PlayerPrefs or straight
    // to the store, a commit, a reload, or another store installed. 0 while none is installed.
    // A watcher that polls keys every frame can skip the reads while it stays the same.
    static uint64_t Revision();

    // A record that must be in every commit as it stands at that moment (a run's story beside
    // the night it tells of): the hook runs at the start of each Save() that commits (not one
    // deferred inside a Batch: that batch's closing commit runs it), and what it writes goes
    // into the same commit. Hooks run in the order added; a Save() called from one commits
    // nothing of its own. Returns the id RemoveSaveHook takes.
    //
    //   hookId_ = PlayerPrefs::AddSaveHook([self] { if (self) self->WriteRecord(); });
    using SaveHook = std::function<void()>;
    static int AddSaveHook(SaveHook hook);
    static void RemoveSaveHook(int id);

    // Several saves that must land together or not at all (a purchase: the balance, the money
    // spent and the stock). While one is open, Save() is deferred; closing the outermost batch
    // commits everything written meanwhile in one go. Batches nest.
    //
    //   { PlayerPrefs::Batch purchase;  money.UpdateMoneyText(); CoinTracker::AddSpent(p); SaveStocks(); }
    //
    // A failed commit keeps every write pending by default (a later save may still land them).
    // A batch opened with Restore instead puts every key written inside it back as reads saw it
    // before the batch, so a purchase the store refused shows as never made. The outermost
    // batch's choice holds.
    class Batch {
    public:
        enum class OnFailure { KeepPending, Restore };

        explicit Batch(OnFailure onFailure = OnFailure::KeepPending);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Closes the batch now; the commit's result (true when nothing asked for one).
        bool Commit();

    private:
        bool open_ = true;
    };

    // The store every call goes to; not owned, nullptr uninstalls. The app installs the SQLite
    // store, tests a memory store.
    static void SetStore(PreferenceStore* store);
    static PreferenceStore* GetStore();

private:
    static PreferenceStore* Store();  // logs once while none is installed
    static void RememberBeforeWrite(PreferenceStore& store, std::string_view key);
    static void RunSaveHooks();
};
