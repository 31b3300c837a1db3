/*
 * Runs libsndfile over memory in both directions. `MemoryIo` supplies callbacks that act on a
 * `MemoryFile`, which holds either a span to read or a buffer to fill, plus the current position.
 * Decoding checks the format before it allocates, and encoding lets the buffer grow as libsndfile
 * writes. In both functions the `MemoryFile` is declared before the handle, because closing the
 * handle can still call back into it.
 */
#include "engine/audio/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace Engine {

namespace {

/// A byte buffer seen as a file by libsndfile.
struct MemoryFile {
    Bytes* out = nullptr;  // when writing
    ByteSpan in;
    sf_count_t at = 0;

    sf_count_t Size() const { return out ? sf_count_t(out->size()) : sf_count_t(in.size()); }
};

MemoryFile& FileOf(void* user) { return *static_cast<MemoryFile*>(user); }

SF_VIRTUAL_IO MemoryIo() {
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* u) { return FileOf(u).Size(); };
    io.seek = [](sf_count_t offset, int whence, void* u) {
        MemoryFile& f = FileOf(u);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f.at : f.Size();
        // A reader stops at the end of its bytes, while a writer may move past the end and fill
        // the gap later.
        f.at = std::clamp<sf_count_t>(base + offset, 0, f.out ? INT64_MAX : f.Size());
        return f.at;
    };
    io.read = [](void* ptr, sf_count_t count, void* u) {
        MemoryFile& f = FileOf(u);
        // Near the end fewer bytes are given: at 90 of 100, a request for 64 yields 10. A position
        // past the end yields 0.
        const sf_count_t n = std::clamp<sf_count_t>(f.Size() - f.at, 0, count);
        if (n > 0) std::memcpy(ptr, (f.out ? f.out->data() : f.in.data()) + f.at, size_t(n));
        f.at += n;
        return n;
    };
    io.write = [](const void* ptr, sf_count_t count, void* u) {
        MemoryFile& f = FileOf(u);
        // The buffer grows only when the write passes its end, so going back to rewrite a header
        // keeps the data after it.
        if (size_t(f.at + count) > f.out->size()) f.out->resize(size_t(f.at + count));
        std::memcpy(f.out->data() + f.at, ptr, size_t(count));
        f.at += count;
        return count;
    };
    io.tell = [](void* u) { return FileOf(u).at; };
    return io;
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

}  // namespace

DecodedSound DecodeSound(ByteSpan encoded) {
    MemoryFile file{.in = encoded};
    SF_VIRTUAL_IO io = MemoryIo();
    SF_INFO info{};
    SndfileHandle handle(sf_open_virtual(&io, SFM_READ, &info, &file));
    // With no handle to ask, null fetches the error of the failed open.
    if (!handle) throw SoundDecodeError(std::string("not a sound: ") + sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > 2)
        throw SoundDecodeError("a sound of " + std::to_string(info.channels) + " channels (1 or 2 are played)");
    if (info.samplerate <= 0 || info.frames < 0) throw SoundDecodeError("a sound without a sample rate");
    DecodedSound sound{.channels = info.channels, .sampleRate = info.samplerate};
    sound.samples.resize(size_t(info.frames) * size_t(info.channels));
    // Counts are in frames, not floats: 480 stereo frames fill 960 samples.
    const sf_count_t read = sf_readf_float(handle.get(), sound.samples.data(), info.frames);
    if (read != info.frames) throw SoundDecodeError("a sound whose data is cut short");
    return sound;
}

Bytes EncodeWav(const DecodedSound& sound) {
    Bytes out;
    MemoryFile file{.out = &out};
    SF_VIRTUAL_IO io = MemoryIo();
    SF_INFO info{
        .samplerate = sound.sampleRate, .channels = sound.channels, .format = SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    SndfileHandle handle(sf_open_virtual(&io, SFM_WRITE, &info, &file));
    if (!handle) throw SoundDecodeError(std::string("cannot write WAV: ") + sf_strerror(nullptr));
    // Samples beyond -1..1 are held at the 16-bit limits instead of wrapping round to the opposite
    // sign.
    sf_command(handle.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_writef_float(handle.get(), sound.samples.data(), sf_count_t(sound.Frames()));
    // Closing completes the WAV header, so it has to happen before `out` is returned.
    handle.reset();
    return out;
}

}  // namespace Engine
