#include "platform/store/SqlitePreferenceStore.h"

#include "platform/store/StorageSync.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>
#include <chrono>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

#include "platform/log/Debug.h"
#include "platform/store/Files.h"

// A second copy of the game holding a write lock is the only expected contention; waiting
// longer would stall the frame that saves.
static constexpr int kBusyTimeoutMs = 200;

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

static std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

static std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

static bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// path as the path part of a file: URI (RFC 3986 percent-encoding of what is not plain).
static std::string UriPath(const std::filesystem::path& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri;
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return uri;
}

static std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The value of one row, or nullopt when the row does not hold what its type column says.
static std::optional<PrefValue> ReadValue(sqlite3_stmt* row) {
    const std::string type = ColumnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return PrefValue(static_cast<int>(value));
    }
    if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        return PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
    }
    // SQLite stores a NaN as NULL.
    if (type == "float" && storage == SQLITE_NULL) {
        return PrefValue(std::numeric_limits<float>::quiet_NaN());
    }
    if (type == "string" && storage == SQLITE_TEXT) return PrefValue(ColumnText(row, 2));
    return std::nullopt;
}

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& folder, Access access)
    : path_(folder / kFileName) {
    if (access == Access::ReadOnly) {
        OpenForReading();
        return;
    }
    if (RefuseNonFile()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Debug::LogError("Could not create the data folder " + folder.string() + ": " + error.message());
    }
    std::optional<OpenFailure> failure = Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path_.string());
    if (!failure && sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite quietly opens a file it may not write for reading only. When the folder and the
        // file may be written, what forbids it is the file's own header: a damaged file whose
        // values can still be read, not a folder to leave alone.
        failure = WritableHere() ? OpenFailure{"its header lets it be read but not written", true, false, true}
                                 : OpenFailure{sqlite3_errstr(SQLITE_READONLY), false, true};
        Close();
    }
    if (failure && failure->refusedWrite && WritableHere()) failure = ReadBeforeMovingAside();
    if (!failure) return;
    if (failure->damaged) {
        const std::vector<PrefEntry> kept = failure->readable ? Entries() : std::vector<PrefEntry>{};
        MoveAside(failure->reason);
        if (!kept.empty()) CarryOver(kept);
        return;
    }
    Close();
    if (failure->cannotWrite && ReadSavedValues()) {
        cannotSave_ = true;
        Debug::LogError("Preferences file " + path_.string() + " cannot be written (" + WhyNotWritable(failure->reason) +
                        "); the game plays on from the saved progress, but nothing of this session will be saved.");
        return;
    }
    Debug::LogError("Could not open preferences file " + path_.string() + ": " + failure->reason +
                    "; preferences will not be saved this session.");
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

bool SqlitePreferenceStore::WritableHere() const {
    return ::access(path_.c_str(), W_OK) == 0 && ::access(path_.parent_path().c_str(), W_OK) == 0;
}

// SQLite refused a write that the folder and the file allow, part-way through opening: the
// file itself forbids it (its header, say). Such a file would open and then fail every save,
// so it is moved aside; what can still be read of it is read first, to carry into the new one.
SqlitePreferenceStore::OpenFailure SqlitePreferenceStore::ReadBeforeMovingAside() {
    Close();
    const bool readable = ReadSavedValues();
    Close();
    readOnly_ = false;
    return {"its header lets it be read but not written", true, false, readable};
}

// Errors that come from around the file (another program, the disk, the folder's rights)
// rather than from its content; such a file is left where it is for the next start.
static bool FromTheSurroundings(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_READONLY:
        case SQLITE_INTERRUPT: case SQLITE_IOERR: case SQLITE_FULL: case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL: case SQLITE_PERM: case SQLITE_AUTH: case SQLITE_NOLFS:
            return true;
        default:
            return false;
    }
}

