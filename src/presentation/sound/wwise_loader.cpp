/*
 * Keeps the catalogue of sound events, switch groups, state groups and game parameters, and tracks
 * which banks are loaded. LoadSoundbanksInfo fills the four tables from the info JSON, and
 * LoadSound uses the event table to find the bank that LoadBank must bring in. The tables are
 * keyed by name and keep the first entry of a name, so the order of banks in the info decides
 * which one wins. ClearBanks empties the tables as well as the bank lists, so the info must be
 * read again before events can be found. Failures are logged and returned as false or null.
 */
#include "presentation/sound/wwise_loader.h"

#include <charconv>

#include "content/resources/asset_info.h"
#include "content/resources/res_mgr.h"
#include "core/format.h"
#include "core/json.h"
#include "engine/audio/sound_engine.h"
#include "engine/audio/sound_settings.h"
#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "presentation/sound/wwise_define.h"

namespace Korvane {

namespace {

using Engine::Json;

bool DebugBuild() { return Engine::Device::Info().isDebugBuild; }

/// The decimal text of a number written as a JSON string or number.
std::string NumberText(const Json& value) {
    // Any other kind of value, such as an object, gives empty text, which ParseNumber then
    // rejects.
    if (value.IsString()) return value.AsString();
    return value.IsNumber() ? value.Dump() : std::string();
}

// The whole text must be one number in the range of T. For uint32_t, "12" gives 12, while "",
// "12a", " 12", "-1" and "4294967296" give none. std::from_chars ignores the locale, so a float
// such as "1.5" reads the same on every device.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T number{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

/// Reads a number member of an info entry; an unreadable one is logged with where it stands.
template <class T>
std::optional<T> ReadNumber(const Json& entry, const char* member, const std::string& bank) {
    const std::string text = NumberText(entry[member]);
    std::optional<T> number = ParseNumber<T>(text);
    if (!number) {
        Engine::Debug::LogError(
            Engine::Format("[wwise] SoundbanksInfo: \"{0}\" of \"{1}\" in bank {2} is not a number: "
                           "\"{3}\"; the entry is skipped",
                           member, entry["Name"].AsString(), bank, text));
    }
    return number;
}

/// The id and name of an entry that counts: a readable id that is not 0 and a name.
std::optional<std::pair<uint32_t, std::string>> ReadItem(const Json& entry, const std::string& bank) {
    // The id is read before the name is tested, so an unreadable id is logged even for an entry
    // without a name. An id of 0 or an empty name is skipped without a log.
    const std::optional<uint32_t> id = ReadNumber<uint32_t>(entry, "Id", bank);
    const std::string& name = entry["Name"].AsString();
    if (!id || *id == WwiseDefine::NULL_ID || name.empty()) return std::nullopt;
    return std::pair{*id, name};
}

/// Adds the named values of each group entry; `needsValues` skips a group that lists none.
template <class Group, class Add>
void ReadGroups(tsl::ordered_map<std::string, Group>& table, const Json& list, const std::string& bank,
                const char* valuesKey, bool needsValues, Add add) {
    for (const Json& entry : list.Items()) {
        auto item = ReadItem(entry, bank);
        const Json& values = entry[valuesKey];
        // With needsValues a group with an empty list is dropped here. The test counts listed
        // values, not readable ones, so a group whose values are all skipped below is still added.
        if (!item || (needsValues && values.Size() == 0)) continue;
        Group group;
        group.Init(item->first, item->second, bank);
        for (const Json& value : values.Items()) {
            if (value["Name"].AsString().empty()) continue;
            if (auto id = ReadNumber<uint32_t>(value, "Id", bank)) add(group, *id, value["Name"].AsString());
        }
        // A group name already in the table keeps its first entry whole: if bank A lists group
        // "scene" with value "main" and bank B lists "scene" with "boss", "boss" is not merged in.
        table.emplace(item->second, std::move(group));
    }
}

// Returns a pointer into the table, or null for an unknown name. The pointer must not be kept past
// ClearBanks, which destroys the entries.
template <class Table>
auto Find(const Table& table, const std::string& name) -> decltype(&table.begin()->second) {
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// Loads the default settings and attaches the asset of the given platform to them. If either asset
// is missing the result is null, so a caller never gets defaults that silently lack a platform
// asset that should be there. Without a platform, or with one not among the choices, the defaults
// come back with both platform lists empty and no error.
std::shared_ptr<Engine::SoundSettings> WwiseLoader::LoadSettings(const std::optional<std::string>& platform) {
    const std::string path = WwiseDefine::GetWwiseSettingPath(WwiseDefine::SettingDefault);
    auto settings = ResMgr::Instance()->GetAsset<Engine::SoundSettings>(path);
    if (!settings) {
        Engine::Debug::LogError("[wwise] Wwise defaultSettings load error.");
        return nullptr;
    }
    if (DebugBuild()) Engine::Debug::Log("[wwise] AkWwiseInitializationSettings path: " + path);
    // Emptied first so that entries already in the asset, or left by an earlier call if the
    // resource manager returns the same object, do not mix with the one added below.
    settings->platformNames.clear();
    settings->platformSettings.clear();
    if (!platform) return settings;
    struct Choice {
        const char* platform;
        const char* asset;
        const char* failure;
        const char* trace;  // debug builds; none for iOS
    };
    static constexpr Choice choices[] = {
        {WwiseDefine::PlatformName_iOS, WwiseDefine::SettingiOS, "[wwise] Wwise iOSSettings load error.", nullptr},
        {WwiseDefine::PlatformName_Android, WwiseDefine::SettingAndroid, "[wwise] Wwise androidSettings load error.",
         "[wwise] AkWwiseInitializationSettingsAndroid path:"},
        {WwiseDefine::PlatformName_Windows, WwiseDefine::SettingWindows, "[wwise] Wwise windowsSettings load error.",
         "[wwise] AkWwiseInitializationSettingsWindows path:"},
    };
    for (const Choice& choice : choices) {
        if (*platform != choice.platform) continue;
        const std::string platformPath = WwiseDefine::GetWwiseSettingPath(choice.asset);
        auto own = ResMgr::Instance()->GetAsset<Engine::SoundSettings>(platformPath);
        if (!own) {
            Engine::Debug::LogError(choice.failure);
            return nullptr;
        }
        if (DebugBuild() && choice.trace) Engine::Debug::Log(choice.trace + platformPath);
        // The two lists run in parallel: a name and its settings share an index, so both must be
        // pushed together.
        settings->platformNames.push_back(*platform);
        settings->platformSettings.push_back(std::move(own));
    }
    return settings;
}

std::string WwiseLoader::GetSoundbanksInfoPath() {
    // Gives "WwiseBundles/Infos/SoundbanksInfo", without a file extension, and is the same for
    // every platform.
    return Engine::Format("{0}/{1}", WwiseDefine::GetSoundBanksInfoReleasePath(), WwiseDefine::SoundBankInfos);
}

// Adds to the tables without clearing them, so on a second call the entries already there win over
// new ones of the same name. The result is false when the text is missing, empty or not valid
// JSON. Entries skipped as unreadable do not make it false.
bool WwiseLoader::LoadSoundbanksInfo(const std::optional<std::string>& /*platform*/) {
    const std::string path = GetSoundbanksInfoPath();
    if (DebugBuild()) Engine::Debug::Log("[wwise] SoundbanksInfo path:" + path);
    const std::optional<std::string> text = ResMgr::Instance()->GetText(path);
    if (!text || text->empty()) {
        Engine::Debug::LogError("[wwise] Load SoundBankInfo.json error :" + path);
        return false;
    }
    Json info;
    // The text is parsed in full before any table is touched, so malformed JSON leaves the
    // catalogue as it was.
    try {
        info = Json::Parse(*text);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[wwise] Load SoundBankInfo.json error :" + path + " " + error.what());
        return false;
    }
    for (const Json& bank : info["SoundBanksInfo"]["SoundBanks"].Items()) {
        // The bank's short name is stored with each of its entries; for events it is later the
        // name handed to LoadBank.
        const std::string& name = bank["ShortName"].AsString();
        ReadEvents(bank["IncludedEvents"], name);
        ReadSwitchGroups(bank["SwitchGroups"], name);
        ReadStateGroups(bank["StateGroups"], name);
        ReadGameParameters(bank["GameParameters"], name);
    }
    if (DebugBuild()) Engine::Debug::Log("[wwise] SoundbanksInfo Loaded");
    return true;
}

void WwiseLoader::ReadEvents(const Json& list, const std::string& bank) {
    for (const Json& entry : list.Items()) {
        auto item = ReadItem(entry, bank);
        if (!item) continue;
        // An event counts as infinite, with both durations at -1, unless its duration type is
        // exactly "OneShot".
        SOUND_DURATION_TYPE type = SOUND_DURATION_TYPE::SDT_Infinite;
        float min = -1, max = -1;
        if (entry["DurationType"].AsString() == WwiseDefine::DT_OneShot) {
            auto low = ReadNumber<float>(entry, "DurationMin", bank);
            // The maximum is read only after a readable minimum, so a bad entry logs one duration
            // error, not two. With "1.5" and "2" the event gets 1.5 and 2 seconds; with "1.5" and
            // "x" the whole event is left out, and LoadSound will not find it.
            auto high = low ? ReadNumber<float>(entry, "DurationMax", bank) : std::nullopt;
            if (!high) continue;
            type = SOUND_DURATION_TYPE::SDT_OneShot;
            min = *low;
            max = *high;
        }
        // An event listed in several banks keeps the first one, and that is the bank LoadSound
        // loads for it.
        m_SoundEventDic.emplace(item->second, Sound_Event(item->first, item->second, bank, type, min, max));
    }
}

void WwiseLoader::ReadSwitchGroups(const Json& list, const std::string& bank) {
    // A switch group without values is kept, unlike a state group: it can be found by name, but
    // each of its value lookups gives 0.
    ReadGroups(m_SoundSwitchDic, list, bank, "Switches", false,
               [](Sound_Switch& group, uint32_t id, const std::string& name) { group.AddSwitch(id, name); });
}

void WwiseLoader::ReadStateGroups(const Json& list, const std::string& bank) {
    ReadGroups(m_SoundStateDic, list, bank, "States", true,
               [](Sound_State& group, uint32_t id, const std::string& name) { group.AddState(id, name); });
}

void WwiseLoader::ReadGameParameters(const Json& list, const std::string& bank) {
    for (const Json& entry : list.Items()) {
        if (auto item = ReadItem(entry, bank)) {
            Sound_GameParameter parameter;
            parameter.Init(item->first, item->second, bank);
            m_SoundGameParamDic.emplace(item->second, std::move(parameter));
        }
    }
}

// Loads the bank that holds an event, which needs the catalogue to be filled first. An empty or
// unknown name is logged and gives false; a bank already loaded gives true at once.
bool WwiseLoader::LoadSound(const std::string& eventName) {
    if (eventName.empty()) {
        Engine::Debug::LogError("[wwise] eventName不能为null");
        return false;
    }
    const Sound_Event* event = GetEvent(eventName);
    if (!event) {
        Engine::Debug::LogError(Engine::Format("[wwise] 加载event（{0}）失败,没有找到所属的SoundEvent", eventName));
        return false;
    }
    return LoadBank(event->BankName);
}

bool WwiseLoader::LoadBank(const std::string& bankName) {
    // Loads are not counted: two loads of one bank are undone by a single UnloadBank, so a caller
    // that shares a bank must not unload it while others still need it.
    if (m_LoadBankList.contains(bankName)) return true;
    const Engine::AudioResult result = Engine::SoundEngine::Instance()->LoadBank(bankName);
    // AlreadyLoaded counts as success, so a bank the engine holds but this class has not recorded
    // is entered in the lists below.
    if (result != Engine::AudioResult::Success && result != Engine::AudioResult::AlreadyLoaded) {
        Engine::Debug::LogError("[wwise] load soundbank error: " + bankName + " " +
                                Engine::SoundEngine::ResultName(result));
        return false;
    }
    // The set answers whether a bank is loaded and the array keeps the order of loading. Both
    // change together, and the test at the top keeps a name from entering the array twice.
    m_LoadBankList.insert(bankName);
    m_LoadBankArray.push_back(bankName);
    return true;
}

void WwiseLoader::UnloadBank(const std::string& bankName) {
    // A bank this class has not recorded is ignored, and the engine is not called.
    if (!m_LoadBankList.contains(bankName)) return;
    Engine::SoundEngine::Instance()->UnloadBank(bankName);
    m_LoadBankList.erase(bankName);
    std::erase(m_LoadBankArray, bankName);
}

// Drops the engine's banks, both lists and the whole catalogue, the initialisation bank's entry
// included. Pointers from GetEvent and the other getters are invalid afterwards. LoadInitBank and
// LoadSoundbanksInfo must run again before sounds can be loaded by event name.
void WwiseLoader::ClearBanks() {
    Engine::SoundEngine::Instance()->ClearBanks();
    m_LoadBankList.clear();
    m_LoadBankArray.clear();
    m_SoundEventDic.clear();
    m_SoundSwitchDic.clear();
    m_SoundStateDic.clear();
    m_SoundGameParamDic.clear();
}

// Records the initialisation bank in the set only, not in the load-order array. Once it is there,
// LoadBank with that name returns true without calling the engine. Nothing is returned here, so
// IsBankLoaded with that name tells whether it worked.
void WwiseLoader::LoadInitBank() {
    const Engine::AudioResult result = Engine::SoundEngine::Instance()->LoadInitBank();
    if (result == Engine::AudioResult::Success || result == Engine::AudioResult::AlreadyLoaded)
        m_LoadBankList.insert(WwiseDefine::InitBankName);
}

bool WwiseLoader::IsBankLoaded(const std::string& bankName) const { return m_LoadBankList.contains(bankName); }

const Sound_Event* WwiseLoader::GetEvent(const std::string& eventName) const {
    return Find(m_SoundEventDic, eventName);
}

const Sound_Switch* WwiseLoader::GetSwitchGroup(const std::string& groupName) const {
    return Find(m_SoundSwitchDic, groupName);
}

const Sound_State* WwiseLoader::GetStateGroup(const std::string& groupName) const {
    return Find(m_SoundStateDic, groupName);
}

const Sound_GameParameter* WwiseLoader::GetGameParameter(const std::string& gpName) const {
    return Find(m_SoundGameParamDic, gpName);
}

void WwiseLoader::SetSearchPath(const std::optional<std::string>& platform) {
    // Without a platform the word is empty, and the paths are still built, with empty folder names
    // in its place.
    const std::string p = platform.value_or("");
    // The same order at every initialisation, also when a download folder appeared since the last.
    Engine::SoundEngine::Instance()->ClearBasePaths();
    // The folders go in as dynamic downloads, default downloads, then the package. Keep this
    // order, since a bank file of the same name may exist in more than one of them.
    AddBasePath(WwiseDefine::GetDynamicSoundBanksDocPath(p));
    AddBasePath(WwiseDefine::GetDefaultSoundBanksDocPath(p));
    AddBasePath(WwiseDefine::GetDefaultSoundBanksReleasePath(p));
}

void WwiseLoader::AddBasePath(const std::string& path) {
    // A path that cannot be added is not treated as an error, because a download folder may not
    // exist yet. The outcome is logged in debug builds only.
    const bool added = Engine::SoundEngine::Instance()->AddBasePath(path) == Engine::AudioResult::Success;
    if (DebugBuild()) Engine::Debug::Log((added ? "[wwise] Add search path:" : "[wwise] 不存在此音频路径: ") + path);
}

void WwiseLoader::DisplayInfos() const {
    using Engine::Debug;
    Debug::Log("--------------------------Sound Events----------------------------");
    for (const auto& [name, e] : m_SoundEventDic)
        Debug::Log(Engine::Format("Event Name: {0} Id: {1} Bank: {2}", name, e.Id, e.BankName));
    // One generic lambda serves both group tables, as switch and state groups share the same value
    // map. The values come out sorted by name, not in the order of the info.
    const auto groups = [](const auto& table, const char* title, const char* kind) {
        Debug::Log(Engine::Format("--------------------------{0}----------------------------", title));
        for (const auto& [name, g] : table) {
            Debug::Log(Engine::Format("{0} Group Name: {1} Id: {2} Bank: {3}", kind, name, g.Id, g.BankName));
            for (const auto& [value, id] : g.Values())
                Debug::Log(Engine::Format("  {0} Name: {1} Id: {2}", kind, value, id));
        }
    };
    groups(m_SoundSwitchDic, "Switchs", "Switch");
    groups(m_SoundStateDic, "States", "State");
    Debug::Log("--------------------------GameParameter----------------------------");
    for (const auto& [name, p] : m_SoundGameParamDic)
        Debug::Log(Engine::Format("GameParameter Name: {0} Id: {1} Bank: {2}", name, p.Id, p.BankName));
}

void WwiseLoader::DisplayBanks() const {
    Engine::Debug::Log("--------------------------Banks----------------------------");
    // Lists the set rather than the array, so the initialisation bank appears too.
    for (const std::string& name : m_LoadBankList)
        Engine::Debug::Log("Bank Name: " + name);
}

}  // namespace Korvane
