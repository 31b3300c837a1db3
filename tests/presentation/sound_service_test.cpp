/*
 * Drives the sound service through the audio manager and measures what it does in the samples of a
 * loopback engine. Audio time moves when a test calls Rms, or Settled and Level, which call it:
 * each renders a stretch of output and then runs one frame, in which end notices arrive and the
 * records of playing effects shrink. The order and length of those calls are therefore part of
 * what a test checks. Levels are ratios to a sine of known amplitude, so 1 is full volume and 0.4
 * is music held down by a lowering effect.
 */
#include "engine/audio/sound_bank.h"
#include "engine/ui/button.h"
#include "script/env.h"
#include "sound_fixture.h"

namespace Korvane::Testing {
namespace {

using SoundService = SoundTest;

// The "voice" sound is silent and 0.3 s long, so the measured level is that of the music alone.
// Level renders 0.02 s to settle and 0.1 s to measure, which moves the clock by 0.12 s.
TEST_F(SoundService, AnEffectThatLowersTheMusicHoldsItAt40PercentUntilTheLastOneEnds) {
    AudioManager& sound = Start();
    ASSERT_NE(sound.PlayMusic("bgm_start"), 0u);
    EXPECT_NEAR(Level(kMusic), 1, 0.03);
    // Asked to repeat as well, a lowering effect still plays once.
    ASSERT_NE(sound.PlayClip("voice", 1000, true, true, true), 0u);
    // The last three arguments of PlayClip are the mutex flag, the repeat flag and the lowering
    // flag.
    EXPECT_NEAR(Level(kMusic), 0.4, 0.02);
    Rms(0.1);
    ASSERT_NE(sound.PlayClip("voice", 1000, true, false, true), 0u);  // overlaps the first
    // The first effect began at 0 and ends at 0.3 s. The second begins at 0.22 s, and this call
    // takes the clock to 0.37 s, so one effect is left.
    Rms(0.15);                                                        // the first has ended
    EXPECT_EQ(Service().PlayingEffectCount(), 1u);
    EXPECT_NEAR(Level(kMusic), 0.4, 0.02);
    // Level has taken the clock to 0.49 s and the second effect ends at 0.52 s, so this stretch
    // passes its end.
    Rms(0.3);
    EXPECT_EQ(Service().PlayingEffectCount(), 0u);
    EXPECT_NEAR(Level(kMusic), 1, 0.03);

    // The level follows the music volume.
    sound.SetMusicVolume(50);
    sound.PlayClip("voice", 1000, true, false, true);
    // Volume 50 and the lowering multiply: 0.5 * 0.4 = 0.2.
    EXPECT_NEAR(Level(kMusic), 0.2, 0.02);
}

// One pass renders 0.25 s in all while the hit lasts a full second, so a restored level comes from
// the stop and not from the hit running out.
TEST_F(SoundService, StoppingTheLastLoweringEffectRestoresTheMusic) {
    AudioManager& sound = Start();
    sound.PlayMusic("bgm_start");
    const struct {
        const char* name;
        void (*stop)(AudioManager&);
    } ways[] = {
        {"StopSE", [](AudioManager& a) { a.StopSE(); }},
        {"StopSEByEventName", [](AudioManager& a) { a.StopSEByEventName("voice_long"); }},
        {"StopAll but the music", [](AudioManager& a) { a.PlayClip("ui_click_common", 100, true); }},  // mutex rule
    };
    for (const auto& way : ways) {
        // Order 500 lies above the 100 of the third way, whose mutex click therefore stops this
        // effect.
        sound.PlayClip("voice_long", 500, true, false, true);
        Rms(0.02);
        // Tones of different pitch add by power, not by amplitude. Here that is sqrt(0.2^2 +
        // 0.3^2) = 0.361, times 0.707 for a sine, so about 0.255. The 0.05 s window holds 22 whole
        // cycles of 440 Hz and 33 of 660 Hz, which keeps the sum exact.
        EXPECT_NEAR(Rms(0.05), std::sqrt(std::pow(0.4 * kMusic, 2) + kHit * kHit) * kSineRms, 0.01) << way.name;
        way.stop(sound);
        Rms(0.06);  // past the click
        EXPECT_NEAR(Level(kMusic), 1, 0.03) << way.name;
        EXPECT_EQ(Service().PlayingEffectCount(), 0u) << way.name;
        sound.StopSE();
        // The next pass starts its hit at 500, below this 1000, so the hit cuts this click off and
        // the two are not measured together.
        sound.PlayClip("ui_click_common", 1000, true);  // the reference order back at 1000
    }
    // Stopping one of two lowering events keeps the music low.
    Rms(0.1);
    sound.PlayClip("voice_long", 1000, true, false, true);
    sound.PlayClip("voice", 1000, true, false, true);
    sound.StopSEByEventName("voice_long");
    // The effect still playing is silent, so the level shows the music alone, measured within that
    // effect's 0.3 s.
    EXPECT_NEAR(Level(kMusic), 0.4, 0.02);
}

// A mutex effect whose order is lower than the reference stops the effects already playing, and a
// lower number means more important. No output is rendered between the steps, so the counts change
// through stops and not through sounds that end.
TEST_F(SoundService, TheMutexRuleStopsEffectsBeforeAMoreImportantOne) {
    AudioManager& sound = Start();
    const struct {
        const char* event;
        int32_t order;
        bool mutex;
        size_t playing;  // effects playing afterwards
        // The expected OldOrder: each mutex post sets it to its own order, upwards as well as
        // downwards, as the step from 100 to 1000 shows. A post without mutex leaves it alone.
        int32_t reference;
    } steps[] = {
        {"battle_hit", 500, true, 1, 500},   {"voice_long", 100, true, 1, 100},  // A is stopped
        {"battle_hit", 1000, true, 2, 1000},                                     // nothing stopped
        {"voice_long", 200, false, 3, 1000},                                     // no mutex, no reference
        {"battle_hit", 999, true, 1, 999},                                       // all stopped
    };
    for (const auto& step : steps) {
        ASSERT_NE(sound.PlayClip(step.event, step.order, step.mutex), 0u) << step.order;
        EXPECT_EQ(Service().PlayingEffectCount(), step.playing) << step.order;
        EXPECT_EQ(Service().OldOrder(), step.reference) << step.order;
    }
    // Both events play the same tone and were posted at the same moment, so a hit left over would
    // add in step and raise the level to about 2.
    EXPECT_NEAR(Level(kHit), 1, 0.03);  // one hit is heard, not the stopped ones
}

// Plays are counted by energy, not by watching for starts: silence adds nothing, so gaps between
// plays do not change the ratio to one click.
TEST_F(SoundService, ARepeatedEffectSoundsElevenTimesUnlessItsEventIsStopped) {
    AudioManager& sound = Start();
    // Sums the mean square times the duration over slices of 5 ms. Each slice also runs a frame,
    // so end notices are handled close to the time they fall due.
    const auto energy = [&](double seconds) {
        double sum = 0;
        for (double t = 0; t < seconds; t += 0.005)
            sum += std::pow(Rms(0.005), 2) * 0.005;
        return sum;
    };
    sound.PlayClip("ui_click_common");
    // The window of 0.2 s holds the whole 0.05 s click, giving about 0.25^2 / 2 * 0.05 = 0.0016.
    const double one = energy(0.2);
    ASSERT_GT(one, 0);
    sound.PlayClip("ui_click_common", 1000, true, true, false);
    // Eleven clicks are the first play and ten repeats. They last 0.55 s together, so two seconds
    // leave room for gaps.
    EXPECT_NEAR(energy(2) / one, 11, 0.2);
    EXPECT_EQ(Service().PlayingEffectCount(), 0u);

    // Stopped during its third play, the chain ends there.
    sound.PlayClip("ui_click_common", 1000, true, true, false);
    double heard = 0;
    // A slice is a tenth of a click, so the loop overshoots 2.5 by about 0.1 at most, inside the
    // tolerance of 0.2 below.
    while (heard < 2.5 * one)
        heard += std::pow(Rms(0.005), 2) * 0.005;
    sound.StopSEByEventName("ui_click_common");
    EXPECT_NEAR((heard + energy(1)) / one, 2.5, 0.2);
    EXPECT_EQ(Service().PlayingEffectCount(), 0u);
    // The engine must hold no post either, so no further repeat is waiting there.
    EXPECT_EQ(Sound().PostCount(), 0u);
}

// The steps share one running service, so each part undoes its mute or pause and stops its effects
// before the next level is measured.
TEST_F(SoundService, MutePauseAndVolumeActOnTheirChannel) {
    AudioManager& sound = Start();
    sound.PlayMusic("bgm_start");
    sound.SetMusicMute(true);
    EXPECT_TRUE(sound.MusicMute());
    EXPECT_NEAR(Settled(), 0, 1e-6);
    EXPECT_NE(sound.PlayClip("battle_hit"), 0u);  // effects are not muted with the music
    EXPECT_NEAR(Level(kHit), 1, 0.03);
    EXPECT_NE(sound.PlayMusic("bgm_battle"), 0u);  // muted music still plays, unheard
    sound.SetMusicMute(false);
    // The hit lasts a second and would otherwise sound over the battle music measured next.
    sound.StopSE();
    EXPECT_NEAR(Level(kBattleMusic), 1, 0.03);
    sound.StopMusic();
    sound.PlayMusic("bgm_start");
    sound.StopSE();

    // A muted effect channel refuses effects; the music plays on.
    sound.SetClipMute(true);
    // A refused effect answers 0, the same as an unknown event.
    EXPECT_EQ(sound.PlayClip("battle_hit"), 0u);
    // A level of 1 also shows that the refused hit added nothing.
    EXPECT_NEAR(Level(kMusic), 1, 0.03);
    sound.SetClipMute(false);

    sound.PauseMusic();
    EXPECT_NEAR(Settled(), 0, 1e-6);
    sound.ResumeMusic();
    EXPECT_NEAR(Level(kMusic), 1, 0.03);
    sound.PlayClip("battle_hit");
    sound.PauseAll();
    EXPECT_NEAR(Settled(), 0, 1e-6);
    sound.ResumeAll();
    EXPECT_GT(Settled(), 0.1);
    sound.StopSE();

    // Volumes are held within 0 to 100: 150 is stored as 100 and gives level 1, -5 is stored as 0
    // and gives silence. The last entry shows that the music comes back after zero.
    const struct { float set, stored; } volumes[] = {{150, 100}, {-5, 0}, {50, 50}};
    for (const auto& v : volumes) {
        sound.SetMusicVolume(v.set);
        EXPECT_EQ(sound.MusicVolume(), v.stored);
        EXPECT_NEAR(Level(kMusic), v.stored / 100, 0.02) << v.set;
        sound.SetSoundVolume(v.set);
        EXPECT_EQ(sound.SoundVolume(), v.stored);
    }
}

// PlayMusic answers a non-zero id for a started event and 0 for a refusal. The refusal compares
// event names, so another event replaces the current one without a stop.
TEST_F(SoundService, MusicPlaysOneEventAndRefusesTheSameNameUntilStopped) {
    AudioManager& sound = Start();
    const uint32_t first = sound.PlayMusic("bgm_start");
    ASSERT_NE(first, 0u);
    EXPECT_EQ(sound.PlayMusic("bgm_start"), 0u);
    EXPECT_NE(sound.PlayMusic("bgm_battle"), 0u);  // starts the new one, then stops the old
    EXPECT_NEAR(Level(kBattleMusic), 1, 0.03);
    sound.StopMusic();
    EXPECT_NEAR(Settled(), 0, 1e-6);
    // The default music follows the scene switch, which it sets itself.
    EXPECT_TRUE(sound.SetSwitch("scene", "battle"));
    // The same event now plays the battle tone of 0.2, because the switch picks the sound when the
    // event is posted.
    EXPECT_NE(sound.PlayMusic("bgm_start"), 0u);
    EXPECT_NEAR(Level(kBattleMusic), 1, 0.03);
    sound.StopMusic();
    sound.PlayDefaultBgm();
    EXPECT_EQ(Service().PlayingMusic().EventName, "bgm_start");
    // Had the switch stayed on "battle", the tone of 0.2 would measure 0.2 / 0.5 = 0.4 here.
    EXPECT_NEAR(Level(kMusic), 1, 0.03);
}

TEST_F(SoundService, NamesTheCatalogueLacksAnswerFalseOrNothing) {
    AudioManager& sound = Start();
    // The first call names a known switch with an unknown value, the second an unknown switch.
    // Both answer false.
    EXPECT_FALSE(sound.SetSwitch("scene", "desert"));
    EXPECT_FALSE(sound.SetSwitch("mood", "main"));
    EXPECT_TRUE(sound.SetState("weather", "rain"));
    EXPECT_FALSE(sound.SetState("weather", "snow"));
    EXPECT_FALSE(sound.SetRTPCValue("loudness", 3, nullptr));
    EXPECT_TRUE(sound.SetRTPCValue("sfxVolume", 30, sound.ListenerSE()));
    EXPECT_EQ(sound.PostEvent("no_such_event", nullptr), 0u);
    EXPECT_EQ(sound.GetRequiredBank("battle_hit"), "ui");
    EXPECT_EQ(sound.GetRequiredBank("no_such_event"), "");
    // Setting a game parameter loads no bank; posting loads the event's bank.
    EXPECT_FALSE(sound.IsBankLoaded("ui"));
    EXPECT_NE(sound.PostEvent("battle_hit", Engine::SceneObject::Create("emitter")), 0u);
    EXPECT_TRUE(sound.IsBankLoaded("ui"));
    // The music bank is absent from the list, since no event of it has been posted.
    EXPECT_EQ(sound.GetExtraSoundBanks(), std::vector<std::string>{"ui"});
    EXPECT_EQ(sound.GetExtraSoundBanksPath(), "soundbanks/android");
    // This check must come before the unknown clip below, which does log an error.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();  // the service's diagnostics need the debug mode
    // The catalogue's own errors are always logged.
    EXPECT_EQ(sound.PlayClip("no_such_event"), 0u);
    EXPECT_TRUE(log.Has({"加载event（no_such_event）失败"}));
    EXPECT_FALSE(log.Has({"[wwise] Soundbank load failed."}));

    // The same failing call is made again with the debug mode on, and now the service adds the
    // message that was absent above.
    sound.SetDebugMode(true);
    EXPECT_EQ(sound.PlayClip("no_such_event"), 0u);
    EXPECT_TRUE(log.Has({"[wwise] DebugMode:True"}));
    EXPECT_TRUE(log.Has({"[wwise] Soundbank load failed."}));
}

TEST_F(SoundService, ACorruptBankLogsItsNameAndPlaysNothing) {
    PutSource();
    Pack();
    // The file is replaced after Pack, which builds the banks, and before Init, so the service
    // meets it when a clip first needs the bank.
    folder.Put("out/package/Bundles/Android/SoundBanks/Android/ui.bnk", "KSBK but nothing else");
    audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
    audio->Init();
    EXPECT_EQ(audio->PlayClip("ui_click_common"), 0u);
    EXPECT_TRUE(log.Has({"[wwise] load soundbank error: ui InvalidFile"}));
    EXPECT_TRUE(log.Has({"\"ui\"", "cannot be loaded"}));
    EXPECT_NEAR(Settled(), 0, 1e-6);
    // A failed bank must not stop the service: the music bank is loaded separately.
    EXPECT_NE(audio->PlayMusic("bgm_start"), 0u);  // the other banks still play
}

TEST_F(SoundService, DownloadedBanksWinOverThoseInThePackage) {
    PutSource();
    Pack();
    Engine::SoundBankData louder;
    // The tone of 0.8 differs from the packaged hit of 0.3, so the level tells which bank was
    // used: the packaged one would measure 0.375 below.
    louder.sounds = {{.name = "click", .bus = "sfx", .encoded = Engine::ToBytes(Tone(1, 0.8f))}};
    // The event refers to its sound by index, here the first and only entry of the sounds.
    louder.events = {{Engine::SoundId("battle_hit"), {{.choice = {.sound = 0}}}}};
    const Engine::Bytes bytes = Engine::WriteSoundBank(louder);
    // The path below the data folder repeats the one below the package folder, which is how a
    // downloaded bank takes the place of a packed one.
    folder.Put("data/Bundles/Android/SoundBanks/Android/ui.bnk", Engine::AsText(bytes));
    audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
    audio->Init();
    ASSERT_NE(audio->PlayClip("battle_hit"), 0u);
    EXPECT_NEAR(Level(0.8), 1, 0.03);
}

// Walks through the life of the service: cleaning and reloading before the first Init start
// nothing, Init starts it once, and after a clean only Reload brings it back.
TEST_F(SoundService, BeforeTheFirstStartNothingPlaysAndARestartStartsItAgain) {
    PutSource();
    Pack();
    audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::getInstance(), audio);
    audio->CleanAudios();
    audio->Reload();
    EXPECT_EQ(audio->PlayClip("ui_click_common"), 0u);
    EXPECT_FALSE(Service().InitOnceFlag());

