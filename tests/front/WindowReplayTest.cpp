// A game played in the window is written down and plays again, headless and in the window,
// as the same game: the window runs under a private Xvfb as a person would run it.
#include "FrontFixture.h"
#include "Xvfb.h"

#include "platform/store/Json.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace {

std::filesystem::path Program() {
    if (const char* bin = std::getenv("NIGHTSIEGE_TEST_BIN")) return std::filesystem::path(bin) / "nightsiege";
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "nightsiege";
}

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WindowReplayTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        if (!x.running()) GTEST_SKIP() << "no X server for the window tests: " << x.reason();
    }
    // `nightsiege ARGS` on the private display; the output in Output(). Leak checks are off
    // for the window's process, as in the other window tests (Mesa keeps a few at exit).
    int Run(const std::string& args) {
        const std::string command = "DISPLAY=" + x.display() + " LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy" +
                                    " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 timeout 300 " +
                                    Program().string() + " " + args + " >" + (folder.path() / "out.txt").string() +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return Text(folder.path() / "out.txt"); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = folder.path() / name;
        std::ofstream(file) << text;
        return file;
    }
    std::string At(Vector2 p) const {
        return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
    }

    Xvfb x;
    std::filesystem::path data = folder.path() / "data";
};

// A night begun, a walk with the on-screen stick and with the keys, a resize and a pause (game
// time stands still while paused, so the script resumes at once): all
// at the window's real frame times, which the recording keeps.
TEST_F(WindowReplayTest, AGamePlayedInTheWindowReplaysWithEveryHashEqual) {
    const Vector2 stick = WindowCentre("MovementJoystick");
    const std::string script = "0.5 key press N\n"
                               "1.0 mouse down " + At(stick) + "\n"
                               "1.2 mouse move " + At({stick.x + 40, stick.y}) + "\n"
                               "2.5 mouse move " + At({stick.x, stick.y - 40}) + "\n"
                               "3.5 mouse up " + At({stick.x, stick.y - 40}) + "\n"
                               "4.0 key down A\n5.5 key up A\n"
                               "6.0 resize 600 900\n"
                               "6.5 key press Esc\n6.5 key press Esc\n"
                               "9 quit\n";
    const std::filesystem::path recorded = folder.path() / "game.jsonl";
    ASSERT_EQ(Run("play --data-dir " + data.string() + " --size 540x960 --input " + Write("in.txt", script).string() +
                  " --record " + recorded.string()),
              0)
        << Output();

    // What was recorded: the window's frame times, its screens and the person's inputs.
    std::istringstream lines(Text(recorded));
    int frameTimes = 0, screens = 0, pointers = 0, keys = 0, hashes = 0;
    std::string line, last;
    for (std::getline(lines, line); std::getline(lines, line); last = line) {
        const Json j = Json::parse(line);
        frameTimes += j.contains("dt_us") ? 1 : 0;
        hashes += j.contains("hash") ? 1 : 0;
        for (const Json& input : j.value("in", Json::array())) {
            screens += input[0] == "screen" ? 1 : 0;
            pointers += input[0] == "pointer" ? 1 : 0;
            keys += input[0] == "key" ? 1 : 0;
        }
    }
    EXPECT_GT(frameTimes, 10);
    EXPECT_EQ(screens, 2);  // the first and the resized
    EXPECT_GE(pointers, 3);
    EXPECT_GE(keys, 4);
    EXPECT_GE(hashes, 2);
    EXPECT_TRUE(Json::parse(last).contains("end"));

    // The game is also kept in replays/, the same file.
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(data / "replays")) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Text(kept[0]), Text(recorded));

    ASSERT_EQ(Run("replay " + recorded.string()), 0) << Output();
    EXPECT_NE(Output().find("replay: the same game: 0 nights"), std::string::npos) << Output();

    ASSERT_EQ(Run("play --replay " + recorded.string()), 0) << Output();
    EXPECT_NE(Output().find("replay: the same game"), std::string::npos) << Output();
    // Showing it played in a folder of its own: the player's kept no more games.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data / "replays"), {}), 1);
}

