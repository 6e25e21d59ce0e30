/*
 * Checks that JSON objects are written with their members as added, and that parsing can report
 * bad text without an exception.
 */
#include "platform/store/Json.h"

#include <gtest/gtest.h>

TEST(Json, KeepsMembersInWrittenOrder) {
    Json object;
    object["placedObjects"] = Json::array();
    object["placedObjects"].push_back({{"id", "a"}, {"type", "Mine"}, {"x", 1.5f}});
    EXPECT_EQ(object.dump(), R"({"placedObjects":[{"id":"a","type":"Mine","x":1.5}]})");
}

TEST(Json, ParsesWithoutThrowingWhenAskedTo) {
    EXPECT_TRUE(Json::parse("not json", nullptr, false).is_discarded());
    Json answer = Json::parse(R"({"ip":"1.2.3.4","country":"TR"})", nullptr, false);
    ASSERT_FALSE(answer.is_discarded());
    EXPECT_EQ(answer.value("country", ""), "TR");
    // Only the parse was told not to throw. Asking for a missing member with at() still does.
    EXPECT_THROW(answer.at("missing").get<std::string>(), JsonError);
}
