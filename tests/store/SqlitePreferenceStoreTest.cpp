// What only the SQLite store does: the file's shape, its journal, failed commits, and what
// happens to a file that is not a readable store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>

#include "TempFolder.h"
#include "platform/log/Debug.h"
#include "platform/store/Files.h"
#include "platform/store/SqlitePreferenceStore.h"

// A second connection to the same file, as another program would hold it.
class RawDatabase {
public:
    // SQLite creates the database if the file is missing, which the tests that build a foreign one
    // depend on.
    explicit RawDatabase(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    // Closing also rolls back a transaction left open and drops its locks, so a test that ends
    // early does not keep the file locked.
    ~RawDatabase() { sqlite3_close(db_); }
    // The object owns its connection; a copy would close the same handle twice.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // sqlite3_exec runs all statements in the text, parted by semicolons, so a whole setup can go
    // in one call. A failing ASSERT leaves just this function.
    void Execute(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }

    // Every row of a constant query, each column as text ("NULL" for a null).
    std::vector<std::vector<std::string>> Rows(const char* sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        // A query that can't be prepared, for instance because the table is missing, gives no
        // rows, so the caller's comparison fails with an empty list.
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                // SQLite converts the value to text here, so a test that cares about the stored
                // type has to select typeof(value) as well. The pointer is good only until the
                // next step, hence the copy into a string.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row.push_back(text ? text : "NULL");
            }
            rows.push_back(std::move(row));
        }
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

using Rows = std::vector<std::vector<std::string>>;

TEST(SqlitePreferenceStore, KeepsOneTypedRowPerKeyInPrefsTable) {
    TempFolder folder;
    {
        // The inner block closes the store first, so the second connection sees what was left on
        // disk.
        SqlitePreferenceStore store(folder.path());
        store.SetInt("Night", 2);
        store.SetFloat("Volume", 0.5f);
        store.SetString("countryCode", "TR");
        ASSERT_TRUE(store.Save());
    }
    RawDatabase raw(folder / "prefs.sqlite3");
    // Keys sort by byte, and capitals come before small letters, so countryCode is last.
    EXPECT_EQ(raw.Rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
              (Rows{{"Night", "int", "integer", "2"}, {"Volume", "float", "real", "0.5"},
                    {"countryCode", "string", "text", "TR"}}));
    // The value column has no declared type, so SQLite keeps integer, real and text as they were
    // bound. The name notnull is quoted because NOTNULL is also an SQL keyword.
    EXPECT_EQ(raw.Rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')"),
              (Rows{{"key", "TEXT", "1", "1"}, {"type", "TEXT", "1", "0"}, {"value", "", "0", "0"}}));
    // Write-ahead logging is recorded in the file itself, so a connection that never asked for it
    // still reports it.
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), (Rows{{"wal"}}));
}

TEST(SqlitePreferenceStore, NothingReachesTheFileBeforeSave) {
    TempFolder folder;
    SqlitePreferenceStore store(folder.path());
    store.SetInt("Night", 2);
    RawDatabase raw(folder / "prefs.sqlite3");
    // Opening the store has already made the table, so the count is 0 and not a failed query,
    // which would give no row at all.
    EXPECT_EQ(raw.Rows("SELECT count(*) FROM prefs"), (Rows{{"0"}}));
    ASSERT_TRUE(store.Save());
    // The same second connection sees the new row, because each query reads the latest committed
    // state.
    EXPECT_EQ(raw.Rows("SELECT count(*) FROM prefs"), (Rows{{"1"}}));
}

TEST(SqlitePreferenceStore, FailedCommitLogsAndKeepsWritesPending) {
    TempFolder folder;
    SqlitePreferenceStore store(folder.path());
    LogCapture log;
    {
        RawDatabase other(folder / "prefs.sqlite3");
        // Takes the write lock at once without changing anything. SQLite allows one writer at a
        // time, so the store's commit has to fail.
        other.Execute("BEGIN IMMEDIATE");  // another writer holds the lock
        store.SetInt("Night", 9);
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.HasPendingWrites());
        // Reads come from the values in memory, so the game goes on seeing the 9 that isn't on
        // disk yet.
        EXPECT_EQ(store.GetInt("Night"), 9);
        other.Execute("ROLLBACK");
    }
    EXPECT_TRUE(log.Contains("Could not save preferences to " + (folder / "prefs.sqlite3").string() +
                             ": database is locked; the changes stay pending."))
        << ::testing::PrintToString(log.messages());

    // Nothing is set again before this call: the write that failed earlier must still be pending
    // and go out now.
    ASSERT_TRUE(store.Save());
    SqlitePreferenceStore reopened(folder.path());
    EXPECT_EQ(reopened.GetInt("Night"), 9);
}

