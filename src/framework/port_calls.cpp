#include "framework/port_calls.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/device/browser.h"
#include "engine/device/device.h"
#include "framework/ports.h"

namespace Korvane::PortCalls {

Engine::SceneObject* InstantiatePrefab(const std::string& prefabPath) {
    if (const auto& port = Ports().instantiatePrefab) return port(prefabPath);
    const auto prefab = Engine::Resources::Load<Engine::ObjectTemplate>(prefabPath);
    return prefab ? Engine::Instantiate(*prefab) : nullptr;
}

void ReleasePrefab(const std::string& prefabPath, int32_t count) {
    if (const auto& port = Ports().releasePrefab) port(prefabPath, count);
}

bool GetAssetBundle(const std::string& assetPath) {
    const auto& port = Ports().getAssetBundle;
    return port ? port(assetPath) : true;
}

void ReleaseBundle(const std::string& assetPath, bool unload) {
    if (const auto& port = Ports().releaseBundle) port(assetPath, unload);
}

void UnloadUnusedAssets() {
    if (const auto& port = Ports().unloadUnusedAssets) port();
}

std::string GetDeviceId() {
    const auto& port = Ports().getDeviceId;
    return port ? port() : Engine::Device::Info().deviceUniqueIdentifier;
}

void OpenBrowser(const std::string& url) {
    if (const auto& port = Ports().openBrowser) {
        port(url);
    } else {
        Engine::Browser::Open(url);
    }
}

}  // namespace Korvane::PortCalls
