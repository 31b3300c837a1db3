/*
 * Publishes the boot's components to the script type registry under "Korvane." names. BindBoot is
 * the entry: it hands one registry to BindMain and then to BindSceneComponents, and each chains
 * members onto class builders. Static fields are bound by address, so scripts work on the host's
 * own variables, while a property goes through its getter.
 */
#include "boot/bindings.h"

#include "boot/main.h"
#include "boot/qd_game.h"
#include "boot/scene_components.h"
#include "engine/assets/setting_values.h"
#include "framework/lua_behaviour.h"
#include "script/class_builder.h"
#include "script/task_convert.h"

namespace Korvane {

namespace {

void BindMain(Engine::Script::Types& types) {
    // _dataCache() returns a reference, and its address is what is bound: scripts see the one live
    // map, and a direct write skips SetData's lock and repeat warning. FrameCnt has a getter and
    // no setter, so a script can read the count but not change it.
    types.Class<Main, Engine::Component>("Korvane.Main")
        .StaticField("Instance", &Main::Instance)
        .StaticProperty("FrameCnt", [] { return Main::FrameCnt; })
        .StaticField("_dataCache", &Main::_dataCache())
        .StaticField("LoadLuaSourceFileOnDevice", &Main::LoadLuaSourceFileOnDevice)
        .StaticField("ForceOpenLogOnDevice", &Main::ForceOpenLogOnDevice)
        .StaticField("NewRestart", &Main::NewRestart)
        .Static("Restarted", &Main::Restarted)
        .Static("CleanUnknownSpineObject", &Main::CleanUnknownSpineObject)
        .Setting("luaBehaviour", &Main::luaBehaviour)
        .Setting("EditorEnableHotUpdate", &Main::EditorEnableHotUpdate)
        .Setting("EditorLoadLuaFromBundleWhenHotUpdate", &Main::EditorLoadLuaFromBundleWhenHotUpdate)
        .Method("SetData", &Main::SetData)
        .Method("GetData", &Main::GetData)
        .Method("DelData", &Main::DelData)
        .Method("GotoGame", &Main::GotoGame)
        .Method("DelayGotoGame", &Main::DelayGotoGame)
        .Method("FinishHotUpdate", &Main::FinishHotUpdate)
        .Method("Restart", &Main::Restart)
        .Method("executeRestart", &Main::executeRestart);
}

void BindSceneComponents(Engine::Script::Types& types) {
    types.Class<QDGame, Engine::Component>("Korvane.QDGame").StaticField("Instance", &QDGame::Instance);
    types.Class<DontDestroy, Engine::Component>("Korvane.DontDestroy");
    types.Class<GameQualitySetting, Engine::Component>("Korvane.GameQualitySetting")
        .Static("SetQuality", &GameQualitySetting::SetQuality)
        .Static("Debug", &GameQualitySetting::Debug);
    types.Class<ScriptHolder, Engine::Component>("Korvane.ScriptHolder").Setting("types", &ScriptHolder::types);
}

}  // namespace

void BindBoot(Engine::Script::Types& types) {
    BindMain(types);
    BindSceneComponents(types);
}

}  // namespace Korvane
