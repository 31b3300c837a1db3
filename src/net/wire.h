#pragma once
/// The game server protocol's framing. Both directions carry frames: a signed 32-bit big-endian
/// length, then that many payload bytes.
///
/// Outgoing payload: request id (32 bits), message name (16-bit count + UTF-8), body.
/// Incoming payload: a flag byte (1: the rest is gzip data), then the rest, which once restored
/// holds a 32-bit packet id and records to its end, each a 32-bit length and that many bytes of
/// request id, message name and data.
///
/// The decoding side never trusts a length: a negative one, one above kMaxFrameBytes, or a record
/// that claims more than its frame holds makes the frame malformed (Engine::DataError), and nothing
/// is allocated for a length before its bytes have arrived.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "core/bytes.h"
#include "net/message.h"

namespace Korvane::Wire {

/// The largest frame, and the largest payload that a compressed frame may inflate to.
inline constexpr int64_t kMaxFrameBytes = int64_t{256} << 20;
/// The message whose payload is always transformed on the way out.
inline constexpr std::string_view kAuthMessage = "SessionAuthParams";

/// How payloads are transformed on the wire; `noEncrypt` is the scripts' switch.
struct Transform {
    bool noEncrypt = true;
    bool Outgoing(std::string_view msgName) const { return !noEncrypt || msgName == kAuthMessage; }
    bool Incoming() const { return !noEncrypt; }
};

/// The whole frame of one outgoing message.
Engine::Bytes EncodeFrame(int32_t reqId, std::string_view msgName, Engine::ByteSpan body, Transform transform);

/// Inflates gzip data (members back to back) up to `limit` bytes; more is Engine::DataError.
Engine::Bytes Gunzip(Engine::ByteSpan data, int64_t limit = kMaxFrameBytes);

/// Decodes one payload into its records, handed to `sink` in frame order. Records before a
/// malformed one have been handed over when the error is raised.
void DecodePayload(Engine::ByteSpan payload, Transform transform, const std::function<void(Message&&)>& sink);

/// Cuts a byte stream into frames. The socket receives straight into the reader's buffer
/// (Prepare, then Commit), so each byte is written once, and bytes are kept only until their frame
/// is complete. The buffer grows by doubling with what has arrived, never with what a length
/// claims, and keeps its room for the connection's next frames. Receives land on cache-line
/// boundaries, where the system copies fastest.
class FrameReader {
public:
    using PayloadSink = std::function<void(Engine::ByteSpan)>;

    FrameReader() = default;
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;

    /// Room for `count` more bytes behind the pending ones, valid until the next call.
    std::span<uint8_t> Prepare(size_t count);
    /// Takes `count` bytes written into the prepared room and hands every complete payload to
    /// `onPayload`, in order. A malformed length raises Engine::DataError; the reader is then
    /// unusable.
    void Commit(size_t count, const PayloadSink& onPayload);
    /// Prepare, copy and Commit in one call.
    void Feed(Engine::ByteSpan bytes, const PayloadSink& onPayload);
    /// Bytes received but not yet cut into a frame.
    Engine::ByteSpan Pending() const { return {Area() + start_, size_ - start_}; }

private:
    uint8_t* Area() const { return block_.get() + head_; }
    void Grow(size_t needed);

    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    // Grown with realloc: a large block moves by remapping its pages instead of copying them.
    std::unique_ptr<uint8_t, Free> block_;
    size_t capacity_ = 0;  // of the block
    size_t head_ = 0;      // where the cache-line aligned area starts in the block
    size_t start_ = 0;     // the first byte not yet cut, from the area's start
    size_t size_ = 0;      // the end of the received bytes, from the area's start
};

}  // namespace Korvane::Wire
