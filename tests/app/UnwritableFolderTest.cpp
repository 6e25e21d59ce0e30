// A data folder that cannot be written (read-only, disk full): the game starts, says once
// what it cannot save and why, plays on from the saved progress, and damages nothing stored.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "economy/SaveManager.h"
#include "support/ChildProcess.h"
#include "store/TempFolder.h"

namespace {

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = FileText(entry.path());
    return files;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class UnwritableFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Two nights of progress and a placed barricade, saved by a game that could write.
        data = folder / "data";
        ChildProcess first(ChildProcess::Program(), {"--data-dir", data.string(), "simulate", "--nights", "2"},
                           ChildProcess::Options::To(folder / "first.out", folder / "first.err"));
        ASSERT_EQ(first.Wait().code, 0) << FileText(folder / "first.err");
        SaveManager::SaveData placed;
        placed.placedObjects.push_back({"0f8fad5b-d9cb-469f-a165-70867728950e", "Barikat_wooden", 3, 576, 4, 90});
        std::ofstream(data / "save.json", std::ios::binary) << SaveManager::EncodeFile(placed);
        before = Snapshot(data);
    }

    // Plays one night on the unwritable folder; the game's output and log.
    void Play(ChildProcess::Options options) {
        ChildProcess game(ChildProcess::Program(), {"--data-dir", data.string(), "simulate", "--nights", "1", "--json"},
                          options);
        const ChildProcess::Exit how = game.Wait();
        out = FileText(options.out);
        err = FileText(options.err);
        EXPECT_EQ(how.code, 0) << err;
    }

    void ExpectPlayedOnAndDamagedNothing() {
        // It resumed from the saved third night and played it.
        EXPECT_NE(out.find(R"({"event":"night_start","night":3,)"), std::string::npos) << out;
        EXPECT_NE(out.find(R"({"event":"night","night":3,)"), std::string::npos) << out;
        EXPECT_EQ(Count(err, "prefs.sqlite3 cannot be written ("), 1) << err;
        EXPECT_NE(err.find("the game plays on from the saved progress, but nothing of this session will be saved."),
                  std::string::npos)
            << err;
        EXPECT_EQ(Count(err, "Could not save preferences"), 0) << err;
        // The save file has its own say, once, if the night changed the placed defences.
        EXPECT_LE(Count(err, "[SAVE] Could not write"), 1) << err;
        // The stored progress, byte for byte; the lock file only ever names its last holder,
        // and a folder that lets SQLite start its journal may keep the empty start of one.
        std::map<std::string, std::string> after = Snapshot(data);
        for (const char* kept : {"prefs.sqlite3", "save.json"}) {
            ASSERT_TRUE(before.count(kept)) << kept;
            EXPECT_TRUE(after[kept] == before[kept]) << kept << " was changed";
        }
        for (const auto& [name, bytes] : after) {
            if (!before.count(name)) {
                EXPECT_TRUE(bytes.empty()) << name << " was left with content";
            }
        }
    }

    TempFolder folder;
    std::filesystem::path data;
    std::map<std::string, std::string> before;
    std::string out, err;
};

}  // namespace

TEST_F(UnwritableFolder, ReadOnlyFolder) {
    std::string why;
    if (::geteuid() == 0 && !ChildProcess::ReachableByNobody(ChildProcess::Program(), why))
        GTEST_SKIP() << "the game cannot be run as the user nobody, whom folder rights bind: " << why;
    // The player's rights, not root's, decide what a folder allows.
    ::chmod(folder.path().c_str(), 0755);
    for (const auto& entry : std::filesystem::directory_iterator(data)) ::chmod(entry.path().c_str(), 0644);
    ::chmod(data.c_str(), 0555);
    ChildProcess::Options options = ChildProcess::Options::To(folder / "ro.out", folder / "ro.err");
    options.unprivileged = true;
    ::chmod(folder.path().c_str(), 0777);  // the unprivileged game writes its output beside
    Play(options);
    EXPECT_NE(err.find(data.string() + ": Permission denied"), std::string::npos) << err;
    ::chmod(data.c_str(), 0755);
    ExpectPlayedOnAndDamagedNothing();
}

TEST_F(UnwritableFolder, FullDisk) {
    ChildProcess::Options options = ChildProcess::Options::To(folder / "full.out", folder / "full.err");
    // The output files are opened before the limit; nothing the game writes may grow.
    options.fileSizeLimit = 0;
    Play(options);
    ExpectPlayedOnAndDamagedNothing();
}

// A checkout nobody may not enter (root's home, a folder of mode 0700) once made every
// unprivileged run fail with exit 127: the child now starts a copy that nobody can reach.
TEST(UnprivilegedChild, RunsAProgramOutOfNobodysReach) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root drops to the user nobody";
    TempFolder hidden;  // mode 0700, as mkdtemp makes it
    ASSERT_EQ(::chmod(hidden.path().c_str(), 0700), 0);
    const std::filesystem::path program = hidden / "nightsiege";
    std::filesystem::create_symlink(ChildProcess::Program(), program);
    std::string why;
    const std::optional<std::filesystem::path> reachable = ChildProcess::ReachableByNobody(program, why);
    ASSERT_TRUE(reachable) << why;
    EXPECT_NE(*reachable, program);

    TempFolder output;
    ::chmod(output.path().c_str(), 0777);
    ChildProcess::Options options = ChildProcess::Options::To(output / "out", output / "err");
    options.unprivileged = true;
    ChildProcess child(program, {"--version"}, options);
    EXPECT_EQ(child.Wait().code, 0) << FileText(output / "err");
    EXPECT_NE(FileText(output / "out").find("nightsiege"), std::string::npos);
}
