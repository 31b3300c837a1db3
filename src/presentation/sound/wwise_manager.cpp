/*
 * Runs the sound service over the engine: start and restart, music, switches, states, parameters,
 * mutes and volumes. A request to play or set something passes Ready, is looked up by name in
 * _loader, has its bank loaded if it is an event, switch or state, and ends in an engine call by
 * numeric id. Init must succeed once first; after CleanWwise it is InitCompoent that brings the
 * service back. Music and effects are posted on two separate listeners, so each channel can be
 * stopped or given a volume alone. Refused requests return 0 or false, with a message only in
 * debug mode.
 */
#include "presentation/sound/wwise_manager.h"

#include <algorithm>

#include "core/format.h"
#include "engine/audio/sound_components.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Korvane {

namespace {

constexpr uint32_t kMusicListenerId = 1;
constexpr uint32_t kEffectListenerId = 2;

Engine::SoundEngine& Sound() { return *Engine::SoundEngine::Instance(); }

Engine::SoundObjectId IdOf(Engine::SceneObject* object) { return object ? Engine::SoundEmitter::Of(object)->Id() : 0; }

}  // namespace

namespace {

std::shared_ptr<WwiseManager>& Installed() {
    static std::shared_ptr<WwiseManager> instance;
    return instance;
}

}  // namespace

// The reference is to the shared slot itself, so after Replace it shows the new service; a caller
// that must keep hold of one service copies the pointer.
const std::shared_ptr<WwiseManager>& WwiseManager::Instance() {
    if (!Installed()) Installed() = std::make_shared<WwiseManager>();
    return Installed();
}

void WwiseManager::Replace(std::shared_ptr<WwiseManager> manager) { Installed() = std::move(manager); }

WwiseManager::WwiseManager() : _platform(WwiseDefine::GetPlayformStr()) { _initSEDatas(); }

// Both flags stay false when the settings are missing, which is what lets a later call try again.
// After CleanWwise _initOnceFlag is still set, so this returns at once and InitCompoent is the way
// to restart.
void WwiseManager::Init(Engine::Transform* root) {
    if (_initOnceFlag || _initialized) return;
    auto settings = _loader.LoadSettings(_platform);
    if (!settings) {
        DebugLog("[wwise] Wwise init failed.");
        return;
    }
    Engine::SceneObject* global = root ? Engine::SceneObject::Create("Wwise Global", root->GetSceneObject()->GetScene())
                                       : Engine::SceneObject::Create("Wwise Global");
    global->GetTransform()->SetParent(root, false);
    // Inactive while the component is added, so the initializer has its settings by the time the
    // object is activated.
    global->SetActive(false);
    global->AddComponent<Engine::SoundInitializer>()->settings = std::move(settings);
    global->SetActive(true);
    _wwiseGlobal = global;
    InitCompoent();
    _initOnceFlag = true;
}

// Also serves as a restart while running. The order matters: InitBanks fills the catalogue in
// which the volume parameters are looked up, and SetRTPCValue refuses until _initialized is true.
// On the first start the flag is still false during InitBanks, so the StopAll inside it does
// nothing.
void WwiseManager::InitCompoent() {
    DropListeners();
    InitMusicListener();
    InitSEListener();
    InitBanks();
    _initialized = true;
    // The volumes live on the listeners, which are new after a restart.
    SetRTPCValue(WwiseDefine::musicVolume, _musicVolume, _listenerMusic.Get());
    SetRTPCValue(WwiseDefine::sfxVolume, _soundVolume, _listenerSE.Get());
}

Engine::SceneObject* WwiseManager::InitListener(const char* name, uint32_t listenerId) {
    Engine::SceneObject* global = _wwiseGlobal.Get();
    Engine::SceneObject* listener =
        global ? Engine::SceneObject::Create(name, global->GetScene()) : Engine::SceneObject::Create(name);
    if (global) listener->GetTransform()->SetParent(global->GetTransform(), false);
    listener->SetActive(false);
    listener->AddComponent<Engine::SoundEmitter>()->SetListenerId(listenerId);
    listener->SetActive(true);
    return listener;
}