TEST(SqlitePreferenceStore, CreatesAMissingDataFolder) {
    TempFolder folder;
    // Both nested and data are missing, so more than one level has to be created.
    SqlitePreferenceStore store(folder / "nested/data");
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(Files::FileExists(folder / "nested/data/prefs.sqlite3"));
}

TEST(SqlitePreferenceStore, EmptyFileIsTakenAsANewStore) {
    TempFolder folder;
    // SQLite takes a file of zero bytes for an empty database, so this is not damage: nothing is
    // moved aside and nothing is logged.
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "prefs.sqlite3", "").ok);
    LogCapture log;
    SqlitePreferenceStore store(folder.path());
    EXPECT_FALSE(store.movedAside());
    EXPECT_TRUE(log.messages().empty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
}

TEST(SqlitePreferenceStore, RowWithAnUnreadableValueIsSkippedWithAWarning) {
    TempFolder folder;
    { SqlitePreferenceStore create(folder.path()); }
    {
        RawDatabase raw(folder / "prefs.sqlite3");
        // The untyped column takes the text 'four' as it is, even in a row marked int. 9999999999
        // is a real integer to SQLite but lies above 2147483647, the largest 32-bit int, so it
        // can't be returned as one.
        raw.Execute("INSERT INTO prefs VALUES('good', 'int', 4), ('bad', 'int', 'four'), ('huge', 'int', 9999999999)");
    }
    LogCapture log;
    SqlitePreferenceStore store(folder.path());
    EXPECT_EQ(store.GetInt("good"), 4);
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_TRUE(log.Contains("Preference \"bad\" in " + store.path().string() +
                             " has an unreadable value and is ignored."));
    // Bad rows cost their own values only; the file stays in place and the good row is still read.
    EXPECT_FALSE(store.movedAside());
}

// Ways a prefs.sqlite3 can fail to be ours, and the reason the log gives for each.
struct UnreadableFile {
    const char* name;
    // Has to leave its file at exactly the given path. The makers that go through a store pass
    // just the parent folder, so they work only for the name prefs.sqlite3.
    void (*make)(const std::filesystem::path& file);
    const char* reason;
};

static void PrintTo(const UnreadableFile& file, std::ostream* out) { *out << file.name; }

// The same bytes on each run: 11, 48, 85 and so on, repeating after 256 because 37 is odd. An
// SQLite file starts with the letter S, which is 83, so this can't pass for one.
static std::string Garbage() {
    std::string bytes;
    for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) % 256));
    return bytes;
}

static void MakeGarbage(const std::filesystem::path& file) { ASSERT_TRUE(Files::WriteFileAtomic(file, Garbage()).ok); }

