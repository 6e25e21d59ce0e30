// A second game on a data folder that a running game holds is refused at once, with the
// folder and the other process named; the data viewer still reads the folder meanwhile.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "support/ChildProcess.h"
#include "store/TempFolder.h"

namespace {

// Waits until the game has written its first line, so it holds the folder.
bool StartedPlaying(const std::filesystem::path& out, ChildProcess& game) {
    for (int i = 0; i < 2000 && game.Running(); ++i) {
        if (FileText(out).find("night_start") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST(OneGamePerFolder, ASecondGameIsRefusedAtOnceNamingTheFolderAndTheFirst) {
    TempFolder folder;
    const std::string data = (folder / "data").string();
    ChildProcess first(ChildProcess::Program(), {"--data-dir", data, "simulate", "--nights", "100", "--json"},
                       ChildProcess::Options::To(folder / "first.out", folder / "first.err"));
    ASSERT_TRUE(StartedPlaying(folder / "first.out", first)) << FileText(folder / "first.err");

    const auto asked = std::chrono::steady_clock::now();
    ChildProcess second(ChildProcess::Program(), {"--data-dir", data, "simulate", "--nights", "1"},
                        ChildProcess::Options::To(folder / "second.out", folder / "second.err"));
    const ChildProcess::Exit refused = second.Wait();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_EQ(refused.code, 2);
    EXPECT_LT(seconds, 20) << "refused at once, not after waiting for the first to finish";
    const std::string err = FileText(folder / "second.err");
    EXPECT_NE(err.find("nightsiege: The data folder " + data + " is in use by another game: process " +
                       std::to_string(first.pid()) + " (" + ChildProcess::Program().string() + " --data-dir " + data +
                       " simulate --nights 100 --json)"),
              std::string::npos)
        << err;
    EXPECT_EQ(FileText(folder / "second.out"), "") << "the refused game played nothing";

    // The viewer reads without the lock while the game goes on.
    ChildProcess viewer(ChildProcess::Program(), {"--data-dir", data, "data"},
                        ChildProcess::Options::To(folder / "data.out", folder / "data.err"));
    EXPECT_EQ(viewer.Wait().code, 0) << FileText(folder / "data.err");
    EXPECT_NE(FileText(folder / "data.out").find("Preferences: "), std::string::npos);
    EXPECT_TRUE(first.Running());

    // Killed outright, the first game leaves the folder free for the next.
    first.Signal(SIGKILL);
    first.Wait();
    ChildProcess next(ChildProcess::Program(), {"--data-dir", data, "simulate", "--nights", "1"},
                      ChildProcess::Options::To(folder / "next.out", folder / "next.err"));
    EXPECT_EQ(next.Wait().code, 0) << FileText(folder / "next.err");
}
