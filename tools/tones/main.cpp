// Writes the sample's sounds into the folder given: two looping music pieces, a button click and
// a battle hit, all made from tones and noise, so the sample ships no recorded audio.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>

#include "engine/audio/sound_decoder.h"

namespace {

constexpr int kRate = 48000;
constexpr double kTau = 2 * std::numbers::pi;

Engine::DecodedSound Silence(double seconds) {
    Engine::DecodedSound sound{.channels = 1, .sampleRate = kRate};
    sound.samples.resize(size_t(seconds * kRate));
    return sound;
}

/// Adds a note with a soft attack and release, so loops and notes join without clicks.
void Note(Engine::DecodedSound& sound, double start, double length, double hertz, float level) {
    const size_t first = size_t(start * kRate), count = size_t(length * kRate);
    for (size_t i = 0; i < count && first + i < sound.samples.size(); ++i) {
        const double t = double(i) / kRate;
        const double envelope = std::min({1.0, t / 0.02, (length - t) / 0.05});
        sound.samples[first + i] += level * float(envelope * std::sin(kTau * hertz * t));
    }
}

/// Four bars of an arpeggio over a chord sequence; `beat` in seconds.
Engine::DecodedSound Music(const double (*chords)[3], int chordCount, double beat, float level) {
    Engine::DecodedSound sound = Silence(beat * 4 * chordCount);
    for (int c = 0; c < chordCount; ++c)
        for (int b = 0; b < 4; ++b) {
            const double at = (c * 4 + b) * beat;
            Note(sound, at, beat, chords[c][b % 3] * (b == 3 ? 2 : 1), level);
            Note(sound, at, beat, chords[c][0] / 2, level / 2);
        }
    return sound;
}

Engine::DecodedSound Click() {
    Engine::DecodedSound sound = Silence(0.04);
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = double(i) / kRate;
        sound.samples[i] = float(0.5 * std::exp(-t * 120) * std::sin(kTau * 1500 * t));
    }
    return sound;
}

/// A thump under a burst of noise, both dying away.
Engine::DecodedSound Hit() {
    Engine::DecodedSound sound = Silence(0.4);
    uint32_t noise = 12345;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = double(i) / kRate;
        noise = noise * 1664525u + 1013904223u;
        const double white = double(noise >> 8) / double(1u << 24) * 2 - 1;
        sound.samples[i] = float(0.4 * std::exp(-t * 12) * white + 0.5 * std::exp(-t * 8) * std::sin(kTau * 70 * t));
    }
    return sound;
}

void Write(const std::filesystem::path& file, const Engine::DecodedSound& sound) {
    const Engine::Bytes bytes = Engine::EncodeWav(sound);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        static const double calm[][3] = {
            {220.0, 261.6, 329.6}, {174.6, 220.0, 261.6}, {196.0, 246.9, 293.7}, {164.8, 207.7, 246.9}};
        static const double battle[][3] = {
            {146.8, 174.6, 220.0}, {146.8, 174.6, 220.0}, {130.8, 164.8, 196.0}, {138.6, 164.8, 207.7}};
        Write(folder / "bgm_main.wav", Music(calm, 4, 0.5, 0.25f));
        Write(folder / "bgm_battle.wav", Music(battle, 4, 0.25, 0.3f));
        Write(folder / "ui_click.wav", Click());
        Write(folder / "battle_attack.wav", Hit());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
