#pragma once
/// What the SDK glue needs of higher layers (the gate configuration, the resource manager, the
/// boot's data cache, the network manager) and of the package's configuration, filled by the
/// boot in one place. Until it is filled each port has the behaviour that tools and tests need;
/// the comments say which.
#include <functional>
#include <string>

#include "core/bytes.h"

namespace Korvane {

/// The support service's and the crash agent's deployment settings.
struct ServiceSettings {
    std::string supportAppKey;          // "<WORD>_app_<32 hex digits>"
    std::string supportPlatformKey;     // "<word>_platform_<32 hex digits>", the Android platform
    std::string supportDomain;          // host name of the support service
    std::string crashAppIdProduction;   // 10 hex digits
    std::string crashAppIdDevelopment;  // 10 hex digits
};

struct SdkPorts {
    // Gate configuration of the running stage. Unfilled: a development stage "Develop".
    std::function<bool()> isProduction;
    std::function<bool()> isRelease;
    std::function<bool()> checkIsPreRelease;
    std::function<std::string()> getStage;
    /// Base address of the gate server. Unfilled: empty, so event reports go nowhere.
    std::function<std::string()> gateUrl;

    /// The in-package file's bytes; raises an error when it is missing. Unfilled: the file below
    /// the package folder.
    std::function<Engine::Bytes(const std::string& path)> loadInAppFileBytes;
    /// The downloaded copy when the search strategy uses the data folder and `containDocFiles`,
    /// else the package copy. Unfilled: the data folder's copy when there is one.
    std::function<Engine::Bytes(const std::string& path, bool containDocFiles)> loadFileBytes;
    /// Unfilled: "Android".
    std::function<std::string()> buildPlatformName;

    /// The boot's data cache (server id, player id and the like). Unfilled: always empty. Called
    /// from the crash agent's thread too: a filled port guards the cache itself.
    std::function<std::string(const std::string& key)> getData;

    /// Posts a JSON text and calls `done` on the main thread when the post has completed, with
    /// or without success. Unfilled: the network manager's JSON post, or at once as failed when
    /// there is no network manager.
    std::function<void(const std::string& url, const std::string& json, int timeoutSeconds,
                       std::function<void(bool success)> done)>
        postJson;

    /// Height of the UI root in UI units. Unfilled: the screen height.
    std::function<float()> uiRootHeight;

    ServiceSettings services;
};

SdkPorts& SdkPort();
/// The ports as they are before the boot fills them.
SdkPorts DefaultSdkPorts();
/// Points the framework's device id and browser at the platform SDK's. The boot calls it once.
void FillDeviceIdAndBrowser();

}  // namespace Korvane
