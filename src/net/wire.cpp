/*
 * Turns messages into length-prefixed frames and cuts received bytes back into messages. On the
 * way in, FrameReader collects bytes until a frame is whole and passes its payload on as a view;
 * DecodePayload undoes the transform and the compression, and DecodeRecords copies each record
 * into a Message. EncodeFrame is the way out. Malformed input raises Engine::DataError, which
 * leaves it to the caller to give up the stream.
 */
#include "net/wire.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "core/error.h"
#include "core/text.h"
#include "framework/util.h"
#include "net/byte_buffer.h"

namespace Korvane::Wire {

namespace {

/// The reader's first room: one receive of the socket client.
constexpr size_t kSmallestRoom = 8192;
/// Receives start on a cache line.
constexpr size_t kAlignment = 64;

/// Reads big-endian fields of a payload; any read past its end is a malformed frame.
class Cursor {
public:
    explicit Cursor(Engine::ByteSpan bytes) : bytes_(bytes) {}

    size_t Remaining() const { return bytes_.size() - pos_; }
    Engine::ByteSpan Take(size_t count, const char* what) {
        // Compared with what is left rather than by adding to the position, so a huge count cannot
        // wrap round.
        if (count > Remaining()) Malformed(what, count);
        Engine::ByteSpan out = bytes_.subspan(pos_, count);
        pos_ += count;
        return out;
    }
    int32_t Int32(const char* what) {
        Engine::ByteSpan b = Take(4, what);
        return static_cast<int32_t>(uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3]);
    }
    std::string Name() {
        Engine::ByteSpan b = Take(2, "message name count");
        // Counts bytes, not characters: 0x01 0x02 means 258 bytes.
        const size_t count = size_t{b[0]} << 8 | b[1];
        return Engine::Text::SanitizeUtf8(Engine::AsText(Take(count, "message name")));
    }

    [[noreturn]] void Malformed(const char* what, int64_t count) const {
        throw Engine::DataError("malformed frame: " + std::string(what) + " needs " + std::to_string(count) +
                                " bytes, " + std::to_string(Remaining()) + " left");
    }

private:
    Engine::ByteSpan bytes_;
    size_t pos_ = 0;
};

void DecodeRecords(Engine::ByteSpan restored, const std::function<void(Message&&)>& sink) {
    Cursor frame(restored);
    const int32_t packetId = frame.Int32("packet id");
    while (frame.Remaining() > 0) {
        const int32_t length = frame.Int32("record length");
        if (length < 0) frame.Malformed("record", length);
        // A cursor of its own confines the name and data to this record. With length 13 and a
        // 4-byte name, 4 + 2 + 4 bytes go to the fields and 3 remain as data.
        Cursor record(frame.Take(static_cast<size_t>(length), "record"));
        const int32_t reqId = record.Int32("request id");
        std::string name = record.Name();
        Engine::ByteSpan data = record.Take(record.Remaining(), "data");
        // The data is copied because the span points into a buffer that is reused or freed after
        // decoding.
        sink(Message(packetId, std::move(name), reqId, Engine::Bytes(data.begin(), data.end())));
    }
}

}  // namespace

Engine::Bytes EncodeFrame(int32_t reqId, std::string_view msgName, Engine::ByteSpan body, Transform transform) {
    ByteBuffer payload;
    payload.WriteInt(reqId);
    payload.WriteString(msgName);
    payload.WriteRawBytes(body);
    Engine::Bytes bytes = payload.ToBytes();
    // Covers the request id and name as well as the body. The length is taken afterwards, so it
    // counts the bytes really sent, without its own four.
    if (transform.Outgoing(msgName)) bytes = Util::Escape(std::move(bytes));
    ByteBuffer frame;
    frame.WriteInt(static_cast<int32_t>(bytes.size()));
    frame.WriteRawBytes(bytes);
    return frame.ToBytes();
}

