#include "boot/qd_game.h"

#include "content/pools/object_pool_manager.h"
#include "content/resources/res_mgr.h"
#include "engine/device/device.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "framework/ktool.h"
#include "framework/log.h"
#include "framework/lua_module.h"

namespace Korvane {

void QDGame::Awake() {
    Instance = this;
    PrintInfos();
    Engine::DontDestroyOnLoad(GetSceneObject());
    AddComponents();
    LuaModule::Instance()->CallScript("Init");
}

void QDGame::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void QDGame::AddComponents() {
    LuaModule::Instance()->EnsureEnvironment();
    if (!GetSceneObject()->GetComponent<ObjectPoolManager>()) GetSceneObject()->AddComponent<ObjectPoolManager>();
    // Never removed: every game entry adds one, and the first answer of a request counts.
    Engine::SpriteAtlasManager::atlasRequested().Add(&QDGame::OnAtlasRequested);
}

// The request event hands each listener its own reference to the callback.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void QDGame::OnAtlasRequested(const std::string& name, std::shared_ptr<Engine::AtlasRequestCallback> callback) {
    // An earlier game entry's subscription may have answered already; loading again would only
    // take a reference that nobody gives back.
    if (!callback || callback->answered()) return;
    callback->Invoke(ResMgr::Instance()->GetAsset<Engine::SpriteAtlas>("uiatlas/" + name));
}

void QDGame::PrintInfos() {
    const auto& device = Engine::Device::Info();
    if (!device.isDebugBuild) return;
    const std::string separator(84, '=');
    const auto writable = [](const std::string& folder) {
        return folder + " , WritePermission: " + (KTool::HasWriteAccessToFolder(folder) ? "True" : "False");
    };
    Log::Info(separator);
    Log::Info("App.platform = " + std::string(Engine::EnumName(device.platform)));
    Log::Info("App.dataPath = " + Engine::App::dataPath());
    Log::Info("App.streamingAssetsPath = " + writable(Engine::App::streamingAssetsPath()));
    Log::Info("App.persistentDataPath = " + writable(Engine::App::persistentDataPath()));
    Log::Info("App.temporaryCachePath = " + writable(Engine::App::temporaryCachePath()));
    Log::Info("App.version = " + Engine::App::version());
    Log::Info("Device.deviceModel = " + device.deviceModel);
    Log::Info("Device.deviceUniqueIdentifier = " + device.deviceUniqueIdentifier);
    Log::Info("Device.graphicsDeviceVersion = " + device.graphicsDeviceVersion);
    Log::Info(separator);
}

}  // namespace Korvane
