#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/error.h"
#include "framework/util.h"
#include "net/byte_buffer.h"
#include "net/wire.h"

namespace Korvane {
namespace {

using Engine::Bytes;

Bytes Record(int32_t reqId, const std::string& name, const Bytes& data) {
    ByteBuffer b;
    b.WriteInt(reqId);
    b.WriteString(name);
    b.WriteRawBytes(data);
    return b.ToBytes();
}

/// The restored payload: packet id, then each record with its length.
Bytes Records(int32_t packetId, const std::vector<Bytes>& records) {
    ByteBuffer b;
    b.WriteInt(packetId);
    for (const Bytes& r : records) {
        b.WriteInt(static_cast<int32_t>(r.size()));
        b.WriteRawBytes(r);
    }
    return b.ToBytes();
}

Bytes Payload(uint8_t flag, const Bytes& rest) {
    Bytes p{flag};
    p.insert(p.end(), rest.begin(), rest.end());
    return p;
}

Bytes Frame(const Bytes& payload) {
    ByteBuffer b;
    b.WriteInt(static_cast<int32_t>(payload.size()));
    b.WriteRawBytes(payload);
    return b.ToBytes();
}

std::vector<Message> Decode(const Bytes& payload, Wire::Transform transform = {}) {
    std::vector<Message> out;
    Wire::DecodePayload(payload, transform, [&](Message&& m) { out.push_back(std::move(m)); });
    return out;
}

struct Cuts {
    std::vector<Bytes> payloads;
    void Feed(Wire::FrameReader& reader, const Bytes& bytes) {
        reader.Feed(bytes, [this](Engine::ByteSpan p) { payloads.emplace_back(p.begin(), p.end()); });
    }
};

TEST(FrameReader, CutsFramesArrivingOneByteAtATime) {
    const Bytes frame = Frame(Bytes{1, 2, 3});
    Wire::FrameReader reader;
    Cuts cuts;
    for (size_t i = 0; i < frame.size(); ++i) {
        cuts.Feed(reader, Bytes{frame[i]});
        EXPECT_EQ(cuts.payloads.size(), i + 1 == frame.size() ? 1u : 0u) << "after byte " << i;
    }
    EXPECT_EQ(cuts.payloads[0], (Bytes{1, 2, 3}));
    EXPECT_TRUE(reader.Pending().empty());
}

TEST(FrameReader, CutsGluedFramesInOrderAndKeepsATail) {
    Bytes glued = Frame(Bytes{1});
    const Bytes second = Frame(Bytes{2, 2});
    const Bytes third = Frame(Bytes{3, 3, 3});
    glued.insert(glued.end(), second.begin(), second.end());
    glued.insert(glued.end(), third.begin(), third.begin() + 3);
    Wire::FrameReader reader;
    Cuts cuts;
    cuts.Feed(reader, glued);
    ASSERT_EQ(cuts.payloads.size(), 2u);
    EXPECT_EQ(cuts.payloads[0], (Bytes{1}));
    EXPECT_EQ(cuts.payloads[1], (Bytes{2, 2}));
    EXPECT_EQ(Bytes(reader.Pending().begin(), reader.Pending().end()), Bytes(third.begin(), third.begin() + 3));
    cuts.Feed(reader, Bytes(third.begin() + 3, third.end()));
    EXPECT_EQ(cuts.payloads.back(), (Bytes{3, 3, 3}));
}

TEST(FrameReader, AnEmptyFrameWaitsForItsFifthByte) {
    Wire::FrameReader reader;
    Cuts cuts;
    cuts.Feed(reader, Bytes{0, 0, 0, 0});
    EXPECT_TRUE(cuts.payloads.empty());  // exactly the four length bytes do not start a frame
    cuts.Feed(reader, Bytes{0, 0, 0, 1, 9});
    ASSERT_EQ(cuts.payloads.size(), 2u);
    EXPECT_TRUE(cuts.payloads[0].empty());
}

TEST(FrameReader, KeepsEveryByteWhileItsBufferGrowsAndTailsMove) {
    // Frames from empty to far beyond the first room, glued and received in pieces that never
    // line up with them, so the buffer grows with bytes pending and tails move after each cut.
    std::vector<Bytes> sent;
    Bytes stream;
    for (size_t size : {0u, 1u, 63u, 65u, 8191u, 300000u, 3u, 1048576u, 17u}) {
        Bytes payload(size);
        for (size_t i = 0; i < size; ++i)
            payload[i] = static_cast<uint8_t>(i * 31 + size);
        const Bytes frame = Frame(payload);
        stream.insert(stream.end(), frame.begin(), frame.end());
        sent.push_back(std::move(payload));
    }
    for (size_t piece : {7919u, 8192u, 100000u}) {
        Wire::FrameReader reader;
        Cuts cuts;
        for (size_t at = 0; at < stream.size(); at += piece) {
            const size_t n = std::min(piece, stream.size() - at);
            auto room = reader.Prepare(n);
            std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), n, room.begin());
            reader.Commit(n, [&](Engine::ByteSpan p) { cuts.payloads.emplace_back(p.begin(), p.end()); });
        }
        EXPECT_EQ(cuts.payloads, sent) << "in pieces of " << piece;
        EXPECT_TRUE(reader.Pending().empty());
    }
}

TEST(FrameReader, RefusesLengthsItCannotTrust) {
    const Bytes bad[] = {
        {0xFF, 0xFF, 0xFF, 0xFE, 0},  // negative
        {0x10, 0x00, 0x00, 0x01, 0},  // above 256 MiB
        {0x7F, 0xFF, 0xFF, 0xFF, 0},
    };
    for (const Bytes& bytes : bad) {
        Wire::FrameReader reader;
        Cuts cuts;
        EXPECT_THROW(cuts.Feed(reader, bytes), Engine::DataError);
        // Nothing was reserved for the claimed length.
        EXPECT_LE(reader.Pending().size(), bytes.size());
    }
}

