// The night forecast as a player runs it: the built program, its games on threads of their own.
#include "app/commands/ForecastGame.h"
#include "app/commands/SimulateCommand.h"
#include "app/report/ForecastRunner.h"
#include "store/TempFolder.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <regex>
#include <thread>

namespace {

struct Ran {
    int code = 0;
    std::string out, err;
};

Ran RunProgram(const TempFolder& folder, const std::vector<std::string>& args) {
    ChildProcess program(ChildProcess::Program(), args, ChildProcess::Options::To(folder / "out", folder / "err"));
    const ChildProcess::Exit how = program.Wait();
    return {how.code, FileText(folder / "out"), FileText(folder / "err")};
}

// Every file under the folder and its bytes.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files[std::filesystem::relative(e.path(), folder).string()] = FileText(e.path());
    return files;
}

class ForecastTest : public ::testing::Test {
protected:
    // A folder two nights in, with the defences the autopilot placed by day.
    void SetUp() override {
        const Ran played = RunProgram(folder, {"--data-dir", data.string(), "--seed", "3", "simulate", "--nights", "2"});
        ASSERT_EQ(played.code, 0) << played.err;
    }
    TempFolder folder;
    std::filesystem::path data = folder / "data";
};

}  // namespace

TEST_F(ForecastTest, LeavesTheDataFolderByteIdenticalAndGivesAChanceBetweenNoneAndCertain) {
    const auto before = Contents(data);
    ASSERT_TRUE(before.count("prefs.sqlite3"));
    ASSERT_TRUE(before.count("save.json"));
    const Ran f = RunProgram(folder, {"forecast", "--data-dir", data.string(), "--runs", "4", "--jobs", "2"});
    ASSERT_EQ(f.code, 0) << f.out << f.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(f.out, m, std::regex(R"(forecast: night (\d+), (\d+) games: survived (\d+), a (\d+) % chance)")))
        << f.out;
    EXPECT_EQ(std::stoi(m[1]), 3);
    EXPECT_EQ(std::stoi(m[2]), 4);
    EXPECT_LE(std::stoi(m[3]), 4);
    EXPECT_GE(std::stoi(m[4]), 0);
    EXPECT_LE(std::stoi(m[4]), 100);
    EXPECT_TRUE(std::regex_search(f.out, std::regex(R"(defences likely lost: \d+\.\d barricades, \d+\.\d turrets, \d+\.\d mines)")))
        << f.out;
    EXPECT_EQ(Contents(data), before);  // not a byte changed, not a file added
}

// A folder that is not there is a first night from nothing, and stays not there.
TEST(Forecast, OfAFolderThatIsNotThereMakesNone) {
    TempFolder folder;
    const Ran f = RunProgram(folder, {"forecast", "--data-dir", (folder / "none").string(), "--runs", "1"});
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_NE(f.out.find("forecast: night 1, 1 games"), std::string::npos) << f.out;
    EXPECT_FALSE(std::filesystem::exists(folder / "none"));
}

// What each game of a forecast plays: the night with what stands, nothing bought or placed.
TEST_F(ForecastTest, AsItStandsTheAutopilotBuysAndPlacesNothingByDay) {
    const Ran as = RunProgram(folder, {"--data-dir", data.string(), "simulate", "--nights", "1", "--json", "--as-it-stands"});
    ASSERT_EQ(as.code, 0) << as.err;
    EXPECT_NE(as.out.find("{\"event\":\"night\",\"night\":3"), std::string::npos) << as.out;
    for (const char* bought : {"\"event\":\"buy\"", "\"event\":\"place\"", "\"event\":\"weapon\""})
        EXPECT_EQ(as.out.find(bought), std::string::npos) << bought << "\n" << as.out;
}

// The forecast takes no lock: it runs beside a game playing in the folder, and the game plays on.
TEST_F(ForecastTest, RunsBesideAGamePlayingInTheFolderWithoutHoldingItUp) {
    ChildProcess game(ChildProcess::Program(), {"--data-dir", data.string(), "simulate", "--nights", "100", "--json"},
                      ChildProcess::Options::To(folder / "game.out", folder / "game.err"));
    for (int i = 0; i < 2000 && FileText(folder / "game.out").find("night_start") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(game.Running()) << FileText(folder / "game.err");
    const Ran f = RunProgram(folder, {"forecast", "--data-dir", data.string(), "--runs", "2", "--jobs", "2"});
    EXPECT_EQ(f.code, 0) << f.out << f.err;
    EXPECT_NE(f.out.find("chance of surviving it"), std::string::npos) << f.out;
    EXPECT_TRUE(game.Running());
    EXPECT_EQ(FileText(folder / "game.err").find("lock"), std::string::npos) << FileText(folder / "game.err");
}

TEST(Forecast, ABadNumberOfGamesIsRefusedWithWhatIsExpected) {
    TempFolder folder;
    for (const char* runs : {"0", "-2", "1001", "abc", "2.5", ""}) {
        const Ran f = RunProgram(folder, {"forecast", "--data-dir", (folder / "data").string(), "--runs", runs});
        EXPECT_NE(f.code, 0) << runs;
        EXPECT_NE(f.err.find("expected how many games to play, a whole number from 1 to 1000"), std::string::npos)
            << runs << ": " << f.err;
        EXPECT_EQ(f.out.find("forecast:"), std::string::npos) << runs;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "data"));
}