void WwiseManager::InitMusicListener() { _listenerMusic = InitListener("listenerMusic", kMusicListenerId); }

void WwiseManager::InitSEListener() { _listenerSE = InitListener("listenerSE", kEffectListenerId); }

// Each object is unregistered from the engine while its emitter can still give the id, and
// destroyed after that. A listener whose object is already gone is just cleared.
void WwiseManager::DropListeners() {
    for (Engine::Ref<Engine::SceneObject>* listener : {&_listenerMusic, &_listenerSE}) {
        if (Engine::SceneObject* object = listener->Get()) {
            Sound().UnregisterObject(Engine::SoundEmitter::IdOf(object));
            Engine::Destroy(object);
        }
        *listener = nullptr;
    }
}

void WwiseManager::InitBanks() {
    ClearBanks();
    // The folders are set before the first bank load, since the engine finds banks through them.
    _loader.SetSearchPath(_platform);
    _loader.LoadInitBank();
    _loader.LoadSoundbanksInfo(_platform);
}

void WwiseManager::ClearBanks() {
    StopAll();
    _loader.ClearBanks();
}

// ClearBanks has to come first: its StopAll returns early once _initialized is false, which would
// leave the play records behind, and it needs the listeners to stop what plays on them.
void WwiseManager::CleanWwise() {
    ClearBanks();
    DropListeners();
    _initialized = false;
}

void WwiseManager::DebugLog(const std::string& info) const {
    if (_debugLog) Engine::Debug::LogError(info);
}

void WwiseManager::SetDebugMode(bool debug) {
    _debugLog = debug;
    Engine::Debug::LogError(Engine::Format("[wwise] DebugMode:{0}", debug));
}

bool WwiseManager::Ready() const {
    if (!_initialized) DebugLog("[wwise] Wwise not initialized.");
    return _initialized;
}

uint32_t WwiseManager::PostEvent(const std::string& eventName, Engine::SceneObject* obj) {
    return PostEvent(eventName, obj, Engine::kEndOfEvent, {}, 0);
}

// Loads the event's bank on demand, so callers need not do it. Returns the engine's playing id, or
// 0 when nothing was posted; the callback gets `cookie` back, which is how an end notice finds its
// play.
uint32_t WwiseManager::PostEvent(const std::string& eventName, Engine::SceneObject* obj, uint32_t flag,
                                 Engine::EndOfEventCallback callback, uint64_t cookie) {
    if (!Ready()) return 0;
    const Sound_Event* event = _loader.GetEvent(eventName);
    if (!event) {
        DebugLog("[wwise] event not exist: " + eventName);
        return 0;
    }
    const uint32_t id = event->Id;
    if (!_loader.LoadBank(event->BankName)) {
        DebugLog("[wwise] Soundbank load failed.");
        return 0;
    }
    DebugLog("[wwise] PostEvent: " + eventName);
    return Sound().PostEvent(id, IdOf(obj), flag, std::move(callback), cookie);
}

// ---- Music ----

uint32_t WwiseManager::PlayMusic(const std::string& eventName) {
    if (!Ready()) return 0;
    if (!_listenerMusic) {
        DebugLog("[wwise] _listenerMusic not initialized.");
        return 0;
    }
    // Kept until StopMusic, also when the music ended by itself.
    if (_playingMusic.IsPlaying() && _playingMusic.EventName == eventName) {
        // The 0 returned here does not mean silence. Paused music counts as playing too, because
        // PauseMusic leaves the record as it is, so asking for the same event does not resume it.
        DebugLog("[wwise] " + eventName + " is playing.");
        return 0;
    }
    return _playMusic(eventName);
}

