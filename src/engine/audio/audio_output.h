#pragma once
/// The OpenAL side of the sound engine: a device (or a loopback device that mixes into memory),
/// sample buffers and a pool of sources that are reused rather than made and deleted per play.
/// A silent output has none of these; every call on it does nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/math/vector.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_engine.h"

namespace Engine {

class AudioOutput {
public:
    /// Falls back to a silent output when the device cannot be opened.
    static std::unique_ptr<AudioOutput> Open(AudioOutputKind kind, int loopbackRate);
    ~AudioOutput();

    AudioOutputKind Kind() const { return kind_; }
    int Channels() const { return channels_; }
    int Rate() const { return rate_; }

    /// 0 on a silent output.
    uint32_t CreateBuffer(const DecodedSound& sound);
    void DeleteBuffer(uint32_t buffer);

    /// 0 when silent or every source is busy.
    uint32_t AcquireSource();
    void ReleaseSource(uint32_t source);
    size_t SourcesInUse() const { return inUse_; }

    /// `relative`: heard from the listener's own place (at full level), not from `position`.
    void Start(uint32_t source, uint32_t buffer, bool loop, bool relative, Vector3 position, float gain);
    void SetGain(uint32_t source, float gain);
    void SetPosition(uint32_t source, Vector3 position);
    void Pause(uint32_t source);
    void Resume(uint32_t source);
    bool Stopped(uint32_t source) const;
    void SetListenerPosition(Vector3 position);

    void Render(std::span<float> out);

private:
    struct Device;
    AudioOutput() = default;

    AudioOutputKind kind_ = AudioOutputKind::Silent;
    int channels_ = 0;
    int rate_ = 0;
    std::unique_ptr<Device> device_;
    std::vector<uint32_t> freeSources_;
    size_t inUse_ = 0;
    size_t made_ = 0;
};

}  // namespace Engine
