#pragma once
/// Puts back the process-wide state that a boot of the game leaves (scripts, events, the loading
/// screen, the UI, bundles, the gate's configuration, the boot's counters and the log), as the next
/// boot in the same test program expects to find it.
#include "boot/main.h"
#include "content/resources/gate_config.h"
#include "content/resources/res_mgr.h"
#include "content/update/game_version.h"
#include "content/update/hu_loading.h"
#include "engine/assets/asset_bundle.h"
#include "engine/ui/package.h"
#include "engine/ui/stage.h"
#include "framework/kv_log.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_module.h"
#include "framework/xlua_event.h"

namespace Korvane::Testing {

inline void ResetBootState() {
    LuaBehaviour::DisposeLuaTable(true);
    XLuaEvent::Clear();
    HULoading::Close();
    HULoading::packageAdded = false;
    Engine::UI::Stage::Dispose();
    Engine::UI::UIPackage::RemoveAllPackages();
    LuaModule::Shutdown();
    ResMgr::DisposeAll();
    Engine::AssetBundle::UnloadAllAssetBundles(true);
    GateConfig::ins().reset();
    GateConfig::Stage().clear();
    Main::FrameCnt = 0;
    Main::_dataCache().clear();
    Main::_isRestarted = false;
    GameVersion::retryCount = 0;
}

}  // namespace Korvane::Testing