// Of those, the ones that say the file or its folder cannot be written (read-only, no right,
// disk full) while reading may still work. A lock held by another program is not one of them.
static bool CannotWrite(int code) {
    switch (code & 0xff) {
        case SQLITE_READONLY: case SQLITE_CANTOPEN: case SQLITE_PERM: case SQLITE_FULL: case SQLITE_IOERR:
            return true;
        default:
            return false;
    }
}

SqlitePreferenceStore::OpenFailure SqlitePreferenceStore::LastError() const {
    // Anything else is the file's own fault: not only "not a database" and "malformed" but
    // also, say, a header that names a schema format no SQLite reads, or pages that make
    // SQLite run out of memory (a game at its start has memory; a file that asks for more
    // than there is, at every start, is damaged).
    const int code = sqlite3_errcode(db_);
    OpenFailure failure{sqlite3_errmsg(db_), !FromTheSurroundings(code), CannotWrite(code)};
    failure.refusedWrite = (code & 0xff) == SQLITE_READONLY;
    return failure;
}

// The player's words for why the file cannot be written: the folder's or the file's own
// refusal when there is one, else SQLite's.
std::string SqlitePreferenceStore::WhyNotWritable(const std::string& sqliteReason) const {
    const std::filesystem::path folder = path_.parent_path();
    for (const std::filesystem::path& place : {folder, path_}) {
        if (::access(place.c_str(), W_OK) != 0 && errno != ENOENT) {
            return place.string() + ": " + std::generic_category().message(errno);
        }
    }
    return sqliteReason;
}

// SQLite would open a named pipe and wait in its first read for a writer that never comes; a
// folder or a device is no store either. What stands there is the player's: it is left alone,
// the store runs empty and saves nothing this session.
bool SqlitePreferenceStore::RefuseNonFile() {
    const std::optional<std::string> what = Files::NotAFile(path_);
    if (!what) return false;
    readOnly_ = true;
    cannotSave_ = true;
    Debug::LogError("Preferences file " + path_.string() + " is " + *what +
                    ", not a file; it is left alone, and preferences will not be saved this session.");
    return true;
}

void SqlitePreferenceStore::OpenForReading() {
    readOnly_ = true;
    if (!Exists(path_)) return;  // nothing saved yet: an empty store
    if (RefuseNonFile()) return;
    if (ReadSavedValues()) return;
    Debug::LogError("Preferences file " + path_.string() + " cannot be read; showing no preferences.");
}

bool SqlitePreferenceStore::ReadSavedValues() {
    readOnly_ = true;
    std::optional<OpenFailure> failure = Open(SQLITE_OPEN_READONLY, path_.string());
    // A read-only connection to a WAL file still needs its shared-memory file; in a folder
    // that cannot be written the file can only be read as it stands, which holds everything
    // once no journal is beside it.
    auto holds = [this](const char* suffix) {
        std::error_code error;
        const auto size = std::filesystem::file_size(WithSuffix(path_, suffix), error);
        return !error && size > 0;
    };
    const bool journalBeside = holds("-wal") || holds("-journal");
    if (failure && !failure->damaged && !journalBeside) {
        Close();
        failure = Open(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, "file:" + UriPath(path_) + "?immutable=1");
    }
    if (!failure) return true;
    Close();
    SetCommitted({});
    return false;
}

