#pragma once
/// The catalogue side of the sound service: reads the sound-bank info into name tables that also
/// know the bank of every item, loads the engine's initialisation settings, sets the folders the
/// engine finds banks in, and keeps the book of loaded banks. Main thread only; bank loads are
/// synchronous.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>
#include <tsl/ordered_set.h>

#include "presentation/sound/sound_info.h"

namespace Engine {
class SoundSettings;
class Json;
}  // namespace Engine

namespace Korvane {

class WwiseLoader {
public:
    /// The common settings with those of the platform added to its lists; none when the common
    /// settings or those of a known platform are missing.
    std::shared_ptr<Engine::SoundSettings> LoadSettings(const std::optional<std::string>& platform);

    static std::string GetSoundbanksInfoPath();
    /// Adds the info's items to the catalogue; the first item of a name wins.
    bool LoadSoundbanksInfo(const std::optional<std::string>& platform);

    /// Makes sure the bank that holds the event is loaded.
    bool LoadSound(const std::string& eventName);
    bool LoadBank(const std::string& bankName);
    void UnloadBank(const std::string& bankName);
    /// Unloads every bank and empties the catalogue.
    void ClearBanks();
    void LoadInitBank();
    bool IsBankLoaded(const std::string& bankName) const;
    /// The loaded banks in load order, the initialisation bank left out.
    std::vector<std::string> GetBankList() const { return m_LoadBankArray; }

    const Sound_Event* GetEvent(const std::string& eventName) const;
    const Sound_Switch* GetSwitchGroup(const std::string& groupName) const;
    const Sound_State* GetStateGroup(const std::string& groupName) const;
    const Sound_GameParameter* GetGameParameter(const std::string& gpName) const;

    /// Downloaded banks first, then those shipped in the package.
    void SetSearchPath(const std::optional<std::string>& platform);
    void AddBasePath(const std::string& path);

    void DisplayInfos() const;
    void DisplayBanks() const;

private:
    void ReadEvents(const Engine::Json& list, const std::string& bank);
    void ReadSwitchGroups(const Engine::Json& list, const std::string& bank);
    void ReadStateGroups(const Engine::Json& list, const std::string& bank);
    void ReadGameParameters(const Engine::Json& list, const std::string& bank);

    tsl::ordered_map<std::string, Sound_Event> m_SoundEventDic;
    tsl::ordered_map<std::string, Sound_Switch> m_SoundSwitchDic;
    tsl::ordered_map<std::string, Sound_State> m_SoundStateDic;
    tsl::ordered_map<std::string, Sound_GameParameter> m_SoundGameParamDic;
    tsl::ordered_set<std::string> m_LoadBankList;  // the initialisation bank included
    std::vector<std::string> m_LoadBankArray;
};

}  // namespace Korvane
