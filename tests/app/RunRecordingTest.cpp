// The replay file is outside input: a number that does not fit what it stands for is refused
// with the line and the member, never converted with a fault (these cases came from fuzzing).
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>

#include "app/recordings/RunRecording.h"

namespace {

// A header that loads as it stands, so a case that swaps one piece is refused for that piece. Its
// version equals the "1.2.3" handed to Parse, which keeps the version check out of the way. It has
// no newline at its end; the tests add one between lines.
const std::string kHeader =
    R"({"replay":1,"version":"1.2.3","seed":7,"nights":3,"revive":"take","restart":false,"config":null,)"
    R"("overrides":[],"store":[{"key":"Money","type":"int","value":120}],"save":null})";
const std::string kEnd = R"({"end":true,"frames":90})";

// kHeader with one piece replaced.
std::string Header(const std::string& from, const std::string& to) {
    // The piece to find is a regular expression, so brackets or dots in it would need escaping. If
    // it does not match, the header comes back unchanged and without an error, so it must follow
    // the header's spelling exactly.
    return std::regex_replace(kHeader, std::regex(from), to, std::regex_constants::format_first_only);
}

}  // namespace

TEST(RunRecording, NumbersOutOfRangeOrNotWholeAreRefusedNamingLineAndMember) {
    // Each text has one bad number in an otherwise sound recording. Some miss by a single step:
    // 2147483648 is one more than an int holds, 9223372036854775808 one more than a signed 64-bit
    // number, and -1 lies just below an unsigned seed. For a float, 1e300 is far beyond the
    // largest value of about 3.4e38.
    const struct {
        std::string text;
        const char* error;  // the start of the message
    } cases[] = {
        {Header(R"("seed":7)", R"("seed":-7.5)") + "\n" + kEnd, "line 1 is malformed (\"seed\" is not a whole number"},
        {Header(R"("seed":7)", R"("seed":-1)") + "\n" + kEnd, "line 1 is malformed (\"seed\" is not a whole number"},
        {Header(R"("nights":3)", R"("nights":1e20)") + "\n" + kEnd, "line 1 is malformed (\"nights\" is not a whole"},
        {Header(R"("nights":3)", R"("nights":2147483648)") + "\n" + kEnd, "line 1 is malformed (\"nights\""},
        {Header(R"("nights":3)", R"("nights":2.5)") + "\n" + kEnd, "line 1 is malformed (\"nights\""},
        {Header(R"("value":120)", R"("value":1e30)") + "\n" + kEnd, "line 1 is malformed (\"value\" is not a whole"},
        {Header(R"("type":"int","value":120)", R"("type":"float","value":1e300)") + "\n" + kEnd,
         "line 1 is malformed (\"value\" is not a number in range"},
        {kHeader + "\n" + R"({"f":1e300,"in":[["click","A",0]]})" + "\n" + kEnd, "line 2 is malformed (\"f\""},
        {kHeader + "\n" + R"({"f":60,"night":-1e10,"hash":"0123456789abcdef"})" + "\n" + kEnd,
         "line 2 is malformed (\"night\""},
        {kHeader + "\n" + R"({"end":true,"frames":9223372036854775808})", "line 2 is malformed (\"frames\""},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(RunRecording::Parse(c.text, "1.2.3", error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
}

TEST(RunRecording, NumbersAtTheEdgesOfTheirRangeLoadAndWriteBackTheSame) {
    // The largest seed and frame have no exact double, so reading them by way of one would round
    // them and fail the comparisons below.
    const std::string text = Header(R"("seed":7)", R"("seed":18446744073709551615)") + "\n" +
                             R"({"f":9223372036854775807,"in":[["click","A",0]]})" + "\n" +
                             R"({"f":60,"night":-2147483648,"hash":"0123456789abcdef"})" + "\n" + kEnd;
    std::string error;
    // Header swaps one piece per call, so the smallest int for the stored value is put in by a
    // second replacement over the whole text.
    const std::optional<RunRecording> r = RunRecording::Parse(
        std::regex_replace(text, std::regex(R"("value":120)"), R"("value":-2147483648)"), "1.2.3", error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->seed, ULLONG_MAX);
    // The frame is far past the 90 frames of the end line and still loads: the range of the number
    // is checked here, not its place in the run.
    EXPECT_EQ(r->frames.at(0).frame, LLONG_MAX);
    EXPECT_EQ(r->hashes.at(0).night, INT_MIN);
    EXPECT_EQ(std::get<int>(r->store.at(0).value), INT_MIN);
    // Writes what was read back out and parses it again, so writer and reader must agree at these
    // limits. The line functions are joined with newlines here, in the order header, inputs, hash,
    // end.
    const std::optional<RunRecording> again = RunRecording::Parse(
        r->HeaderLine() + "\n" + RunRecording::FrameLine(r->frames[0]) + "\n" + RunRecording::HashLine(r->hashes[0]) +
            "\n" + RunRecording::EndLine(r->totalFrames),
        "1.2.3", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->seed, r->seed);
    EXPECT_EQ(again->nights, 3);
    EXPECT_EQ(again->totalFrames, 90);
    EXPECT_EQ(std::get<int>(again->store.at(0).value), INT_MIN);
}

// An input the scene could not take, or a line nested past any recording's depth, is a damaged
// file: refused while reading, with its line, before any frame (not "differs at frame 1").
TEST(RunRecording, InputsOfUnknownKindOrShapeAndDeepLinesAreRefusedNamingTheLine) {
    const auto withInputs = [](const std::string& inputs) {
        return kHeader + "\n" + R"({"f":1,"in":)" + inputs + "}\n" + kEnd;
    };
    // Opened and closed equally often, so this is valid JSON at any depth. It is used both among
    // the inputs and in the header, to show that the limit holds for either kind of line.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Values are counted after the kind, which is item 0: in ["stick","Pad",0,"left",0.5] the text
    // "left" is value 3, and ["click","A"] has 1 value where 2 are needed. The key 3000000000 is a
    // whole number but does not fit an int.
    const struct {
        std::string text;
        const char* error;  // the start of the message
    } cases[] = {
        {withInputs(R"([["nuke","A",0]])"), "line 2 is malformed (an input of unknown kind \"nuke\""},
        {withInputs(R"([["stick",1,2,0.5,0.5]])"), "line 2 is malformed (value 1 of the input \"stick\" must be a name"},
        {withInputs(R"([["stick","Pad",0,"left",0.5]])"), "line 2 is malformed (value 3 of the input \"stick\" must be a number"},
        {withInputs(R"([["click","A"]])"), "line 2 is malformed (the input \"click\" takes 2 values, not 1"},
        {withInputs(R"([["key",3000000000,true]])"), "line 2 is malformed (value 1 of the input \"key\" must be a whole"},
        {withInputs(R"([["pointer","poke","A",0,{}]])"), "line 2 is malformed (value 1 of the input \"pointer\" must be a pointer event"},
        {withInputs(R"([["pointer","down","A",0,{"pos":[1,2]}]])"), "line 2 is malformed (value 4 of the input \"pointer\""},
        {withInputs(R"([[]])"), "line 2 is malformed (an input that is not a list"},
        {withInputs(R"([7])"), "line 2 is malformed (an input that is not a list"},
        {withInputs(R"({"a":["click","A",0]})"), "line 2 is malformed (\"in\" is not a list of inputs"},
        {withInputs(deep), "line 2 is not a recording's line: it is nested deeper than 64 levels"},
        {Header(R"("replay":1)", "\"replay\":" + deep) + "\n" + kEnd, "line 1 is not a recording's line: it is nested"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Cut to 80 characters because the deep cases would otherwise put 200,000 brackets into
        // the failure message.
        EXPECT_FALSE(RunRecording::Parse(c.text, "1.2.3", error)) << c.text.substr(0, 80);
        EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
}

TEST(RunRecording, EveryKindOfInputTheRecorderWritesIsRead) {
    // Covers the odd shapes too: "ad_close" carries no values at all, and a pointer may go up over
    // nothing, with an empty name, index -1 and a null "press".
    const std::string inputs =
        R"([["click","A",0],["toggle","T",1],["end_edit","F",0],["stick","Pad",0,0.7071,-0.7071],)"
        R"(["scroll","S",0,0,1],["slider","L",2,0.5],["type","F",0,"Ada"],["key",44,true],["ad_close"],)"
        R"(["screen",1080,1920,160.0],["pointer","drag","A",0,{"pos":[1,2],"press_pos":[1,2],"delta":[0.5,0],)"
        R"("id":-1,"button":0,"dragging":true,"press":["A",0]}],["pointer","up","",-1,{"pos":[1,2],)"
        R"("press_pos":[1,2],"delta":[0,0],"id":0,"button":0,"dragging":false,"press":null}]])";
    std::string error;
    const std::optional<RunRecording> r =
        RunRecording::Parse(kHeader + "\n" + R"({"f":1,"in":)" + inputs + "}\n" + kEnd, "1.2.3", error);
    ASSERT_TRUE(r) << error;
    // Eleven kinds make twelve inputs, as "pointer" comes twice, once with something pressed and
    // once without.
    EXPECT_EQ(r->frames.at(0).inputs.size(), 12u);
}
