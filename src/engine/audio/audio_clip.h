#pragma once
/// A sound as content: an encoded WAV or Ogg/Vorbis file from a bundle ("audio" entries) or the
/// in-package resources, decoded once when it loads. Sound banks play their own sounds; a clip is
/// what game code and scripts load by path.
#include "engine/assets/asset.h"
#include "engine/audio/sound_decoder.h"

namespace Engine {

class AudioClip : public Asset {
public:
    explicit AudioClip(DecodedSound sound) : sound_(std::move(sound)) {}

    const DecodedSound& sound() const { return sound_; }
    /// Seconds.
    float length() const { return static_cast<float>(sound_.Seconds()); }
    int32_t channels() const { return sound_.channels; }
    /// Sample frames a second.
    int32_t frequency() const { return sound_.sampleRate; }
    int32_t samples() const { return static_cast<int32_t>(sound_.Frames()); }

private:
    DecodedSound sound_;
};

/// Registers the "audio" loader and the ".wav" and ".ogg" resource extensions.
void RegisterAudioAssets();

}  // namespace Engine
