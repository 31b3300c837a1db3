#pragma once
/// The sound service's fixed names and numbers, the folders its banks and infos live in, and the
/// tests that tell bank, stream and info files, and base banks from extra ones, by name.
#include <cstdint>
#include <optional>
#include <string>

namespace Korvane {

class WwiseDefine {
public:
    static constexpr const char* SettingDefault = "AkWwiseInitializationSettings";
    static constexpr const char* SettingAndroid = "AkWwiseInitializationSettingsAndroid";
    static constexpr const char* SettingWindows = "AkWwiseInitializationSettingsWindows";
    static constexpr const char* SettingiOS = "AkWwiseInitializationSettingsiOS";
    static constexpr const char* SoundBankInfos = "SoundbanksInfo";
    static constexpr const char* InitBankName = "Init";
    static constexpr const char* DynamicResPath = "dynamicres";
    static constexpr const char* WwiseBundlePath = "WwiseBundles";
    static constexpr const char* PlatformName_Android = "Android";
    static constexpr const char* PlatformName_iOS = "iOS";
    static constexpr const char* PlatformName_Windows = "Windows";
    static constexpr const char* Bank_Type = "bnk";
    static constexpr const char* Info_Type = "json";
    static constexpr const char* Stream_Type = "wem";
    static constexpr const char* DT_OneShot = "OneShot";
    static constexpr const char* DT_Infinite = "Infinite";
    static constexpr uint32_t NULL_ID = 0;
    static constexpr const char* WwiseSettingPath = "Settings";
    static constexpr const char* WwiseInfoPath = "Infos";
    static constexpr const char* Dynamic_bank_path = "Dynamic";
    static constexpr const char* Default_bank_path = "Default";
    static constexpr int32_t MAX_ORDER = 0;     // the most important sound effect
    static constexpr int32_t MIN_ORDER = 1000;  // the least important
    static constexpr float MUSIC_REDUCE_PERCENT = 0.4f;
    static constexpr int32_t SE_REPEAT_MAX = 10;  // replays after the first play
    static constexpr float VOL_MAX = 100.0f;
    static constexpr const char* musicMute = "musicMute";
    static constexpr const char* musicUnMute = "musicUnMute";
    static constexpr const char* sfxMute = "sfxMute";
    static constexpr const char* sfxUnMute = "sfxUnMute";
    static constexpr const char* common_button = "ui_click_common";
    static constexpr const char* default_bgm = "bgm_start";
    static constexpr const char* default_bgm_group = "scene";
    static constexpr const char* default_bgm_switch = "main";
    static constexpr const char* pause_all = "pause_all";
    static constexpr const char* resume_all = "resume_all";
    static constexpr const char* sfxVolume = "sfxVolume";
    static constexpr const char* musicVolume = "musicVolume";
    static constexpr const char* Soundbanks_path = "SoundBanks";
    static constexpr const char* Bundle_Path = "Assets/BundleResources/WwiseBundles";
    static constexpr const char* Res_Path = "Assets/Wwise/WwiseResources";

    /// The platform word of the build ("Android", "iOS", or the build platform's own name);
    /// none when the build names no platform.
    static std::optional<std::string> GetPlayformStr();

    // Tests on a file name or path, by its extension (with its dot) or its name.
    static bool IsSoundBankFile(const std::string& path);
    static bool IsSoundBankStreamFile(const std::string& path);
    static bool IsSoundBanksInfoFile(const std::string& path);
    /// Banks every install carries: the initialisation bank, "pre_" banks and stream files.
    static bool IsBaseBanks(const std::string& fileName);
    static bool IsExtraBanks(const std::string& fileName);

    // Folders; P is the platform word and p the same in lower case.
    /// WwiseBundles/Settings/fileName, or WwiseBundles/Settings for an empty name.
    static std::string GetWwiseSettingPath(const std::string& fileName = {});
    static std::string GetDefaultSoundBanksWorkPath(const std::string& platform);
    static std::string GetDynamicSoundBanksWorkPath(const std::string& platform);
    /// The banks shipped inside the package: <package>/Bundles/P/SoundBanks/P.
    static std::string GetDefaultSoundBanksReleasePath(const std::string& platform);
    static std::string GetDynamicSoundBanksReleasePath(const std::string& platform);
    /// The downloaded banks: <data folder>/Bundles/P/SoundBanks/P.
    static std::string GetDefaultSoundBanksDocPath(const std::string& platform);
    static std::string GetDynamicSoundBanksDocPath(const std::string& platform);
    /// soundbanks/p
    static std::string GetDynamicSoundBanksPath(const std::string& platform);
    static std::string GetSoundBanksInfoWorkPath(const std::string& platform);
    static std::string GetSoundBanksInfoWorkPath();
    static std::string GetSoundBanksInfoBuildPath();
    static std::string GetSoundBanksInfoReleasePath();
};

}  // namespace Korvane
