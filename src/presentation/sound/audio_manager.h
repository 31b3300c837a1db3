#pragma once
/// The scene component through which the boot code, the scripts, the UI toolkit's button sounds
/// and cut-scene signals reach the sound service. It holds no sound state of its own: every call
/// goes to `WwiseManager::Instance()`.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/task.h"
#include "engine/scene/component.h"
#include "presentation/sound/wwise_define.h"

namespace Engine {
class SceneObject;
}

namespace Korvane {

class AudioManager : public Engine::Component {
public:
    /// The component that woke last, or none.
    static AudioManager* getInstance();

    void Awake() override;

    /// Starts the service under this object; the first start of the process also hooks the UI
    /// toolkit's button sounds here.
    void Init();
    /// Fresh listeners and banks after a restart; nothing before the first start.
    void Reload();
    /// Stops every sound and drops the banks; nothing before the first start, and harmless twice.
    void CleanAudios();

    float MusicVolume() const;
    void SetMusicVolume(float volume);
    float SoundVolume() const;
    void SetSoundVolume(float volume);
    bool MusicMute() const;
    void SetMusicMute(bool mute);
    bool ClipMute() const;
    void SetClipMute(bool mute);
    Engine::SceneObject* ListenerMusic() const;
    Engine::SceneObject* ListenerSE() const;

    uint32_t PlayMusic(const std::string& name);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    void PlayDefaultBgm();
    /// An effect that lowers the music is never repeated.
    uint32_t PlayClip(const std::string& clipName, int32_t order = WwiseDefine::MIN_ORDER, bool mutex = true,
                      bool isRepeat = false, bool isReduceMusic = false);
    void StopSE();
    void StopSEByEventName(const std::string& eventName);
    void PauseSEByEventName(const std::string& eventName);
    void ResumeSEByEventName(const std::string& eventName);
    void PauseAll();
    void ResumeAll();
    void StopAll();
    bool SetState(const std::string& groupName, const std::string& stateName);
    bool SetSwitch(const std::string& groupName, const std::string& switchName);
    uint32_t PostEvent(const std::string& eventName, Engine::SceneObject* obj);
    bool SetRTPCValue(const std::string& rtpcName, float value, Engine::SceneObject* obj);
    bool LoadSoundBank(const std::string& bankName);
    bool IsBankLoaded(const std::string& bankName);
    void UnloadSoundBank(const std::string& bankName);
    std::string GetRequiredBank(const std::string& eventName);
    std::string GetExtraSoundBanksPath();
    std::vector<std::string> GetExtraSoundBanks();
    void DisplayInfos();
    void DisplayBanks();
    void SetDebugMode(bool debug);
    static bool IsExtraBanks(const std::string& fileName) { return WwiseDefine::IsExtraBanks(fileName); }
    static bool IsBaseBanks(const std::string& fileName) { return WwiseDefine::IsBaseBanks(fileName); }

    /// The button sound of that name; an empty name plays nothing.
    void PlayButtonSE(std::string eventName);
    void PlayButtonDefaultSE();
    /// Waits `time` seconds of game time, then calls `callback` once; the caller starts it.
    static Engine::Routine DelayedCallback(float time, std::function<void()> callback);
};

/// Plays the sound effect a cut-scene signal names, through the boot scene's sound manager.
class TimelineAudioEvent : public Engine::Component {
public:
    void PlayAudio(const std::string& id);
};

/// Marks the object that carries the sound engine's own components; it has no behaviour.
class WwiseProcessor : public Engine::Component {};

}  // namespace Korvane
