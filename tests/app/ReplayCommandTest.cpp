/*
 * Drives the built program from outside, recording a run and replaying it, and judges it by exit
 * code and captured output. The suite records a single run up front; the tests read it back as
 * lines of JSON, and two of them edit copies, join them again and write them to a folder of their
 * own for replay. The exit codes expected here are 0 for the same game, 1 for a game that diverged
 * and 2 for a file that was refused. The suite must have recorded its run before Recording is
 * called, since that reads through the shared pointer.
 */
#include "platform/store/Files.h"
#include "platform/store/Json.h"
#include "store/TempFolder.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <sstream>

#include <regex>

namespace {

// Both commands run as the built program, each in a process of its own as a player runs them:
// object numbers run on across the games of one process, and a game's timings hang on them.
struct Played {
    int code = 0;
    std::string out, err;
};

// Output goes to files rather than pipes, and they are read after Wait returns, when the process
// has written all it will. The texts are held in the result, so a later run in the same folder,
// which uses the same two file names, does not change them.
Played RunProgram(const TempFolder& folder, const std::vector<std::string>& args) {
    ChildProcess program(ChildProcess::Program(), args, ChildProcess::Options::To(folder / "out", folder / "err"));
    const ChildProcess::Exit how = program.Wait();
    return {how.code, FileText(folder / "out"), FileText(folder / "err")};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Puts back the newline that getline took off, after the last line too, so an unedited recording
// that ends in a newline comes out byte for byte the same.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

class ReplayTest : public ::testing::Test {
protected:
    // Three nights played by the autopilot from a fresh folder and written down, once for all.
    static void SetUpTestSuite() {
        recorded = new TempFolder;
        const Played p = RunProgram(*recorded, {"--data-dir", (*recorded / "data").string(), "--seed", "5", "simulate",
                                         "--nights", "3", "--json", "--record", (*recorded / "run.jsonl").string()});
        ASSERT_EQ(p.code, 0) << p.err;
        nightLines = p.out;
    }
    static void TearDownTestSuite() {
        delete recorded;
        recorded = nullptr;
    }
    static std::string Recording() { return FileText(*recorded / "run.jsonl"); }
    // Output of the replay lands in the test's own folder, so the recording folder shared by the
    // suite is not written to.
    Played Replay(const std::filesystem::path& file) { return RunProgram(folder, {"replay", file.string()}); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns a path.
        EXPECT_TRUE(Files::WriteFileAtomic(folder / name, text).ok);
        return folder / name;
    }

    static inline TempFolder* recorded = nullptr;
    static inline std::string nightLines;
    TempFolder folder;
};

}  // namespace

TEST_F(ReplayTest, ARecordedThreeNightRunReplaysWithEveryHashEqual) {
    const std::vector<std::string> lines = Lines(Recording());
    ASSERT_FALSE(lines.empty());
    int endsOfNight = 0, inputFrames = 0;
    for (const std::string& line : lines) {
        const Json j = Json::parse(line);
        if (j.value("end_of_night", false)) {
            // Counting up inside the comparison demands the nights in order without a gap: 1, 2, 3
            // passes, while 1, 3 fails at the second line.
            EXPECT_EQ(j["night"], ++endsOfNight);
        }
        if (j.contains("in")) ++inputFrames;
    }
    EXPECT_EQ(endsOfNight, 3);
    // Guards against a recording that replays equal merely because hardly anything was played in
    // it.
    EXPECT_GT(inputFrames, 10);
    EXPECT_TRUE(Json::parse(lines.back()).contains("end"));

    const Played p = Replay(*recorded / "run.jsonl");
    EXPECT_EQ(p.code, 0) << p.out << p.err;
    EXPECT_NE(p.out.find("replay: the same game: 3 nights"), std::string::npos) << p.out;
}

// The walk of one frame in the second night turned the other way: the replay must say so, in that night.
TEST_F(ReplayTest, OneChangedInputIsReportedAsDivergingInThatFramesNight) {
    std::vector<std::string> lines = Lines(Recording());
    int night = 0;
    long long changed = 0;
    for (std::string& line : lines) {
        Json j = Json::parse(line);
        // Lines of inputs need not name their night, so it is carried over from the last line that
        // did. A line ending night 1 already sets 2, since what follows it belongs to the next
        // night; other lines set the number they carry.
        if (j.contains("night")) night = j.value("end_of_night", false) ? j["night"].get<int>() + 1 : j["night"].get<int>();
        if (night != 2 || !j.contains("in")) continue;
        bool done = false;
        for (Json& input : j["in"])
            if (input[0] == "stick" && (input[3] != 0.0 || input[4] != 0.0)) {
                // Negating both axes keeps the length of the push, so the input stays as valid as
                // before and just its direction differs. A stick at rest was passed over above, as
                // negating 0 would change nothing.
                input[3] = -input[3].get<float>();
                input[4] = -input[4].get<float>();
                done = true;
                break;
            }
        if (!done) continue;
        line = j.dump();
        // Also tells whether an input was found: it stays 0 if the loop runs out, and the
        // assertion below then stops the test.
        changed = j["f"];
        break;
    }
    ASSERT_GT(changed, 0) << "no walk in night 2 to change";
    const Played p = Replay(Write("changed.jsonl", Joined(lines)));
    EXPECT_EQ(p.code, 1) << p.out << p.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(p.out, m, std::regex(R"(differs in night (\d+) at frame (\d+))"))) << p.out;
    EXPECT_EQ(std::stoi(m[1]), 2) << p.out;
    // The divergence cannot come before the altered frame. With a change in frame 1000, a report
    // from 1000 up to 1060 passes.
    EXPECT_GE(std::stoll(m[2]), changed);
    EXPECT_LE(std::stoll(m[2]), changed + 60);  // found by the next hash
}