// Games that cannot play are no forecast: said, with the first one's end, not a chance of 0.
TEST(ForecastRunner, GamesThatNeverPlayTheirNightGiveNoForecast) {
    ForecastRunner::Plan plan;
    plan.runs = 3;
    plan.jobs = 1;
    plan.overrides = {"display.palette=sepia"};  // a setting every game refuses at its start
    plan.play = PlayForecastGame;
    ForecastRunner runner(plan, [] { return ForecastRunner::Snapshot{}; });
    std::string why;
    ASSERT_TRUE(runner.Start(why)) << why;
    EXPECT_TRUE(runner.running());
    std::optional<ForecastResult> r;
    for (int i = 0; i < 500 && !(r = runner.Poll()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(r);
    EXPECT_FALSE(runner.running());
    EXPECT_EQ(r->runs, 0);
    EXPECT_NE(r->error.find("no game of the forecast played its night: game 1 ended with code 2: nightsiege: Setting "
                            "override \"display.palette=sepia\": setting \"display.palette\" must be one of"),
              std::string::npos)
        << r->error;
    EXPECT_TRUE(runner.Start(why)) << why;  // idle again: a new forecast may start
    runner.Cancel();
    EXPECT_FALSE(runner.running());
}

namespace {

// A game's lines without the last one, whose wall-clock figures differ from run to run.
std::vector<std::string> LinesBeforeTheEnd(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (!lines.empty()) lines.pop_back();
    return lines;
}

}  // namespace

// A forecast game on a thread plays the lines a process of the program plays for the same seed
// and folder, and so do two of them at once: each has a World of its own and shares nothing.
TEST_F(ForecastTest, AGameOnAThreadPlaysWhatAProcessOfTheProgramPlays) {
    const std::filesystem::path inProcess = folder / "process", one = folder / "one", two = folder / "two";
    for (const auto& copy : {inProcess, one, two}) std::filesystem::copy(data, copy, std::filesystem::copy_options::recursive);
    const Ran process = RunProgram(folder, {"--data-dir", inProcess.string(), "--seed", "9", "simulate", "--nights", "1",
                                            "--json", "--as-it-stands"});
    ASSERT_EQ(process.code, 0) << process.err;
    const std::vector<std::string> expected = LinesBeforeTheEnd(process.out);
    ASSERT_EQ(expected.size(), 2u) << process.out;  // the night's start and its end
    ASSERT_NE(expected[1].find("\"event\":\"night\""), std::string::npos) << process.out;

    std::atomic<bool> never{false};
    int codeOne = -1, codeTwo = -1;
    std::thread first([&] { codeOne = PlayForecastGame(one, 9, {}, never); });
    std::thread second([&] { codeTwo = PlayForecastGame(two, 9, {}, never); });
    first.join();
    second.join();
    EXPECT_EQ(codeOne, 0) << FileText(one / "err.txt");
    EXPECT_EQ(codeTwo, 0) << FileText(two / "err.txt");
    EXPECT_EQ(LinesBeforeTheEnd(FileText(one / "out.jsonl")), expected);
    EXPECT_EQ(LinesBeforeTheEnd(FileText(two / "out.jsonl")), expected);
}

// A game told to stop ends after the frame under way, and a cancelled forecast waits for none.
TEST(ForecastRunner, ACancelledForecastStopsItsGamesAndIsIdle) {
    TempFolder folder;
    std::atomic<bool> stop{true};
    EXPECT_EQ(PlayForecastGame(folder.path(), 1, {}, stop), SimulateOptions::kStopped) << FileText(folder / "err.txt");

    ForecastRunner::Plan plan;
    plan.runs = 8;
    plan.jobs = 2;
    plan.play = PlayForecastGame;
    ForecastRunner runner(plan, [] { return ForecastRunner::Snapshot{}; });
    std::string why;
    ASSERT_TRUE(runner.Start(why)) << why;
    runner.Cancel();
    EXPECT_FALSE(runner.running());
    EXPECT_FALSE(runner.Poll());
}
