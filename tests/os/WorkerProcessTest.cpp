/*
 * Starts small system programs through WorkerProcess and checks their arguments, exit results,
 * start errors and cleanup. Start sends the program's output and errors to two files in a
 * temporary folder and gives an empty optional on failure, so tests check it before using the
 * process. Wait then tells a normal exit code from a signal.
 */
#include <gtest/gtest.h>

#include "platform/os/WorkerProcess.h"
#include "store/TempFolder.h"
#include "support/ChildProcess.h"

#include <chrono>
#include <signal.h>
#include <thread>

TEST(WorkerProcessHello, RunsAProgramWithItsArgumentsAsTheyAre) {
    TempFolder folder;
    // Shell syntax stays text: there is no shell to read it.
    std::optional<WorkerProcess> echo = WorkerProcess::Start(
        "/bin/echo", {"a;b", "$(id)", "c d", "*"}, folder / "out.txt", folder / "err.txt");
    ASSERT_TRUE(echo);
    const WorkerProcess::Exit how = echo->Wait();
    EXPECT_TRUE(how.ok());
    EXPECT_EQ(FileText(folder / "out.txt"), "a;b $(id) c d *\n");
}

TEST(WorkerProcess, ReportsTheExitCodeAndTheSignal) {
    TempFolder folder;
    std::optional<WorkerProcess> failing = WorkerProcess::Start("/bin/false", {}, folder / "o", folder / "e");
    ASSERT_TRUE(failing);
    EXPECT_EQ(failing->Wait().code, 1);

    // Thirty seconds is far longer than the test needs, so the program is still running when it is
    // polled and signalled.
    std::optional<WorkerProcess> sleeper = WorkerProcess::Start("/bin/sleep", {"30"}, folder / "o", folder / "e");
    ASSERT_TRUE(sleeper);
    EXPECT_FALSE(sleeper->Poll()) << "still running";
    ASSERT_EQ(::kill(sleeper->pid(), SIGTERM), 0);
    const WorkerProcess::Exit how = sleeper->Wait();
    // A program ended by a signal has no exit code, so code is -1 and signal holds the reason.
    EXPECT_EQ(how.code, -1);
    EXPECT_EQ(how.signal, SIGTERM);
    EXPECT_FALSE(how.ok());
}

TEST(WorkerProcess, AProgramThatCannotStartOrAnOutputThatCannotBeWrittenIsAnError) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(WorkerProcess::Start(folder / "no-such-program", {}, folder / "o", folder / "e", &error));
    EXPECT_NE(error.find("cannot start"), std::string::npos) << error;
    // The program exists this time, but the folder for its output does not. The error string is
    // reused, so the second message must replace the first.
    EXPECT_FALSE(WorkerProcess::Start("/bin/true", {}, folder / "missing" / "o", folder / "e", &error));
    EXPECT_NE(error.find("cannot write " + (folder / "missing" / "o").string()), std::string::npos) << error;
}

TEST(WorkerProcess, OneStillRunningWhenItsOwnerGoesIsEnded) {
    TempFolder folder;
    // Kept outside the block because the process object is gone by the time the id is checked.
    pid_t pid = -1;
    {
        std::optional<WorkerProcess> sleeper = WorkerProcess::Start("/bin/sleep", {"30"}, folder / "o", folder / "e");
        ASSERT_TRUE(sleeper);
        pid = sleeper->pid();
    }
    // Killed and reaped: the id no longer names a process of ours.
    EXPECT_EQ(::kill(pid, 0), -1);
}

TEST(WorkerProcess, SelfProgramIsTheRunningFile) {
    const std::filesystem::path self = WorkerProcess::SelfProgram();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(self));
    // This is the name of the test program itself, so renaming that program means changing this
    // line.
    EXPECT_EQ(self.filename(), "test_os");
}
