#pragma once
// The real preference store: the file prefs.sqlite3 in the data folder, one table
//   prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)
// with type 'int', 'float' or 'string'. Committed values are read once at open; Save() writes
// the pending ones in one transaction (WAL journal, parameterised statements only).
//
// A damaged file, or one that is not a store of ours, is never deleted: it is moved aside as
// prefs.sqlite3.corrupt-<UTC time> with an error in the log, and the store starts empty. A file
// that cannot be opened for another reason (locked, I/O error) is left alone; the store then
// runs empty and cannot save, and the next start tries again.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/store/BufferedPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePreferenceStore : public BufferedPreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens (or creates) folder/prefs.sqlite3; creates the folder if needed. Never throws.
    explicit SqlitePreferenceStore(const std::filesystem::path& folder);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Where an unreadable file was moved at open, if one was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    // False when no database could be opened at all; Save() then fails and logs.
    bool isOpen() const { return db_ != nullptr; }

protected:
    bool Commit(const PendingWrites& writes) override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    // Why an open failed; damaged when the file itself is bad rather than, say, locked.
    struct OpenFailure {
        std::string reason;
        bool damaged = false;
    };
    std::optional<OpenFailure> Open();  // nullopt on success
    std::optional<OpenFailure> CheckSchema();
    std::optional<OpenFailure> LoadCommitted();
    OpenFailure LastError() const;
    void Close();
    void MoveAside(const std::string& reason);
    bool Exec(const char* sql);
    Statement Prepare(const char* sql);
    bool WriteChange(const std::string& key, const std::optional<PrefValue>& change);
    void LogCommitError(const char* what);

    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    sqlite3* db_ = nullptr;
    Statement upsert_;
    Statement deleteKey_;
    Statement deleteAll_;
};
