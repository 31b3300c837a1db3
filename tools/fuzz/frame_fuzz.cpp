// Fuzzes the game server's frame decoding: any byte stream, cut into receives at places taken from
// the input, must either yield records or stop with a malformed-frame error, never crash, read out
// of bounds or allocate for a length it has not received.
#include <cstddef>
#include <cstdint>

#include "core/error.h"
#include "net/wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte picks the transform and the size of each receive.
    const Korvane::Wire::Transform transform{(data[0] & 1) == 0};
    const size_t piece = 1 + data[1] % 64;
    Engine::ByteSpan stream(data + 2, size - 2);
    Korvane::Wire::FrameReader reader;
    size_t records = 0;
    try {
        for (size_t at = 0; at < stream.size(); at += piece) {
            reader.Feed(stream.subspan(at, std::min(piece, stream.size() - at)), [&](Engine::ByteSpan payload) {
                Korvane::Wire::DecodePayload(payload, transform, [&](Korvane::Message&&) { ++records; });
            });
        }
    } catch (const Engine::DataError&) {
        // A malformed frame: the connection would be closed.
    } catch (const Engine::Error&) {
        // The incoming transform refused its input.
    }
    return 0;
}
