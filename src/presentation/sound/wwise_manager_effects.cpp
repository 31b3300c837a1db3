// The sound-effect channel of the sound service: the priority rule, repeats, and the music
// lowered while an effect that asks for it plays.
#include "engine/audio/sound_components.h"
#include "engine/scene/scene_object.h"
#include "presentation/sound/wwise_manager.h"

namespace Korvane {

uint32_t WwiseManager::PlaySESound(const std::string& eventName, int32_t order, bool mutex, bool isRepeat,
                                   bool isReduceMusic) {
    if (!Ready()) return 0;
    if (!_listenerSE) {
        DebugLog("[wwise] _listenerSE not initialized.");
        return 0;
    }
    if (_seMute) {
        DebugLog("[wwise] SEMute.");
        return 0;
    }
    // Done before the priority rule, so an effect whose bank cannot be loaded does not silence
    // those playing.
    if (!_loadSound(eventName)) {
        DebugLog("[wwise] Soundbank load failed.");
        return 0;
    }
    // A more important effect silences those before it; every mutex play becomes the reference.
    if (mutex) {
        // After plays of order 500 and then 800 the reference is 800, so a third of order 600
        // stops both. An equal order stops nothing, and StopSESound leaves _oldOrder as it is.
        if (order < _oldOrder) StopSESound();
        _oldOrder = order;
    }
    return _playSESound(eventName, isRepeat ? WwiseDefine::SE_REPEAT_MAX : 0, isReduceMusic);
}

// Each play, replays included, gets its own uid, which is both the cookie given to the engine and
// the key of the record. The callback holds the service weakly, so a notice that comes after the
// service is gone does nothing.
uint32_t WwiseManager::_playSESound(const std::string& eventName, int32_t repeatTime, bool reduce) {
    const uint64_t uid = _getUid();
    std::weak_ptr<WwiseManager> self = weak_from_this();
    const uint32_t playing = PostEvent(
        eventName, _listenerSE.Get(), Engine::kEndOfEvent,
        [self](uint64_t cookie, uint32_t type, uint32_t) {
            if (auto manager = self.lock()) manager->OnSEEnd(cookie, type);
        },
        uid);
    if (playing == 0) {
        DebugLog("[wwise] Play SE faild: " + eventName);
        return 0;
    }
    _addSEData(uid, eventName, repeatTime, reduce, playing);
    return playing;
}

void WwiseManager::OnSEEnd(uint64_t cookie, uint32_t type) {
    if (type != Engine::kEndOfEvent) return;
    auto it = _playingSE.find(cookie);
    if (it == _playingSE.end()) return;  // stopped: its record went with it
    // Taken out and erased first, as the replay below adds a record of its own under a new uid.
    const SE_Params record = std::move(it->second);
    _playingSE.erase(it);
    // The replay bypasses PlaySESound and so leaves the priority reference alone. RepeatTime
    // counts the plays still to come: starting at 10, it gives 11 plays.
    if (record.IsValid() && record.IsRepeat())
        _playSESound(record.EventName, record.RepeatTime - 1, record.IsReduceMusic);
    // Asked after the replay: the new record keeps the music lowered, while a failed replay leaves
    // no record and the music can come back.
    if (record.IsReduceMusic && !_checkHaveReduceMusicSoundSE()) RecoverMusicSound();
}

void WwiseManager::_addSEData(uint64_t uid, const std::string& eventName, int32_t repeatTime, bool reduce,
                              uint32_t playingId) {
    SE_Params record;
    record.Init(uid, eventName, repeatTime, reduce);
    record.SetPlayingId(playingId);
    _playingSE.insert_or_assign(uid, std::move(record));
    if (reduce) ReduceMusicSound(WwiseDefine::MUSIC_REDUCE_PERCENT);
}

void WwiseManager::_removeSEData(const std::vector<uint64_t>& uids) {
    bool lowered = false;
    for (uint64_t uid : uids) {
        if (auto it = _playingSE.find(uid); it != _playingSE.end()) {
            lowered = lowered || it->second.IsReduceMusic;
            _playingSE.erase(it);
        }
    }
    if (lowered && !_checkHaveReduceMusicSoundSE()) RecoverMusicSound();
}

void WwiseManager::_clearSEDatas() {
    // Has to be asked before the records go.
    const bool lowered = _checkHaveReduceMusicSoundSE();
    _playingSE.clear();
    if (lowered) RecoverMusicSound();
}

std::vector<std::string> WwiseManager::PlayingEffects() const {
    std::vector<std::string> names;
    // The map is sorted by uid and uids only grow, so this is play order; a repeating effect moves
    // to the end with each replay.
    for (const auto& [uid, record] : _playingSE)
        names.push_back(record.EventName);
    return names;
}

bool WwiseManager::_checkHaveReduceMusicSoundSE() const {
    return std::any_of(_playingSE.begin(), _playingSE.end(), [](const auto& e) { return e.second.IsReduceMusic; });
}

void WwiseManager::StopSESound() {
    if (_listenerSE) Engine::SoundEngine::Instance()->StopAll(Engine::SoundEmitter::IdOf(_listenerSE.Get()));
    // The stopped effects' notices find no record, so the music is restored here.
    _clearSEDatas();
}

void WwiseManager::StopSEByEventName(const std::string& eventName) {
    _deleteQueue.clear();
    for (const auto& [uid, record] : _playingSE) {
        if (record.EventName != eventName || !record.IsPlaying()) continue;
        Engine::SoundEngine::Instance()->ExecuteActionOnPlayingId(Engine::PlayingAction::Stop, record.PlayingId);
        // Only collected here, as erasing from the map inside this loop would break its iteration.
        // Removing the record also ends a repeating effect, since its end notice then finds
        // nothing to replay.
        _deleteQueue.push_back(uid);
    }
    _removeSEData({_deleteQueue.begin(), _deleteQueue.end()});
}

void WwiseManager::PauseSEByEventName(const std::string& eventName) {
    ActOnSE(eventName, Engine::PlayingAction::Pause);
}

void WwiseManager::ResumeSEByEventName(const std::string& eventName) {
    ActOnSE(eventName, Engine::PlayingAction::Resume);
}

void WwiseManager::ActOnSE(const std::string& eventName, Engine::PlayingAction action) {
    for (const auto& [uid, record] : _playingSE)
        if (record.EventName == eventName && record.IsPlaying())
            Engine::SoundEngine::Instance()->ExecuteActionOnPlayingId(action, record.PlayingId);
}

}  // namespace Korvane
