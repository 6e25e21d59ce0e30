// `nightsiege report` as a player runs it: separate seeded runs from fresh stores, three files
// written, kills by source adding up to the kills of the runs; bad arguments refused before a
// single run starts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/store/Json.h"
#include "store/TempFolder.h"
#include "support/ChildProcess.h"

namespace {

struct Ran {
    ChildProcess::Exit how;
    std::string out, err;
};

// Both output files have fixed names inside the folder, so a second run there reuses them. Their
// texts are therefore taken into the result before returning, and not until Wait has seen the
// process end. With unprivileged set, the child runs as a user whom folder rights bind.
Ran Nightsiege(const TempFolder& folder, const std::vector<std::string>& args, bool unprivileged = false) {
    ChildProcess::Options o = ChildProcess::Options::To(folder / "out.txt", folder / "err.txt");
    o.unprivileged = unprivileged;
    ChildProcess game(ChildProcess::Program(), args, o);
    Ran r;
    r.how = game.Wait();
    r.out = FileText(folder / "out.txt");
    r.err = FileText(folder / "err.txt");
    return r;
}

// An empty object sums to 0, which is what a night without kills gives, as sources that killed
// nothing are left out.
int Sum(const Json& killsBy) {
    int sum = 0;
    for (const auto& [source, kills] : killsBy.items()) sum += kills.get<int>();
    return sum;
}

}  // namespace

TEST(ReportCommand, FourSeedsOfFiveNightsWriteTheThreeFilesAndTheKillsAddUp) {
    TempFolder folder;
    const std::filesystem::path out = folder / "report";
    const Ran report = Nightsiege(folder, {"--seed", "3", "report", "--seeds", "4", "--nights", "5", "--jobs", "4",
                                           "--out", out.string()});
    ASSERT_EQ(report.how.code, 0) << report.err;
    EXPECT_NE(report.out.find("Playing 4 runs of up to 5 nights, 4 at once"), std::string::npos) << report.out;
    // The global seed is the first of the row: seed 3 with four runs gives 3, 4, 5 and 6.
    for (int seed = 3; seed < 7; ++seed)
        EXPECT_NE(report.out.find("seed " + std::to_string(seed) + ": "), std::string::npos) << report.out;

    const std::string png = FileText(out / "report.png");
    ASSERT_GT(png.size(), 1000u);
    // These eight bytes are the fixed signature that opens every PNG file. The size is asserted
    // first, so a missing or tiny file ends the test before this.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    const std::string md = FileText(out / "report.md");
    EXPECT_NE(md.find("![Survival and money by night](report.png)"), std::string::npos);
    EXPECT_NE(md.find("| Night | Wave | Reached | Survived |"), std::string::npos) << md;

    // With exceptions turned off, a parse error yields a discarded value, which the next line
    // turns into a plain test failure.
    const Json j = Json::parse(FileText(out / "report.json"), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["runs"], 4);
    EXPECT_EQ(j["seeds"], Json::parse("[3,4,5,6]"));
    ASSERT_EQ(j["by_night"].size(), 5u);
    EXPECT_EQ(j["by_night"][0]["wave"], 5);
    EXPECT_EQ(j["by_night"][0]["reached"], 4) << "every run begins the first night";

    // The kills of the runs, counted from one of them played on its own, and from the report.
    const Ran alone = Nightsiege(folder, {"--data-dir", (folder / "alone").string(), "--seed", "3", "simulate",
                                          "--nights", "5", "--json"});
    ASSERT_EQ(alone.how.code, 0) << alone.err;
    // An independent count to hold the report against: the first seed is played again by the
    // simulate command with a data folder of its own, and the kills of its night events are added
    // up.
    int aloneKills = 0;
    std::istringstream lines(alone.out);
    for (std::string line; std::getline(lines, line);) {
        const Json e = Json::parse(line);
        if (e["event"] == "night") aloneKills += e["killed"].get<int>();
    }
    EXPECT_EQ(j["run_results"][0]["seed"], 3);
    EXPECT_EQ(j["run_results"][0]["kills"], aloneKills) << "the same seed plays the same game";

    int nightKills = 0, runKills = 0;
    for (const Json& n : j["by_night"]) {
        EXPECT_EQ(Sum(n["kills_by"]), n["kills"]) << n.dump();
        nightKills += n["kills"].get<int>();
        EXPECT_LE(n["survived"].get<int>(), n["reached"].get<int>());
        // Survival is a share of the four runs, not of those that reached the night: 2 survivors
        // out of 3 that got there give 0.5, not 0.67.
        EXPECT_DOUBLE_EQ(n["survival"].get<double>(), n["survived"].get<double>() / 4);
    }
    for (const Json& r : j["run_results"]) runKills += r["kills"].get<int>();
    // Without this the equalities that follow would also hold for a report full of zeros.
    EXPECT_GT(runKills, 0);
    // The same kills are added up along three ways, by night, by run and by source, and must
    // agree, so a kill lost or counted twice in one of them shows.
    EXPECT_EQ(nightKills, runKills);
    EXPECT_EQ(j["kills"], runKills);
    EXPECT_EQ(Sum(j["kills_by"]), runKills);
    // A kill under "other" would mean that its source was not recognised.
    EXPECT_FALSE(j["kills_by"].contains("other")) << j["kills_by"].dump();
}