// The new event is posted before the old one is stopped, so a failed post leaves the current music
// and its record untouched.
uint32_t WwiseManager::_playMusic(const std::string& eventName) {
    const uint32_t playing = PostEvent(
        eventName, _listenerMusic.Get(), Engine::kEndOfEvent, [](uint64_t, uint32_t, uint32_t) {}, 0);
    if (playing == 0) {
        DebugLog("[wwise] Play music faild: " + eventName);
        return 0;
    }
    // Stopped by playing id, since both sounds are on the same listener and stopping the whole
    // listener would end the new one as well.
    if (_playingMusic.PlayingId != 0) Sound().StopPlayingId(_playingMusic.PlayingId);
    _playingMusic.Init(eventName);
    _playingMusic.SetPlayingId(playing);
    return playing;
}

void WwiseManager::PauseMusic() {
    if (_playingMusic.IsPlaying())
        Sound().ExecuteActionOnPlayingId(Engine::PlayingAction::Pause, _playingMusic.PlayingId);
}

void WwiseManager::ResumeMusic() {
    if (_playingMusic.IsPlaying())
        Sound().ExecuteActionOnPlayingId(Engine::PlayingAction::Resume, _playingMusic.PlayingId);
}

// Stops everything on the music listener, not just the recorded play. The record is reset even
// without a listener, so the same event can be started again afterwards.
void WwiseManager::StopMusic() {
    if (_listenerMusic) Sound().StopAll(Engine::SoundEmitter::IdOf(_listenerMusic.Get()));
    _playingMusic.Reset();
}

void WwiseManager::PlayDefaultBgm() {
    // Set before the post so that the event starts with this value. The result is not checked: the
    // music is tried even when the switch could not be set.
    SetSwitch(WwiseDefine::default_bgm_group, WwiseDefine::default_bgm_switch);
    PlayMusic(WwiseDefine::default_bgm);
}

void WwiseManager::ReduceMusicSound(float percent) {
    // `percent` is a fraction: with _musicVolume at 80 and 0.5 passed, the parameter goes to 40.
    // _musicVolume itself stays 80, so repeated calls do not add up and RecoverMusicSound has a
    // value to return to.
    SetRTPCValue(WwiseDefine::musicVolume, std::clamp(_musicVolume * percent, 0.f, WwiseDefine::VOL_MAX),
                 _listenerMusic.Get());
}

void WwiseManager::RecoverMusicSound() { SetRTPCValue(WwiseDefine::musicVolume, _musicVolume, _listenerMusic.Get()); }

// ---- Switches, states, game parameters ----

template <class Group, class Apply>
bool WwiseManager::SetGroupValue(const Group* group, const std::string& groupName, const std::string& valueName,
                                 const char* kind, Apply apply) {
    // The caller makes the lookup, so null means an unknown group. Nothing reaches the engine
    // until group and value are both known and the group's bank is loaded.
    if (!group) {
        DebugLog(Engine::Format("[wwise] {0} Group not exist: {1}", kind, groupName));
        return false;
    }
    const uint32_t groupId = group->Id;
    const uint32_t valueId = group->GetSwitchId(valueName);
    if (valueId == WwiseDefine::NULL_ID) {
        DebugLog(Engine::Format("[wwise] {0} {1} not exist in {2}", kind, valueName, groupName));
        return false;
    }
    if (!_loader.LoadBank(group->BankName)) {
        DebugLog("[wwise] Soundbank load failed.");
        return false;
    }
    return apply(groupId, valueId) == Engine::AudioResult::Success;
}

bool WwiseManager::SetSwitch(const std::string& groupName, const std::string& switchName) {
    if (!Ready()) return false;
    // The switch is set on the music listener alone, so it does not steer effects, which play on
    // the other one.
    const Engine::SoundObjectId music = Engine::SoundEmitter::IdOf(_listenerMusic.Get());
    return SetGroupValue(_loader.GetSwitchGroup(groupName), groupName, switchName, "Switch",
                         [&](uint32_t group, uint32_t value) { return Sound().SetSwitch(group, value, music); });
}

