#pragma once
/// The sound catalogue's records: what the sound-bank info says of every event, switch group,
/// state group and game parameter (its id, name and the bank that holds it), by kind.
#include <cstdint>
#include <map>
#include <string>

#include "core/enum.h"

namespace Korvane {

KORVANE_ENUM(SOUND_DURATION_TYPE, int32_t, SDT_OneShot = 0, SDT_Infinite = 1);

class Sound_Info {
public:
    virtual ~Sound_Info() = default;
    void Init(uint32_t id, std::string name, std::string bankName) {
        Id = id;
        Name = std::move(name);
        BankName = std::move(bankName);
    }

    uint32_t Id = 0;
    std::string Name;
    std::string BankName;  // the short name of the bank that holds it

protected:
    Sound_Info() = default;
};

class Sound_Event : public Sound_Info {
public:
    Sound_Event(uint32_t id, std::string name, std::string bankName, SOUND_DURATION_TYPE type, float min, float max)
        : DurationType(type), DurationMin(min), DurationMax(max) {
        Init(id, std::move(name), std::move(bankName));
    }

    SOUND_DURATION_TYPE DurationType = SOUND_DURATION_TYPE::SDT_Infinite;
    float DurationMin = -1;  // seconds; -1 for an event that is not one-shot
    float DurationMax = -1;
};

/// Named values of a group, by name; the first value of a name wins.
class Sound_ValueGroup : public Sound_Info {
public:
    /// 0 when the group has no value of that name.
    uint32_t GetSwitchId(const std::string& name) const {
        auto it = values_.find(name);
        return it == values_.end() ? 0 : it->second;
    }
    const std::map<std::string, uint32_t>& Values() const { return values_; }

protected:
    void Add(uint32_t id, const std::string& name) { values_.emplace(name, id); }

private:
    std::map<std::string, uint32_t> values_;
};

class Sound_Switch : public Sound_ValueGroup {
public:
    void AddSwitch(uint32_t switchId, const std::string& switchName) { Add(switchId, switchName); }
};

class Sound_State : public Sound_ValueGroup {
public:
    void AddState(uint32_t stateId, const std::string& stateName) { Add(stateId, stateName); }
};

class Sound_GameParameter : public Sound_Info {};

}  // namespace Korvane
