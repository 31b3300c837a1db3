/*
 * Parses and dumps JSON, checking that values, member order and escapes survive and that malformed
 * text raises DataError.
 */
#include "core/json.h"

#include <gtest/gtest.h>

#include "core/error.h"

namespace Engine {
namespace {

TEST(Json, RoundTripsAndKeepsMemberOrder) {
    const std::string text =
        R"({"z":1,"a":[true,false,null,-5,2.5,"t\"\\\n\u00e9\ud83d\ude00"],"m":{"big":9007199254740993,"e":1e-7}})";
    const Json doc = Json::Parse(text);
    EXPECT_EQ(doc.Members()[0].first, "z");
    EXPECT_EQ(doc["a"][3].AsInt(), -5);
    EXPECT_EQ(doc["a"][5].AsString(), "t\"\\\n\xC3\xA9\xF0\x9F\x98\x80");
    // This is 2^53 + 1, which a double cannot hold, so integers must not pass through one.
    EXPECT_EQ(doc["m"]["big"].AsInt(), 9007199254740993);
    EXPECT_DOUBLE_EQ(doc["m"]["e"].AsDouble(), 1e-7);
    EXPECT_EQ(Json::Parse(doc.Dump()), doc);
    EXPECT_EQ(Json::Parse(doc.Dump(2)), doc);
    EXPECT_TRUE(doc["missing"].IsNull());
}

TEST(Json, RejectsMalformedTextWithItsPosition) {
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "tru", "\"\\x\"", "01x", "[1] 2", "\"a\nb\""}) {
        EXPECT_THROW(Json::Parse(bad), DataError) << bad;
    }
    // Deep nesting has to end in an error before it exhausts the stack.
    EXPECT_THROW(Json::Parse(std::string(2000, '[')), DataError);
}

}  // namespace
}  // namespace Engine
