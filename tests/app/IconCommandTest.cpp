// `nightsiege icon` as the build runs it: on a machine with no data folder, touching none.
#include <gtest/gtest.h>

#include "platform/store/Files.h"
#include "store/TempFolder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path Program() {
    if (const char* bin = std::getenv("NIGHTSIEGE_TEST_BIN")) return std::filesystem::path(bin) / "nightsiege";
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nightsiege";
}

// Runs the program with HOME and the XDG folders inside `home` and nothing else set.
int RunInHome(const TempFolder& home, const std::string& args) {
    const std::string h = home.path().string();
    const std::string command = "cd '" + h + "' && env -i HOME='" + h + "' XDG_DATA_HOME='" + h + "/data' XDG_CACHE_HOME='" +
                                h + "/cache' '" + Program().string() + "' " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(IconCommand, WritesThePngAndNothingElse) {
    TempFolder home, out;
    ASSERT_EQ(RunInHome(home, "icon --size 48 '" + (out / "zombies.png").string() + "'"), 0);
    ASSERT_EQ(RunInHome(home, "icon --garage --size 48 '" + (out / "garage.png").string() + "'"), 0);
    const std::optional<std::string> zombies = Files::ReadFile(out / "zombies.png");
    const std::optional<std::string> garage = Files::ReadFile(out / "garage.png");
    ASSERT_TRUE(zombies && garage);
    EXPECT_EQ(zombies->substr(1, 3), "PNG");
    EXPECT_NE(*zombies, *garage);
    EXPECT_EQ(out.Names(), (std::vector<std::string>{"garage.png", "zombies.png"}));
    // No data folder, cache or lock was made for it.
    EXPECT_TRUE(home.Names().empty());
}

TEST(IconCommand, ASizeOutOfRangeIsRefusedAndWritesNothing) {
    TempFolder home, out;
    EXPECT_NE(RunInHome(home, "icon --size 8 '" + (out / "x.png").string() + "'"), 0);
    EXPECT_NE(RunInHome(home, "icon --size 2048 '" + (out / "x.png").string() + "'"), 0);
    EXPECT_NE(RunInHome(home, "icon --size 48"), 0);  // no file named
    EXPECT_TRUE(out.Names().empty());
}

TEST(IconCommand, AFileThatCannotBeWrittenIsReportedWithExitFour) {
    TempFolder home;
    EXPECT_EQ(RunInHome(home, "icon '" + (home / "missing/folder/x.png").string() + "'"), 4);
}