TEST_F(ReplayTest, FilesOfAnotherVersionDamagedOrCutShortAreRefusedBeforeAFrameIsPlayed) {
    const std::vector<std::string> lines = Lines(Recording());
    std::vector<std::string> otherVersion = lines;
    otherVersion[0] = std::regex_replace(otherVersion[0], std::regex(R"("version":"[^"]*")"), R"("version":"0.0.1")");
    // Joined still ends the last remaining line with a newline, so this file stops cleanly between
    // two lines and just the end line is gone.
    std::vector<std::string> noEnd(lines.begin(), lines.end() - 1);
    std::vector<std::string> badLine = lines;
    // Valid JSON with values of the wrong type, so it gets past the parser and has to be caught by
    // the check of the members.
    badLine[badLine.size() / 2] = R"({"f":"soon","in":7})";
    // The first line of inputs given one the scene cannot take: before, it played on to "differs at frame 1".
    std::vector<std::string> nuke = lines, numbersForNames = lines;
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i].find("\"in\"") != std::string::npos) {
            nuke[i] = R"({"f":1,"in":[["nuke","Player",0]]})";
            numbersForNames[i] = R"({"f":1,"in":[["stick",4,5,0.5,0.5]]})";
            break;
        }
    std::vector<std::string> deep = lines;
    // The brackets balance, so the header remains valid JSON and its depth is what gets it
    // refused.
    deep[0] = std::regex_replace(deep[0], std::regex(R"("replay":1)"), "\"replay\":" + std::string(100000, '[') + std::string(100000, ']'));
    const std::string whole = Joined(lines);
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"another version", Joined(otherVersion), "recorded by nightsiege 0.0.1; this is nightsiege "},
        {"cut at a line's end", Joined(noEnd), "the file ends before its end line; it was cut short"},
        {"cut inside a line", whole.substr(0, whole.size() / 2), "is not JSON; the file is damaged or cut short"},
        {"a damaged line", Joined(badLine), "is malformed"},
        {"an input of unknown kind", Joined(nuke), "is malformed (an input of unknown kind \"nuke\""},
        {"a stick given numbers for its name", Joined(numbersForNames), "of the input \"stick\" must be a name"},
        {"a format nested 100,000 deep", Joined(deep), "line 1 is not a recording's line: it is nested deeper"},
        {"not a replay", "{\"event\":\"night\"}\n", "this is not a Night Siege replay"},
        {"empty", "", "the file is empty"},
    };
    for (const auto& c : cases) {
        const Played p = Replay(Write("bad.jsonl", c.text));
        EXPECT_EQ(p.code, 2) << c.name;
        EXPECT_NE(p.err.find(c.message), std::string::npos) << c.name << ": " << p.err;
        EXPECT_EQ(p.out, "") << c.name;                                          // nothing reported as played
        EXPECT_EQ(p.err.find("[SAVE]"), std::string::npos) << c.name << ": " << p.err;  // no game was started
    }
    // Nothing was written under this name: a file that cannot be opened ends with the same code 2
    // as a refused one, but with its own message.
    const Played missing = Replay(folder / "none.jsonl");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot be read"), std::string::npos);
}
