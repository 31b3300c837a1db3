#pragma once
/// Decodes an encoded sound (WAV, Ogg/Vorbis, anything libsndfile reads) from memory into
/// interleaved 32-bit float samples, and writes WAV files for the packer and the tests.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/bytes.h"

namespace Engine {

class SoundDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DecodedSound {
    int channels = 1;            // 1 or 2
    int sampleRate = 0;          // frames a second
    std::vector<float> samples;  // interleaved, -1..1

    size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    double Seconds() const { return sampleRate ? double(Frames()) / sampleRate : 0; }
};

/// Throws SoundDecodeError for bytes that are no sound, or a sound of more than two channels.
DecodedSound DecodeSound(ByteSpan encoded);
/// 16-bit PCM WAV bytes of the samples.
Bytes EncodeWav(const DecodedSound& sound);

}  // namespace Engine
