#pragma once
/// The framework's calls through its ports, each with the behaviour of an unfilled port.
#include <cstdint>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Korvane::PortCalls {

Engine::SceneObject* InstantiatePrefab(const std::string& prefabPath);
void ReleasePrefab(const std::string& prefabPath, int32_t count);
bool GetAssetBundle(const std::string& assetPath);
void ReleaseBundle(const std::string& assetPath, bool unload);
void UnloadUnusedAssets();
std::string GetDeviceId();
void OpenBrowser(const std::string& url);

}  // namespace Korvane::PortCalls