static void MakeTruncated(const std::filesystem::path& file) {
    {
        SqlitePreferenceStore store(file.parent_path());
        // 400 values of 200 characters are 80,000 bytes before keys and overhead, which spreads
        // the table over many pages. Cutting the file in half then removes pages that the
        // remaining ones refer to.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        ASSERT_TRUE(store.Save());
    }
    // The store is closed by now, so its log has been folded into the main file and the size
    // measured is the full one.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

static void MakeOtherTable(const std::filesystem::path& file) {
    RawDatabase raw(file);
    // A healthy database that belongs to something else: it opens and reads, but has no prefs
    // table.
    raw.Execute("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
}

static void MakeOtherPrefsShape(const std::filesystem::path& file) {
    RawDatabase raw(file);
    // Here the table has the right name but the wrong columns, so checking for the name alone
    // would accept it.
    raw.Execute("CREATE TABLE prefs(name TEXT PRIMARY KEY, value)");
}

// A store whose header names a schema format no SQLite reads (found by fuzzing the store's file).
static void MakeUnsupportedFormat(const std::filesystem::path& file) {
    {
        SqlitePreferenceStore store(file.parent_path());
        store.SetInt("Night", 7);
        ASSERT_TRUE(store.Save());
    }
    // Opening for both reading and writing keeps the content; output alone would empty the file.
    // The store has to be closed first so that the header on disk is the one in use.
    std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
    bytes.seekp(44);  // the schema format number
    bytes.write("\xec\xec\xec\xec", 4);
}

// A key changed in the table but not in its index: every page reads, yet every save fails
// (found by fuzzing the store's file).
static void MakeIndexMismatch(const std::filesystem::path& file) {
    {
        SqlitePreferenceStore store(file.parent_path());
        store.SetInt("Night", 7);
        store.SetInt("PLAYER_MONEY", 451);
        ASSERT_TRUE(store.Save());
    }
    std::string bytes = *Files::ReadFile(file);
    // The key column is a text primary key, so SQLite keeps a second copy of each key in an
    // automatic index.
    const size_t first = bytes.find("PLAYER_MONEY");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(bytes.find("PLAYER_MONEY", first + 1), std::string::npos) << "the key is in the table and the index";
    // One letter is swapped for another, so the lengths and page layout stay valid and only a
    // comparison of table and index can show the difference.
    bytes[first] = 'W';
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Pages that make SQLite run out of memory at every open (a file found by fuzzing the store).
static void MakeOutOfMemory(const std::filesystem::path& file) {
    // The sample is found relative to this source file, so the path known to the compiler must
    // still lead there when the test runs.
    const std::filesystem::path found =
        std::filesystem::path(__FILE__).parent_path() / "files" / "runs-sqlite-out-of-memory.sqlite3";
    const std::optional<std::string> bytes = Files::ReadFile(found);
    // A missing sample ends this function alone. The test itself then stops where it reads the
    // file back, as none was made.
    ASSERT_TRUE(bytes) << found;
    ASSERT_TRUE(Files::WriteFileAtomic(file, *bytes).ok);
}

class UnreadablePrefsFile : public ::testing::TestWithParam<UnreadableFile> {};

// The reasons are compared word for word inside the log line. Some are SQLite's own error texts
// and others the store's, so a different SQLite release may call for new wording here.
INSTANTIATE_TEST_SUITE_P(
    Broken, UnreadablePrefsFile,
    ::testing::Values(UnreadableFile{"garbage", MakeGarbage, "file is not a database"},
                      UnreadableFile{"truncated", MakeTruncated, "database disk image is malformed"},
                      UnreadableFile{"other_table", MakeOtherTable, "it has no prefs table of key, type and value"},
                      UnreadableFile{"other_prefs_shape", MakeOtherPrefsShape,
                                     "it has no prefs table of key, type and value"},
                      UnreadableFile{"unsupported_schema_format", MakeUnsupportedFormat, "unsupported file format"},
                      UnreadableFile{"index_out_of_step", MakeIndexMismatch,
                                     "it fails its integrity check: row 2 missing from index sqlite_autoindex_prefs_1"},
                      UnreadableFile{"out_of_memory", MakeOutOfMemory, "out of memory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(UnreadablePrefsFile, IsMovedAsideIntactAndAnEmptyStoreOpens) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    GetParam().make(file);
    // Read before the store opens the file, so the comparison further down shows that looking at
    // it and moving it changed no byte.
    const std::optional<std::string> original = Files::ReadFile(file);
    ASSERT_TRUE(original);

    // Capturing starts after the file is made, since some makers open a store of their own; the
    // single line expected below is from the open under test.
    LogCapture log;
    SqlitePreferenceStore store(folder.path());

    ASSERT_TRUE(store.movedAside());
    const std::filesystem::path aside = *store.movedAside();
    EXPECT_EQ(aside.parent_path(), folder.path());
    EXPECT_TRUE(aside.filename().string().starts_with("prefs.sqlite3.corrupt-"));
    // The time in the name differs from run to run, so the fixed start and the total length are
    // checked against a sample stamp.
    EXPECT_EQ(aside.filename().string().size(), std::string("prefs.sqlite3.corrupt-20261222T183000Z").size());
    EXPECT_EQ(Files::ReadFile(aside), original);

    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.messages());
    const LogCapture::Line line = log.lines()[0];
    EXPECT_EQ(line.level, LogLevel::Error);
    EXPECT_EQ(line.message, "Preferences file " + file.string() + " cannot be read (" + GetParam().reason +
                                "); moved it to " + aside.string() + " and started with empty preferences.");

    EXPECT_TRUE(store.isOpen());
    EXPECT_TRUE(store.Entries().empty());
    // Being open is not enough: the replacement must also take a save, and a later open must find
    // it healthy.
    store.SetInt("Night", 1);
    ASSERT_TRUE(store.Save());
    SqlitePreferenceStore reopened(folder.path());
    EXPECT_EQ(reopened.GetInt("Night"), 1);
    EXPECT_FALSE(reopened.movedAside());
}

TEST(SqlitePreferenceStore, LockedFileIsLeftInPlaceAndOpensOnceFree) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    RawDatabase other(file);
    // With a rollback journal an exclusive transaction shuts out readers too. In write-ahead mode
    // the store could still have read the file, and the open would not fail.
    other.Execute("PRAGMA journal_mode=DELETE;"
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                  "INSERT INTO prefs VALUES('Night', 'int', 4);"
                  "BEGIN EXCLUSIVE");  // another program is in the middle of writing
    LogCapture log;
    {
        SqlitePreferenceStore store(folder.path());
        EXPECT_FALSE(store.isOpen());
        // A lock says nothing about damage. Moving the file would take it away from the program
        // that is using it, so it stays and this session goes unsaved.
        EXPECT_FALSE(store.movedAside());
        EXPECT_FALSE(store.HasKey("Night"));
        store.SetInt("Night", 5);
        EXPECT_FALSE(store.Save());
    }
    // The full list is compared: one line for the open and one for the save, and none from the
    // store being destroyed with a change pending.
    EXPECT_EQ(log.messages(),
              (std::vector<std::string>{
                  "Could not open preferences file " + file.string() +
                      ": database is locked; preferences will not be saved this session.",
                  "Could not save preferences to " + file.string() + ": the file is not open; the changes stay pending."}));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.sqlite3"});

    other.Execute("COMMIT");
    SqlitePreferenceStore store(folder.path());
    // The value is the other program's 4. The 5 was held in memory by the first store and went
    // with it.
    EXPECT_EQ(store.GetInt("Night"), 4);
}

TEST(SqlitePreferenceStore, SecondBrokenFileNeverOverwritesTheFirstMovedAside) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    ASSERT_TRUE(Files::WriteFileAtomic(file, "first broken file").ok);
    LogCapture log;
    // The temporary store is gone at the end of this statement, so the file is closed before the
    // second broken one is written.
    std::optional<std::filesystem::path> first = SqlitePreferenceStore(folder.path()).movedAside();
    ASSERT_TRUE(Files::WriteFileAtomic(file, "second broken file").ok);
    std::optional<std::filesystem::path> second = SqlitePreferenceStore(folder.path()).movedAside();

    ASSERT_TRUE(first && second);
    // Both moves can fall within the same second, and the time in the name goes no finer than
    // that, so the store needs another way to tell the names apart.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(Files::ReadFile(*first), "first broken file");
    EXPECT_EQ(Files::ReadFile(*second), "second broken file");
}

// A header whose write version is above what SQLite writes lets the file be read but refuses
// every commit; the game would have played on saving nothing. It is moved aside at open, and
// the progress it still holds goes into the new file.
TEST(SqlitePreferenceStore, FileMarkedReadOnlyByItsHeaderIsMovedAsideWithItsValuesKept) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    {
        SqlitePreferenceStore store(folder.path());
        store.SetInt("Night", 7);
        store.SetString("countryCode", "SE");
        ASSERT_TRUE(store.Save());
    }
    // SQLite removes the log when the last connection closes. If one were left, its copy of the
    // first page could hide the header byte changed below.
    ASSERT_FALSE(std::filesystem::exists(folder / "prefs.sqlite3-wal"));
    {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        // Byte 18 is the write version and byte 19 the read version. SQLite knows 1 and 2, so a 3
        // here bars writing while the untouched read version still allows reading.
        bytes.seekp(18);
        bytes.put(static_cast<char>(3));  // the file format write version
    }

    LogCapture log;
    SqlitePreferenceStore store(folder.path());
    ASSERT_TRUE(store.movedAside()) << ::testing::PrintToString(log.messages());
    // The store opened on a new file, so these values can only have been carried over from the one
    // moved aside.
    EXPECT_EQ(store.GetInt("Night"), 7);
    EXPECT_EQ(store.GetString("countryCode"), "SE");
    store.SetInt("Night", 8);
    ASSERT_TRUE(store.Save());

    SqlitePreferenceStore reopened(folder.path());
    EXPECT_FALSE(reopened.movedAside());
    EXPECT_EQ(reopened.GetInt("Night"), 8);
    EXPECT_EQ(reopened.GetString("countryCode"), "SE");
}

// A file that opens and reads whole, yet whose first save fails (found by fuzzing the store's
// file): the game would have kept nothing played from then on, in a folder it may write. It is
// moved aside at open, and what it still holds goes into the new file.
TEST(SqlitePreferenceStore, FileThatOpensButCannotBeSavedIsMovedAsideWithItsValuesKept) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    const std::filesystem::path found = std::filesystem::path(__FILE__).parent_path() / "files" / "opens-but-cannot-save.sqlite3";
    const std::optional<std::string> bytes = Files::ReadFile(found);
    ASSERT_TRUE(bytes) << found;
    ASSERT_TRUE(Files::WriteFileAtomic(file, *bytes).ok);

    LogCapture log;
    // Declared outside the block so the entries outlive the first store and can be compared with
    // what the second reads from disk.
    std::vector<PrefEntry> kept;
    {
        SqlitePreferenceStore store(folder.path());
        EXPECT_TRUE(store.HasKey("Night")) << "readable values are carried into the new file";
        ASSERT_TRUE(store.isOpen());
        ASSERT_TRUE(store.movedAside()) << ::testing::PrintToString(log.messages());
        // Carrying the values over must not touch the old file, which is still byte for byte the
        // sample.
        EXPECT_EQ(Files::ReadFile(*store.movedAside()), bytes);
        kept = store.Entries();
        store.SetString("after", "kept");
        ASSERT_TRUE(store.Save()) << ::testing::PrintToString(log.messages());
    }
    SqlitePreferenceStore reopened(folder.path());
    EXPECT_FALSE(reopened.movedAside());
    EXPECT_EQ(reopened.GetString("after"), std::optional<std::string>("kept"));
    // What was carried over must have reached the new file, not just the first store's memory.
    for (const PrefEntry& entry : kept) EXPECT_EQ(reopened.Get(entry.key), std::optional<PrefValue>(entry.value)) << entry.key;
    // The rest of that line holds the time of the move, so a fixed part is searched for.
    EXPECT_TRUE(log.ContainsSubstring("cannot be read (its header lets it be read but not written); moved it to"));
    EXPECT_FALSE(log.ContainsSubstring("nothing of this session will be saved"));
}

