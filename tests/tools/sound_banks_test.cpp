/*
 * Packs sound banks from a JSON description and generated sine waves, then checks the info file,
 * the sound that comes out of the engine and the errors for bad input. The fixture writes the
 * three wave files, and each test adds the description before packing, since the packer reads both
 * from disk. Info() parses what a finished pack left in "out". The first test goes on to load the
 * banks and render them, the second breaks the description one member at a time, and the last runs
 * the whole content packer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "core/json.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_engine.h"
#include "packer.h"
#include "sound_banks.h"
#include "support/temp_folder.h"

namespace Korvane::Pack {
namespace {

namespace fs = std::filesystem;
using Engine::Json;
using Engine::SoundId;

// A mono 440 Hz tone as the bytes of a WAV file, in a string so that the folder can store it.
// Wav(0.05, 0.5f) makes 2400 samples, 22 full cycles, so the peak comes very close to the
// amplitude.
std::string Wav(double seconds, float amplitude) {
    Engine::DecodedSound sound{.channels = 1, .sampleRate = 48000};
    sound.samples.resize(size_t(seconds * 48000));
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = amplitude * float(std::sin(2 * std::numbers::pi * 440 * double(i) / 48000));
    const Engine::Bytes bytes = Engine::EncodeWav(sound);
    return std::string(bytes.begin(), bytes.end());
}

// The bad cases below find and replace exact pieces of this text, so its spelling and spacing
// matter to them: a piece no longer found makes std::string::replace throw. In "fanfare" only rain
// has a case, so sunny falls to the default, "click".
constexpr const char* kDescription = R"({
    "parameters": {"musicVolume": {"default": 100}},
    "switches": {"scene": ["main", "battle"]},
    "states": {"weather": ["sunny", "rain"]},
    "banks": {
        "music": {
            "sounds": {"bgm_main": {"file": "main.wav", "bus": "music", "parameter": "musicVolume"},
                       "bgm_battle": {"file": "battle.wav", "bus": "music", "volume": 0.5}},
            "events": {
                "bgm_start": [{"play": {"switch": "scene", "cases": {"main": "bgm_main", "battle": "bgm_battle"}},
                               "loop": true}],
                "musicMute": [{"mute": "music"}]
            }
        },
        "ui": {
            "sounds": {"click": {"file": "click.wav", "bus": "sfx"}, "long": {"file": "main.wav", "bus": "sfx"}},
            "events": {"ui_click_common": [{"play": "click"}],
                       "fanfare": [{"play": {"state": "weather", "cases": {"rain": "long"}, "default": "click"}}]}
        }
    }
})";

class SoundBanks : public ::testing::Test {
protected:
    SoundBanks() {
        // The three lengths differ, so a duration in the info file shows which sound it came from.
        folder.Put("sound/main.wav", Wav(0.5, 0.5f));
        folder.Put("sound/battle.wav", Wav(0.25, 0.5f));
        folder.Put("sound/click.wav", Wav(0.05, 0.5f));
    }

    Json Info() const {
        std::ifstream in(folder.Path() / "out/SoundbanksInfo.json");
        return Json::Parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }

    Korvane::Testing::TempFolder folder;
};

TEST_F(SoundBanks, WritesBanksAndTheirInfo) {
    folder.Put("sound/banks.json", kDescription);
    PackSoundBanks(folder.Path() / "sound/banks.json", folder.Path() / "out");
    // Kept by value, because the document returned by Info() is gone after this statement. Three
    // banks are expected from two described ones: the packer adds "Init" in front, holding the
    // switches, states and parameters.
    const Json banks = Info()["SoundBanksInfo"]["SoundBanks"];
    ASSERT_EQ(banks.Size(), 3u);
    EXPECT_EQ(banks[size_t(0)]["ShortName"].AsString(), "Init");
    const Json& scene = banks[size_t(0)]["SwitchGroups"][size_t(0)];
    EXPECT_EQ(scene["Name"].AsString(), "scene");
    // An id is the SoundId of the name, written as a decimal string. The playback below computes
    // the same ids from the names.
    EXPECT_EQ(scene["Id"].AsString(), std::to_string(SoundId("scene")));
    EXPECT_EQ(scene["Switches"][size_t(1)]["Id"].AsString(), std::to_string(SoundId("battle")));
    EXPECT_EQ(banks[size_t(0)]["StateGroups"][size_t(0)]["States"].Size(), 2u);
    EXPECT_EQ(banks[size_t(0)]["GameParameters"][size_t(0)]["Name"].AsString(), "musicVolume");

    const Json& bgm = banks[size_t(1)]["IncludedEvents"][size_t(0)];
    EXPECT_EQ(banks[size_t(1)]["ShortName"].AsString(), "music");
    EXPECT_EQ(bgm["Name"].AsString(), "bgm_start");
    // The event's play action has "loop": true, so it has no finite length.
    EXPECT_EQ(bgm["DurationType"].AsString(), "Infinite");
    // A one-shot event's length runs over the sounds it may choose.
    const Json& fanfare = banks[size_t(2)]["IncludedEvents"][size_t(1)];
    EXPECT_EQ(fanfare["Name"].AsString(), "fanfare");
    EXPECT_EQ(fanfare["DurationType"].AsString(), "OneShot");
    // The choice is between "click", 0.05 seconds, and "long", which uses the 0.5 second main.wav.
    EXPECT_EQ(fanfare["DurationMin"].AsString(), "0.05");
    EXPECT_EQ(fanfare["DurationMax"].AsString(), "0.5");

    // The banks play: the switch chooses the battle music at half volume.
    Engine::SoundEngine engine(Engine::AudioOutputKind::Loopback, 48000);
    ASSERT_EQ(engine.AddBasePath((folder.Path() / "out").string()), Engine::AudioResult::Success);
    ASSERT_EQ(engine.LoadInitBank(), Engine::AudioResult::Success);
    ASSERT_EQ(engine.LoadBank("music"), Engine::AudioResult::Success);
    // Object 1 is registered as its own listener, and the switch is then set on that same object
    // before the event is posted on it.
    engine.RegisterObject(1);
    engine.RegisterListener(1, 1);
    engine.SetSwitch(SoundId("scene"), SoundId("battle"), 1);
    ASSERT_NE(engine.PostEvent(SoundId("bgm_start"), 1), 0u);
    // Room for 4800 frames, a tenth of a second at 48000 Hz, with one sample for each output
    // channel.
    std::vector<float> out(4800 * size_t(engine.OutputChannels()));
    engine.Render(out);
    // Both calls use the same buffer, so the peak is taken from the second tenth of a second. That
    // still lies within the battle sound's 0.25 seconds.
    engine.Render(out);
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    // The wave's amplitude of 0.5 times the sound's volume of 0.5 gives 0.25.
    EXPECT_NEAR(peak, 0.25, 0.01);
}

TEST_F(SoundBanks, BadDescriptionsNameTheMemberAtFault) {
    const struct {
        // The piece to replace, its replacement, and the path that the error must contain.
        // Renaming bank "ui" to "Init" clashes with the bank the packer adds itself. Turning the
        // first brace into a bracket breaks the JSON as a whole, so only the file can be named.
        std::string from, to, fault;
    } cases[] = {
        {R"("click": {"file": "click.wav")", R"("click": {"file": "none.wav")", "banks.ui.sounds.click.file"},
        {R"("click.wav")", R"("banks.json")", "banks.ui.sounds.click.file"},  // no sound
        {R"([{"play": "click"}])", R"([{"play": "clock"}])", "banks.ui.events.ui_click_common.play"},
        {R"("cases": {"rain")", R"("cases": {"snow")", "banks.ui.events.fanfare.play.cases.snow"},
        {R"("parameter": "musicVolume")", R"("parameter": "sfxVolume")", "banks.music.sounds.bgm_main.parameter"},
        {R"({"mute": "music"})", R"({"loud": "music"})", "banks.music.events.musicMute"},
        {R"("ui": {)", R"("Init": {)", "banks.Init"},
        {R"({)", R"([)", "banks.json"},
    };
    for (const auto& c : cases) {
        // Each case starts from the intact text, so exactly one thing is wrong at a time; only the
        // first match is replaced.
        std::string text = kDescription;
        text.replace(text.find(c.from), c.from.size(), c.to);
        folder.Put("sound/banks.json", text);
        try {
            PackSoundBanks(folder.Path() / "sound/banks.json", folder.Path() / "out");
            // Reached only if nothing was thrown. It records the failure and lets the other cases
            // run, whereas an exception of another type would leave the loop and fail the test.
            ADD_FAILURE() << "packed despite " << c.to;
        } catch (const PackError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
}

TEST_F(SoundBanks, ThePackerWritesThemBesideTheBundles) {
    folder.Put("source/SoundBanks/banks.json", kDescription);
    // The description names its files without a folder, so they have to lie beside it.
    for (const char* wav : {"main.wav", "battle.wav", "click.wav"})
        fs::copy_file(folder.Path() / "sound" / wav, folder.Path() / "source/SoundBanks" / wav);
    folder.Put("source/package/version.txt", "1.0.0");
    PackContent({folder.Path() / "source", folder.Path() / "packed", "Android"});
    // The platform appears twice: once for the bundles and once more inside SoundBanks.
    const fs::path banks = folder.Path() / "packed/package/Bundles/Android/SoundBanks/Android";
    for (const char* file : {"Init.bnk", "music.bnk", "ui.bnk", "SoundbanksInfo.json"})
        EXPECT_TRUE(fs::exists(banks / file)) << file;
}

}  // namespace
}  // namespace Korvane::Pack