    // The button signals are static and outlive a test, so handlers are counted from here and not
    // from zero. One more after two Init calls means the second did not subscribe again.
    const size_t byName = Engine::UI::Button::playSoundByName().Count();
    const size_t byDefault = Engine::UI::Button::playDefaultSound().Count();
    audio->Init();
    audio->Init();
    EXPECT_EQ(Engine::UI::Button::playSoundByName().Count(), byName + 1);
    EXPECT_EQ(Engine::UI::Button::playDefaultSound().Count(), byDefault + 1);

    // The restart cleans twice, in the middle of a sound, and reloads.
    audio->PlayMusic("bgm_start");
    audio->PlayClip("voice_long", 1000, true, false, true);
    Rms(0.05);
    // The second clean finds everything already gone and must change nothing.
    audio->CleanAudios();
    audio->CleanAudios();
    EXPECT_FALSE(Service().Initialized());
    EXPECT_NEAR(Settled(), 0, 1e-6);
    EXPECT_EQ(Sound().VoiceCount(), 0u);
    EXPECT_EQ(audio->PlayClip("ui_click_common"), 0u);
    audio->Init();  // does nothing once cleaned
    EXPECT_FALSE(Service().Initialized());
    audio->Reload();
    ASSERT_TRUE(Service().Initialized());
    // The restart neither drops the button handler nor adds a second one.
    EXPECT_EQ(Engine::UI::Button::playSoundByName().Count(), byName + 1);
    // With the old record kept, the same name would be refused with 0.
    EXPECT_NE(audio->PlayMusic("bgm_start"), 0u);  // the music record was cleared
    // The clean came while an effect held the music at 0.4, and that lowering must not outlast it.
    EXPECT_NEAR(Level(kMusic), 1, 0.03);           // at full level again
    EXPECT_EQ(Engine::SceneObject::Find("Wwise Global")->GetTransform()->Parent(), audio->GetTransform());
}

TEST_F(SoundService, TheVolumesHoldOverARestart) {
    AudioManager& sound = Start();
    sound.SetMusicVolume(40);
    sound.SetSoundVolume(50);
    sound.CleanAudios();
    sound.CleanAudios();
    sound.Reload();
    ASSERT_NE(sound.PlayMusic("bgm_start"), 0u);
    // Here 0.4 comes from the volume of 40; no lowering effect plays.
    EXPECT_NEAR(Level(kMusic), 0.4, 0.02);
    // The hit is measured alone, so the music has to stop first.
    sound.StopMusic();
    ASSERT_NE(sound.PlayClip("battle_hit"), 0u);
    EXPECT_NEAR(Level(kHit), 0.5, 0.02);
}

TEST_F(SoundService, ButtonsAndCutSceneSignalsPlayTheirSounds) {
    Start();
    Engine::UI::Button::playSoundByName().Invoke("battle_hit");
    EXPECT_NEAR(Level(kHit), 1, 0.03);
    audio->StopSE();
    // An empty name is a button without a sound of its own, and it plays nothing.
    Engine::UI::Button::playSoundByName().Invoke("");
    EXPECT_EQ(Service().PlayingEffectCount(), 0u);
    Engine::UI::Button::playDefaultSound().Invoke();
    EXPECT_EQ(Service().PlayingEffectCount(), 1u);
    // The default click of 0.05 s must end, or it would add to the hit measured next.
    Rms(0.1);
    auto* signal = Engine::SceneObject::Create("cut-scene")->AddComponent<TimelineAudioEvent>();
    signal->PlayAudio("battle_hit");
    EXPECT_NEAR(Level(kHit), 1, 0.03);
}

// Were an end notice delivered inside the post, it would find no record to remove, and the record
// written afterwards would stay.
TEST_F(SoundService, EndNoticesArriveInAFrameAfterThePost) {
    AudioManager& sound = Start();
    ASSERT_NE(sound.PlayClip("ui_click_common"), 0u);
    EXPECT_EQ(Service().PlayingEffectCount(), 1u);  // recorded after its post returned
    EXPECT_EQ(Sound().PendingNotices(), 0u);
    // Renders 10 ms past the click's end; the frame that closes this call then delivers the
    // notice.
    Rms(kClickSeconds + 0.01);
    EXPECT_EQ(Service().PlayingEffectCount(), 0u);
    EXPECT_EQ(Sound().VoiceCount(), 0u);
}

TEST_F(SoundService, ScriptsDriveTheFacadeAndARestartCallsNothingInTheOldEnvironment) {
    Start();
    auto env = Engine::Script::LuaEnv::Create();
    env->DoString(R"(
        local audio = Korvane.AudioManager.getInstance()
        local service = Korvane.WwiseManager.Instance
        audio.MusicVolume = 150
        results = {
            audio:PlayMusic("bgm_start") ~= 0, audio:PlayClip("battle_hit", 1, true) ~= 0,
            audio.MusicVolume, audio.ClipMute, service.Initialized, service.common_button,
            audio:GetExtraSoundBanks()[1], Korvane.AudioManager.IsBaseBanks("Init.bnk"),
            Korvane.AudioManager.IsExtraBanks("ui.bnk"), audio.ListenerMusic.name,
            service:SetSwitch("scene", "battle"), audio:PostEvent("battle_hit", nil) ~= 0,
            service.PlayingMusic, table.concat(service.PlayingEffects, ","),
        }
        for i, v in ipairs(results) do results[i] = tostring(v) end
        audio:StartRoutine(Korvane.AudioManager.DelayedCallback(0.05, function() fired = true end))
    )");
    // Ten frames of 20 ms make 0.2 s, past the routine's wait of 0.05 s.
    for (int i = 0; i < 10; ++i)
        Rms(0.02);
    EXPECT_TRUE(env->DoString("return fired").front().AsBool());
    // No frame runs between this start and the disposal below, so the routine is still waiting
    // when its environment goes.
    env->DoString(R"(
        local audio = Korvane.AudioManager.getInstance()
        audio:StopSE()
        audio:StartRoutine(Korvane.AudioManager.DelayedCallback(0.2, function()
            audio:PlayClip("battle_hit")
        end))
    )");
    // The volume of 150 set by the script reads back as 100.0. The effect list names battle_hit
    // once, although PostEvent sent that event as well.
    EXPECT_EQ(
        env->DoString("return table.concat(results, ' ')").front().AsString(),
        "true true 100.0 false true ui_click_common music true true listenerMusic true true bgm_start battle_hit");
    // The restart: the environment goes, the sound is cleaned and reloaded while the routine
    // still waits; its callback belongs to the old environment and is never called.
    env->Dispose();
    audio->CleanAudios();
    audio->Reload();
    // This makes 0.4 s, past the routine's 0.2 s. A callback that still ran would start a hit of
    // one second, and the count below would show it.
    for (int i = 0; i < 20; ++i)
        Rms(0.02);
    EXPECT_EQ(Service().PlayingEffectCount(), 0u);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace Korvane::Testing

namespace Korvane::Testing {
namespace {

// The sample's sounds have no amplitude known here, so levels are compared with the music measured
// at full volume.
TEST_F(SoundService, TheSamplePlaysItsMusicButtonBattleAndMixingEvents) {
    Engine::Device::Info().packagePath = KORVANE_SAMPLE_PACKAGE;
    // The resource paths follow the device's package path, so they are set up again before the
    // service starts.
    KResourceModule::InitResourcePath();
    audio = Engine::SceneObject::Create("Audio")->AddComponent<AudioManager>();
    audio->Init();
    ASSERT_TRUE(Service().Initialized());
    audio->PlayDefaultBgm();
    Rms(0.1);
    const double music = Rms(0.5);
    EXPECT_GT(music, 0.05);
    audio->SetMusicMute(true);
    EXPECT_LT(Settled(0.2), 1e-4);
    audio->SetMusicMute(false);
    audio->SetMusicVolume(40);
    EXPECT_NEAR(Settled(0.5) / music, 0.4, 0.08);  // the same bars of a steady piece
    for (const char* effect : {"ui_click_common", "battle_attack"}) {
        EXPECT_NE(audio->PlayClip(effect), 0u) << effect;
        EXPECT_EQ(Service().PlayingEffectCount(), 1u);
        // Half a second outlasts either effect, and its closing frame removes the record.
        Rms(0.5);
        EXPECT_EQ(Service().PlayingEffectCount(), 0u) << effect;
    }
    audio->PauseAll();
    EXPECT_LT(Settled(0.2), 1e-4);
    audio->ResumeAll();
    // The music is still at volume 40, hence a bound lower than the 0.05 asked at full volume.
    EXPECT_GT(Settled(0.2), 0.01);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace Korvane::Testing