bool WwiseManager::SetState(const std::string& groupName, const std::string& stateName) {
    if (!Ready()) return false;
    return SetGroupValue(_loader.GetStateGroup(groupName), groupName, stateName, "State",
                         [&](uint32_t group, uint32_t value) {
                             DebugLog("[wwise] SetState: " + groupName + " " + stateName);
                             return Sound().SetState(group, value);
                         });
}

bool WwiseManager::SetRTPCValue(const std::string& rtpcName, float value, Engine::SceneObject* obj) {
    if (!Ready()) return false;
    const Sound_GameParameter* parameter = _loader.GetGameParameter(rtpcName);
    if (!parameter) {
        DebugLog("[wwise] RTPC not exist: " + rtpcName);
        return false;
    }
    return Sound().SetRtpcValue(parameter->Id, value, IdOf(obj)) == Engine::AudioResult::Success;
}

// ---- Mute and volume ----

void WwiseManager::SetMusicMute(bool mute) {
    _musicMute = mute;
    PostEvent(mute ? WwiseDefine::musicMute : WwiseDefine::musicUnMute, _listenerMusic.Get());
}

void WwiseManager::SetSEMute(bool mute) {
    // PlaySESound reads this flag and refuses new effects while it is set. The unmute event still
    // gets through, because it is posted directly and not as an effect.
    _seMute = mute;
    PostEvent(mute ? WwiseDefine::sfxMute : WwiseDefine::sfxUnMute, _listenerSE.Get());
}

void WwiseManager::SetMusicVolume(float volume) {
    // Kept even when the service is not ready and the call below is refused; InitCompoent sends it
    // once the listeners exist. A volume of 130 is stored as 100, and -5 as 0.
    _musicVolume = std::clamp(volume, 0.f, WwiseDefine::VOL_MAX);
    SetRTPCValue(WwiseDefine::musicVolume, _musicVolume, _listenerMusic.Get());
}

void WwiseManager::SetSoundVolume(float volume) {
    _soundVolume = std::clamp(volume, 0.f, WwiseDefine::VOL_MAX);
    SetRTPCValue(WwiseDefine::sfxVolume, _soundVolume, _listenerSE.Get());
}

// ---- Everything ----

void WwiseManager::StopAll() {
    if (!_initialized) return;
    StopMusic();
    StopSESound();
}

// Works through a catalogue event without an object, not through playing ids, so the records of
// music and effects stay as they are.
void WwiseManager::PauseAll() { PostEvent(WwiseDefine::pause_all, nullptr); }

void WwiseManager::ResumeAll() { PostEvent(WwiseDefine::resume_all, nullptr); }

// ---- Banks ----

bool WwiseManager::LoadSoundBank(const std::string& bankName) { return _loader.LoadBank(bankName); }

void WwiseManager::UnloadSoundBank(const std::string& bankName) { _loader.UnloadBank(bankName); }

bool WwiseManager::IsBankLoaded(const std::string& bankName) const { return _loader.IsBankLoaded(bankName); }

std::string WwiseManager::GetRequiredBank(const std::string& eventName) const {
    if (const Sound_Event* event = _loader.GetEvent(eventName)) return event->BankName;
    DebugLog("[wwise] Get Sound Event Failed: " + eventName);
    return {};
}

std::string WwiseManager::GetExtraSoundBanksPath() const {
    return WwiseDefine::GetDynamicSoundBanksPath(_platform.value_or(""));
}

std::vector<std::string> WwiseManager::GetExtraSoundBanks() const { return _loader.GetBankList(); }

void WwiseManager::DisplayInfos() const { _loader.DisplayInfos(); }

void WwiseManager::DisplayBanks() const { _loader.DisplayBanks(); }

}  // namespace Korvane
