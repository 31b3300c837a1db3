#pragma once
/// Derives the number of leading bytes in front of a bundle file's data from its escaped file
/// name (the name run through the scripting library's `escape`, script/payload.h). The content
/// packer writes that many bytes and the client skips them; neither stores the count. Both must
/// therefore include this header and use exactly these values and that transform: changing any of
/// them moves the data of every bundle already built, and the client can no longer open them.
#include <cstddef>
#include <cstdint>
#include <limits>

#include "core/bytes.h"

namespace Korvane::NameOffset {

inline constexpr uint32_t kSeed = 0xC180857Du;
/// Odd, so that multiplying modulo 2^32 is reversible and loses no bits of the state.
inline constexpr uint32_t kMultiplier = 0x16DD007Bu;
/// Shift amounts of the final mix, in the order they apply (left, right, left, right, left).
inline constexpr int kShiftA = 7;
inline constexpr int kShiftB = 13;
inline constexpr int kShiftC = 3;
inline constexpr int kShiftD = 17;
inline constexpr int kShiftE = 9;

/// The name hash of any bytes. Additions, multiplications and left shifts wrap modulo 2^32; the
/// right shifts are arithmetic, as on a signed 32-bit value.
constexpr int32_t Hash(Engine::ByteSpan data) {
    uint32_t h = kSeed;
    for (const uint8_t x : data) {
        h ^= x;
        h *= kMultiplier;
    }
    const auto arithmeticRight = [](uint32_t v, int shift) {
        return static_cast<uint32_t>(static_cast<int32_t>(v) >> shift);
    };
    h += h << kShiftA;
    h ^= arithmeticRight(h, kShiftB);
    h += h << kShiftC;
    h ^= arithmeticRight(h, kShiftD);
    h += h << kShiftE;
    return static_cast<int32_t>(h);
}

/// The offset for a name hash over an escaped name of `escapedLength` bytes: |hash| modulo the
/// length, so always below it. An empty name gives 0, and so does -2^31, the one hash without a
/// positive counterpart.
constexpr int32_t FromHash(int32_t hash, size_t escapedLength) {
    if (escapedLength == 0 || hash == std::numeric_limits<int32_t>::min()) return 0;
    const int64_t magnitude = hash < 0 ? -static_cast<int64_t>(hash) : hash;
    return static_cast<int32_t>(magnitude % static_cast<int64_t>(escapedLength));
}

}  // namespace Korvane::NameOffset
