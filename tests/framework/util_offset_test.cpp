#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>

#include "core/error.h"
#include "framework/name_offset.h"
#include "framework/native_payload.h"
#include "framework/util.h"

namespace Korvane {
namespace {

Engine::Bytes EscapedName(std::string_view name) { return Util::Escape(Engine::ToBytes(name)); }

TEST(UtilOffset, OnlyTheFileNameWithoutItsLastExtensionCounts) {
    const std::vector<std::vector<std::string_view>> sameName = {
        {"assets/ui/c.x.y", "c.x.y", "c.x", "c.x.", "/c.x.bundle", "a/b/c/d/c.x.z"},
        {"ui_main", "ui_main.ab", "bundles/ui_main.ab", "x.y/ui_main"},
        {"dir\\ui_main", "up/dir\\ui_main.ab"},  // a backslash is part of the name
    };
    for (const auto& group : sameName) {
        const Engine::Bytes expected = Util::NameBytes(group.front());
        for (std::string_view name : group) {
            EXPECT_EQ(Util::NameBytes(name), expected) << name;
            EXPECT_EQ(Util::Offset(name), static_cast<int32_t>(expected.size())) << name;
        }
    }
    const Engine::Bytes escaped = EscapedName("c.x");
    const Engine::Bytes kept = Util::NameBytes("a/b/c.x.y");
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), escaped.begin())) << "the leading bytes of the escaped name";
}

TEST(UtilOffset, AnEmptyFileNameGivesZero) {
    for (std::string_view name : {"", "folder/", ".bundle", "a/b/.bundle", "/"}) {
        EXPECT_EQ(Util::Offset(name), 0) << name;
        EXPECT_TRUE(Util::NameBytes(name).empty()) << name;
    }
}

TEST(UtilOffset, StaysBelowTheEscapedLengthAndSpreads) {
    std::set<int32_t> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string name = "bundle_" + std::to_string(i * 7919) + std::string(static_cast<size_t>(i % 13), 'x');
        const int32_t offset = Util::Offset(name + ".ab");
        EXPECT_GE(offset, 0) << name;
        EXPECT_LT(offset, static_cast<int32_t>(EscapedName(name).size())) << name;
        seen.insert(offset);
    }
    EXPECT_GT(seen.size(), 10u) << "offsets should differ between names";
    for (std::string_view oneByte : {"a", "z.ab", "dir/7"})
        EXPECT_EQ(Util::Offset(oneByte), 0) << oneByte;
}

TEST(UtilOffset, NonAsciiCharactersCountAsQuestionMarks) {
    EXPECT_EQ(Util::NameBytes("ui/界面_main.ab"), Util::NameBytes("ui/??_main.ab"));
    EXPECT_EQ(Util::NameBytes("ui/界面_main.ab"), Util::NameBytes("ui/éü_main.ab"));
    EXPECT_EQ(Util::Offset("ui/界面_main.ab"), Util::Offset("??_main"));
}

