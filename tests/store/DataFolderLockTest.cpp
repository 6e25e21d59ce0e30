// One game per data folder: the lock is exclusive, names its holder, and dies with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/Files.h"

TEST(DataFolderLock, ASecondHolderIsRefusedWithTheFolderAndTheHolderNamed) {
    TempFolder folder;
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(folder.path()), DataFolderLock::State::Held);

    // Both locks live in one process, so the exclusion has to hold between two lock objects and
    // not just between two games.
    DataFolderLock second;
    EXPECT_EQ(second.Acquire(folder.path()), DataFolderLock::State::Busy);
    const std::string pid = std::to_string(::getpid());
    EXPECT_TRUE(second.message().starts_with("The data folder " + folder.path().string() +
                                             " is in use by another game: process " + pid + " ("))
        << second.message();
    EXPECT_NE(second.message().find("test_store"), std::string::npos) << "the holder's command line";
    EXPECT_TRUE(second.message().ends_with(
        ". One game at a time may use a data folder; close that one first, or give this one another folder with "
        "--data-dir."));

    // A refused lock can be tried again on the same object. Once it succeeds, the roles are
    // swapped and the former holder is refused.
    first.Release();
    EXPECT_EQ(second.Acquire(folder.path()), DataFolderLock::State::Held);
    EXPECT_EQ(first.Acquire(folder.path()), DataFolderLock::State::Busy);
}

TEST(DataFolderLock, AHolderKilledOutrightLeavesTheFolderFree) {
    TempFolder folder;
    // The child sends one byte through this pipe after its attempt, and the parent's read blocks
    // until then, so the parent never tries the folder too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        DataFolderLock lock;
        const char held = lock.Acquire(folder.path()) == DataFolderLock::State::Held ? 'y' : 'n';
        // _exit ends the child without running the exit handlers and destructors it inherited from
        // the test process.
        if (::write(ready[1], &held, 1) != 1) ::_exit(1);
        // The child never leaves this loop, so no destructor can release its lock: only the kill
        // ends the hold.
        for (;;) ::pause();
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');

    DataFolderLock lock;
    EXPECT_EQ(lock.Acquire(folder.path()), DataFolderLock::State::Busy);
    EXPECT_NE(lock.message().find("process " + std::to_string(child)), std::string::npos) << lock.message();

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // waitpid has returned, so the child is gone and the system has closed its files. Without that
    // wait this attempt could come too early.
    EXPECT_EQ(lock.Acquire(folder.path()), DataFolderLock::State::Held);
    // The new holder's process number has replaced the dead one's. The extra character in the
    // length takes in the line break after the number.
    EXPECT_EQ(Files::ReadFile(folder / "nightsiege.lock")->substr(0, std::to_string(::getpid()).size() + 1),
              std::to_string(::getpid()) + "\n");
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(DataFolderLock, AHolderThatHasNotNamedItselfYetIsStillRefused) {
    TempFolder folder;
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(folder.path()), DataFolderLock::State::Held);
    // The instant between another game taking the lock and writing its name.
    std::filesystem::resize_file(folder / "nightsiege.lock", 0);
    DataFolderLock second;
    // The emptied file still refuses a second holder: the lock does not depend on the text, which
    // only supplies the name for the message.
    EXPECT_EQ(second.Acquire(folder.path()), DataFolderLock::State::Busy);
    EXPECT_NE(second.message().find("in use by another game: a process that has not named itself yet."),
              std::string::npos)
        << second.message();
}
