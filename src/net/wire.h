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
#include <functional>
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

/// Cuts a byte stream into frames. Bytes are kept only until their frame is complete, and the
/// cost per byte does not depend on the frame's size.
class FrameReader {
public:
    /// Appends received bytes and hands every complete payload to `onPayload`, in order. A
    /// malformed length raises Engine::DataError; the reader is then unusable.
    void Feed(Engine::ByteSpan bytes, const std::function<void(Engine::ByteSpan)>& onPayload);
    /// Bytes received but not yet cut into a frame.
    Engine::ByteSpan Pending() const { return Engine::ByteSpan(buffer_).subspan(start_); }

private:
    Engine::Bytes buffer_;
    size_t start_ = 0;  // the first byte not yet cut
};

}  // namespace Korvane::Wire
