/*
 * Drives the sound debug panel through its controls, once on a panel assembled by hand and once on
 * the one placed in the sample scene. A press or a changed value goes from the control through the
 * panel to the audio facade and the service. The effect is then read back from their state or
 * measured as the level of the sound. Each test is one long sequence in which volumes, mutes,
 * switches and field texts carry over to later steps, so moving a step changes what the following
 * ones expect.
 */
#include <algorithm>

#include "content/resources/k_resource_module.h"
#include "engine/audio/sound_bank.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/canvas.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/stage.h"
#include "presentation/sound/wwise_debug_panel.h"
#include "sound_fixture.h"

namespace Korvane::Testing {
namespace {

namespace C = Engine::UI::Controls;

/// The panel on a canvas with every control it names, as a scene would place them.
class SoundDebugPanel : public SoundTest {
protected:
    SoundDebugPanel() {
        Start();
        // The volume is set away from 100 before the panel exists, so a slider that later shows 70
        // must have taken it from the audio side.
        audio->SetMusicVolume(70);
        Engine::SceneObject* canvas = Engine::SceneObject::Create("canvas");
        canvas->AddComponent<C::Canvas>();
        Engine::SceneObject* object = Engine::SceneObject::Create("WwiseDebugPanel");
        object->GetTransform()->SetParent(canvas->GetTransform(), false);
        // The object stays inactive while the controls are made and assigned, because the panel
        // already works on them as it wakes. Were it active from the start, it would wake with its
        // control pointers still null.
        object->SetActive(false);
        panel = object->AddComponent<WwiseDebugPanel>();
        for (auto* button :
             {&panel->PlaySE, &panel->PlayBgm, &panel->ChangeSwitch, &panel->ChangeState, &panel->LoadBank,
              &panel->UnloadBank, &panel->SendEventToSE, &panel->SendEventToMusic, &panel->StopBgm, &panel->StopSE,
              &panel->StopAll, &panel->PauseBgm, &panel->ResumeBgm, &panel->DebugOutput, &panel->DebugBank})
            *button = Control<C::Button>(object);
        for (auto* toggle : {&panel->MuteSE, &panel->MuteBgm, &panel->LoopSE, &panel->ReduceBgm})
            *toggle = Control<C::Toggle>(object);
        panel->SEVol = Control<C::Slider>(object);
        panel->BgmVol = Control<C::Slider>(object);
        for (auto* field : {&panel->SEEventName, &panel->BgmEventName, &panel->GroupName, &panel->SwitchName,
                            &panel->BankName, &panel->EventName})
            *field = Control<C::InputField>(object);
        // The toggle is switched on only so that the waking panel has something to clear.
        panel->LoopSE->SetIsOn(true);
        object->SetActive(true);
        player.Frame();  // the panel starts
        // Listening starts last, so the lines logged during the setup do not get into the list.
        Engine::Debug::AddListener(lines);
    }
    ~SoundDebugPanel() override {
        // The listener writes into a member of this object, so it has to be removed before the
        // members are destroyed.
        Engine::Debug::RemoveListener(lines);
        Engine::UI::Stage::Dispose();
    }

    // Each control gets an object of its own below the parent, which keeps controls of the same
    // type apart.
    template <class T>
    static T* Control(Engine::SceneObject* parent) {
        Engine::SceneObject* o = Engine::SceneObject::Create("control");
        o->GetTransform()->SetParent(parent->GetTransform(), false);
        return o->AddComponent<T>();
    }

