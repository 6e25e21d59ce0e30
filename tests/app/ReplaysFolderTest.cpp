/*
 * Exercises the folder of kept recordings on real directories. Add writes one game below the data
 * path, hands back the file it chose and drops the oldest games past the limit; Kept lists what is
 * left, oldest first. Games are told apart by their text, and failures are read from the returned
 * FileResult.
 */
#include "app/recordings/ReplaysFolder.h"
#include "store/TempFolder.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

TEST(ReplaysFolder, KeepsTheLastTenGamesAndNothingElseIsTouched) {
    TempFolder data;
    std::filesystem::create_directories(data / "replays");
    std::ofstream(data / "replays" / "notes.txt") << "mine";
    // Shares the "game-" start of a recording's name but not its ending, so clearing out old games
    // by the prefix alone would delete it.
    std::ofstream(data / "replays" / "game-old.txt") << "not a recording";
    for (int game = 1; game <= 13; ++game) {
        std::filesystem::path file;
        ASSERT_TRUE(ReplaysFolder::Add(data.path(), "game " + std::to_string(game) + "\n", file).ok);
        EXPECT_EQ(FileText(file), "game " + std::to_string(game) + "\n");
    }
    // Games of one second get names of their own; the oldest three are gone.
    const std::vector<std::filesystem::path> kept = ReplaysFolder::Kept(data.path());
    ASSERT_EQ(kept.size(), ReplaysFolder::kKept);
    EXPECT_EQ(std::set<std::filesystem::path>(kept.begin(), kept.end()).size(), kept.size());
    // Of 13 games the last ten stay, so index 0 holds game 4 and index 9 holds game 13.
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(FileText(kept[i]), "game " + std::to_string(i + 4) + "\n");
    EXPECT_EQ(FileText(data / "replays" / "notes.txt"), "mine");
    EXPECT_EQ(FileText(data / "replays" / "game-old.txt"), "not a recording");
}

TEST(ReplaysFolder, AFolderThatCannotBeMadeIsSaidAndNothingIsWritten) {
    TempFolder data;
    std::ofstream(data / "replays") << "a file where the folder would be";
    std::filesystem::path file;
    const FileResult r = ReplaysFolder::Add(data.path(), "game\n", file);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("replays"), std::string::npos) << r.error;
    EXPECT_EQ(FileText(data / "replays"), "a file where the folder would be");
}

// Through a linked folder the oldest games of somewhere else would be deleted.
TEST(ReplaysFolder, ALinkInPlaceOfTheFolderIsRefusedAndNothingThereIsTouched) {
    TempFolder data;
    TempFolder elsewhere;
    // Fills the other folder right up to the limit, so a single game added through the link would
    // be enough to push out an old one.
    for (size_t game = 1; game <= ReplaysFolder::kKept; ++game)
        std::ofstream(elsewhere / ("game-2020010" + std::to_string(game) + ".jsonl")) << "someone's";
    std::filesystem::create_directory_symlink(elsewhere.path(), data / "replays");
    std::filesystem::path file;
    const FileResult r = ReplaysFolder::Add(data.path(), "game\n", file);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("is a link"), std::string::npos) << r.error;
    EXPECT_EQ(elsewhere.Names().size(), ReplaysFolder::kKept);
    EXPECT_TRUE(ReplaysFolder::Kept(data.path()).empty());
}
