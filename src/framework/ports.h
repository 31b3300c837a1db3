#pragma once
/// What the framework needs of higher layers, filled by the boot in one place. Until it is filled
/// each port has the behaviour that tools and tests need; the comments say which.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/bytes.h"

namespace Engine {
class SceneObject;
}

namespace Korvane {

struct FrameworkPorts {
    /// The resource manager's Lua source lookup: the file name in, possibly rewritten to the form
    /// under which the file was found; none when there is no such file. Unfilled, the lookup reads
    /// the persistent data folder's "LuaCode/", which is how a developer runs scripts without the
    /// content pipeline.
    std::function<std::optional<Engine::Bytes>(std::string& fileName)> getLuaFile;
    /// Whether a Lua file of that path exists, as the same lookup answers.
    std::function<bool(const std::string& fileName)> luaFileExist;

    /// The resource manager's instance of an object template, taking one reference on the
    /// template; none when it cannot be loaded. Unfilled, the template comes from the package's
    /// in-package resources and nothing is counted.
    std::function<Engine::SceneObject*(const std::string& prefabPath)> instantiatePrefab;
    /// Gives back `count` references taken on the template. Unfilled, nothing is counted.
    std::function<void(const std::string& prefabPath, int32_t count)> releasePrefab;
    /// Makes sure the bundle that holds the asset is loaded; false when it cannot be. Unfilled,
    /// every asset counts as loadable by name already.
    std::function<bool(const std::string& assetPath)> getAssetBundle;
    /// Releases the bundle that holds the asset, unloading it when `unload`. Unfilled, nothing.
    std::function<void(const std::string& assetPath, bool unload)> releaseBundle;
    /// Unloads the assets that nothing references. Unfilled, nothing.
    std::function<void()> unloadUnusedAssets;
    /// The platform SDK's device id. Unfilled, the device's unique identifier.
    std::function<std::string()> getDeviceId;
    /// Opens an address through the platform SDK's browser. Unfilled, the system browser.
    std::function<void(const std::string& url)> openBrowser;
};

FrameworkPorts& Ports();

}  // namespace Korvane