    WwiseDebugPanel* panel = nullptr;
    std::vector<std::string> logged;
    // Only the message is kept; the second text and the log type are ignored.
    Engine::Debug::Listener lines = Engine::Debug::Listener::From(
        [this](const std::string& message, const std::string&, Engine::LogType) { logged.push_back(message); });
};

TEST_F(SoundDebugPanel, ShowsTheMixAndDrivesTheFacadeFromItsControls) {
    EXPECT_EQ(WwiseDebugPanel::Instance(), panel);
    EXPECT_EQ(panel->SEVol->maxValue(), 100);
    EXPECT_FALSE(panel->LoopSE->isOn());  // cleared when it woke
    // Init copies the current mix into the controls: 70 for the music as set in the constructor,
    // and 100 for the effects, which nothing has changed.
    panel->Init();
    EXPECT_EQ(panel->BgmVol->value(), 70);
    EXPECT_EQ(panel->SEVol->value(), 100);
    EXPECT_FALSE(panel->MuteBgm->isOn());

    panel->BgmEventName->SetText("bgm_start");
    panel->PlayBgm->Press();
    // The level follows the volume as a fraction, so 70 gives about 0.7 and, after the slider
    // moves to 40, about 0.4.
    EXPECT_NEAR(Level(kMusic), 0.7, 0.02);
    panel->BgmVol->SetValue(40);
    EXPECT_EQ(audio->MusicVolume(), 40);
    panel->PauseBgm->Press();
    EXPECT_NEAR(Settled(), 0, 1e-6);
    panel->ResumeBgm->Press();
    EXPECT_NEAR(Level(kMusic), 0.4, 0.02);
    panel->MuteBgm->SetIsOn(true);
    EXPECT_TRUE(audio->MusicMute());
    EXPECT_NEAR(Settled(), 0, 1e-6);
    panel->MuteBgm->SetIsOn(false);
    panel->StopBgm->Press();
    EXPECT_TRUE(Service().PlayingMusic().EventName.empty());

    // The effect button plays with order 1, the mutex rule and the loop and lowering toggles.
    panel->SEEventName->SetText("voice_long");
    panel->ReduceBgm->SetIsOn(true);
    panel->PlaySE->Press();
    EXPECT_EQ(Service().OldOrder(), 1);
    EXPECT_EQ(Service().PlayingEffectCount(), 1u);
    panel->StopSE->Press();
    EXPECT_EQ(Service().PlayingEffectCount(), 0u);
    panel->MuteSE->SetIsOn(true);
    EXPECT_TRUE(audio->ClipMute());
    // While effects are muted, a press does not add a playing effect at all, so there is nothing
    // to be heard once the mute is lifted.
    panel->PlaySE->Press();
    EXPECT_EQ(Service().PlayingEffectCount(), 0u);
    panel->MuteSE->SetIsOn(false);
    panel->SEVol->SetValue(25);
    EXPECT_EQ(audio->SoundVolume(), 25);

    panel->GroupName->SetText("scene");
    panel->SwitchName->SetText("battle");
    panel->ChangeSwitch->Press();
    // The field still holds "bgm_start". The same event now gives the battle music because the
    // switch was changed first, and the volume of 40 still applies.
    panel->PlayBgm->Press();
    EXPECT_NEAR(Level(kBattleMusic), 0.4, 0.02);
    panel->EventName->SetText("musicMute");
    panel->SendEventToMusic->Press();
    EXPECT_NEAR(Settled(), 0, 1e-6);
    panel->EventName->SetText("battle_hit");
    panel->SendEventToSE->Press();
    EXPECT_NEAR(Level(kHit), 0.25, 0.02);  // the effect volume, the music still muted
    panel->StopAll->Press();
    EXPECT_NEAR(Settled(), 0, 1e-6);

    panel->BankName->SetText("ui");
    panel->UnloadBank->Press();
    EXPECT_FALSE(audio->IsBankLoaded("ui"));
    // The bank is loaded again before the debug buttons are pressed, as the lines expected below
    // name it and its event.
    panel->LoadBank->Press();
    EXPECT_TRUE(audio->IsBankLoaded("ui"));
    panel->DebugBank->Press();
    panel->DebugOutput->Press();
    // A line must match in full, including the two leading spaces of the switch line. The ids are
    // computed from the names, so no number has to be kept in step here.
    const auto has = [&](const std::string& line) {
        return std::find(logged.begin(), logged.end(), line) != logged.end();
    };
    EXPECT_TRUE(has("Bank Name: ui"));
    EXPECT_TRUE(has("Event Name: battle_hit Id: " + std::to_string(Engine::SoundId("battle_hit")) + " Bank: ui"));
    EXPECT_TRUE(has("  Switch Name: battle Id: " + std::to_string(Engine::SoundId("battle"))));
}

/// The sample's scene of the panel, opened as the program opens a scene: nothing else starts the
/// sound.
class SampleSoundScene : public SoundTest {
protected:
    // The package path is pointed at the sample first, since InitResourcePath is to work with it.
    // Start is not called, as the scene has to bring up the sound itself.
    SampleSoundScene() {
        Engine::Device::Info().packagePath = KORVANE_SAMPLE_PACKAGE;
        KResourceModule::InitResourcePath();
    }
    ~SampleSoundScene() override { Engine::UI::Stage::Dispose(); }
};

TEST_F(SampleSoundScene, StartsTheSoundAndDrivesItFromTheControlsItPlaces) {
    // The bundle that holds the scene is loaded first, so that LoadScene can find the scene by its
    // name.
    ASSERT_TRUE(ResMgr::Instance()->GetAssetBundle("scenes/sound_debug"));
    ASSERT_TRUE(Engine::SceneManager::LoadScene("sound_debug"));
    player.Frame();  // the panel starts
    ASSERT_TRUE(Service().Initialized());
    WwiseDebugPanel* panel = WwiseDebugPanel::Instance();
    ASSERT_TRUE(panel);
    // These pointers are filled by the scene and not by the test, so a control left unassigned
    // there shows up here as null.
    for (const auto* button :
         {&panel->PlaySE, &panel->PlayBgm, &panel->ChangeSwitch, &panel->ChangeState, &panel->LoadBank,
          &panel->UnloadBank, &panel->SendEventToSE, &panel->SendEventToMusic, &panel->StopBgm, &panel->StopSE,
          &panel->StopAll, &panel->PauseBgm, &panel->ResumeBgm, &panel->DebugOutput, &panel->DebugBank})
        EXPECT_TRUE(*button);
    for (const auto* toggle : {&panel->MuteSE, &panel->MuteBgm, &panel->LoopSE, &panel->ReduceBgm})
        EXPECT_TRUE(*toggle);
    EXPECT_TRUE(panel->SEVol && panel->BgmVol);
    EXPECT_EQ(panel->BgmVol->value(), 100);  // the mix is shown

    // The fields come filled with the sample's own names.
    panel->PlayBgm->Press();
    EXPECT_EQ(Service().PlayingMusic().EventName, "bgm_start");
    // The level of the sample's music is not fixed by the test, so it only has to be clearly
    // audible.
    EXPECT_GT(Settled(0.3), 0.05);
    panel->PlaySE->Press();
    panel->SendEventToSE->Press();
    // A sound sent as a bare event is not booked as a playing effect, so only the click is listed,
    // although the engine has counted three posts.
    EXPECT_EQ(Service().PlayingEffects(), std::vector<std::string>{"ui_click_common"});
    EXPECT_EQ(Sound().PostCount(), 3u);  // the music, the click and the posted battle sound
    panel->BgmVol->SetValue(40);
    EXPECT_EQ(AudioManager::getInstance()->MusicVolume(), 40);
    panel->MuteBgm->SetIsOn(true);
    panel->StopSE->Press();
    // The call is made to let the time pass and its result is dropped. With the music muted and
    // the click stopped, silence can be expected only after this.
    Rms(0.6);  // the battle sound ends
    EXPECT_LT(Settled(0.2), 1e-4);
    panel->StopAll->Press();
    EXPECT_TRUE(Service().PlayingMusic().EventName.empty());
    // The streamed text is evaluated only when the check fails, so front is never called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace Korvane::Testing