std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::Open(int flags, const std::string& name) {
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        OpenFailure failure = db_ ? LastError() : OpenFailure{sqlite3_errstr(rc), false, CannotWrite(rc)};
        Close();
        return failure;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Reading every page now finds a damaged file at start instead of in the middle of a game.
    // The full check, not the quick one: an index that disagrees with its table passes the
    // quick check, and then every save fails as "malformed" for good. The store is small.
    Statement check = Prepare("PRAGMA integrity_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return LastError();
    if (std::string verdict = ColumnText(check.get(), 0); verdict != "ok") {
        return OpenFailure{"it fails its integrity check: " + verdict.substr(0, verdict.find('\n')), true};
    }
    check.reset();

    bool empty = false;
    if (auto reason = CheckSchema(empty)) return reason;
    if (readOnly_) {
        if (empty) {
            SetCommitted({});
            return std::nullopt;
        }
        return LoadCommitted();
    }
    Statement journal = Prepare("PRAGMA journal_mode=WAL");
    if (!journal || sqlite3_step(journal.get()) != SQLITE_ROW) return LastError();
    const bool wal = ColumnText(journal.get(), 0) == "wal";
    if (!wal) Debug::LogWarning("Preferences file " + path_.string() + " could not switch to a WAL journal.");
    journal.reset();
    // The game saves at every kill and purchase. A commit that has reached the WAL survives the
    // process being killed without a sync; only a power cut can roll back the last few, and the
    // file stays whole, as the sync at each checkpoint keeps it. Syncing every commit cost a run
    // of ten nights most of its time. A rollback journal without a sync at each commit could be
    // left damaged by a power cut, so without WAL every commit is synced still.
    if (!Exec(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL")) return LastError();
    if (auto reason = LoadCommitted()) return reason;

    upsert_ = Prepare(
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    deleteKey_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM prefs");
    if (!upsert_ || !deleteKey_ || !deleteAll_) return LastError();
    // A header that marks the file's format as one this SQLite may only read opens and reads as
    // usual, then refuses every save of the game: found here, before any progress is lost.
    if (!Exec("BEGIN IMMEDIATE")) {
        if ((sqlite3_extended_errcode(db_) & 0xff) != SQLITE_READONLY) return LastError();
        return OpenFailure{"its header lets it be read but not written", true, false, true};
    }
    Exec("ROLLBACK");
    return std::nullopt;
}

std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::CheckSchema(bool& empty) {
    Statement objects = Prepare("SELECT count(*) FROM sqlite_master");
    if (!objects || sqlite3_step(objects.get()) != SQLITE_ROW) return LastError();
    if (sqlite3_column_int(objects.get(), 0) == 0) {
        empty = true;
        if (readOnly_) return std::nullopt;
        if (!Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)")) {
            return LastError();
        }
        return std::nullopt;
    }

    struct Column {
        const char* name;
        const char* declaredType;
        int primaryKey;
    };
    static constexpr Column kExpected[] = {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "", 0}};
    const OpenFailure kNotOurs{"it has no prefs table of key, type and value", true};

    Statement columns = Prepare("SELECT name, upper(type), pk FROM pragma_table_info(?1) ORDER BY cid");
    if (!columns) return LastError();
    sqlite3_bind_text(columns.get(), 1, "prefs", -1, SQLITE_STATIC);
    size_t count = 0;
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (count == std::size(kExpected)) return kNotOurs;
        const Column& expected = kExpected[count++];
        if (ColumnText(columns.get(), 0) != expected.name ||
            ColumnText(columns.get(), 1) != expected.declaredType ||
            sqlite3_column_int(columns.get(), 2) != expected.primaryKey) {
            return kNotOurs;
        }
    }
    if (rc != SQLITE_DONE) return LastError();
    if (count != std::size(kExpected)) return kNotOurs;
    return std::nullopt;
}

std::optional<SqlitePreferenceStore::OpenFailure> SqlitePreferenceStore::LoadCommitted() {
    Statement rows = Prepare("SELECT key, type, value FROM prefs");
    if (!rows) return LastError();
    ValueMap values;
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = ColumnText(rows.get(), 0);
        if (auto value = ReadValue(rows.get())) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Debug::LogWarning("Preference \"" + key + "\" in " + path_.string() +
                              " has an unreadable value and is ignored.");
        }
    }
    if (rc != SQLITE_DONE) return LastError();
    SetCommitted(std::move(values));
    return std::nullopt;
}

void SqlitePreferenceStore::Close() {
    upsert_.reset();
    deleteKey_.reset();
    deleteAll_.reset();
    sqlite3_close(db_);  // every statement is finalised by now, so this cannot stay busy
    db_ = nullptr;
}

