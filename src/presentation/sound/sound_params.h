#pragma once
/// What the sound service remembers of a playing sound: the event and the engine's playing id,
/// and for a sound effect its own id, the replays still to come and whether it lowers the music.
#include <cstdint>
#include <string>

namespace Korvane {

class Sound_Params {
public:
    virtual ~Sound_Params() = default;

    virtual void Reset() {
        PlayingId = 0;
        EventName.clear();
    }
    virtual bool IsValid() const { return !EventName.empty(); }

    void Init(std::string eventName) {
        EventName = std::move(eventName);
        PlayingId = 0;
    }
    void SetPlayingId(uint32_t pid) { PlayingId = pid; }
    bool IsPlaying() const { return IsValid() && PlayingId != 0; }

    uint32_t PlayingId = 0;  // 0: none
    std::string EventName;

protected:
    Sound_Params() = default;
};

class SE_Params : public Sound_Params {
public:
    SE_Params() { Reset(); }

    void Reset() override {
        Sound_Params::Reset();
        Guid = 0;
        RepeatTime = 0;
        IsReduceMusic = false;
    }
    void Init(uint64_t guid, std::string eventName, int32_t repeatTime, bool reduceMusic) {
        Sound_Params::Init(std::move(eventName));
        Guid = guid;
        RepeatTime = repeatTime;
        IsReduceMusic = reduceMusic;
    }
    bool IsRepeat() const { return RepeatTime > 0; }

    bool IsReduceMusic = false;  // the music is lowered while it plays
    uint64_t Guid = 0;           // the service's own id of this play
    int32_t RepeatTime = 0;      // replays still to come
};

class Music_Params : public Sound_Params {
public:
    Music_Params() { Reset(); }
};

}  // namespace Korvane
