#include "script/payload.h"

#include <cstdlib>

namespace {

// Fixed for the life of the product: changing any of them moves every bundle offset and breaks
// the server dialogue.
constexpr uint32_t kKey = 0x985A827Fu;
constexpr uint32_t kStep = 0x30AB47D3u;
constexpr uint32_t kSpreadA = 0x4AE1CEC1u;
constexpr uint32_t kSpreadB = 0xC3CE524Du;
constexpr uint8_t kFirstLink = 0xB7;

// One key byte per position, so equal bytes at different places hide differently.
uint8_t KeyByte(uint32_t position) {
    uint32_t x = kKey + position * kStep;
    x ^= x >> 15;
    x *= kSpreadA;
    x ^= x >> 13;
    x *= kSpreadB;
    x ^= x >> 16;
    return static_cast<uint8_t>(x >> 24);
}

enum class Way { Hide, Reveal };

// Each hidden byte is also keyed by the hidden byte before it, so a change early in the buffer
// shows in every byte behind it.
unsigned char* Transform(const unsigned char* content, int32_t len, int32_t* outlen, Way way) {
    if (!outlen) return nullptr;
    *outlen = 0;
    if (!content || len <= 0) return nullptr;
    auto* out = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(len)));
    if (!out) {
        *outlen = -1;
        return nullptr;
    }
    uint8_t link = kFirstLink;
    for (int32_t i = 0; i < len; ++i) {
        out[i] = static_cast<unsigned char>(content[i] ^ KeyByte(static_cast<uint32_t>(i)) ^ link);
        link = way == Way::Hide ? out[i] : content[i];
    }
    *outlen = len;
    return out;
}

}  // namespace

extern "C" unsigned char* escape(const unsigned char* content, int32_t len, int32_t* outlen) {
    return Transform(content, len, outlen, Way::Hide);
}

extern "C" unsigned char* strip(const unsigned char* content, int32_t len, int32_t* outlen) {
    return Transform(content, len, outlen, Way::Reveal);
}
