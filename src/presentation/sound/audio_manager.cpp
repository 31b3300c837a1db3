/*
 * Passes sound requests from components, buttons and cut-scene signals on to the one WwiseManager.
 * Awake records the component that getInstance later returns, and Init starts the service and
 * connects the button events. Button and timeline sounds go through PlayClip, so they share its
 * defaults and its rule on repeating. Reload and CleanAudios check that the service has started;
 * the plain forwards below do not, and leave that case to the service.
 */
#include "presentation/sound/audio_manager.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "presentation/sound/wwise_manager.h"

namespace Korvane {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// files set up their globals.
Engine::Ref<AudioManager>& StoredManager() {
    static Engine::Ref<AudioManager> instance;
    return instance;
}

// The pointer is dereferenced directly, so the forwards below need Instance() to return an object.
WwiseManager& Service() { return *WwiseManager::Instance(); }

}  // namespace

AudioManager* AudioManager::getInstance() { return StoredManager().Get(); }

void AudioManager::Awake() { StoredManager() = this; }

void AudioManager::Init() {
    // Read before Init, because afterwards the flag can no longer tell a first start from a
    // repeated one.
    const bool started = Service().InitOnceFlag();
    Service().Init(GetTransform());
    // Listeners are added only when the flag goes from false to true within this call. A repeated
    // Init would otherwise add them again, and a start that leaves the flag false adds none, so a
    // later Init can still do it.
    if (started || !Service().InitOnceFlag()) return;
    Engine::UI::Button::playSoundByName().Add(
        Engine::Event<std::string>::Listener::Bind(this, &AudioManager::PlayButtonSE));
    Engine::UI::Button::playDefaultSound().Add(
        Engine::Event<>::Listener::Bind(this, &AudioManager::PlayButtonDefaultSE));
}

void AudioManager::Reload() {
    if (Service().InitOnceFlag()) Service().InitCompoent();
}

void AudioManager::CleanAudios() {
    if (Service().InitOnceFlag()) Service().CleanWwise();
}

float AudioManager::MusicVolume() const { return Service().MusicVolume(); }
void AudioManager::SetMusicVolume(float volume) { Service().SetMusicVolume(volume); }
float AudioManager::SoundVolume() const { return Service().SoundVolume(); }
void AudioManager::SetSoundVolume(float volume) { Service().SetSoundVolume(volume); }
bool AudioManager::MusicMute() const { return Service().MusicMute(); }
void AudioManager::SetMusicMute(bool mute) { Service().SetMusicMute(mute); }
// What this class calls a clip the service calls SE: ClipMute and SEMute are the same setting.
bool AudioManager::ClipMute() const { return Service().SEMute(); }
void AudioManager::SetClipMute(bool mute) { Service().SetSEMute(mute); }
Engine::SceneObject* AudioManager::ListenerMusic() const { return Service().ListenerMusic(); }
Engine::SceneObject* AudioManager::ListenerSE() const { return Service().ListenerSE(); }

uint32_t AudioManager::PlayMusic(const std::string& name) { return Service().PlayMusic(name); }
void AudioManager::PauseMusic() { Service().PauseMusic(); }
void AudioManager::ResumeMusic() { Service().ResumeMusic(); }
void AudioManager::StopMusic() { Service().StopMusic(); }
void AudioManager::PlayDefaultBgm() { Service().PlayDefaultBgm(); }

uint32_t AudioManager::PlayClip(const std::string& clipName, int32_t order, bool mutex, bool isRepeat,
                                bool isReduceMusic) {
    // When both flags are set, lowering the music wins: isRepeat = true with isReduceMusic = true
    // goes on as false, true. This rule lives here, so code that calls PlaySESound directly does
    // not get it.
    return Service().PlaySESound(clipName, order, mutex, isRepeat && !isReduceMusic, isReduceMusic);
}

void AudioManager::StopSE() { Service().StopSESound(); }
void AudioManager::StopSEByEventName(const std::string& eventName) { Service().StopSEByEventName(eventName); }
void AudioManager::PauseSEByEventName(const std::string& eventName) { Service().PauseSEByEventName(eventName); }
void AudioManager::ResumeSEByEventName(const std::string& eventName) { Service().ResumeSEByEventName(eventName); }
void AudioManager::PauseAll() { Service().PauseAll(); }
void AudioManager::ResumeAll() { Service().ResumeAll(); }
void AudioManager::StopAll() { Service().StopAll(); }

bool AudioManager::SetState(const std::string& groupName, const std::string& stateName) {
    return Service().SetState(groupName, stateName);
}

bool AudioManager::SetSwitch(const std::string& groupName, const std::string& switchName) {
    return Service().SetSwitch(groupName, switchName);
}

uint32_t AudioManager::PostEvent(const std::string& eventName, Engine::SceneObject* obj) {
    return Service().PostEvent(eventName, obj);
}

bool AudioManager::SetRTPCValue(const std::string& rtpcName, float value, Engine::SceneObject* obj) {
    return Service().SetRTPCValue(rtpcName, value, obj);
}

bool AudioManager::LoadSoundBank(const std::string& bankName) { return Service().LoadSoundBank(bankName); }
bool AudioManager::IsBankLoaded(const std::string& bankName) { return Service().IsBankLoaded(bankName); }
void AudioManager::UnloadSoundBank(const std::string& bankName) { Service().UnloadSoundBank(bankName); }
std::string AudioManager::GetRequiredBank(const std::string& eventName) { return Service().GetRequiredBank(eventName); }
std::string AudioManager::GetExtraSoundBanksPath() { return Service().GetExtraSoundBanksPath(); }
std::vector<std::string> AudioManager::GetExtraSoundBanks() { return Service().GetExtraSoundBanks(); }
void AudioManager::DisplayInfos() { Service().DisplayInfos(); }
void AudioManager::DisplayBanks() { Service().DisplayBanks(); }
void AudioManager::SetDebugMode(bool debug) { Service().SetDebugMode(debug); }

// NOLINTNEXTLINE(performance-unnecessary-value-param): the buttons' event hands its text by value
void AudioManager::PlayButtonSE(std::string eventName) {
    // The empty name is stopped here because PlayClip has no such check. Other names play with the
    // default order, mutex on, no repeat and the music not lowered.
    if (!eventName.empty()) PlayClip(eventName);
}

void AudioManager::PlayButtonDefaultSE() { PlayClip(WwiseDefine::common_button); }

Engine::Routine AudioManager::DelayedCallback(float time, std::function<void()> callback) {
    // Both parameters are taken by value, so the coroutine keeps its own copies while it is
    // suspended and the caller's may go away. An empty callback is noticed only after the wait, so
    // the routine still takes its full time.
    co_await Engine::Seconds(time);
    if (callback) callback();
}

void TimelineAudioEvent::PlayAudio(const std::string& id) {
    // With no manager awake the signal is dropped silently. The id of the started sound is not
    // passed back.
    if (AudioManager* manager = AudioManager::getInstance()) manager->PlayClip(id);
}

}  // namespace Korvane
