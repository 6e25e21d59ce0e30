/*
 * Pins down the JSON behaviour that the store code can rely on: members keep their written order,
 * and bad input can be reported without an exception. JsonReader adds a nesting bound on top and
 * gives a reason when it refuses a text.
 */
#include "platform/store/Json.h"
#include "platform/store/JsonReader.h"

#include <gtest/gtest.h>

TEST(Json, KeepsMembersInWrittenOrder) {
    Json object;
    object["placedObjects"] = Json::array();
    // 1.5 is exact in binary, so the float widens to double and prints unchanged; 0.1f would print
    // extra digits.
    object["placedObjects"].push_back({{"id", "a"}, {"type", "Mine"}, {"x", 1.5f}});
    EXPECT_EQ(object.dump(), R"({"placedObjects":[{"id":"a","type":"Mine","x":1.5}]})");
}

TEST(Json, ParsesWithoutThrowingWhenAskedTo) {
    EXPECT_TRUE(Json::parse("not json", nullptr, false).is_discarded());
    Json answer = Json::parse(R"({"ip":"1.2.3.4","country":"TR"})", nullptr, false);
    ASSERT_FALSE(answer.is_discarded());
    EXPECT_EQ(answer.value("country", ""), "TR");
    // The throw comes from at(), before get is reached.
    EXPECT_THROW(answer.at("missing").get<std::string>(), JsonError);
}

namespace {

// Nested(2, "[", "1", "]") gives "[[1]]". An empty close leaves the text cut short.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

}  // namespace

TEST(JsonReader, ReadsDocumentsUpToTheDepthBound) {
    const std::string deepest = Nested(JsonReader::kMaxDepth, "[", "1", "]");
    // A marker value: a successful read must leave the reason untouched.
    std::string why = "unchanged";
    const Json doc = JsonReader::Read(deepest, &why);
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc.dump(), deepest);
    EXPECT_EQ(why, "unchanged");
    EXPECT_EQ(JsonReader::Read(R"({"ip":"1.2.3.4","country":"TR"})").value("country", ""), "TR");
}

TEST(JsonReader, RefusesWhatIsNotJsonOrNestsTooDeep) {
    const std::string tooDeep = "nested deeper than 64 levels";
    const struct {
        std::string text;
        std::string why;  // the start of the reason given
    } cases[] = {
        {Nested(JsonReader::kMaxDepth + 1, "[", "1", "]"), tooDeep},
        {Nested(100000, "[", "", "]"), tooDeep},
        {Nested(100000, "{\"a\":", "1", "}"), tooDeep},
        {"{\"in\":" + Nested(100000, "[", "", "]") + "}", tooDeep},
        {Nested(100000, "[", "", ""), tooDeep},  // deep and cut short: the depth is found first
        {"not json", "[json.exception.parse_error"},
        {"", "[json.exception.parse_error"},
        {"[1,2", "[json.exception.parse_error"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_TRUE(JsonReader::Read(c.text, &why).is_discarded()) << c.text.substr(0, 40);
        // Only the start is compared, because the parser's messages go on with details of the
        // position.
        EXPECT_TRUE(why.starts_with(c.why)) << why;
    }
}
