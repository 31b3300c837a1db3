#pragma once
/// The sound service: one process-wide object over the sound engine that owns the catalogue and
/// bank book, a music listener and a sound-effect listener, the music channel (one music event at
/// a time), the sound-effect channel (any number of effects, with a priority rule, repeats, and
/// the music lowered while some effects play), mute switches and volumes. Everything is addressed
/// by catalogue names; only the engine's playing ids come back out.
///
/// Main thread only. It relies on the engine delivering end-of-event notices on the main thread
/// after the post that caused them has returned, as the record of a play is made after its post.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/handle.h"
#include "engine/audio/sound_engine.h"
#include "presentation/sound/sound_params.h"
#include "presentation/sound/wwise_define.h"
#include "presentation/sound/wwise_loader.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace Korvane {

class WwiseManager : public std::enable_shared_from_this<WwiseManager> {
public:
    /// The service of the process, made on first use.
    static const std::shared_ptr<WwiseManager>& Instance();
    /// Puts another service in its place (a test starts from a fresh one); none makes a new one.
    static void Replace(std::shared_ptr<WwiseManager> manager);
    WwiseManager();

    /// The default button sound.
    std::string common_button() const { return WwiseDefine::common_button; }
    bool Initialized() const { return _initialized; }
    bool InitOnceFlag() const { return _initOnceFlag; }
    Engine::SceneObject* ListenerMusic() const { return _listenerMusic.Get(); }
    Engine::SceneObject* ListenerSE() const { return _listenerSE.Get(); }
    bool MusicMute() const { return _musicMute; }
    void SetMusicMute(bool mute);
    bool SEMute() const { return _seMute; }
    void SetSEMute(bool mute);
    /// 0 to 100.
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float volume);
    float SoundVolume() const { return _soundVolume; }
    void SetSoundVolume(float volume);

    /// Starts the engine under `root` once; a failed start is tried again by the next call.
    void Init(Engine::Transform* root);
    /// Fresh listeners, then the banks and catalogue again; the volumes hold for the new listeners.
    void InitCompoent();
    void InitBanks();
    void ClearBanks();
    /// Stops everything and drops the banks and listeners; the engine keeps running.
    void CleanWwise();
    void DebugLog(const std::string& info) const;
    void SetDebugMode(bool debug);

    uint32_t PlayMusic(const std::string& eventName);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    void PlayDefaultBgm();
    void ReduceMusicSound(float percent);
    void RecoverMusicSound();

    /// Order 0 is the most important effect, 1000 the least. With `mutex` a more important
    /// effect stops those playing; a repeated effect plays 11 times.
    uint32_t PlaySESound(const std::string& eventName, int32_t order = WwiseDefine::MIN_ORDER, bool mutex = true,
                         bool isRepeat = false, bool isReduceMusic = false);
    void StopSESound();
    void StopSEByEventName(const std::string& eventName);
    void PauseSEByEventName(const std::string& eventName);
    void ResumeSEByEventName(const std::string& eventName);
    void StopAll();
    void PauseAll();
    void ResumeAll();

    /// On `obj`, or everywhere without one.
    uint32_t PostEvent(const std::string& eventName, Engine::SceneObject* obj);
    bool SetSwitch(const std::string& groupName, const std::string& switchName);
    bool SetState(const std::string& groupName, const std::string& stateName);
    bool SetRTPCValue(const std::string& rtpcName, float value, Engine::SceneObject* obj);

    bool LoadSoundBank(const std::string& bankName);
    void UnloadSoundBank(const std::string& bankName);
    bool IsBankLoaded(const std::string& bankName) const;
    std::string GetRequiredBank(const std::string& eventName) const;
    std::string GetExtraSoundBanksPath() const;
    std::vector<std::string> GetExtraSoundBanks() const;
    void DisplayInfos() const;
    void DisplayBanks() const;

    // What is playing, for tests, the debug panel and the scripts
    const Music_Params& PlayingMusic() const { return _playingMusic; }
    size_t PlayingEffectCount() const { return _playingSE.size(); }
    /// The events of the playing effects, in the order they were played.
    std::vector<std::string> PlayingEffects() const;
    int32_t OldOrder() const { return _oldOrder; }

private:
    Engine::SceneObject* InitListener(const char* name, uint32_t listenerId);
    void InitMusicListener();
    void InitSEListener();
    void DropListeners();
    bool Ready() const;
    uint32_t PostEvent(const std::string& eventName, Engine::SceneObject* obj, uint32_t flag,
                       Engine::EndOfEventCallback callback, uint64_t cookie);
    uint32_t _playMusic(const std::string& eventName);
    uint32_t _playSESound(const std::string& eventName, int32_t repeatTime, bool reduce);
    void OnSEEnd(uint64_t cookie, uint32_t type);
    void _addSEData(uint64_t uid, const std::string& eventName, int32_t repeatTime, bool reduce, uint32_t playingId);
    /// Restores the music when a removed effect lowered it and none left does.
    void _removeSEData(const std::vector<uint64_t>& uids);
    void _clearSEDatas();
    /// Pauses or resumes the playing effects of the event; their records stay.
    void ActOnSE(const std::string& eventName, Engine::PlayingAction action);
    bool _checkHaveReduceMusicSoundSE() const;
    bool _loadSound(const std::string& eventName) { return _loader.LoadSound(eventName); }
    uint64_t _getUid() { return _seUid++; }
    void _initSEDatas() { _playingSE.clear(); }
    /// The checks shared by switches and states; `apply` sets the value by group and value id.
    template <class Group, class Apply>
    bool SetGroupValue(const Group* group, const std::string& groupName, const std::string& valueName, const char* kind,
                       Apply apply);

    std::optional<std::string> _platform;
    WwiseLoader _loader;
    Engine::Ref<Engine::SceneObject> _wwiseGlobal;
    bool _debugLog = false;
    Engine::Ref<Engine::SceneObject> _listenerMusic;
    Engine::Ref<Engine::SceneObject> _listenerSE;
    std::deque<uint64_t> _deleteQueue;
    bool _musicMute = false;
    bool _seMute = false;
    float _musicVolume = WwiseDefine::VOL_MAX;
    float _soundVolume = WwiseDefine::VOL_MAX;
    bool _initialized = false;
    bool _initOnceFlag = false;  // never cleared: the engine runs for the rest of the process
    Music_Params _playingMusic;
    std::map<uint64_t, SE_Params> _playingSE;  // by the service's uid
    int32_t _oldOrder = WwiseDefine::MIN_ORDER;
    uint64_t _seUid = 1;
};

}  // namespace Korvane
