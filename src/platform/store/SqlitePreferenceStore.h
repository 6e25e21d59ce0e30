#pragma once
// The real preference store: the file prefs.sqlite3 in the data folder, one table
//   prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)
// with type 'int', 'float' or 'string'. Committed values are read once at open; Save() writes
// the pending ones in one transaction (WAL journal, parameterised statements only). A saved value
// survives the process being killed; a power cut may roll back the last saves, never damage the file.
//
// A damaged file, or one that is not a store of ours, is never deleted: it is moved aside as
// prefs.sqlite3.corrupt-<UTC time> with an error in the log, and the store starts empty. A file
// that can be read but not written (a read-only folder or file, a full disk) is read as it
// stands: the store says once that nothing of this session will be saved, keeps the session's
// writes pending in memory and never touches the file. A file that cannot be opened for
// another reason (locked by another program) is left alone; the store then runs empty and
// cannot save, and the next start tries again. A failed save is logged once, until one succeeds.
//
// Opened for reading only (the data viewer), the store never creates, changes or moves a file.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/store/BufferedPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePreferenceStore : public BufferedPreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    enum class Access { ReadWrite, ReadOnly };

    // ReadWrite opens (or creates) folder/prefs.sqlite3 and creates the folder if needed;
    // ReadOnly reads an existing file and leaves the folder as it is. Never throws.
    explicit SqlitePreferenceStore(const std::filesystem::path& folder, Access access = Access::ReadWrite);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Where an unreadable file was moved at open, if one was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }
    // False when no database could be opened at all; Save() then fails and logs.
    bool isOpen() const { return db_ != nullptr; }
    // The file was read but cannot be written; every Save() fails without a word.
    bool cannotSave() const { return cannotSave_; }

protected:
    bool Commit(const PendingWrites& writes) override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    // Why an open failed; damaged when the file itself is bad rather than, say, locked;
    // cannotWrite when the folder, the file or the disk refuses writes; readable when the
    // values were read whole although the file will take no write.
    struct OpenFailure {
        std::string reason;
        bool damaged = false;
        bool cannotWrite = false;
        bool readable = false;
        bool refusedWrite = false;  // SQLite answered that the database is read-only
    };
    std::optional<OpenFailure> Open(int flags, const std::string& name);  // nullopt on success
    bool WritableHere() const;
    OpenFailure ReadBeforeMovingAside();
    void OpenForReading();
    bool RefuseNonFile();  // true, with the reason logged, when path_ is there but no regular file
    bool ReadSavedValues();
    std::string WhyNotWritable(const std::string& sqliteReason) const;
    std::optional<OpenFailure> CheckSchema(bool& empty);
    std::optional<OpenFailure> LoadCommitted();
    OpenFailure LastError() const;
    void Close();
    void CarryOver(const std::vector<PrefEntry>& entries);
    void MoveAside(const std::string& reason);
    bool Exec(const char* sql);
    Statement Prepare(const char* sql);
    bool WriteChange(const std::string& key, const std::optional<PrefValue>& change);
    void LogCommitError(const std::string& what);

    std::filesystem::path path_;
    std::optional<std::filesystem::path> movedAside_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;     // opened for reading: by request, or because writing is refused
    bool cannotSave_ = false;   // asked for writing, but the file could only be read
    bool saveFailing_ = false;  // the last save failed and was logged
    Statement upsert_;
    Statement deleteKey_;
    Statement deleteAll_;
};
