// The replay file is outside input: a number that does not fit what it stands for is refused
// with the line and the member, never converted with a fault (these cases came from fuzzing).
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>

#include "app/RunRecording.h"

namespace {

// A complete header line, broken only in the source. Header replaces pieces by their exact text,
// such as "seed":7, so a change of spacing or value here must be made in the cases too.
const std::string kHeader =
    R"({"replay":1,"version":"1.2.3","seed":7,"nights":3,"revive":"take","restart":false,"config":null,)"
    R"("overrides":[],"store":[{"key":"Money","type":"int","value":120}],"save":null})";
const std::string kEnd = R"({"end":true,"frames":90})";

// kHeader with one piece replaced.
std::string Header(const std::string& from, const std::string& to) {
    // Only the first match changes. If nothing matches, the header comes back unchanged and valid,
    // so a refusal case would fail rather than pass unnoticed.
    return std::regex_replace(kHeader, std::regex(from), to, std::regex_constants::format_first_only);
}

}  // namespace

TEST(RunRecording, NumbersOutOfRangeOrNotWholeAreRefusedNamingLineAndMember) {
    // Several values sit just past a limit or far beyond it: 2147483648 is one above the largest
    // int, 9223372036854775808 one above the largest signed 64-bit number, and 1e300 fits a double
    // but not a float. Each bad number stands in an otherwise valid recording, so nothing else
    // should cause the refusal.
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
        std::string error;
        EXPECT_FALSE(RunRecording::Parse(c.text, "1.2.3", error)) << c.text;
        EXPECT_TRUE(error.starts_with(c.error)) << error;
    }
}

TEST(RunRecording, NumbersAtTheEdgesOfTheirRangeLoadAndWriteBackTheSame) {
    // Each edge number is the last its type can hold: the unsigned 64-bit maximum for the seed,
    // the signed 64-bit maximum for the frame and the int minimum for the night.
    const std::string text = Header(R"("seed":7)", R"("seed":18446744073709551615)") + "\n" +
                             R"({"f":9223372036854775807,"in":[["click","A",0]]})" + "\n" +
                             R"({"f":60,"night":-2147483648,"hash":"0123456789abcdef"})" + "\n" + kEnd;
    std::string error;
    // Header swaps one piece per call, so the stored value is replaced here in the finished text.
    const std::optional<RunRecording> r = RunRecording::Parse(
        std::regex_replace(text, std::regex(R"("value":120)"), R"("value":-2147483648)"), "1.2.3", error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->seed, ULLONG_MAX);
    EXPECT_EQ(r->frames.at(0).frame, LLONG_MAX);
    EXPECT_EQ(r->hashes.at(0).night, INT_MIN);
    EXPECT_EQ(std::get<int>(r->store.at(0).value), INT_MIN);
    // The text is rebuilt from the parsed fields in file order: header, frame, hash, end. Parsing
    // it again shows that writing loses no digit, as a detour through double would:
    // 18446744073709551615 would become 18446744073709551616.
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
