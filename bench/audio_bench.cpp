// What a post of a loaded event costs, played to its end and noticed, against decoding the sound
// it plays: a post that read or decoded anything would cost at least the floor.
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_engine.h"
#include "ratio.h"

namespace {

using namespace Engine;

/// A quarter-second click at 48 kHz, in a bank of its own in a temporary folder.
struct Bank {
    Bytes wav;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvane-audio-bench-" + std::to_string(getpid()));
    SoundEngine engine{AudioOutputKind::Silent};

    Bank() {
        DecodedSound click{.channels = 1, .sampleRate = 48000};
        click.samples.resize(12000);
        for (size_t i = 0; i < click.samples.size(); ++i)
            click.samples[i] = 0.5f * float(std::sin(2 * std::numbers::pi * 1000 * double(i) / 48000));
        wav = EncodeWav(click);
        const Bytes bank = WriteSoundBank({.sounds = {{.name = "click", .bus = "sfx", .encoded = wav}},
                                           .events = {{SoundId("click"), {{.choice = {.sound = 0}}}}}});
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "ui.bnk", std::ios::binary)
            .write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
        engine.AddBasePath(folder.string());
        engine.LoadBank("ui");
        std::filesystem::remove_all(folder);
    }
};

Bank& Shared() {
    static Bank bank;
    return bank;
}

void PostingAnEffectToItsNotice(benchmark::State& state) {
    Bank& bank = Shared();
    int ended = 0;
    const EndOfEventCallback note = [&](uint64_t, uint32_t, PlayingId) { ++ended; };
    for (auto _ : state) {
        bank.engine.PostEvent(SoundId("click"), 0, kEndOfEvent, note);
        bank.engine.Update(0.3);
    }
    if (ended != state.iterations()) state.SkipWithError("an effect was not noticed");
}

void DecodingTheEffect(benchmark::State& state) {
    Bank& bank = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeSound(bank.wav));
}

BENCHMARK(PostingAnEffectToItsNotice);
BENCHMARK(DecodingTheEffect);

}  // namespace

int main(int argc, char** argv) {
    return Bench::Main(argc, argv, {{"PostingAnEffectToItsNotice", "DecodingTheEffect", 0.2}});
}