Engine::Bytes Gunzip(Engine::ByteSpan data, int64_t limit) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) throw Engine::DataError("gzip: cannot start inflating");
    Engine::Bytes out;
    uint8_t chunk[16384];
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    for (;;) {
        z.next_out = chunk;
        z.avail_out = sizeof(chunk);
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) break;
        const size_t produced = sizeof(chunk) - z.avail_out;
        // Checked before the append, over all members together, so the output does not grow past
        // the limit.
        if (static_cast<int64_t>(out.size() + produced) > limit) {
            inflateEnd(&z);
            throw Engine::DataError("malformed frame: inflated payload above " + std::to_string(limit) + " bytes");
        }
        out.insert(out.end(), chunk, chunk + produced);
        if (rc == Z_STREAM_END) {
            if (z.avail_in == 0) break;
            inflateReset(&z);  // another member follows
        } else if (produced == 0 && (z.avail_in == 0 || rc == Z_BUF_ERROR)) {
            // No output and no input left means truncated data; empty input ends here too. The
            // check after the loop then raises the error.
            break;
        }
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) throw Engine::DataError("gzip: the data is not complete gzip data");
    return out;
}

void DecodePayload(Engine::ByteSpan payload, Transform transform, const std::function<void(Message&&)>& sink) {
    if (payload.empty()) throw Engine::DataError("malformed frame: no flag byte");
    const uint8_t flag = payload[0];
    Engine::ByteSpan rest = payload.subspan(1);
    Engine::Bytes restored;
    if (transform.Incoming()) {
        // The flag byte lies outside the transform, which is undone before inflating. `restored`
        // owns the bytes that `rest` views.
        restored = Util::Strip(Engine::Bytes(rest.begin(), rest.end()));
        rest = restored;
    }
    if (flag == 1) {
        // Gunzip reads the old `restored` through `rest`; the assignment replaces it only once the
        // result is complete.
        restored = Gunzip(rest);
        rest = restored;
    }
    DecodeRecords(rest, sink);
}

std::span<uint8_t> FrameReader::Prepare(size_t count) {
    if (head_ + size_ + count > capacity_) Grow(size_ + count);
    return {Area() + size_, count};
}

void FrameReader::Grow(size_t needed) {
    // The extra 64 bytes leave room for the alignment offset, at most 63. A first request for 8192
    // bytes allocates 8256.
    const size_t capacity = std::max({needed + kAlignment, capacity_ * 2, kSmallestRoom});
    auto* grown = static_cast<uint8_t*>(std::realloc(block_.get(), capacity));
    // On failure the old block is intact and still owned. On success realloc has already disposed
    // of it, so it is released, not freed again.
    if (!grown) throw std::bad_alloc();
    (void)block_.release();
    block_.reset(grown);
    capacity_ = capacity;
    // A block 16 bytes past a boundary gets a head of 48. The new address may be aligned
    // differently, in which case the bytes move to the new head.
    const size_t head = (kAlignment - reinterpret_cast<uintptr_t>(grown) % kAlignment) % kAlignment;
    if (head != head_) std::memmove(grown + head, grown + head_, size_);
    head_ = head;
}

void FrameReader::Commit(size_t count, const PayloadSink& onPayload) {
    size_ += count;
    bool cut = false;
    while (size_ - start_ > 4) {
        const uint8_t* p = Area() + start_;
        const int32_t length =
            static_cast<int32_t>(uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
        if (length < 0 || length > kMaxFrameBytes)
            throw Engine::DataError("malformed frame: length " + std::to_string(length));
        // The frame is incomplete: its bytes stay put, and a later Commit reads the length again.
        if (size_ - start_ - 4 < static_cast<size_t>(length)) break;
        // The span stays valid while the callback runs: nothing is received until it returns.
        onPayload(Engine::ByteSpan(p + 4, static_cast<size_t>(length)));
        start_ += 4 + static_cast<size_t>(length);
        cut = true;
    }
    if (!cut) return;
    // Only the start of an unfinished frame moves, and it moves once: no frame is cut until its
    // last byte is in. It moves to where the next receive starts on a boundary.
    const size_t tail = size_ - start_;
    // With a tail of 10 bytes, `to` is 54 and the next receive starts at 64.
    const size_t to = (kAlignment - tail % kAlignment) % kAlignment;
    if (tail > 0) std::memmove(Area() + to, Area() + start_, tail);
    start_ = to;
    size_ = to + tail;
}

void FrameReader::Feed(Engine::ByteSpan bytes, const PayloadSink& onPayload) {
    if (bytes.empty()) return;
    std::memcpy(Prepare(bytes.size()).data(), bytes.data(), bytes.size());
    Commit(bytes.size(), onPayload);
}

}  // namespace Korvane::Wire
