/*
 * Tests the sound engine by writing small banks of generated sine waves to a temporary folder,
 * loading them and posting events by id. With loopback output the tests pull the samples
 * themselves and compare their level with the known amplitude of each sine, so loudness tells
 * which sound is playing. Rendering also moves time on, and the following Update hands out
 * end-of-event notices, so both have to run before a notice can be expected. Silent engines
 * produce no samples and take their time from Update or from a player's frames. The last tests
 * cover the script binding and the scene components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "engine/assets/asset.h"
#include "engine/assets/asset_loaders.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_components.h"
#include "engine/audio/sound_decoder.h"
#include "engine/audio/sound_driver.h"
#include "engine/audio/sound_engine.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "script/env.h"
#include "support/declare_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Engine {
namespace {

// Shared by the generated sounds and the loopback engine, so durations convert directly to frames:
// 0.01 s is 480.
constexpr int kRate = 48000;
constexpr SoundObjectId kMusic = 1;  // a listener, as the music channel is
constexpr SoundObjectId kEffects = 2;

// At the default 440 Hz a sound of one second holds a whole number of periods, so looping it makes
// no jump that would disturb the measured level.
DecodedSound Sine(double seconds, float amplitude, double hertz = 440) {
    DecodedSound sound{.channels = 1, .sampleRate = kRate};
    sound.samples.resize(size_t(seconds * kRate));
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = amplitude * float(std::sin(2 * std::numbers::pi * hertz * double(i) / kRate));
    return sound;
}

// Stores the sound as WAV bytes, so loading a bank in these tests also goes through the decoder.
SoundDefinition Sound(std::string name, const DecodedSound& decoded, std::string bus = "sfx", uint32_t parameter = 0) {
    return {.name = std::move(name), .bus = std::move(bus), .parameter = parameter, .encoded = EncodeWav(decoded)};
}

// The sound is an index into the bank's list of sounds, not an id.
SoundEventAction Play(int32_t sound, bool loop = false) {
    return {.action = SoundAction::Play, .choice = {.sound = sound}, .loop = loop};
}

// An empty bus name means all buses, which the pause_all and resume_all events use.
SoundEventAction OnBus(SoundAction action, std::string bus) { return {.action = action, .bus = std::move(bus)}; }

const uint32_t kMusicVolume = SoundId("musicVolume");

/// A loopback engine with two banks written into a temporary folder: "Init" with the music volume
/// and "test" with a looping tone on the music bus, a short click and the events that shape them.
class SoundEngineTest : public ::testing::Test {
protected:
    SoundEngineTest() {
        // The default equals the maximum, so the music plays at full level until a test sets the
        // parameter.
        WriteBank("Init", {.parameters = {{.id = kMusicVolume, .defaultValue = 100, .max = 100}}});
        SoundBankData test;
        // The order matters because events refer to sounds by position: 0 tone, 1 click, 2 low, 3
        // high. Low and high differ only in amplitude, 0.1 against 0.4, so the measured level
        // shows which one was chosen.
        test.sounds = {Sound("tone", Sine(1, 0.5f), "music", kMusicVolume), Sound("click", Sine(0.01, 0.25f, 1000)),
                       Sound("low", Sine(1, 0.1f)), Sound("high", Sine(1, 0.4f))};
        const uint32_t scene = SoundId("scene"), weather = SoundId("weather");
        // by_switch falls back to sound 2 when no case matches, while by_state has no fallback and
        // then plays nothing. Both leave the action at its default, which plays the chosen sound.
        test.events = {
            {SoundId("bgm"), {Play(0, true)}},
            {SoundId("click"), {Play(1)}},
            {SoundId("musicMute"), {OnBus(SoundAction::Mute, "music")}},
            {SoundId("musicUnMute"), {OnBus(SoundAction::Unmute, "music")}},
            {SoundId("pause_all"), {OnBus(SoundAction::Pause, "")}},
            {SoundId("resume_all"), {OnBus(SoundAction::Resume, "")}},
            {SoundId("stop_music"), {OnBus(SoundAction::Stop, "music")}},
            {SoundId("by_switch"),
             {{.choice = {.by = SoundChoice::By::Switch,
                          .group = scene,
                          .cases = {{SoundId("main"), 2}, {SoundId("battle"), 3}},
                          .fallback = 2}}}},
            {SoundId("by_state"),
             {{.choice = {.by = SoundChoice::By::State, .group = weather, .cases = {{SoundId("rain"), 3}}}}}},
        };
        WriteBank("test", test);
        // The banks must be on disk before this point. EXPECT is used since the ASSERT macros
        // return from the function, which a constructor does not allow.
        EXPECT_EQ(engine.AddBasePath(folder.Path().string()), AudioResult::Success);
        EXPECT_EQ(engine.LoadInitBank(), AudioResult::Success);
        EXPECT_EQ(engine.LoadBank("test"), AudioResult::Success);
        // An object has to be registered before events can be posted on it; an unknown one gets
        // playing id 0.
        engine.RegisterObject(kMusic, "listenerMusic");
        engine.RegisterListener(kMusic, 1);
        engine.RegisterObject(kEffects, "listenerSE");
        engine.RegisterListener(kEffects, 2);
    }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the function returns.
    void WriteBank(const std::string& name, const SoundBankData& bank) {
        const Bytes bytes = WriteSoundBank(bank);
        std::ofstream(folder.Path() / (name + ".bnk"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    /// The root mean square of the next `seconds` of output; the engine's clock moves with it.
    double Rms(double seconds = 0.1) {
        // The buffer is interleaved, so its size is frames times channels: 0.1 s gives 4800
        // frames.
        std::vector<float> out(size_t(seconds * kRate) * size_t(engine.OutputChannels()));
        engine.Render(out);
        // Sounds that ended during the rendered stretch have their callbacks run here, on the
        // calling thread.
        engine.Update();
        double sum = 0;
        for (float s : out)
            sum += double(s) * s;
        // Averages over the samples of all channels, so the result does not grow with the channel
        // count.
        return std::sqrt(sum / double(out.size()));
    }

    // Always asks for the end-of-event notice; an empty callback simply means nobody listens.
    PlayingId Post(const char* event, SoundObjectId object = kEffects, EndOfEventCallback callback = {}) {
        return engine.PostEvent(SoundId(event), object, kEndOfEvent, std::move(callback));
    }

    Korvane::Testing::TempFolder folder;
    // Declared after the folder, so the engine is destroyed while its base path still exists.
    SoundEngine engine{AudioOutputKind::Loopback, kRate};
};

// A sine of amplitude A has a root mean square of A divided by the square root of 2, so the tone
// at 0.5 measures about 0.354.
const double kSineRms = 1 / std::sqrt(2.0);

TEST_F(SoundEngineTest, HearsASoundOnAListenerAtItsOwnLevel) {
    ASSERT_EQ(engine.Output(), AudioOutputKind::Loopback);
    EXPECT_NEAR(Rms(), 0, 1e-6);
    Post("bgm", kMusic);
    Rms(0.02);  // past the start
    // Dividing by the expected level turns the tolerance into a relative one, here three percent.
    EXPECT_NEAR(Rms() / (0.5 * kSineRms), 1, 0.03);
}

TEST_F(SoundEngineTest, AGameParameterSetsTheMusicVolume) {
    Post("bgm", kMusic);
    Rms(0.02);
    const double full = Rms();
    // 40 out of 100 should scale the level to 0.4. The short render after each change is thrown
    // away so that the transition does not enter the measurement.
    engine.SetRtpcValue(kMusicVolume, 40, kMusic);
    Rms(0.02);
    EXPECT_NEAR(Rms() / full, 0.4, 0.01);
    // A global value yields to the object's own; values beyond the range are clamped.
    engine.SetRtpcValue(kMusicVolume, 10);
    Rms(0.02);
    EXPECT_NEAR(Rms() / full, 0.4, 0.01);
    // Clamped to 100, this brings back the full level, a ratio of 1 and not 2.5.
    engine.SetRtpcValue(kMusicVolume, 250, kMusic);
    Rms(0.02);
    EXPECT_NEAR(Rms() / full, 1, 0.01);
}

TEST_F(SoundEngineTest, MuteSilencesTheBusAndPauseHoldsItsPlace) {
    Post("bgm", kMusic);
    // No switch is set, so this plays the low sound at amplitude 0.1. It lasts one second without
    // looping, and the measurements up to the unmute use only 0.36 s of it.
    Post("by_switch");  // another bus: mute leaves it alone
    Rms(0.02);
    const double both = Rms();
    Post("musicMute", kMusic);
    Rms(0.02);
    EXPECT_NEAR(Rms(), 0.1 * kSineRms, 0.005);
    Post("musicUnMute", kMusic);
    Rms(0.02);
    EXPECT_NEAR(Rms(), both, 0.005);

    // A paused click is silent and does not end however long the pause; resumed, it finishes.
    engine.StopAll();
    Rms(0.02);
    int ended = 0;
    Post("click", kEffects, [&](uint64_t, uint32_t, PlayingId) { ++ended; });
    // Posted on object 0, yet it reaches the click on kEffects: the pause is not tied to one
    // object. It comes before any rendering, so the whole click is still ahead.
    Post("pause_all", 0);
    // One second is a hundred times the length of the click, so a click that kept running while
    // paused would have ended here.
    EXPECT_NEAR(Rms(1), 0, 1e-6);
    EXPECT_EQ(ended, 0);
    Post("resume_all", 0);
    // The 10 ms click fits in the 50 ms stretch and averages out at roughly 0.08, well above the
    // limit.
    EXPECT_GT(Rms(0.05), 0.01);
    EXPECT_EQ(ended, 1);
}

// The cookie carries the number of the play. The first post sends 1, its notice sees 1 and posts
// 2, and so on; the notice for play 11 posts nothing, which leaves eleven notices in all.
TEST_F(SoundEngineTest, ARepeatReplaysFromItsNoticeElevenTimes) {
    int plays = 0;
    bool posting = false;
    std::vector<bool> insidePost;
    EndOfEventCallback again = [&](uint64_t cookie, uint32_t type, PlayingId) {
        // Records whether the notice arrived while PostEvent was still on the stack. That would
        // nest a callback inside its own post, so all eleven entries must be false.
        insidePost.push_back(posting);
        EXPECT_EQ(type, kEndOfEvent);
        EXPECT_EQ(cookie, uint64_t(plays));
        if (plays < 11) {
            posting = true;
            engine.PostEvent(SoundId("click"), kEffects, kEndOfEvent, again, uint64_t(++plays));
            posting = false;
        }
    };
    posting = true;
    engine.PostEvent(SoundId("click"), kEffects, kEndOfEvent, again, uint64_t(++plays));
    posting = false;
    // The limit of 40 rounds lets a notice that never comes fail the test instead of hanging it.
    for (int i = 0; i < 40 && engine.PostCount() > 0; ++i)
        Rms(0.02);
    EXPECT_EQ(plays, 11);
    EXPECT_EQ(insidePost, std::vector<bool>(11, false));
}

TEST_F(SoundEngineTest, SwitchesAndStatesChooseTheSound) {
    struct Case {
        const char* event;
        const char* setting;  // "switch:value", "state:value" or nothing
        double amplitude;
    };
    // The rows share one engine and build on each other. The row for the fallback must come before
    // any switch is set, and the one without a state before any state is.
    const Case cases[] = {
        {"by_switch", "", 0.1},               // no switch yet: the fallback
        {"by_switch", "switch:battle", 0.4},  // per object
        {"by_switch", "switch:main", 0.1},
        {"by_state", "", 0},  // no case and no fallback: nothing plays, the post still ends
        {"by_state", "state:rain", 0.4},
        {"by_state", "state:sunny", 0},
    };
    for (const Case& c : cases) {
        const std::string setting = c.setting;
        // The offsets 7 and 6 are the lengths of the prefixes "switch:" and "state:". A switch is
        // set for one object, a state for the whole engine.
        if (setting.starts_with("switch:")) engine.SetSwitch(SoundId("scene"), SoundId(setting.substr(7)), kEffects);
        if (setting.starts_with("state:")) engine.SetState(SoundId("weather"), SoundId(setting.substr(6)));
        int ended = 0;
        Post(c.event, kEffects, [&](uint64_t, uint32_t, PlayingId) { ++ended; });
        Rms(0.02);
        EXPECT_NEAR(Rms(), c.amplitude * kSineRms, 0.005) << c.event << " " << c.setting;
        // The chosen sounds last a second, so they are stopped here to keep them out of the next
        // row's measurement.
        engine.StopAll(kEffects);
        // Delivers the notice now, while the counter captured by the callback still exists.
        Rms(0.01);
        EXPECT_EQ(ended, 1) << c.event << " " << c.setting;
    }
}

TEST_F(SoundEngineTest, StopsByPlayingIdObjectAndBusEachWithANotice) {
    std::vector<PlayingId> ended;
    auto note = [&](uint64_t, uint32_t, PlayingId id) { ended.push_back(id); };
    const PlayingId a = Post("bgm", kMusic, note), b = Post("by_switch", kEffects, note);
    Rms(0.02);
    engine.ExecuteActionOnPlayingId(PlayingAction::Pause, a);
    Rms(0.02);
    // With the looping tone paused only the low sound is left, at amplitude 0.1.
    EXPECT_NEAR(Rms(), 0.1 * kSineRms, 0.005);
    engine.ExecuteActionOnPlayingId(PlayingAction::Resume, a);
    const PlayingId stop = Post("stop_music", kMusic, note);  // a post that plays nothing ends at once
    EXPECT_TRUE(ended.empty());                               // but is noticed only at the update
    Rms(0.02);
    // The stopped loop is reported before the post that stopped it, and resuming it earlier
    // produced no notice.
    EXPECT_EQ(ended, (std::vector<PlayingId>{a, stop}));
    engine.StopPlayingId(b);
    Rms(0.01);
    EXPECT_EQ(ended.back(), b);
    // The low sound was ended by its id long before its second was over, so no voice may remain.
    EXPECT_EQ(engine.VoiceCount(), 0u);
    EXPECT_NEAR(Rms(), 0, 1e-6);
    // Unknown events and objects post nothing.
    EXPECT_EQ(engine.PostEvent(SoundId("nothing"), kEffects), 0u);
    EXPECT_EQ(engine.PostEvent(SoundId("click"), 99), 0u);
}

// Unloading ends a looping sound that would never end by itself, and its owner still gets exactly
// one notice. The events disappear with the bank and return when it is loaded again.
TEST_F(SoundEngineTest, UnloadingABankEndsItsSoundsAndItsEvents) {
    int ended = 0;
    Post("bgm", kMusic, [&](uint64_t, uint32_t, PlayingId) { ++ended; });
    Rms(0.02);
    EXPECT_EQ(engine.UnloadBank("test"), AudioResult::Success);
    EXPECT_EQ(engine.UnloadBank("test"), AudioResult::NotLoaded);
    EXPECT_NEAR(Rms(), 0, 1e-6);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Post("bgm", kMusic), 0u);
    EXPECT_EQ(engine.LoadBank("test"), AudioResult::Success);
    EXPECT_EQ(engine.LoadBank("test"), AudioResult::AlreadyLoaded);
    EXPECT_NE(Post("bgm", kMusic), 0u);
}

TEST_F(SoundEngineTest, PostingReadsNoFile) {
    // The bank was loaded by the fixture, so the event must be served from memory.
    std::filesystem::remove(folder.Path() / "test.bnk");
    Post("bgm", kMusic);
    Rms(0.02);
    EXPECT_NEAR(Rms() / (0.5 * kSineRms), 1, 0.03);
}

TEST_F(SoundEngineTest, ACorruptBankIsNamedInTheLogAndPlaysNothing) {
    const Bytes good = WriteSoundBank({.sounds = {Sound("s", Sine(0.1, 0.5f))}, .events = {{SoundId("e"), {Play(0)}}}});
    // Keeps the first bytes of the valid bank, as a file that was only partly written would.
    auto cut = [&](size_t keep) { return Bytes(good.begin(), good.begin() + std::ptrdiff_t(keep)); };
    Bytes badMagic = good;
    badMagic[0] = 'X';
    Bytes badSound = good;
    badSound[badSound.size() - 30] ^= 0xff;  // inside the samples: still a sound
    Bytes notASound = good;
    // Overwrites as many bytes at the end as the encoded sound takes up. The bank's own structure
    // stays readable, so the fault shows only when the sound is decoded.
    std::fill(notASound.end() - std::ptrdiff_t(EncodeWav(Sine(0.1, 0.5f)).size()), notASound.end(), uint8_t(7));
    const struct {
        const char* name;
        Bytes bytes;
        const char* fault;
    } cases[] = {{"empty", {}, "cut short"},
                 {"magic", badMagic, "not a sound bank"},
                 {"cut", cut(good.size() - 5), "cut short"},
                 {"index", cut(12), "cut short"},
                 {"sound", notASound, "not a sound"}};
    for (const auto& c : cases) {
        // A new log for each case, so a message from an earlier bank cannot satisfy the check.
        Testing::ErrorLog log;
        std::ofstream(folder.Path() / (std::string(c.name) + ".bnk"), std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        EXPECT_EQ(engine.LoadBank(c.name), AudioResult::InvalidFile) << c.name;
        EXPECT_TRUE(log.Has({std::string("\"") + c.name + "\"", c.fault})) << c.name;
        // A failed load must leave nothing half registered: neither the bank's name nor its event
        // is known afterwards.
        EXPECT_FALSE(engine.IsBankLoaded(c.name));
        EXPECT_EQ(engine.PostEvent(SoundId("e"), kEffects), 0u) << c.name;
    }
    EXPECT_EQ(engine.LoadBank("absent"), AudioResult::FileNotFound);
    std::filesystem::create_directories(folder.Path() / "inner");
    // From this folder "../test" would lead to the existing test.bnk, so the failures below come
    // from the form of the name and not from a missing file.
    ASSERT_EQ(engine.AddBasePath((folder.Path() / "inner").string()), AudioResult::Success);
    for (const char* name : {"../test", "inner/../test", "/test", ""})  // a path, not a short name
        EXPECT_EQ(engine.LoadBank(name), AudioResult::FileNotFound) << name;
    EXPECT_EQ(engine.AddBasePath((folder.Path() / "none").string()), AudioResult::PathNotFound);
}

// Fifty batches of 200 make the 10000 posts. A batch gets 15 ms for a 10 ms click, so its voices
// can end before the next one begins.
TEST_F(SoundEngineTest, TenThousandEffectsPlayedToTheirEndLeaveNothingBehind) {
    size_t ended = 0;
    const auto note = [&](uint64_t, uint32_t, PlayingId) { ++ended; };
    for (int batch = 0; batch < 50; ++batch) {
        for (int i = 0; i < 200; ++i)
            ASSERT_NE(Post("click", kEffects, note), 0u);
        Rms(0.015);
    }
    // Gives the last sounds and notices time to finish, again with a limit on the rounds.
    for (int i = 0; i < 10 && engine.PostCount() > 0; ++i)
        Rms(0.015);
    EXPECT_EQ(ended, 10000u);
    // The four counters cover voices, posts, undelivered notices and sources; one that stayed
    // above zero would grow with every effect played.
    EXPECT_EQ(engine.VoiceCount(), 0u);
    EXPECT_EQ(engine.PostCount(), 0u);
    EXPECT_EQ(engine.PendingNotices(), 0u);
    EXPECT_EQ(engine.SourcesInUse(), 0u);
}

TEST(SilentSoundEngine, KeepsTimeSoEffectsStillEnd) {
    Korvane::Testing::TempFolder folder;
    const Bytes bank = WriteSoundBank({.sounds = {Sound("s", Sine(0.25, 0.5f)), Sound("m", Sine(0.1, 0.5f))},
                                       .events = {{SoundId("e"), {Play(0)}}, {SoundId("loop"), {Play(1, true)}}}});
    std::ofstream(folder.Path() / "b.bnk", std::ios::binary)
        .write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
    // There is no output to pull samples from, so the argument of Update is what moves this
    // engine's time.
    SoundEngine engine(AudioOutputKind::Silent);
    ASSERT_EQ(engine.AddBasePath(folder.Path().string()), AudioResult::Success);
    ASSERT_EQ(engine.LoadBank("b"), AudioResult::Success);
    std::vector<uint64_t> ended;
    const auto note = [&](uint64_t cookie, uint32_t, PlayingId) { ended.push_back(cookie); };
    engine.PostEvent(SoundId("e"), 0, kEndOfEvent, note, 1);
    const PlayingId loop = engine.PostEvent(SoundId("loop"), 0, kEndOfEvent, note, 2);
    // The sound lasts 0.25 s: at 0.2 s it is still playing, and the next step to 0.3 s ends it.
    engine.Update(0.2);
    EXPECT_TRUE(ended.empty());
    engine.Update(0.1);
    EXPECT_EQ(ended, std::vector<uint64_t>{1});
    // Ten seconds cover the 0.1 s loop a hundred times without a notice, because a looping sound
    // ends only when it is stopped.
    engine.Update(10);
    EXPECT_EQ(ended, std::vector<uint64_t>{1});
    engine.StopPlayingId(loop);
    // StopPlayingId alone does not call back; the notice waits for this update, which needs no
    // time to pass.
    engine.Update();
    EXPECT_EQ(ended, (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(engine.VoiceCount(), 0u);
}

TEST(SoundDriver, TheFrameDeliversNoticesBySilentTime) {
    Korvane::Testing::TempFolder folder;
    const Bytes bank = WriteSoundBank({.sounds = {Sound("s", Sine(0.1, 0.5f))}, .events = {{SoundId("e"), {Play(0)}}}});
    std::ofstream(folder.Path() / "b.bnk", std::ios::binary)
        .write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));
    Player player(PlayerOptions{true});
    // Creating the driver is what makes SoundEngine::Instance() available below, and it ties the
    // engine's updates to the player's frames.
    SoundDriver driver(player, AudioOutputKind::Silent);
    auto sound = SoundEngine::Instance();
    ASSERT_EQ(sound->Output(), AudioOutputKind::Silent);
    sound->AddBasePath(folder.Path().string());
    ASSERT_EQ(sound->LoadBank("b"), AudioResult::Success);
    // Stays at -1 if the notice never comes, which then fails the lower bound.
    int64_t endedAt = -1;
    sound->PostEvent(SoundId("e"), 0, kEndOfEvent,
                     [&](uint64_t, uint32_t, PlayingId) { endedAt = player.GetClock().frameCount; });
    player.Run(30);
    // 0.1 s is six or seven frames at the fixed step.
    EXPECT_GE(endedAt, int64_t(std::floor(0.1 / player.GetClock().unscaledDeltaTime)));
    EXPECT_LE(endedAt, int64_t(std::ceil(0.1 / player.GetClock().unscaledDeltaTime)) + 2);
}

TEST_F(SoundEngineTest, ScriptsPostEventsAndHearTheirEnd) {
    // The fixture owns the engine, so the shared pointer gets a deleter that does nothing.
    auto shared = std::shared_ptr<SoundEngine>(&engine, [](SoundEngine*) {});
    SoundEngine::Install(shared);
    Testing::DeclareEngineTypes();
    auto env = Script::LuaEnv::Create();
    // ended, playing and loaded are globals on purpose of the later chunks, which could not see
    // locals of this one. The comparison with playing holds only because the notice comes after
    // PostEvent has returned and the variable is set.
    env->DoString(R"(
        local sound = Engine.SoundEngine.Instance
        sound:RegisterObject(7, "emitter")
        sound:SetPosition(7, Engine.Vector3(0, 0, 1))
        sound:SetSwitch(Engine.SoundEngine.Id("scene"), Engine.SoundEngine.Id("battle"), 7)
        ended = {}
        playing = sound:PostEvent(Engine.SoundEngine.Id("click"), 7, 1, function(cookie, kind, id)
            ended[#ended + 1] = cookie .. " " .. kind .. " " .. tostring(id == playing)
        end, 42)
        loaded = tostring(sound:IsBankLoaded("test")) .. " " .. tostring(sound:LoadBank("absent") == Engine.AudioResult.FileNotFound)
    )");
    EXPECT_EQ(env->DoString("return loaded").front().AsString(), "true true");
    // 5 ms is half the click, so the sound is measured while it is still running.
    EXPECT_GT(Rms(0.005), 0.01);  // an emitter one unit away is heard too
    Rms(0.02);
    // The callback receives the cookie 42, the notice kind 1 and the id that PostEvent returned.
    EXPECT_EQ(env->DoString("return table.concat(ended, ',')").front().AsString(), "42 1 true");
    // The installed pointer must be withdrawn before the fixture destroys the engine it refers to.
    SoundEngine::Install(nullptr);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(SoundComponents, AnEmitterIsAnEngineObjectWhileItLivesAndTheSettingsStartTheEngine) {
    Testing::DeclareEngineTypes();
    Player player(PlayerOptions{true});
    auto engine = std::make_shared<SoundEngine>(AudioOutputKind::Silent);
    SoundEngine::Install(engine);
    SceneObject* object = SceneObject::Create("listener");
    // Keeps the emitter from waking inside AddComponent, so the listener id can be set before it
    // registers with the engine.
    object->SetActive(false);
    SoundEmitter* emitter = object->AddComponent<SoundEmitter>();
    emitter->SetListenerId(1);
    EXPECT_FALSE(emitter->Registered());  // not awake yet
    object->SetActive(true);
    EXPECT_TRUE(emitter->Registered());
    EXPECT_EQ(SoundEmitter::Of(object), emitter);
    const SoundObjectId id = emitter->Id();
    // The id can be obtained from the scene object alone and agrees with the emitter's own.
    EXPECT_EQ(id, SoundEmitter::IdOf(object));
    Destroy(object);
    // Destroy takes effect at the end of the frame, and the engine forgets the object then.
    player.Frame();
    EXPECT_FALSE(engine->IsRegistered(id));
    EXPECT_NE(SoundEmitter::IdOf(SceneObject::Create("next")), id);  // a new object never takes the old id

    auto* initializer = SceneObject::Create("global")->AddComponent<SoundInitializer>();
    // An engine is already installed, so the initializer has not started one.
    EXPECT_FALSE(initializer->Started());
    SoundEngine::Install(nullptr);
    initializer->settings = std::make_shared<SoundSettings>();
    // Switching the component off and on makes it try again, this time with settings and with no
    // engine in the way.
    initializer->SetEnabled(false);
    initializer->SetEnabled(true);
    EXPECT_TRUE(initializer->Started());
    EXPECT_NE(SoundEngine::Instance(), engine);  // it started the host's engine
    SoundEngine::Install(nullptr);

    Testing::ErrorLog log;
    const AssetLoadContext context{.name = "AkSettings", .type = "soundsettings"};
    EXPECT_TRUE(AssetLoaders::Load(ToBytes("{\"maxVoices\": 4}"), context));
    // Valid JSON is not enough: an array is refused because the settings must be an object, and
    // the error names the asset from the context.
    EXPECT_FALSE(AssetLoaders::Load(ToBytes("[1]"), context));
    EXPECT_TRUE(log.Has({"AkSettings", "not a JSON object"}));
}

}  // namespace
}  // namespace Engine
