// A store on a disk that takes no more bytes: the saved progress is still read, the player
// is told once, the file is never damaged, and saving resumes once the disk has room.
// The full disk is a file-size limit of this test process (a limit binds root too, where a
// read-only folder would not).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "TempFolder.h"
#include "platform/log/Debug.h"
#include "platform/store/Files.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

// While alive, no file of this process may grow past `bytes`; a write beyond fails as on a
// full disk (the signal the limit would raise is ignored, as the failed write is the point).
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

void SaveProgress(const std::filesystem::path& folder) {
    SqlitePreferenceStore store(folder);
    store.SetInt("Night", 12);
    store.SetString("PLAYER_MONEY", "scrambled 451");
    ASSERT_TRUE(store.Save());
}

}  // namespace

TEST(UnwritableStore, FullDiskAtStartReadsTheSavedProgressAndSaysOnceItCannotSave) {
    TempFolder folder;
    SaveProgress(folder.path());
    const std::filesystem::path file = folder / "prefs.sqlite3";
    const std::optional<std::string> before = Files::ReadFile(file);
    ASSERT_TRUE(before);

    LogCapture log;
    {
        FullDisk full(0);
        SqlitePreferenceStore store(folder.path());
        EXPECT_TRUE(store.cannotSave());
        EXPECT_FALSE(store.movedAside());
        EXPECT_EQ(store.GetInt("Night"), 12);
        EXPECT_EQ(store.GetString("PLAYER_MONEY"), "scrambled 451");
        for (int night = 13; night < 16; ++night) {
            store.SetInt("Night", night);
            EXPECT_FALSE(store.Save());
            EXPECT_EQ(store.GetInt("Night"), night) << "the session plays on from memory";
        }
    }
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.messages());
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.lines()[0].message.starts_with("Preferences file " + file.string() + " cannot be written ("))
        << log.lines()[0].message;
    EXPECT_TRUE(log.lines()[0].message.ends_with(
        "); the game plays on from the saved progress, but nothing of this session will be saved."));

    EXPECT_EQ(Files::ReadFile(file), before) << "the saved file is untouched";
    SqlitePreferenceStore later(folder.path());
    EXPECT_FALSE(later.cannotSave());
    EXPECT_EQ(later.GetInt("Night"), 12);
}

TEST(UnwritableStore, DiskFillingDuringPlayIsToldOnceAndSavingResumesWhenItHasRoom) {
    TempFolder folder;
    SaveProgress(folder.path());
    SqlitePreferenceStore store(folder.path());
    const std::string path = (folder / "prefs.sqlite3").string();
    LogCapture log;
    {
        FullDisk full(0);
        for (int night = 13; night < 16; ++night) {
            store.SetInt("Night", night);
            EXPECT_FALSE(store.Save());
        }
    }
    ASSERT_EQ(log.messages().size(), 1u) << ::testing::PrintToString(log.messages());
    EXPECT_TRUE(log.messages()[0].starts_with("Could not save preferences to " + path + ": "));
    EXPECT_TRUE(log.messages()[0].ends_with("; the changes stay pending."));

    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.messages().back(), "Preferences saved to " + path + " again.");
    SqlitePreferenceStore reopened(folder.path());
    EXPECT_EQ(reopened.GetInt("Night"), 15);
    EXPECT_EQ(reopened.GetString("PLAYER_MONEY"), "scrambled 451");
}

TEST(UnwritableStore, ReadingOnlyNeverCreatesOrChangesAFile) {
    TempFolder folder;
    {
        LogCapture log;
        SqlitePreferenceStore nothing(folder / "absent", SqlitePreferenceStore::Access::ReadOnly);
        EXPECT_TRUE(nothing.Entries().empty());
        EXPECT_TRUE(log.messages().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "absent"));

    SaveProgress(folder.path());
    const std::optional<std::string> before = Files::ReadFile(folder / "prefs.sqlite3");
    {
        SqlitePreferenceStore reader(folder.path(), SqlitePreferenceStore::Access::ReadOnly);
        EXPECT_EQ(reader.GetInt("Night"), 12);
        reader.SetInt("Night", 1);
        EXPECT_FALSE(reader.Save());
    }
    EXPECT_EQ(Files::ReadFile(folder / "prefs.sqlite3"), before);

    // A broken file is shown as no preferences and stays where it is.
    ASSERT_TRUE(Files::WriteFileAtomic(folder / "prefs.sqlite3", "not a store").ok);
    LogCapture log;
    SqlitePreferenceStore reader(folder.path(), SqlitePreferenceStore::Access::ReadOnly);
    EXPECT_TRUE(reader.Entries().empty());
    EXPECT_FALSE(reader.movedAside());
    EXPECT_EQ(Files::ReadFile(folder / "prefs.sqlite3"), "not a store");
    EXPECT_EQ(log.messages().size(), 1u);
}
