/*
 * Supplies the stand-alone behaviour of the SDK's ports and holds the one set that the SDK code
 * reads. The set is built from the defaults on first access and handed out by mutable reference,
 * so the boot can replace single members while the others keep their defaults. File ports resolve
 * paths against the device's folders at each call, not when the port is made.
 */
#include "sdk/ports.h"

#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "engine/device/device.h"
#include "framework/ports.h"
#include "net/network_manager.h"
#include "sdk/init_sdk.h"

namespace Korvane {

namespace {

namespace fs = std::filesystem;

Engine::Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Only the file name goes into the error, not the folder it was looked for in.
    if (!in) throw Engine::IoError("cannot read " + path.filename().string());
    return Engine::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

SdkPorts DefaultSdkPorts() {
    SdkPorts ports;
    ports.isProduction = [] { return false; };
    ports.isRelease = [] { return false; };
    ports.checkIsPreRelease = [] { return false; };
    ports.getStage = [] { return std::string("Develop"); };
    ports.gateUrl = [] { return std::string(); };
    ports.loadInAppFileBytes = [](const std::string& path) {
        return ReadFile(fs::path(Engine::Device::Info().packagePath) / path);
    };
    ports.loadFileBytes = [](const std::string& path, bool containDocFiles) {
        const fs::path downloaded = fs::path(Engine::Device::Info().persistentDataPath) / path;
        std::error_code error;
        // With the error code overload a failed lookup does not throw but counts as no downloaded
        // copy, so the package copy is read instead.
        if (containDocFiles && fs::is_regular_file(downloaded, error)) return ReadFile(downloaded);
        return ReadFile(fs::path(Engine::Device::Info().packagePath) / path);
    };
    ports.buildPlatformName = [] { return std::string("Android"); };
    ports.getData = [](const std::string&) { return std::string(); };
    ports.postJson = [](const std::string& url, const std::string& json, int timeoutSeconds,
                        std::function<void(bool)> done) {
        NetworkManager* manager = NetworkManager::Instance;
        if (!manager) {
            // Here the callback runs before postJson returns, so a caller must have its own state
            // ready beforehand.
            if (done) done(false);
            return;
        }
        manager->StartRoutine(manager->PostJson(
            url, json,
            [done = std::move(done)](const std::string& error, const std::string&) {
                // Success means an empty error text; the response body is ignored.
                if (done) done(error.empty());
            },
            timeoutSeconds));
    };
    ports.uiRootHeight = [] { return static_cast<float>(Engine::Device::Info().screenHeight); };
    return ports;
}

void FillDeviceIdAndBrowser() {
    // These are the framework's ports, not the set below. The lambdas put off the InitSdk call
    // until a port is used.
    Ports().getDeviceId = [] { return InitSdk::GetDeviceId(); };
    Ports().openBrowser = [](const std::string& url) { InitSdk::OpenBrowser(url); };
}

SdkPorts& SdkPort() {
    static SdkPorts ports = DefaultSdkPorts();
    return ports;
}

}  // namespace Korvane
