#include <gtest/gtest.h>

#include "core/error.h"
#include "framework/util.h"

namespace Korvane {
namespace {

TEST(UtilGbk, CountsAsciiOnceChineseTwiceAndTheRestAsQuestionMarks) {
    const std::pair<const char*, int32_t> cases[] = {
        {"", 0}, {"abc", 3}, {"中文", 4}, {"中文ab", 6}, {"a\U0001F600b", 3}, {"「全角」", 8},
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(Util::GetGBLength(text), length) << text;
}

TEST(UtilGbk, GetStringByLimitKeepsWhatFitsAndDropsAHalfCharacter) {
    struct Case {
        const char* text;
        int32_t limit;
        const char* kept;
    };
    const Case cases[] = {
        {"中文ab", 3, "中"},     {"中文ab", 4, "中文"},     {"中文ab", 5, "中文a"},
        {"中文ab", 6, "中文ab"}, {"中文ab", 100, "中文ab"}, {"中", 1, ""},
        {"abc", 0, ""},          {"abc", 2, "ab"},          {"a\U0001F600b", 10, "a?b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::GetStringByLimit(c.text, c.limit), c.kept) << c.text << " " << c.limit;
    EXPECT_THROW(Util::GetStringByLimit("abc", -1), Engine::ArgumentError);
}

TEST(UtilText, GetBaseVersionKeepsTheFirstTwoParts) {
    EXPECT_EQ(Util::GetBaseVersion("1.2.3"), "1.2");
    EXPECT_EQ(Util::GetBaseVersion("10.20"), "10.20");
    EXPECT_EQ(Util::GetBaseVersion("1..3"), "1.");
    EXPECT_THROW(Util::GetBaseVersion("1"), Engine::ArgumentError);
    EXPECT_THROW(Util::GetBaseVersion(""), Engine::ArgumentError);
}

TEST(UtilText, UidIsWhatFollowsTheLastUnderscore) {
    const std::pair<const char*, const char*> cases[] = {
        {"s1_player_12345", "12345"}, {"12345", "12345"}, {"player_", ""}, {"_7", "7"}, {"", ""},
    };
    for (const auto& [uid, tail] : cases)
        EXPECT_EQ(Util::Uid(uid), tail) << uid;
}

TEST(UtilText, FromBase64StringDecodesPaddedTextAndRejectsTheRest) {
    const std::pair<const char*, Engine::Bytes> cases[] = {
        {"", {}},
        {"Zg==", Engine::ToBytes("f")},
        {"Zm8=", Engine::ToBytes("fo")},
        {"Zm9v", Engine::ToBytes("foo")},
        {"Zm9vYmFy", Engine::ToBytes("foobar")},
        {"Zm9v\r\nYmFy ", Engine::ToBytes("foobar")},
        {"+/8AAQ==", {0xFB, 0xFF, 0x00, 0x01}},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(Util::FromBase64String(text), bytes) << text;
    for (const char* invalid : {"Zm9", "Zm=v", "Z===", "Zm9v!A==", "Zg==Zg=="}) {
        EXPECT_THROW(Util::FromBase64String(invalid), Engine::DataError) << invalid;
    }
}

}  // namespace
}  // namespace Korvane
