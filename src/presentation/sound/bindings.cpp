/*
 * Publishes the sound classes to the script engine, pairing a script-side name with a C++ member
 * for each entry. Scripts can reach sound in two ways: straight through WwiseManager, or through
 * the AudioManager component, which forwards to that same service. BindSound is the entry point
 * and runs one helper for the service, one for the components and one for the debug panel. The
 * strings are what scripts look up, so changing one breaks the scripts that use it, while a C++
 * member can be renamed as long as its string stays.
 */
#include "presentation/bindings.h"

#include "engine/assets/setting_values.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "presentation/sound/audio_manager.h"
#include "presentation/sound/wwise_debug_panel.h"
#include "presentation/sound/wwise_manager.h"
#include "script/class_builder.h"
#include "script/task_convert.h"

namespace Korvane {

namespace {

using Engine::Script::Defaults;

// Scripts that use this class talk to the service without AudioManager in between. PlaySESound
// therefore receives the repeat and music-lowering flags exactly as given, without the rule in
// AudioManager::PlayClip that turns repeating off when the music is lowered. A property listed
// with one accessor can only be read, such as Initialized or ListenerMusic; one listed with a
// getter and a setter can also be written, such as MusicVolume.
void BindService(Engine::Script::Types& types) {
    // Pointers to member functions carry no default arguments, so Defaults supplies them for the
    // last four parameters of PlaySESound: order, mutex, repeat and lowering the music. Only the
    // name is then required, and a script that passes a name and an order still gets true, false,
    // false for the rest. The cast on PostEvent picks the signature that takes an event name and a
    // scene object, which keeps the choice clear when the name is overloaded.
    types.Class<WwiseManager>("Korvane.WwiseManager")
        .StaticProperty("Instance", [] { return WwiseManager::Instance(); })
        .Property("common_button", &WwiseManager::common_button)
        .Property("Initialized", &WwiseManager::Initialized)
        .Property("InitOnceFlag", &WwiseManager::InitOnceFlag)
        .Property("ListenerMusic", &WwiseManager::ListenerMusic)
        .Property("ListenerSE", &WwiseManager::ListenerSE)
        .Property("MusicMute", &WwiseManager::MusicMute, &WwiseManager::SetMusicMute)
        .Property("SEMute", &WwiseManager::SEMute, &WwiseManager::SetSEMute)
        .Property("MusicVolume", &WwiseManager::MusicVolume, &WwiseManager::SetMusicVolume)
        .Property("SoundVolume", &WwiseManager::SoundVolume, &WwiseManager::SetSoundVolume)
        .Property("PlayingMusic",
                  [](const WwiseManager& m) {
                      // Scripts get only the event name, as a string of their own, not the
                      // service's playing record. While nothing is playing they get an empty
                      // string, even if the record still holds a name, so a script can test for
                      // silence by comparing with "".
                      return m.PlayingMusic().IsPlaying() ? m.PlayingMusic().EventName : std::string();
                  })
        .Property("PlayingEffects", &WwiseManager::PlayingEffects)
        .Method("Init", &WwiseManager::Init)
        .Method("InitCompoent", &WwiseManager::InitCompoent)
        .Method("InitBanks", &WwiseManager::InitBanks)
        .Method("ClearBanks", &WwiseManager::ClearBanks)
        .Method("CleanWwise", &WwiseManager::CleanWwise)
        .Method("DebugLog", &WwiseManager::DebugLog)
        .Method("SetDebugMode", &WwiseManager::SetDebugMode)
        .Method("PlayMusic", &WwiseManager::PlayMusic)
        .Method("PauseMusic", &WwiseManager::PauseMusic)
        .Method("ResumeMusic", &WwiseManager::ResumeMusic)
        .Method("StopMusic", &WwiseManager::StopMusic)
        .Method("PlayDefaultBgm", &WwiseManager::PlayDefaultBgm)
        .Method("ReduceMusicSound", &WwiseManager::ReduceMusicSound)
        .Method("RecoverMusicSound", &WwiseManager::RecoverMusicSound)
        .Method("PlaySESound", &WwiseManager::PlaySESound,
                Defaults(int32_t(WwiseDefine::MIN_ORDER), true, false, false))
        .Method("StopSESound", &WwiseManager::StopSESound)
        .Method("StopSEByEventName", &WwiseManager::StopSEByEventName)
        .Method("PauseSEByEventName", &WwiseManager::PauseSEByEventName)
        .Method("ResumeSEByEventName", &WwiseManager::ResumeSEByEventName)
        .Method("StopAll", &WwiseManager::StopAll)
        .Method("PauseAll", &WwiseManager::PauseAll)
        .Method("ResumeAll", &WwiseManager::ResumeAll)
        .Method("PostEvent", static_cast<uint32_t (WwiseManager::*)(const std::string&, Engine::SceneObject*)>(
                                 &WwiseManager::PostEvent))
        .Method("SetSwitch", &WwiseManager::SetSwitch)
        .Method("SetState", &WwiseManager::SetState)
        .Method("SetRTPCValue", &WwiseManager::SetRTPCValue)
        .Method("LoadSoundBank", &WwiseManager::LoadSoundBank)
        .Method("UnloadSoundBank", &WwiseManager::UnloadSoundBank)
        .Method("IsBankLoaded", &WwiseManager::IsBankLoaded)
        .Method("GetRequiredBank", &WwiseManager::GetRequiredBank)
        .Method("GetExtraSoundBanksPath", &WwiseManager::GetExtraSoundBanksPath)
        .Method("GetExtraSoundBanks", &WwiseManager::GetExtraSoundBanks)
        .Method("DisplayInfos", &WwiseManager::DisplayInfos)
        .Method("DisplayBanks", &WwiseManager::DisplayBanks);
}

// These entries mostly mirror those of the service, and both sides act on one state: setting
// ClipMute here changes what SEMute reads on WwiseManager. Naming Engine::Component as the base
// makes this a component type for scripts, whereas WwiseManager is registered without a base.
void BindFacade(Engine::Script::Types& types) {
    // getInstance is registered as a static function, so scripts call it, while WwiseManager's
    // Instance is a static property that they read. The defaults of PlayClip repeat those in the
    // class declaration and must change together with them; otherwise the same short call would
    // behave differently from a script and from C++.
    types.Class<AudioManager, Engine::Component>("Korvane.AudioManager")
        .Static("getInstance", &AudioManager::getInstance)
        .Static("IsExtraBanks", &AudioManager::IsExtraBanks)
        .Static("IsBaseBanks", &AudioManager::IsBaseBanks)
        .Static("DelayedCallback", &AudioManager::DelayedCallback)
        .Method("Init", &AudioManager::Init)
        .Method("Reload", &AudioManager::Reload)
        .Method("CleanAudios", &AudioManager::CleanAudios)
        .Property("MusicVolume", &AudioManager::MusicVolume, &AudioManager::SetMusicVolume)
        .Property("SoundVolume", &AudioManager::SoundVolume, &AudioManager::SetSoundVolume)
        .Property("MusicMute", &AudioManager::MusicMute, &AudioManager::SetMusicMute)
        .Property("ClipMute", &AudioManager::ClipMute, &AudioManager::SetClipMute)
        .Property("ListenerMusic", &AudioManager::ListenerMusic)
        .Property("ListenerSE", &AudioManager::ListenerSE)
        .Method("PlayMusic", &AudioManager::PlayMusic)
        .Method("PauseMusic", &AudioManager::PauseMusic)
        .Method("ResumeMusic", &AudioManager::ResumeMusic)
        .Method("StopMusic", &AudioManager::StopMusic)
        .Method("PlayDefaultBgm", &AudioManager::PlayDefaultBgm)
        .Method("PlayClip", &AudioManager::PlayClip, Defaults(int32_t(WwiseDefine::MIN_ORDER), true, false, false))
        .Method("StopSE", &AudioManager::StopSE)
        .Method("StopSEByEventName", &AudioManager::StopSEByEventName)
        .Method("PauseSEByEventName", &AudioManager::PauseSEByEventName)
        .Method("ResumeSEByEventName", &AudioManager::ResumeSEByEventName)
        .Method("PauseAll", &AudioManager::PauseAll)
        .Method("ResumeAll", &AudioManager::ResumeAll)
        .Method("StopAll", &AudioManager::StopAll)
        .Method("SetState", &AudioManager::SetState)
        .Method("SetSwitch", &AudioManager::SetSwitch)
        .Method("PostEvent", &AudioManager::PostEvent)
        .Method("SetRTPCValue", &AudioManager::SetRTPCValue)
        .Method("LoadSoundBank", &AudioManager::LoadSoundBank)
        .Method("IsBankLoaded", &AudioManager::IsBankLoaded)
        .Method("UnloadSoundBank", &AudioManager::UnloadSoundBank)
        .Method("GetRequiredBank", &AudioManager::GetRequiredBank)
        .Method("GetExtraSoundBanksPath", &AudioManager::GetExtraSoundBanksPath)
        .Method("GetExtraSoundBanks", &AudioManager::GetExtraSoundBanks)
        .Method("DisplayInfos", &AudioManager::DisplayInfos)
        .Method("DisplayBanks", &AudioManager::DisplayBanks)
        .Method("SetDebugMode", &AudioManager::SetDebugMode)
        .Method("PlayButtonSE", &AudioManager::PlayButtonSE)
        .Method("PlayButtonDefaultSE", &AudioManager::PlayButtonDefaultSE);
    // The id goes through AudioManager::getInstance(), so a script calling PlayAudio hears nothing
    // while no manager is awake.
    types.Class<TimelineAudioEvent, Engine::Component>("Korvane.TimelineAudioEvent")
        .Method("PlayAudio", &TimelineAudioEvent::PlayAudio);
    // Registered without members, since the class declares none; scripts can only refer to it by
    // its type name.
    types.Class<WwiseProcessor, Engine::Component>("Korvane.WwiseProcessor");
}

// Apart from Instance and Init, the panel's entries are settings, each tying a name to the panel
// member spelled the same way. A new control on the panel needs its own line here before it can be
// reached by name.
void BindPanel(Engine::Script::Types& types) {
    using P = WwiseDebugPanel;
    types.Class<P, Engine::Component>("Korvane.WwiseDebugPanel")
        .StaticProperty("Instance", &P::Instance)
        .Method("Init", &P::Init)
        .Setting("PlaySE", &P::PlaySE)
        .Setting("PlayBgm", &P::PlayBgm)
        .Setting("ChangeSwitch", &P::ChangeSwitch)
        .Setting("ChangeState", &P::ChangeState)
        .Setting("LoadBank", &P::LoadBank)
        .Setting("UnloadBank", &P::UnloadBank)
        .Setting("SendEventToSE", &P::SendEventToSE)
        .Setting("SendEventToMusic", &P::SendEventToMusic)
        .Setting("StopBgm", &P::StopBgm)
        .Setting("StopSE", &P::StopSE)
        .Setting("StopAll", &P::StopAll)
        .Setting("PauseBgm", &P::PauseBgm)
        .Setting("ResumeBgm", &P::ResumeBgm)
        .Setting("DebugOutput", &P::DebugOutput)
        .Setting("DebugBank", &P::DebugBank)
        .Setting("MuteSE", &P::MuteSE)
        .Setting("MuteBgm", &P::MuteBgm)
        .Setting("LoopSE", &P::LoopSE)
        .Setting("ReduceBgm", &P::ReduceBgm)
        .Setting("SEVol", &P::SEVol)
        .Setting("BgmVol", &P::BgmVol)
        .Setting("SEEventName", &P::SEEventName)
        .Setting("BgmEventName", &P::BgmEventName)
        .Setting("GroupName", &P::GroupName)
        .Setting("SwitchName", &P::SwitchName)
        .Setting("BankName", &P::BankName)
        .Setting("EventName", &P::EventName);
}

}  // namespace

// Sits outside the unnamed namespace so that other files can call it, while the three helpers stay
// private to this one. A new sound class has to be registered in one of them, or in a new helper
// called from here, to be visible to scripts.
void BindSound(Engine::Script::Types& types) {
    BindService(types);
    BindFacade(types);
    BindPanel(types);
}

}  // namespace Korvane
