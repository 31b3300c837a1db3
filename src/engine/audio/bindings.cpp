/*
 * Makes the sound code reachable from scripts and, in the same pass, registers the asset loaders
 * that go with it. Enums come first, then the clip, the engine, the settings asset and the two
 * components. The quoted names are the ones scripts use, so changing one breaks scripts even
 * though the C++ still compiles.
 */
#include "engine/audio/bindings.h"

#include "engine/assets/setting_values.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/sound_components.h"
#include "engine/audio/sound_engine.h"
#include "engine/audio/sound_settings.h"
#include "engine/scene/scene_object.h"
#include "script/class_builder.h"

namespace Engine {

void BindAudio(Script::Types& types) {
    using Script::Defaults;
    types.Enum<AudioResult>("Engine.AudioResult");
    types.Enum<AudioOutputKind>("Engine.AudioOutputKind");
    types.Enum<PlayingAction>("Engine.PlayingAction");
    // These have getters only, so a script can't change a loaded clip. The samples value counts
    // frames: one second of stereo at 48000 Hz gives 48000, not 96000.
    types.Class<AudioClip, Asset>("Engine.AudioClip")
        .Property("length", &AudioClip::length)
        .Property("channels", &AudioClip::channels)
        .Property("frequency", &AudioClip::frequency)
        .Property("samples", &AudioClip::samples);
    RegisterAudioAssets();
    // Defaults supplies the last arguments when a script leaves them out: PostEvent then gets 0,
    // an empty callback and 0, and StopAll gets object 0. Id gives the same hash as SoundId, which
    // ignores case, so "Play" and "play" yield one id.
    types.Class<SoundEngine>("Engine.SoundEngine")
        .StaticProperty("Instance", &SoundEngine::Instance)
        .Static("Id", [](const std::string& name) { return SoundId(name); })
        .Property("Output", &SoundEngine::Output)
        .Method("AddBasePath", &SoundEngine::AddBasePath)
        .Method("ClearBasePaths", &SoundEngine::ClearBasePaths)
        .Method("LoadInitBank", &SoundEngine::LoadInitBank)
        .Method("LoadBank", &SoundEngine::LoadBank)
        .Method("UnloadBank", &SoundEngine::UnloadBank)
        .Method("ClearBanks", &SoundEngine::ClearBanks)
        .Method("IsBankLoaded", &SoundEngine::IsBankLoaded)
        .Method("RegisterObject", &SoundEngine::RegisterObject, Defaults(std::string()))
        .Method("UnregisterObject", &SoundEngine::UnregisterObject)
        .Method("RegisterListener", &SoundEngine::RegisterListener)
        .Method("SetPosition", &SoundEngine::SetPosition)
        .Method("SetDefaultListener", &SoundEngine::SetDefaultListener)
        .Method("PostEvent", &SoundEngine::PostEvent, Defaults(uint32_t(0), EndOfEventCallback(), uint64_t(0)))
        .Method("ExecuteActionOnPlayingId", &SoundEngine::ExecuteActionOnPlayingId)
        .Method("StopPlayingId", &SoundEngine::StopPlayingId)
        .Method("StopAll", &SoundEngine::StopAll, Defaults(SoundObjectId(0)))
        .Method("SetSwitch", &SoundEngine::SetSwitch)
        .Method("SetState", &SoundEngine::SetState)
        .Method("SetRtpcValue", &SoundEngine::SetRtpcValue, Defaults(SoundObjectId(0)))
        .Method("Update", &SoundEngine::Update, Defaults(0.0))
        .Property("VoiceCount", &SoundEngine::VoiceCount)
        .Property("PostCount", &SoundEngine::PostCount);
    types.Class<SoundSettings, Asset>("Engine.SoundSettings")
        .Field("platformNames", &SoundSettings::platformNames)
        .Field("platformSettings", &SoundSettings::platformSettings);
    RegisterSoundSettingsAssets();
    // The settings member is declared with Setting, not Property. The readers for settings that
    // point to objects or assets are in setting_values.h, an include that no line here mentions by
    // name.
    types.Class<SoundInitializer, Component>("Engine.SoundInitializer")
        .Setting("settings", &SoundInitializer::settings)
        .Property("Started", &SoundInitializer::Started);
    // ListenerId has a setter beside its getter, so scripts may assign it; Id and Registered can
    // only be read.
    types.Class<SoundEmitter, Component>("Engine.SoundEmitter")
        .Static("IdOf", &SoundEmitter::IdOf)
        .Property("Id", &SoundEmitter::Id)
        .Property("ListenerId", &SoundEmitter::ListenerId, &SoundEmitter::SetListenerId)
        .Property("Registered", &SoundEmitter::Registered);
}

}  // namespace Engine