TEST(UtilOffset, FromHashIsTheMagnitudeModuloTheLength) {
    struct Case {
        int32_t hash;
        size_t length;
        int32_t offset;
    };
    const Case cases[] = {
        {INT32_MIN, 7, 0}, {INT32_MIN, 1, 0}, {INT32_MIN, 0, 0},          {-7, 5, 2}, {7, 5, 2}, {INT32_MAX, 10, 7},
        {123, 0, 0},       {-1, 1, 0},        {INT32_MIN + 1, 1000, 647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOffset::FromHash(c.hash, c.length), c.offset) << c.hash << " % " << c.length;
}

// Bundle files already built carry these offsets: a change to the hash or to the payload transform
// must show here before it ships.
TEST(UtilOffset, HashesAndOffsetsStayFixed) {
    EXPECT_EQ(Util::ComputeHash({}), -482112765);
    EXPECT_EQ(Util::ComputeHash(Engine::ToBytes("ui_main")), 1976051399);
    EXPECT_EQ(EscapedName("confs"), (Engine::Bytes{0x9C, 0x79, 0x27, 0x66, 0x46}));
    EXPECT_EQ(Util::Offset("confs"), 1);
    EXPECT_EQ(Util::Offset("Bundles/lua_code.ab"), 2);
    EXPECT_EQ(Util::Offset("ui/hud_worldmap_overlay"), 10);
}

TEST(UtilPayload, StripUndoesEscape) {
    Engine::Bytes everyByte(256);
    for (int i = 0; i < 256; ++i)
        everyByte[i] = static_cast<uint8_t>(i);
    for (const Engine::Bytes& bytes :
         {Engine::ToBytes("a"), Engine::ToBytes("SessionAuthParams"), everyByte, Engine::Bytes(10000, 0x00)}) {
        const Engine::Bytes escaped = Util::Escape(bytes);
        EXPECT_EQ(escaped.size(), bytes.size());
        EXPECT_NE(escaped, bytes);
        EXPECT_EQ(Util::Strip(escaped), bytes);
        EXPECT_EQ(Util::Escape(Util::Strip(bytes)), bytes);
    }
    EXPECT_TRUE(Util::Escape({}).empty());
    EXPECT_TRUE(Util::Strip({}).empty());
}

TEST(UtilPayload, RawEntriesFollowTheNativeContract) {
    const Engine::Bytes name = Engine::ToBytes("confs");
    int32_t outlen = 0;
    unsigned char* escaped = Util::escape(name.data(), static_cast<int32_t>(name.size()), &outlen);
    ASSERT_NE(escaped, nullptr);
    EXPECT_EQ(Engine::Bytes(escaped, escaped + outlen), Util::Escape(name));
    int32_t backlen = 0;
    unsigned char* stripped = Util::strip(escaped, outlen, &backlen);
    EXPECT_EQ(Engine::Bytes(stripped, stripped + backlen), name);
    std::free(escaped);
    std::free(stripped);
}

// Fakes of a native transform, to watch what the caller does around the call.
struct FakeNative {
    static inline int calls = 0;
    static inline int32_t reportedLength = 0;
    static inline unsigned char keep[4] = {1, 2, 3, 4};

    static unsigned char* Reverse(const unsigned char* content, int32_t len, int32_t* outlen) {
        ++calls;
        EXPECT_EQ(*outlen, 0);
        auto* out = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(len)));
        for (int32_t i = 0; i < len; ++i)
            out[i] = content[len - 1 - i];
        *outlen = len;
        return out;
    }
    // Reports "unchanged" but hands back an address it still owns: the caller must not free it.
    static unsigned char* Unchanged(const unsigned char*, int32_t, int32_t* outlen) {
        ++calls;
        *outlen = reportedLength;
        return keep;
    }
    static unsigned char* Fails(const unsigned char*, int32_t, int32_t* outlen) {
        ++calls;
        *outlen = -1;
        return nullptr;
    }
};

TEST(UtilPayload, RunPayloadCopiesTheResultAndHonoursUnchanged) {
    FakeNative::calls = 0;
    EXPECT_TRUE(RunPayload(&FakeNative::Reverse, {}).empty());
    EXPECT_TRUE(RunPayload(&FakeNative::Fails, {}).empty());
    EXPECT_EQ(FakeNative::calls, 0) << "an empty buffer never reaches the native side";

    EXPECT_EQ(RunPayload(&FakeNative::Reverse, Engine::ToBytes("abc")), Engine::ToBytes("cba"));
    FakeNative::reportedLength = 0;
    EXPECT_EQ(RunPayload(&FakeNative::Unchanged, Engine::ToBytes("same")), Engine::ToBytes("same"));
    EXPECT_THROW(RunPayload(&FakeNative::Fails, Engine::ToBytes("x")), Engine::Error);
    EXPECT_EQ(FakeNative::calls, 3);
}

}  // namespace
}  // namespace Korvane
