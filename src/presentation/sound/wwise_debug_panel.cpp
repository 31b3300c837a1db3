/*
 * Connects the panel's controls to the audio facade. Awake makes this panel the current one and
 * sets the slider range and starting toggles. Start then copies the facade's mix into the controls
 * and adds the listeners, so the facade is ready before a control can reach it. After that, a
 * control's event runs a small lambda that reads the other controls it needs at that moment and
 * calls the facade. A control may be left unset, since it is tested before use.
 */
#include "presentation/sound/wwise_debug_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "presentation/sound/audio_manager.h"
#include "presentation/sound/wwise_manager.h"

namespace Korvane {

namespace {

Engine::Ref<WwiseDebugPanel>& StoredPanel() {
    static Engine::Ref<WwiseDebugPanel> instance;
    return instance;
}

// An unset field reads as empty text, so the facade still gets the call, with an empty name.
std::string TextOf(const WwiseDebugPanel::Field& field) { return field ? field->text() : std::string(); }

bool IsOn(const WwiseDebugPanel::Toggle& toggle) { return toggle && toggle->isOn(); }

/// Runs `act` on the sound facade when a control changes, while the panel and the facade live.
template <class... A, class Act>
void Bind(Engine::Event<A...>& event, WwiseDebugPanel* panel, Act act) {
    // The facade is looked up again at each event rather than captured, so a listener that
    // outlives it does nothing instead of using a stale pointer.
    event.Add(Engine::Event<A...>::Listener::From([self = Engine::Ref<WwiseDebugPanel>(panel), act](A... value) {
        AudioManager* audio = AudioManager::getInstance();
        if (self && audio) act(*self, *audio, value...);
    }));
}

template <class Act>
void OnClick(const WwiseDebugPanel::Button& button, WwiseDebugPanel* panel, Act act) {
    if (button) Bind(button->onClick, panel, act);
}

}  // namespace

WwiseDebugPanel* WwiseDebugPanel::Instance() { return StoredPanel().Get(); }

void WwiseDebugPanel::Awake() {
    StoredPanel() = this;
    // The range is set before Start shows the volumes, so that a value such as 80 already fits the
    // slider's scale.
    for (const Slider& slider : {SEVol, BgmVol})
        if (slider) slider->SetMaxValue(100);
    for (const Toggle& toggle : {LoopSE, ReduceBgm})
        if (toggle) toggle->SetIsOn(false);
}

void WwiseDebugPanel::Init() {
    AudioManager* audio = AudioManager::getInstance();
    if (!audio) return;
    // The setters that do not notify matter when Init is called again after Start: a notifying one
    // would run the listeners and send the shown value back to the facade as a change.
    if (SEVol) SEVol->SetValueWithoutNotify(audio->SoundVolume());
    if (BgmVol) BgmVol->SetValueWithoutNotify(audio->MusicVolume());
    if (MuteSE) MuteSE->SetIsOnWithoutNotify(audio->ClipMute());
    if (MuteBgm) MuteBgm->SetIsOnWithoutNotify(audio->MusicMute());
}

void WwiseDebugPanel::Start() {
    // In a scene of its own nobody has started the sound yet: its sound manager is started here.
    if (AudioManager* audio = AudioManager::getInstance(); audio && !WwiseManager::Instance()->InitOnceFlag())
        audio->Init();
    Init();
    using P = WwiseDebugPanel;
    using A = AudioManager;
    OnClick(PlaySE, this,
            [](P& p, A& a) { a.PlayClip(TextOf(p.SEEventName), 1, true, IsOn(p.LoopSE), IsOn(p.ReduceBgm)); });
    OnClick(PlayBgm, this, [](P& p, A& a) { a.PlayMusic(TextOf(p.BgmEventName)); });
    OnClick(ChangeSwitch, this, [](P& p, A& a) { a.SetSwitch(TextOf(p.GroupName), TextOf(p.SwitchName)); });
    OnClick(ChangeState, this, [](P& p, A& a) { a.SetState(TextOf(p.GroupName), TextOf(p.SwitchName)); });
    OnClick(LoadBank, this, [](P& p, A& a) { a.LoadSoundBank(TextOf(p.BankName)); });
    OnClick(UnloadBank, this, [](P& p, A& a) { a.UnloadSoundBank(TextOf(p.BankName)); });
    OnClick(SendEventToSE, this, [](P& p, A& a) { a.PostEvent(TextOf(p.EventName), a.ListenerSE()); });
    OnClick(SendEventToMusic, this, [](P& p, A& a) { a.PostEvent(TextOf(p.EventName), a.ListenerMusic()); });
    OnClick(StopBgm, this, [](P&, A& a) { a.StopMusic(); });
    OnClick(StopSE, this, [](P&, A& a) { a.StopSE(); });
    OnClick(StopAll, this, [](P&, A& a) { a.StopAll(); });
    OnClick(PauseBgm, this, [](P&, A& a) { a.PauseMusic(); });
    OnClick(ResumeBgm, this, [](P&, A& a) { a.ResumeMusic(); });
    OnClick(DebugOutput, this, [](P&, A& a) { a.DisplayInfos(); });
    OnClick(DebugBank, this, [](P&, A& a) { a.DisplayBanks(); });
    // Toggles and sliders bind directly because their events carry the new value, which goes to
    // the facade as it is.
    if (MuteSE) Bind(MuteSE->onValueChanged, this, [](P&, A& a, bool on) { a.SetClipMute(on); });
    if (MuteBgm) Bind(MuteBgm->onValueChanged, this, [](P&, A& a, bool on) { a.SetMusicMute(on); });
    if (SEVol) Bind(SEVol->onValueChanged, this, [](P&, A& a, float v) { a.SetSoundVolume(v); });
    if (BgmVol) Bind(BgmVol->onValueChanged, this, [](P&, A& a, float v) { a.SetMusicVolume(v); });
}

}  // namespace Korvane
