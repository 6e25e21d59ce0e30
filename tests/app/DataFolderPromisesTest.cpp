// What the program promises about the data folder, met as a player meets it: the folder it
// plays in, the lock that keeps a second game out, a disk that fills up during a run, and the
// options that name a folder or a seed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/ChildProcess.h"
#include "store/TempFolder.h"

namespace {

// How one finished run of the program looked from outside: its exit status and everything it wrote
// to each stream.
struct Outcome {
    ChildProcess::Exit exit;
    std::string out;
    std::string err;
};

// Runs the program to its end and collects what it wrote. The options are taken by value because
// the two output paths are filled in here; a caller sets only the others, such as a file size
// limit. Calls with the same scratch folder reuse run.out and run.err, so each result is read into
// strings before the next run.
Outcome Play(const TempFolder& scratch, const std::vector<std::string>& args,
         ChildProcess::Options options = ChildProcess::Options()) {
    options.out = scratch / "run.out";
    options.err = scratch / "run.err";
    ChildProcess game(ChildProcess::Program(), args, options);
    Outcome r;
    // Waiting comes before reading, so the files hold the complete output.
    r.exit = game.Wait();
    r.out = FileText(options.out);
    r.err = FileText(options.err);
    return r;
}

// Polls the output file until the first night has begun, for about 20 seconds at most (2000 waits
// of 10 ms). It gives up early once the game has exited, so a very short run may end before it is
// seen to start; callers need a run long enough to be caught playing.
bool StartedPlaying(const std::filesystem::path& out, ChildProcess& game) {
    for (int i = 0; i < 2000 && game.Running(); ++i) {
        if (FileText(out).find("night_start") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST(DataFolderPromises, AnEmptyDataDirIsAnErrorAndTouchesNoFolder) {
    TempFolder scratch;
    TempFolder home;
    ChildProcess::Options options;
    // Goes through a shell so that the environment can be set for this one command. The two folder
    // variables are emptied and HOME points at a temporary folder, so a fallback to the default
    // place would show up there as .local instead of touching the real home.
    const std::string command = "HOME=" + home.path().string() + " NIGHTSIEGE_DATA_DIR= XDG_DATA_HOME= " +
                                ChildProcess::Program().string() + " --data-dir '' simulate --nights 1 >" +
                                (scratch / "out").string() + " 2>" + (scratch / "err").string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(FileText(scratch / "err").find("--data-dir: an empty name is not a folder"), std::string::npos) << FileText(scratch / "err");
    EXPECT_FALSE(std::filesystem::exists(home / ".local")) << "the player's real folder was used";
    EXPECT_EQ(FileText(scratch / "out"), "");
}

TEST(DataFolderPromises, AFolderThatCannotBeMadeStopsTheStart) {
    TempFolder scratch;
    // A regular file as the parent makes creating the folder fail even for root, whom a permission
    // bit would not stop.
    std::ofstream(scratch / "a-file") << "not a folder";
    const Outcome r = Play(scratch, {"--data-dir", (scratch / "a-file" / "data").string(), "simulate", "--nights", "1"});
    EXPECT_EQ(r.exit.code, 2) << r.err;
    EXPECT_NE(r.err.find("Cannot create the data folder " + (scratch / "a-file" / "data").string()), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("night"), std::string::npos) << "no night was played: " << r.out;
}

TEST(DataFolderPromises, ASeedBeyondSixtyFourBitsIsRefusedNotClamped) {
    TempFolder scratch;
    // The first seed is 2 to the power 64, one more than the largest 64-bit value; the second is
    // far beyond it.
    for (const char* seed : {"18446744073709551616", "99999999999999999999999"}) {
        const Outcome r = Play(scratch, {"--data-dir", (scratch / "data").string(), "--seed", seed, "simulate", "--nights", "1"});
        EXPECT_NE(r.exit.code, 0) << seed;
        EXPECT_NE(r.err.find("--seed: must be a whole number from 0 to 18446744073709551615"), std::string::npos)
            << seed << ": " << r.err;
    }
    // The limit itself is still accepted, so the refusal above starts exactly one past it.
    const Outcome largest = Play(scratch, {"--data-dir", (scratch / "data").string(), "--seed", "18446744073709551615",
                                       "simulate", "--nights", "1"});
    EXPECT_EQ(largest.exit.code, 0) << largest.err;
}

TEST(DataFolderPromises, TheViewerShowsTheFolderWhenTheSettingsFileIsMalformed) {
    TempFolder scratch;
    const std::filesystem::path data = scratch / "data";
    std::filesystem::create_directories(data);
    // The table header is never closed and the key has no value, so the text is not valid TOML.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(data / "nightsiege.toml") << "[store\nscramble_key = \n";
    const Outcome r = Play(scratch, {"--data-dir", data.string(), "data"});
    EXPECT_EQ(r.exit.code, 0) << r.err;
    EXPECT_NE(r.out.find(data.string()), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("nightsiege.toml"), std::string::npos) << "the settings error, as a warning: " << r.err;
    // A game still refuses to play with it.
    const Outcome game = Play(scratch, {"--data-dir", data.string(), "simulate", "--nights", "1"});
    EXPECT_EQ(game.exit.code, 2);
}

// The lock belongs to the folder: no file planted, deleted or replaced inside it lets a
// second game in, and a folder that cannot be locked is not played in.
TEST(DataFolderPromises, TheLockHoldsWhateverBecomesOfTheLockFile) {
    // What happens to the lock's name: removed while the first game runs, or taken beforehand by a
    // folder or by a link to a file that does not exist.
    enum class Plant { Deleted, Folder, Link };
    for (Plant plant : {Plant::Deleted, Plant::Folder, Plant::Link}) {
        TempFolder scratch;
        const std::string data = (scratch / "data").string();
        std::filesystem::create_directories(data);
        if (plant == Plant::Folder) std::filesystem::create_directory(scratch / "data" / "nightsiege.lock");
        if (plant == Plant::Link) std::filesystem::create_symlink(scratch / "elsewhere", scratch / "data" / "nightsiege.lock");
        // A hundred nights keep the first game busy while the second one tries to start.
        ChildProcess first(ChildProcess::Program(), {"--data-dir", data, "simulate", "--nights", "100", "--json"},
                           ChildProcess::Options::To(scratch / "first.out", scratch / "first.err"));
        // The second game must not start before the first is playing, or the two would race for
        // the folder and either could be the one refused.
        ASSERT_TRUE(StartedPlaying(scratch / "first.out", first)) << FileText(scratch / "first.err");
        if (plant == Plant::Deleted) std::filesystem::remove(scratch / "data" / "nightsiege.lock");
        const Outcome second = Play(scratch, {"--data-dir", data, "simulate", "--nights", "1"});
        EXPECT_EQ(second.exit.code, 2) << static_cast<int>(plant) << ": " << second.err;
        EXPECT_NE(second.err.find("is in use by another game"), std::string::npos) << second.err;
        // Opening the name for creation through the dangling link would have made this file.
        EXPECT_FALSE(std::filesystem::exists(scratch / "elsewhere")) << "the lock's name went through the link";
        // The first game is not left to play out its hundred nights; waiting after the kill makes
        // sure it is gone before the scratch folder is removed.
        first.Signal(SIGKILL);
        first.Wait();
    }
}

// A disk that fills during a run: the game plays on, and its exit says that the last
// changes are lost instead of reporting nights the store does not hold.
TEST(DataFolderPromises, ChangesThatCouldNotBeSavedAtTheEndMakeTheExitSayTheyAreLost) {
    TempFolder scratch;
    const std::string data = (scratch / "data").string();
    ChildProcess::Options options;
    // A cap of 40 KiB on file size stands in for the full disk: the store can be started but not
    // grow past it.
    options.fileSizeLimit = 40 * 1024;
    const Outcome r = Play(scratch, {"--data-dir", data, "simulate", "--nights", "3", "--json"}, options);
    // The line for night 3 shows that the run went on to its last night despite the failed saves;
    // only the exit code and the error text report the loss.
    EXPECT_NE(r.out.find(R"({"event":"night","night":3,)"), std::string::npos) << r.err;
    EXPECT_EQ(r.exit.code, 5) << r.err;
    EXPECT_NE(r.err.find("the last changes could not be saved to " + data + "/prefs.sqlite3 and are lost"),
              std::string::npos)
        << r.err;
}

TEST(DataFolderPromises, AScrambleKeyThatDoesNotDecodeTheProgressIsRefusedAndWritesNothing) {
    TempFolder scratch;
    const std::string data = (scratch / "data").string();
    // Two nights are saved with the default key, so there is progress that a different key cannot
    // decode.
    ASSERT_EQ(Play(scratch, {"--data-dir", data, "simulate", "--nights", "2"}).exit.code, 0);
    const std::string before = FileText(scratch / "data" / "prefs.sqlite3");
    const Outcome r = Play(scratch, {"--data-dir", data, "--set", "store.scramble_key=17", "simulate", "--nights", "1"});
    EXPECT_EQ(r.exit.code, 2) << r.err;
    EXPECT_NE(r.err.find("store.scramble_key = 17 does not decode the saved progress"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("saved with store.scramble_key = 90"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // Compared as a plain condition so that a failure does not print the whole binary database.
    EXPECT_TRUE(FileText(scratch / "data" / "prefs.sqlite3") == before) << "the store was written";
    // Back to the key it was saved with, the game plays on from the third night.
    const Outcome again = Play(scratch, {"--data-dir", data, "simulate", "--nights", "1", "--json"});
    EXPECT_EQ(again.exit.code, 0) << again.err;
    // Two nights were finished before the refusal, so the next one is the third; the refused run
    // neither lost nor advanced the progress.
    EXPECT_NE(again.out.find(R"({"event":"night_start","night":3,)"), std::string::npos) << again.out;
}
