/*
 * Starts a Lua test scene in place of the normal boot, and offers small asynchronous tests to its
 * controls. Start publishes the component, prepares the loaders and the Lua environment, and only
 * then runs the modules, which may need any of these. TaskAsync wraps the routine of AsyncStart in
 * a task that logs before and after it.
 */
#include "devtools/debug/lua_test.h"

#include <utility>

#include "content/resources/k_resource_module.h"
#include "core/format.h"
#include "engine/assets/asset_bundle.h"
#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "framework/log.h"
#include "framework/lua_module.h"
#include "framework/util.h"

namespace Korvane {

// bundleName already holds its default here, as members are initialized in declaration order. The
// path is made once: changing bundleName later leaves deviceName as it was.
LuaTest::LuaTest() : deviceName(Engine::Device::StreamingAssetsPath() + "/Bundles/Android/" + bundleName) {}

void LuaTest::Start() {
    Instance = this;
    Main::Instance = this;
    if (Engine::Device::Info().isDebugBuild) PrintDeviceBanner();
    RegisterUiLoader();
    KResourceModule::Instance(false);
    // The environment is missing only after a dispose; the new one has the host's module loader,
    // so the entry module is found as in the game.
    LuaModule::Instance()->EnsureEnvironment();
    LuaModule::Instance()->CallScript(kEntryModule);
    if (!secondInitLua.empty()) LuaModule::Instance()->CallScript(secondInitLua);
}

void LuaTest::OnDestroy() {
    Main::OnDestroy();
    // Cleared only if it still points here, so that a newer test component that has taken over
    // keeps its place.
    if (Instance.Get() == this) Instance = nullptr;
}

void LuaTest::PrintDeviceBanner() const {
    const auto& device = Engine::Device::Info();
    const std::string separator(84, '=');
    Log::Info(separator);
    Log::Info("App.platform = " + std::string(Engine::EnumName(device.platform)));
    Log::Info("App.dataPath = " + Engine::App::dataPath());
    Log::Info("App.engineVersion = " + Engine::App::engineVersion());
    Log::Info("Device.deviceModel = " + device.deviceModel);
    Log::Info("Device.deviceUniqueIdentifier = " + device.deviceUniqueIdentifier);
    Log::Info("Device.graphicsDeviceVersion = " + device.graphicsDeviceVersion);
    Log::Info(separator);
}

void LuaTest::TaskAsync() { runTaskAsync(AsyncStart()); }

// Static, and the routine reads the component only before its first wait: a component destroyed
// meanwhile leaves nothing dangling.
Engine::Task<void> LuaTest::runTaskAsync(Engine::Routine start) {
    Log::Info("Begin Task Async");
    co_await std::move(start);
    Log::Info("End Task Async");
}

Engine::Routine LuaTest::AsyncStart() {
    Log::Info("Begin Async");
    const std::string path = deviceName;
    // The offset comes from bundleName but the file from deviceName, so both settings must name
    // the same bundle.
    const auto offset = static_cast<uint64_t>(Util::Offset(bundleName));
    const auto request = Engine::AssetBundle::LoadFromFileAsync(path, 0, offset);
    // The lambda holds its own copy of the request, which the routine also needs after the wait.
    auto loaded = Engine::Until([request] { return request->isDone(); });
    co_await loaded;
    if (!request->assetBundle()) Engine::Debug::Log(Engine::Format("The bundle {0} failed to load.", path));
}

Engine::Task<void> LuaTest::testAsync() { co_return; }

void LuaTest::DestroyLuaEnv() { LuaModule::Instance()->Dispose(); }

}  // namespace Korvane