TEST(WireDecode, ReadsRecordsOfOneFrameWithItsPacketId) {
    const auto messages =
        Decode(Payload(0, Records(42, {Record(1, "Login", {9, 9}), Record(-3, "Tick", {}), Record(2, "", {5})})));
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].PacketId, 42);
    EXPECT_EQ(messages[0].MsgName, "Login");
    EXPECT_EQ(messages[0].ReqId, 1);
    EXPECT_EQ(messages[0].Data, (Bytes{9, 9}));
    EXPECT_EQ(messages[1].ReqId, -3);
    EXPECT_TRUE(messages[1].Data.empty());
    EXPECT_EQ(messages[2].PacketId, 42);
    EXPECT_TRUE(Decode(Payload(0, Records(7, {}))).empty());
}

TEST(WireDecode, TheFlagSelectsCompression) {
    const Bytes records = Records(5, {Record(1, "A", {1, 2, 3})});
    EXPECT_EQ(Decode(Payload(1, Util::Zip(Engine::ByteSpan(records)))).at(0).Data, (Bytes{1, 2, 3}));
    EXPECT_EQ(Decode(Payload(2, records)).at(0).MsgName, "A");  // any flag but 1 is plain
    EXPECT_THROW(Decode(Payload(1, records)), Engine::DataError);
}

TEST(WireDecode, StripsIncomingPayloadsOnlyWhenEncrypted) {
    const Bytes records = Records(5, {Record(1, "A", {1})});
    const Wire::Transform encrypted{false};
    EXPECT_EQ(Decode(Payload(0, Util::Escape(records)), encrypted).at(0).MsgName, "A");
    const Bytes zipped = Util::Zip(Engine::ByteSpan(records));
    EXPECT_EQ(Decode(Payload(1, Util::Escape(zipped)), encrypted).at(0).Data, (Bytes{1}));
    EXPECT_EQ(Decode(Payload(0, records)).at(0).MsgName, "A");
}

TEST(WireDecode, MalformedRecordsAreNeverDeliveredCutShort) {
    Bytes overrun = Records(1, {Record(1, "A", {1})});
    overrun[7] += 1;  // the record claims one byte more than the frame has left
    Bytes negative = Records(1, {});
    for (uint8_t b : {0xFF, 0xFF, 0xFF, 0xF0})
        negative.push_back(b);
    Bytes longName = Records(1, {Bytes{0, 0, 0, 1, 0, 9, 'a'}});
    const Bytes cases[] = {overrun, negative, longName, Bytes{0, 0}};
    for (const Bytes& restored : cases) {
        std::vector<Message> got;
        EXPECT_THROW(Wire::DecodePayload(Payload(0, restored), {}, [&](Message&& m) { got.push_back(std::move(m)); }),
                     Engine::DataError);
        EXPECT_TRUE(got.empty());
    }
    EXPECT_THROW(Decode(Bytes{}), Engine::DataError);
}

TEST(WireDecode, KeepsRecordsBeforeAMalformedOne) {
    Bytes restored = Records(1, {Record(1, "A", {}), Record(2, "B", {})});
    restored.push_back(0x7F);  // a length cut off after one byte
    std::vector<Message> got;
    EXPECT_THROW(Wire::DecodePayload(Payload(0, restored), {}, [&](Message&& m) { got.push_back(std::move(m)); }),
                 Engine::DataError);
    EXPECT_EQ(got.size(), 2u);
}

TEST(WireDecode, CapsWhatAPayloadInflatesTo) {
    const Bytes big(1 << 20, 0);
    const Bytes zipped = Util::Zip(Engine::ByteSpan(big));
    EXPECT_EQ(Wire::Gunzip(zipped, 1 << 20).size(), big.size());
    EXPECT_THROW(Wire::Gunzip(zipped, (1 << 20) - 1), Engine::DataError);
    Bytes twoMembers = Util::Zip(std::string_view("ab"));
    const Bytes second = Util::Zip(std::string_view("cd"));
    twoMembers.insert(twoMembers.end(), second.begin(), second.end());
    EXPECT_EQ(Wire::Gunzip(twoMembers), Engine::ToBytes("abcd"));
}

TEST(WireEncode, TransformsOnlyWhatTheSwitchSays) {
    auto payloadOf = [](const Bytes& frame) { return Bytes(frame.begin() + 4, frame.end()); };
    const Bytes body{1, 2};
    const Bytes plain = Record(7, "Move", body);
    const Bytes auth = Record(7, "SessionAuthParams", body);
    const Bytes authLower = Record(7, "sessionauthparams", body);
    const Wire::Transform open{true}, closed{false};
    EXPECT_EQ(payloadOf(Wire::EncodeFrame(7, "Move", body, open)), plain);
    EXPECT_EQ(payloadOf(Wire::EncodeFrame(7, "SessionAuthParams", body, open)), Util::Escape(auth));
    EXPECT_EQ(payloadOf(Wire::EncodeFrame(7, "sessionauthparams", body, open)), authLower);
    EXPECT_EQ(payloadOf(Wire::EncodeFrame(7, "Move", body, closed)), Util::Escape(plain));
    const Bytes frame = Wire::EncodeFrame(7, "Move", body, open);
    EXPECT_EQ(ByteBuffer(frame).ReadInt32(), static_cast<int32_t>(frame.size() - 4));
}

}  // namespace
}  // namespace Korvane