void SqlitePreferenceStore::MoveAside(const std::string& reason) {
    Close();
    const std::filesystem::path base = WithSuffix(path_, ".corrupt-" + UtcStamp());
    std::filesystem::path target = base;
    for (int n = 1; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n) {
        target = WithSuffix(base, std::string("-").append(std::to_string(n)));
    }
    std::error_code error;
    std::filesystem::rename(path_, target, error);
    if (error) {
        Debug::LogError("Preferences file " + path_.string() + " cannot be read (" + reason +
                        ") and could not be moved to " + target.string() + ": " + error.message() +
                        "; preferences will not be saved this session.");
        return;
    }
    // The journal belongs to the moved file; left behind it could be replayed into the new one.
    for (const char* sidecar : {"-wal", "-shm"}) {
        const std::filesystem::path from = WithSuffix(path_, sidecar);
        if (Exists(from)) std::filesystem::rename(from, WithSuffix(target, sidecar), error);
    }
    movedAside_ = target;
    Debug::LogError("Preferences file " + path_.string() + " cannot be read (" + reason + "); moved it to " +
                    target.string() + " and started with empty preferences.");
    if (auto failure = Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path_.string())) {
        Close();
        Debug::LogError("Could not create a new preferences file " + path_.string() + ": " + failure->reason +
                        "; preferences will not be saved this session.");
    }
}

// The values of a file moved aside that could still be read go into the new one, so the
// player's progress survives the move.
void SqlitePreferenceStore::CarryOver(const std::vector<PrefEntry>& entries) {
    if (!db_) return;
    PendingWrites writes;
    ValueMap values;
    for (const PrefEntry& e : entries) {
        writes.changes.insert_or_assign(e.key, e.value);
        values.insert_or_assign(e.key, e.value);
    }
    if (!Commit(writes)) return;
    SetCommitted(std::move(values));
    Debug::Log("Preferences: the " + std::to_string(entries.size()) + " values of the moved file were kept in " +
               path_.string() + ".");
}

bool SqlitePreferenceStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqlitePreferenceStore::Statement SqlitePreferenceStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    return Statement(statement);
}

bool SqlitePreferenceStore::Commit(const PendingWrites& writes) {
    // Opened for reading, or not writable: the reason was given once at open.
    if (readOnly_) return false;
    if (!db_) {
        LogCommitError("the file is not open");
        return false;
    }
    bool ok = Exec("BEGIN IMMEDIATE");
    if (ok && writes.deleteAll) {
        ok = sqlite3_step(deleteAll_.get()) == SQLITE_DONE;
        sqlite3_reset(deleteAll_.get());
    }
    for (auto change = writes.changes.begin(); ok && change != writes.changes.end(); ++change) {
        ok = WriteChange(change->first, change->second);
    }
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        LogCommitError(sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        return false;
    }
    StorageSync::Persist();
    if (saveFailing_) {
        saveFailing_ = false;
        Debug::Log("Preferences saved to " + path_.string() + " again.");
    }
    return true;
}

bool SqlitePreferenceStore::WriteChange(const std::string& key, const std::optional<PrefValue>& change) {
    sqlite3_stmt* statement = change ? upsert_.get() : deleteKey_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (change) {
        const std::string_view type = TypeName(static_cast<PrefType>(change->index()));
        sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
        if (const int* number = std::get_if<int>(&*change)) {
            sqlite3_bind_int(statement, 3, *number);
        } else if (const float* real = std::get_if<float>(&*change)) {
            sqlite3_bind_double(statement, 3, static_cast<double>(*real));
        } else {
            const std::string& text = std::get<std::string>(*change);
            sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
    }
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

// The game saves after nearly every change; a disk that stays full is told once, not at every save.
void SqlitePreferenceStore::LogCommitError(const std::string& what) {
    if (saveFailing_) return;
    saveFailing_ = true;
    Debug::LogError("Could not save preferences to " + path_.string() + ": " + what + "; the changes stay pending.");
}