// SQLite opens a named pipe and then waits in its first read for a writer that never comes:
// the game's start hung until killed. Whatever stands in the store's place but is no file is
// refused at once, with one line, left as it is, and nothing is saved over it.
TEST(SqlitePreferenceStore, APipeOrAFolderInItsPlaceIsRefusedAndLeftAlone) {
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
        // A read-only open would hang on the pipe just the same, so both ways of opening have to
        // refuse it, with the same message.
        for (const auto access : {SqlitePreferenceStore::Access::ReadWrite, SqlitePreferenceStore::Access::ReadOnly}) {
            SCOPED_TRACE(c.name);
            TempFolder folder;
            const std::filesystem::path file = folder / SqlitePreferenceStore::kFileName;
            c.make(file);
            LogCapture capture;
            {
                SqlitePreferenceStore store(folder.path(), access);
                EXPECT_FALSE(store.isOpen());
                EXPECT_FALSE(store.HasKey("Night"));
                // Setting a value still works in memory; it is the save that reports failure.
                store.SetInt("Night", 3);
                EXPECT_FALSE(store.Save());
            }
            // One line in all: the failed save adds none here, unlike with a locked file, where it
            // logs a second one.
            EXPECT_EQ(capture.messages(), std::vector<std::string>{"Preferences file " + file.string() + " is " + c.what +
                                                                   ", not a file; it is left alone, and preferences will not be saved this session."});
            // Asks for the type of the entry without opening it, as opening a pipe with no writer
            // would block the test as well.
            EXPECT_EQ(std::filesystem::symlink_status(file).type(), c.type);
            // Nothing else may appear in the folder, neither a moved copy nor a journal.
            EXPECT_EQ(folder.Names(), std::vector<std::string>{SqlitePreferenceStore::kFileName});
        }
    }
}