TEST(ReportCommand, BadArgumentsAreRefusedWithAMessageBeforeAnyRun) {
    TempFolder folder;
    // Serves two of the cases: as a parent, below which no folder can be made, and as the output
    // path itself, which exists but is not a folder.
    std::ofstream(folder / "a-file") << "not a folder";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"report", "--seeds", "0"}, "--seeds"},
        {{"report", "--nights", "-2"}, "--nights"},
        {{"report", "--jobs", "0"}, "--jobs"},
        {{"report", "--seeds", "lots"}, "--seeds"},
        {{"report", "--out", (folder / "a-file" / "report").string()}, "cannot make the output folder"},
        {{"report", "--out", (folder / "a-file").string()}, "is not a folder"},
    };
    for (const Case& c : cases) {
        const Ran r = Nightsiege(folder, c.args);
        EXPECT_NE(r.how.code, 0) << c.args.back();
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // "Playing" begins the line an accepted report prints ahead of its runs, so its absence
        // shows that the refusal came first.
        EXPECT_EQ(r.out.find("Playing"), std::string::npos) << "no run started for " << c.args.back();
    }
}

TEST(ReportCommand, AReadOnlyOutputFolderIsRefusedBeforeAnyRun) {
    std::string why;
    // The question arises under root alone. For an ordinary user the condition stops at its first
    // half and the test goes on, since folder rights bind that user already.
    if (::geteuid() == 0 && !ChildProcess::ReachableByNobody(ChildProcess::Program(), why))
        GTEST_SKIP() << "the game cannot be run as the user nobody, whom folder rights bind: " << why;
    TempFolder folder;
    const std::filesystem::path out = folder / "locked";
    std::filesystem::create_directory(out);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);  // the player may reach it, not write it
    // Mode 0555 lets everyone read and enter but nobody write, not even the owner, so the test
    // works whether the child runs as nobody or as the user who made the folder.
    ASSERT_EQ(::chmod(out.c_str(), 0555), 0);
    // Run as a player, whom folder rights bind (root they would not).
    const Ran r = Nightsiege(folder, {"report", "--seeds", "1", "--nights", "1", "--out", out.string()}, true);
    EXPECT_EQ(r.how.code, 2) << r.err;
    EXPECT_NE(r.err.find("nightsiege report: cannot write into " + out.string()), std::string::npos) << r.err;
    // Also catches a trial file left behind by the check for write access.
    EXPECT_TRUE(std::filesystem::is_empty(out));
}
