/*
 * Wraps an OpenAL device, or a loopback device mixing into memory, behind calls that take plain
 * integer names. Open fills in the fields only once a context is current, so without device_ the
 * calls return 0, true or nothing. A play takes a source from AcquireSource, passes it to Start
 * with a buffer from CreateBuffer, and gives it back through ReleaseSource for the next play.
 */
#include "engine/audio/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/scene/log.h"

namespace Engine {

namespace {

/// OpenAL Soft mixes at most this many sources at once by default; plays beyond it keep time
/// silently.
constexpr size_t kMaxSources = 255;

}  // namespace

struct AudioOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    // OpenAL will not close a device that still has a context, so the context goes first, after it
    // stops being current. Either pointer is null when Open failed part way.
    ~Device() {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<AudioOutput> AudioOutput::Open(AudioOutputKind kind, int loopbackRate) {
    std::unique_ptr<AudioOutput> output(new AudioOutput());
    if (kind == AudioOutputKind::Silent) return output;
    auto device = std::make_unique<Device>();
    std::vector<ALCint> attributes{ALC_HRTF_SOFT, ALC_FALSE,        ALC_OUTPUT_LIMITER_SOFT,
                                   ALC_FALSE,     ALC_MONO_SOURCES, ALCint(kMaxSources)};
    int channels = 2;
    if (kind == AudioOutputKind::Loopback) {
        device->device = alcLoopbackOpenDeviceSOFT(nullptr);
        // Mono output: a sound heard from the listener's place reaches it at its own gain.
        const ALCenum layout = device->device && alcIsRenderFormatSupportedSOFT(device->device, loopbackRate,
                                                                                ALC_MONO_SOFT, ALC_FLOAT_SOFT)
                                   ? ALC_MONO_SOFT
                                   : ALC_STEREO_SOFT;
        channels = layout == ALC_MONO_SOFT ? 1 : 2;
        attributes.insert(attributes.end(), {ALC_FORMAT_CHANNELS_SOFT, layout, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                             ALC_FREQUENCY, loopbackRate});
    } else {
        device->device = alcOpenDevice(nullptr);
    }
    // The zero ends the list of key and value pairs, so it must follow the loopback pairs.
    attributes.push_back(0);
    if (device->device) device->context = alcCreateContext(device->device, attributes.data());
    // On failure the local device is freed at the return and output keeps its defaults: Silent, 0
    // channels, rate 0.
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        Debug::LogWarning("No sound device: sound keeps time silently");
        return output;
    }
    ALCint rate = loopbackRate;
    // The device may run at a rate of its own, so Rate() reports what it says rather than what was
    // asked.
    alcGetIntegerv(device->device, ALC_FREQUENCY, 1, &rate);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    output->kind_ = kind;
    output->channels_ = channels;
    output->rate_ = rate;
    output->device_ = std::move(device);
    return output;
}

AudioOutput::~AudioOutput() {
    // This body runs before device_ is destroyed, so the context is still there to delete the
    // sources from.
    if (!device_) return;
    for (uint32_t source : freeSources_)
        alDeleteSources(1, &source);
}

uint32_t AudioOutput::CreateBuffer(const DecodedSound& sound) {
    if (!device_) return 0;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // The size is in bytes: 2,000 samples of 4 bytes give 8,000.
    alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, sound.samples.data(),
                 ALsizei(sound.samples.size() * sizeof(float)), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void AudioOutput::DeleteBuffer(uint32_t buffer) {
    if (device_ && buffer) alDeleteBuffers(1, &buffer);
}

uint32_t AudioOutput::AcquireSource() {
    if (!device_) return 0;
    if (freeSources_.empty()) {
        // A source is made only when none is free, so the pool grows to the largest number held at
        // once, up to 255.
        if (made_ >= kMaxSources) return 0;
        ALuint source = 0;
        // Clears an error left by an earlier call, which would otherwise pass for a failure of
        // alGenSources.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++made_;
        freeSources_.push_back(source);
    }
    const uint32_t source = freeSources_.back();
    freeSources_.pop_back();
    ++inUse_;
    return source;
}

void AudioOutput::ReleaseSource(uint32_t source) {
    if (!device_ || !source) return;
    alSourceStop(source);
    // The source must be stopped before its buffer can be changed. Detaching it here matters for
    // DeleteBuffer, as OpenAL refuses to delete a buffer that a source still holds.
    alSourcei(source, AL_BUFFER, 0);
    freeSources_.push_back(source);
    --inUse_;
}

void AudioOutput::Start(uint32_t source, uint32_t buffer, bool loop, bool relative, Vector3 position, float gain) {
    if (!device_ || !source) return;
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    // A relative source at the origin sits on the listener. The position is set even then, because
    // a reused source keeps the place of its last play.
    SetPosition(source, relative ? Vector3{} : position);
    alSourcePlay(source);
}

void AudioOutput::SetGain(uint32_t source, float gain) {
    if (device_ && source) alSourcef(source, AL_GAIN, gain);
}

void AudioOutput::SetPosition(uint32_t source, Vector3 position) {
    if (device_ && source) alSource3f(source, AL_POSITION, position.x, position.y, position.z);
}

void AudioOutput::Pause(uint32_t source) {
    if (device_ && source) alSourcePause(source);
}

void AudioOutput::Resume(uint32_t source) {
    // Continues a paused source where it halted, but starts a finished one from the beginning.
    if (device_ && source) alSourcePlay(source);
}

bool AudioOutput::Stopped(uint32_t source) const {
    if (!device_ || !source) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A paused source is not stopped, so it still counts as playing here.
    return state == AL_STOPPED;
}

void AudioOutput::SetListenerPosition(Vector3 position) {
    if (device_) alListener3f(AL_POSITION, position.x, position.y, position.z);
}

void AudioOutput::Render(std::span<float> out) {
    if (kind_ != AudioOutputKind::Loopback || channels_ == 0) return;
    // OpenAL counts frames, not floats: 960 floats in stereo are 480 frames. A Loopback kind
    // implies that device_ is set, since Open assigns both together.
    alcRenderSamplesSOFT(device_->device, out.data(), ALCsizei(out.size() / size_t(channels_)));
}

}  // namespace Engine
