#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "core/error.h"
#include "net/byte_buffer.h"

namespace Korvane {
namespace {

using Engine::Bytes;

TEST(ByteBuffer, WritesBigEndianFields) {
    struct Case {
        const char* name;
        std::function<void(ByteBuffer&)> write;
        Bytes expected;
    };
    const Case cases[] = {
        {"int 1", [](ByteBuffer& b) { b.WriteInt(1); }, {0, 0, 0, 1}},
        {"short -2", [](ByteBuffer& b) { b.WriteShort(-2); }, {0xFF, 0xFE}},
        {"ushort", [](ByteBuffer& b) { b.WriteUShort(0xABCD); }, {0xAB, 0xCD}},
        {"float 1", [](ByteBuffer& b) { b.WriteFloat(1.0f); }, {0x3F, 0x80, 0, 0}},
        {"double -2", [](ByteBuffer& b) { b.WriteDouble(-2.0); }, {0xC0, 0, 0, 0, 0, 0, 0, 0}},
        {"long 1", [](ByteBuffer& b) { b.WriteLong(1); }, {0, 0, 0, 0, 0, 0, 0, 1}},
        {"uint max", [](ByteBuffer& b) { b.WriteUInt(4294967295u); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"empty string", [](ByteBuffer& b) { b.WriteString(""); }, {0, 0}},
        {"e acute", [](ByteBuffer& b) { b.WriteString("\xC3\xA9"); }, {0, 2, 0xC3, 0xA9}},
        {"empty bytes", [](ByteBuffer& b) { b.WriteBytes(Bytes{}); }, {0, 0, 0, 0}},
        {"raw bytes",
         [](ByteBuffer& b) {
             b.WriteRawBytes(Bytes{7, 8});
         },
         {7, 8}},
    };
    for (const Case& c : cases) {
        ByteBuffer b;
        c.write(b);
        EXPECT_EQ(b.ToBytes(), c.expected) << c.name;
    }
}

TEST(ByteBuffer, ReadsBackWhatItWrote) {
    ByteBuffer w;
    w.WriteByte(200);
    w.WriteShort(-12345);
    w.WriteInt(std::numeric_limits<int32_t>::min());
    w.WriteUInt(4294967295u);
    w.WriteLong(-1234567890123456789);
    w.WriteFloat(std::numeric_limits<float>::quiet_NaN());
    w.WriteDouble(3.5);
    w.WriteString("abc");
    w.WriteBytes(Bytes{1, 2, 3});
    ByteBuffer r(w.ToBytes());
    EXPECT_EQ(r.ReadByte(), 200);
    EXPECT_EQ(r.ReadShort(), -12345);
    EXPECT_EQ(r.ReadInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(r.ReadInt32(), -1);
    EXPECT_EQ(r.ReadLong(), -1234567890123456789);
    EXPECT_TRUE(std::isnan(r.ReadFloat()));
    EXPECT_EQ(r.ReadDouble(), 3.5);
    EXPECT_EQ(r.ReadString(), "abc");
    EXPECT_EQ(r.ReadBytes(), (Bytes{1, 2, 3}));
    EXPECT_EQ(r.stream->Remaining(), 0);
}

TEST(ByteBuffer, KeepsTheNaNPayload) {
    const uint32_t bits = 0x7FA00001;  // a signalling NaN with a payload
    float value;
    std::memcpy(&value, &bits, 4);
    ByteBuffer w;
    w.WriteFloat(value);
    ByteBuffer r(w.ToBytes());
    const float back = r.ReadFloat();
    uint32_t backBits;
    std::memcpy(&backBits, &back, 4);
    EXPECT_EQ(backBits, bits);
}

TEST(ByteBuffer, SharesOnePositionBetweenWritesAndReads) {
    ByteBuffer b;
    b.WriteInt(5);
    EXPECT_THROW(b.ReadInt32(), Engine::DataError);  // the position is behind the written bytes
    EXPECT_EQ(b.ToBytes(), (Bytes{0, 0, 0, 5}));
    b.stream->SetPosition(0);
    EXPECT_EQ(b.ReadInt32(), 5);
}

TEST(ByteBuffer, ShortReadsAndBrokenText) {
    ByteBuffer exact(Bytes{0, 3, 'a', 'b', 'c'});
    EXPECT_EQ(exact.ReadString(), "abc");
    EXPECT_EQ(exact.stream->Remaining(), 0);

    ByteBuffer shortText(Bytes{0, 9, 'a', 'b'});
    EXPECT_EQ(shortText.ReadString(), "ab");

    ByteBuffer invalid(Bytes{0, 2, 0xFF, 'x'});
    EXPECT_EQ(invalid.ReadString(), "\xEF\xBF\xBDx");

    ByteBuffer run(Bytes{1, 2, 3});
    EXPECT_EQ(run.ReadBytes(5), (Bytes{1, 2, 3}));
    EXPECT_THROW(run.ReadBytes(-1), Engine::ArgumentError);
    EXPECT_THROW(run.ReadByte(), Engine::DataError);
}

TEST(ByteBuffer, FixedBuffersAreOverwrittenButNeverGrow) {
    ByteBuffer b(Bytes{0, 0, 0, 0, 9});
    b.WriteInt(-1);
    EXPECT_THROW(b.WriteShort(1), Engine::IoError);
    EXPECT_THROW(b.WriteString("x"), Engine::IoError);
    EXPECT_EQ(b.ToBytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 9}));
}

TEST(ByteBuffer, RefusesAStringItsCountCannotCarryAndWritesNothing) {
    ByteBuffer b;
    b.WriteString(std::string(65535, 'x'));
    EXPECT_EQ(b.stream->Length(), 65537);
    EXPECT_THROW(b.WriteString(std::string(65536, 'x')), Engine::ArgumentError);
    EXPECT_EQ(b.stream->Length(), 65537);
}

TEST(ByteBuffer, IsUnusableOnceClosed) {
    ByteBuffer b;
    b.Close();
    EXPECT_THROW(b.WriteInt(1), Engine::InvalidOperationError);
    EXPECT_THROW(b.ToBytes(), Engine::InvalidOperationError);
}

}  // namespace
}  // namespace Korvane