// One frame time changed in the middle of the night: the replay steps what the file says,
// so the game goes another way and the replay says so.
TEST_F(WindowReplayTest, AChangedFrameTimeIsReportedAsDiverging) {
    const std::filesystem::path recorded = folder.path() / "game.jsonl";
    ASSERT_EQ(Run("play --data-dir " + data.string() + " --size 540x960 --input " +
                  Write("in.txt", "0.5 key press N\n1 key down W\n4 key up W\n5 quit\n").string() + " --record " +
                  recorded.string()),
              0)
        << Output();
    std::istringstream in(Text(recorded));
    std::string text, line;
    bool changed = false;
    long long at = 0;
    for (int n = 0; std::getline(in, line); ++n) {
        if (!changed && n > 40 && line.find("\"dt_us\"") != std::string::npos) {
            Json j = Json::parse(line);
            j["dt_us"] = j["dt_us"].get<int>() + 7000;
            line = j.dump();
            changed = true;
            at = j["f"];
        }
        text += line + "\n";
    }
    ASSERT_TRUE(changed);
    EXPECT_EQ(Run("replay " + Write("changed.jsonl", text).string()), 1) << Output();
    std::smatch m;
    const std::string out = Output();
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(replay: differs in .* at frame (\d+) \(the state)"))) << out;
    EXPECT_GE(std::stoll(m[1]), at);
    EXPECT_LE(std::stoll(m[1]), at + 60);  // found by the next hash
}

TEST_F(WindowReplayTest, ShowingABadRecordingIsRefusedBeforeAnyWindowOpens) {
    EXPECT_EQ(Run("play --replay " + Write("bad.jsonl", "{\"event\":\"night\"}\n").string()), 2);
    EXPECT_NE(Output().find("refused: this is not a Night Siege replay"), std::string::npos) << Output();
    EXPECT_FALSE(std::filesystem::exists(data));
}

// The night at 2x: two game frames a drawn frame, each of the usual length and with the input
// file's events of its own time, so every state hash of the 1x play of the same inputs comes
// again, at the same frames; the tap on 2x is in the recording.
TEST_F(WindowReplayTest, ANightAtTwiceTheSpeedIsTheSameGameAsAtNormalSpeed) {
    auto inputs = [](const std::string& tapAt15) {
        return "0.5 key press N\n" + tapAt15 + "2 key down W\n4.5 key up W\n5 key down D\n8 key up D\n12 quit\n";
    };
    auto play = [&](const std::string& name, const std::string& extra, Json& report) {
        const std::filesystem::path folder = data / name;
        const std::filesystem::path recorded = data / (name + ".jsonl");
        const std::filesystem::path frames = data / (name + "-frames.json");
        std::filesystem::create_directories(folder);
        EXPECT_EQ(Run("play --fixed-step --data-dir " + folder.string() + " --size 540x960 --input " +
                      Write(name + ".txt", inputs(extra)).string() + " --record " + recorded.string() +
                      " --frame-report " + frames.string()),
                  0)
            << Output();
        report = Json::parse(Text(frames));
        std::map<long long, std::string> hashes;
        int clicks = 0;
        std::istringstream lines(Text(recorded));
        std::string line;
        for (std::getline(lines, line); std::getline(lines, line);) {
            const Json j = Json::parse(line);
            if (j.contains("hash")) hashes[j["f"].get<long long>()] = j["hash"].get<std::string>();
            clicks += line.find("FastForwardButton") != std::string::npos ? 1 : 0;
        }
        return std::pair{hashes, clicks};
    };
    Json normalFrames, fastFrames;
    const auto [normal, normalClicks] = play("normal", "", normalFrames);
    const auto [fast, fastClicks] = play("fast", "1.5 key press Z\n", fastFrames);
    EXPECT_EQ(normalClicks, 0);
    EXPECT_GE(fastClicks, 1);
    ASSERT_GE(normal.size(), 5u);
    EXPECT_EQ(fast, normal);
    // The same game frames, about half of them drawn after the tap.
    EXPECT_EQ(fastFrames["steps"], normalFrames["steps"]);
    EXPECT_LE(normalFrames["frames"].get<int>(), normalFrames["steps"].get<int>());
    EXPECT_LT(fastFrames["frames"].get<int>(), normalFrames["frames"].get<int>() * 3 / 4);
}

}  // namespace
