// What the sound service costs to play an effect of a loaded bank to its end and notice it,
// against decoding the sound it plays: a play that read or decoded anything would cost at least
// the floor. The package is gone before the first play, so a play that read a file would fail.
// The play runs exactly 10,000 times and must leave no voice, post, notice or record behind.
#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "content/resources/k_resource_module.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_engine.h"
#include "engine/audio/sound_settings.h"
#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "packer.h"
#include "presentation/sound/audio_manager.h"
#include "presentation/sound/wwise_manager.h"
#include "ratio.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// A quarter-second click in the bank "ui" of a packed package, the service started on a silent
/// engine and the bank loaded by a first play.
struct Service {
    fs::path folder = fs::temp_directory_path() / ("korvane-sound-bench-" + std::to_string(getpid()));
    Engine::Bytes wav;
    Engine::Player player{Engine::PlayerOptions{true}};
    std::shared_ptr<Engine::SoundEngine> engine =
        std::make_shared<Engine::SoundEngine>(Engine::AudioOutputKind::Silent);
    Korvane::AudioManager* audio = nullptr;

    Service() {
        Engine::DecodedSound click{.channels = 1, .sampleRate = 48000};
        click.samples.resize(12000);
        for (size_t i = 0; i < click.samples.size(); ++i)
            click.samples[i] = 0.5f * float(std::sin(2 * std::numbers::pi * 1000 * double(i) / 48000));
        wav = Engine::EncodeWav(click);
        Put(folder / "source/SoundBanks/click.wav", std::string(wav.begin(), wav.end()));
        Put(folder / "source/SoundBanks/banks.json",
            R"({"banks": {"ui": {"sounds": {"click": {"file": "click.wav", "bus": "sfx"}},
                                 "events": {"ui_click_common": [{"play": "click"}]}}}})");
        Put(folder / "source/BundleResources/WwiseBundles/Settings/AkWwiseInitializationSettings.soundsettings", "{}");
        Put(folder / "source/BundleResources/WwiseBundles/Settings/AkWwiseInitializationSettingsAndroid.soundsettings",
            "{}");
        Engine::RegisterSoundSettingsAssets();
        Korvane::Pack::PackContent({folder / "source", folder / "out", "Android"});
        Engine::Device::Info().packagePath = (folder / "out/package").string();
        Engine::Device::Info().persistentDataPath = (folder / "data").string();
        Korvane::KResourceModule::InitResourcePath();
        Engine::SoundEngine::Install(engine);
        audio = Engine::SceneObject::Create("Audio")->AddComponent<Korvane::AudioManager>();
        audio->Init();
        audio->PlayClip("ui_click_common");
        engine->Update(0.3);
        fs::remove_all(folder);
    }
};

Service& Shared() {
    static Service service;
    return service;
}

void PlayingAnEffectToItsEnd(benchmark::State& state) {
    Service& s = Shared();
    auto& service = *Korvane::WwiseManager::Instance();
    int64_t played = 0;
    for (auto _ : state) {
        played += s.audio->PlayClip("ui_click_common", 1000, false) != 0;
        s.engine->Update(0.3);
    }
    if (played != state.iterations()) state.SkipWithError("an effect did not play");
    if (service.PlayingEffectCount() != 0 || s.engine->VoiceCount() != 0 || s.engine->PostCount() != 0 ||
        s.engine->PendingNotices() != 0)
        state.SkipWithError("an effect left a record, voice, post or notice behind");
}

void DecodingTheEffect(benchmark::State& state) {
    Service& s = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::DecodeSound(s.wav));
}

BENCHMARK(PlayingAnEffectToItsEnd)->Iterations(10000);
BENCHMARK(DecodingTheEffect);

}  // namespace

int main(int argc, char** argv) {
    return Bench::Main(argc, argv, {{"PlayingAnEffectToItsEnd", "DecodingTheEffect", 0.2}});
}
