#pragma once
// The persistent key-value store behind PlayerPrefs. A key holds one value of one type; writes
// stay pending until Save() commits them together, and reads see pending writes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The type of a stored value; the order matches the alternatives of PrefValue.
enum class PrefType { Int, Float, String };

using PrefValue = std::variant<int, float, std::string>;

// One stored key, for viewers of the whole store.
struct PrefEntry {
    std::string key;
    PrefValue value;
    PrefType type() const { return static_cast<PrefType>(value.index()); }
};

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // The value under key, pending writes included; nullopt when absent.
    virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
    virtual void Set(std::string_view key, PrefValue value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every key with its value as a read would see it, sorted by key.
    virtual std::vector<PrefEntry> Entries() const = 0;
    // Commits every pending write in one go. On failure it logs an error, keeps the writes
    // pending and returns false.
    virtual bool Save() = 0;
    virtual bool HasPendingWrites() const = 0;
    // From now on Save() commits nothing and fails, keeping the writes pending: for a game
    // whose other file refuses writes for good, so that the two stay as they were together.
    virtual void StopSaving() = 0;
    // Changes whenever what a read would see may have changed: any write, delete, wipe, commit
    // or reload. Numbers are drawn from one sequence for every store in the process and never
    // 0, so a watcher that keeps the last number it saw also notices a swapped store.
    virtual uint64_t Revision() const = 0;
    // Why the values saved before this start could not be read when the store opened (its file
    // was moved aside as damaged, or could not be opened at all); nullopt when they were read or
    // nothing had been saved yet. An empty store then says nothing about the player's progress.
    virtual std::optional<std::string> UnreadAtOpen() const { return std::nullopt; }

    // Typed reads: nullopt when the key is absent or holds another type.
    std::optional<int> GetInt(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

    // "int", "float" or "string": the names the SQLite table stores.
    static std::string_view TypeName(PrefType type);
};
