#pragma once
/// A packed package with sound banks (a music bank and an effects bank of generated tones) and
/// the sound settings, installed as the device's package; a player whose frames run a loopback
/// sound engine, so tests measure the samples it mixes; and a fresh sound service.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "content/resources/res_mgr.h"
#include "engine/assets/asset_bundle.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_driver.h"
#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "packer.h"
#include "presentation/sound/audio_manager.h"
#include "presentation/sound/wwise_manager.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {

inline constexpr int kRate = 48000;
inline const double kSineRms = 1 / std::sqrt(2.0);

/// A sine tone as a WAV file.
inline std::string Tone(double seconds, float amplitude, double hertz = 440) {
    Engine::DecodedSound sound{.channels = 1, .sampleRate = kRate};
    sound.samples.resize(size_t(seconds * kRate));
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = amplitude * float(std::sin(2 * std::numbers::pi * hertz * double(i) / kRate));
    const Engine::Bytes bytes = Engine::EncodeWav(sound);
    return std::string(bytes.begin(), bytes.end());
}

/// Music at 0.5 ("bgm_main", chosen by the switch "scene") or 0.2 ("bgm_battle"), both looping;
/// effects: a 50 ms click at 0.25, a one-second hit at 0.3 and a silent 0.3 s "duck" that only
/// lowers the music.
inline constexpr const char* kBanks = R"({
    "parameters": {"musicVolume": {"default": 100, "max": 100}, "sfxVolume": {"default": 100, "max": 100}},
    "switches": {"scene": ["main", "battle"]},
    "states": {"weather": ["sunny", "rain"]},
    "banks": {
        "music": {
            "sounds": {"bgm_main": {"file": "main.wav", "bus": "music", "parameter": "musicVolume"},
                       "bgm_battle": {"file": "battle.wav", "bus": "music", "parameter": "musicVolume"}},
            "events": {
                "bgm_start": [{"play": {"switch": "scene", "cases": {"main": "bgm_main", "battle": "bgm_battle"},
                                        "default": "bgm_main"}, "loop": true}],
                "bgm_battle": [{"play": "bgm_battle", "loop": true}],
                "musicMute": [{"mute": "music"}], "musicUnMute": [{"unmute": "music"}],
                "pause_all": [{"pause": ""}], "resume_all": [{"resume": ""}]
            }
        },
        "ui": {
            "sounds": {"click": {"file": "click.wav", "bus": "sfx", "parameter": "sfxVolume"},
                       "hit": {"file": "hit.wav", "bus": "sfx", "parameter": "sfxVolume"},
                       "duck": {"file": "duck.wav", "bus": "sfx"}},
            "events": {"ui_click_common": [{"play": "click"}], "battle_hit": [{"play": "hit"}],
                       "voice": [{"play": "duck"}], "voice_long": [{"play": "hit"}],
                       "sfxMute": [{"mute": "sfx"}], "sfxUnMute": [{"unmute": "sfx"}]}
        }
    }
})";

inline constexpr double kMusic = 0.5, kBattleMusic = 0.2, kClick = 0.25, kHit = 0.3;
inline constexpr double kClickSeconds = 0.05;

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        Engine::Testing::DeclarePresentationTypes();
        auto& device = Engine::Device::Info();
        saved_ = device;
        device.packagePath = (folder.Path() / "out/package").string();
        device.persistentDataPath = (folder.Path() / "data").string();
        std::filesystem::create_directories(device.persistentDataPath);
        WwiseManager::Replace(nullptr);
    }
    ~SoundTest() override {
        WwiseManager::Replace(nullptr);
        ResMgr::DisposeAll();
        Engine::AssetBundle::UnloadAllAssetBundles(true);
        Engine::Device::Info() = saved_;
        KResourceModule::InitResourcePath();
    }

    /// The common and Android settings, and the banks unless `banks` is false.
    void PutSource(bool banks = true) {
        folder.Put("source/BundleResources/WwiseBundles/Settings/AkWwiseInitializationSettings.soundsettings", "{}");
        folder.Put("source/BundleResources/WwiseBundles/Settings/AkWwiseInitializationSettingsAndroid.soundsettings",
                   "{}");
        if (!banks) return;
        folder.Put("source/SoundBanks/banks.json", kBanks);
        folder.Put("source/SoundBanks/main.wav", Tone(1, float(kMusic)));
        folder.Put("source/SoundBanks/battle.wav", Tone(1, float(kBattleMusic)));
        folder.Put("source/SoundBanks/click.wav", Tone(kClickSeconds, float(kClick), 1000));
        folder.Put("source/SoundBanks/hit.wav", Tone(1, float(kHit), 660));
        folder.Put("source/SoundBanks/duck.wav", Tone(0.3, 0));
    }

    void Pack() {
        Pack::PackContent({folder.Path() / "source", folder.Path() / "out", "Android"});
        KResourceModule::InitResourcePath();
    }

    /// Packs the full source and starts the service through a sound manager.
    AudioManager& Start() {
        PutSource();
        Pack();
        audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
        audio->Init();
        EXPECT_TRUE(Service().Initialized());
        return *audio;
    }

    static WwiseManager& Service() { return *WwiseManager::Instance(); }
    static Engine::SoundEngine& Sound() { return *Engine::SoundEngine::Instance(); }

    /// The root mean square of the next `seconds` of output, then a frame, which hands the
    /// engine the time rendered and delivers its notices.
    double Rms(double seconds = 0.1) {
        std::vector<float> out(size_t(seconds * kRate) * size_t(Sound().OutputChannels()));
        Sound().Render(out);
        player.Frame();
        double sum = 0;
        for (float s : out)
            sum += double(s) * s;
        return std::sqrt(sum / double(out.size()));
    }
    /// The output after 20 ms: the mixer takes a change up in its next update, not at once.
    double Settled(double seconds = 0.1) {
        Rms(0.02);
        return Rms(seconds);
    }
    /// The settled level relative to a sine of `amplitude`.
    double Level(double amplitude) { return Settled() / (amplitude * kSineRms); }

    TempFolder folder;
    Engine::Testing::ErrorLog log;
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::SoundDriver driver{player, Engine::AudioOutputKind::Loopback};
    AudioManager* audio = nullptr;

private:
    Engine::DeviceInfo saved_;
};

}  // namespace Korvane::Testing
