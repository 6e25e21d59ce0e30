// Runs the built program as a user would, so the command line itself is covered.
#include "AppFixture.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path Program() {
    if (const char* bin = std::getenv("NIGHTSIEGE_TEST_BIN")) return std::filesystem::path(bin) / "nightsiege";
    // Run by hand: the program is built next to this test.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nightsiege";
}

struct Result {
    int code = -1;
    std::string out;
};

Result RunProgram(const std::string& args) {
    const std::string command = Program().string() + " " + args + " 2>/dev/null";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) r.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Everything but the last line, whose wall-clock figures differ from run to run.
std::string WithoutEnd(const std::string& out) {
    const size_t end = out.rfind("{\"event\":\"end\"");
    return end == std::string::npos ? out : out.substr(0, end);
}

}  // namespace

TEST_F(AppTest, TheSameSeedInTwoFreshFoldersGivesTheSameNightLines) {
    TempFolder a, b;
    const Result first = RunProgram("simulate --nights 1 --json --seed 9 --data-dir " + a.path().string());
    const Result second = RunProgram("--seed 9 simulate --nights 1 --json --data-dir " + b.path().string());
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_NE(first.out.find(R"({"event":"night","night":1,"spawned":5,"killed":5,)"), std::string::npos) << first.out;
    EXPECT_EQ(WithoutEnd(first.out), WithoutEnd(second.out));
    EXPECT_NE(second.out.find(R"({"event":"end","reason":"nights","nights_played":1,)"), std::string::npos);
}

TEST_F(AppTest, AnUnknownReviveChoiceIsRefused) {
    const Result r = RunProgram("simulate --revive maybe --data-dir " + folder.path().string());
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(r.out.find("night_start"), std::string::npos);
}

TEST_F(AppTest, TheHelpNamesTheProgramNotThePathItWasStartedBy) {
    // The manual page is made from this text: a build folder's path must not end up in it.
    const Result r = RunProgram("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("Usage: nightsiege [OPTIONS] [SUBCOMMAND]"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(Program().parent_path().string()), std::string::npos) << r.out;
}
