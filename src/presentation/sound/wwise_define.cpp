/*
 * Builds the paths of sound banks, settings and infos, and sorts sound files by name. The path
 * methods only join strings: they neither check that a folder exists nor create it. The platform
 * word is passed in by the caller and is used both as a folder of the bundle tree and, in most
 * bank paths, as the last folder. Dynamic banks in the package and the document folder use
 * lower-case names for their last two folders, so case matters on file systems that tell it apart.
 */
#include "presentation/sound/wwise_define.h"

#include <algorithm>
#include <filesystem>

#include "content/resources/k_resource_module.h"
#include "core/format.h"
#include "engine/device/device.h"

namespace Korvane {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string ExtensionOf(const std::string& path) { return std::filesystem::path(path).extension().string(); }

/// The in-package folder, without a trailing '/'.
std::string PackageFolder() {
    // Trailing slashes go because the callers add their own: "/data/app//" becomes "/data/app",
    // and a folder of slashes alone becomes empty.
    std::string folder = Engine::Device::Info().packagePath;
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace

std::optional<std::string> WwiseDefine::GetPlayformStr() {
    std::string name = KResourceModule::GetBuildPlatformName();
    if (name.empty()) return std::nullopt;
    return name;
}

bool WwiseDefine::IsSoundBankFile(const std::string& path) {
    // The extension keeps its dot, as in ".bnk", so the type is searched for inside it rather than
    // compared for equality. The test is case-sensitive, and a path without an extension fails it.
    return ExtensionOf(path).find(Bank_Type) != std::string::npos;
}

bool WwiseDefine::IsSoundBankStreamFile(const std::string& path) {
    return ExtensionOf(path).find(Stream_Type) != std::string::npos;
}

bool WwiseDefine::IsSoundBanksInfoFile(const std::string& path) {
    return ExtensionOf(path).find(Info_Type) != std::string::npos;
}

bool WwiseDefine::IsBaseBanks(const std::string& fileName) {
    // The two prefix tests need a bare file name: "pre_ui.bnk" passes, but "banks/pre_ui.bnk" does
    // not. The stream test also accepts a path.
    return fileName.starts_with(InitBankName) || fileName.starts_with("pre_") || IsSoundBankStreamFile(fileName);
}

bool WwiseDefine::IsExtraBanks(const std::string& fileName) { return !IsBaseBanks(fileName); }

std::string WwiseDefine::GetWwiseSettingPath(const std::string& fileName) {
    if (fileName.empty()) return Engine::Format("{0}/{1}", WwiseBundlePath, WwiseSettingPath);
    return Engine::Format("{0}/{1}/{2}", WwiseBundlePath, WwiseSettingPath, fileName);
}

std::string WwiseDefine::GetDefaultSoundBanksWorkPath(const std::string& platform) {
    return Engine::Format("{0}/{1}/{2}/{3}", Res_Path, platform, Soundbanks_path, Default_bank_path);
}

std::string WwiseDefine::GetDynamicSoundBanksWorkPath(const std::string& platform) {
    return Engine::Format("{0}/{1}/{2}/{3}", Res_Path, platform, Soundbanks_path, Dynamic_bank_path);
}

std::string WwiseDefine::GetDefaultSoundBanksReleasePath(const std::string& platform) {
    return Engine::Format("{0}/{1}/{2}/{3}/{4}", PackageFolder(), KResourceModule::BundlesDirName, platform,
                          Soundbanks_path, platform);
}

std::string WwiseDefine::GetDynamicSoundBanksReleasePath(const std::string& platform) {
    return Engine::Format("{0}/{1}/{2}/{3}/{4}/{5}", PackageFolder(), KResourceModule::BundlesDirName, platform,
                          DynamicResPath, Lower(Soundbanks_path), Lower(platform));
}

std::string WwiseDefine::GetDefaultSoundBanksDocPath(const std::string& platform) {
    // No slash stands between the first two parts, unlike in the package path, so DocumentPath
    // must end with its own.
    return Engine::Format("{0}{1}/{2}/{3}/{4}", KResourceModule::DocumentPath(), KResourceModule::BundlesDirName,
                          platform, Soundbanks_path, platform);
}

std::string WwiseDefine::GetDynamicSoundBanksDocPath(const std::string& platform) {
    return Engine::Format("{0}{1}/{2}/{3}/{4}/{5}", KResourceModule::DocumentPath(), KResourceModule::BundlesDirName,
                          platform, DynamicResPath, Lower(Soundbanks_path), Lower(platform));
}

std::string WwiseDefine::GetDynamicSoundBanksPath(const std::string& platform) {
    return Engine::Format("{0}/{1}", Lower(Soundbanks_path), Lower(platform));
}

std::string WwiseDefine::GetSoundBanksInfoWorkPath(const std::string& platform) {
    return Engine::Format("{0}/{1}/{2}", Res_Path, platform, WwiseInfoPath);
}

std::string WwiseDefine::GetSoundBanksInfoWorkPath() {
    return Engine::Format("{0}/{1}", WwiseBundlePath, WwiseInfoPath);
}

std::string WwiseDefine::GetSoundBanksInfoBuildPath() { return Engine::Format("{0}/{1}", Bundle_Path, WwiseInfoPath); }

std::string WwiseDefine::GetSoundBanksInfoReleasePath() {
    return Engine::Format("{0}/{1}", WwiseBundlePath, WwiseInfoPath);
}

}  // namespace Korvane
