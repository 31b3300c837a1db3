// The restart: tears down everything that belongs to the old Lua environment and the loaded
// content, re-creates the environment and the UI stage, and runs the version check again, which
// enters the game as at boot. What the boot did once for the process is not repeated.
#include "boot/main.h"
#include "boot/qd_game.h"
#include "content/pools/obj_wrapper.h"
#include "content/pools/object_pool_manager.h"
#include "content/resources/res_mgr.h"
#include "content/update/game_version.h"
#include "content/update/hu_loading.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/object_factory.h"
#include "engine/ui/package.h"
#include "engine/ui/stage.h"
#include "engine/ui/tween.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_module.h"
#include "framework/util.h"
#include "framework/xlua_event.h"
#include "net/network_manager.h"
#include "net/ping_mgr.h"
#include "presentation/effects/effect_mgr.h"
#include "presentation/sound/audio_manager.h"
#include "presentation/ui/custom_gloader.h"

namespace Korvane {

namespace {

constexpr double kFinishHotUpdateDelay = 0.1;  // seconds

template <class T>
void DestroyComponentNow(Engine::SceneObject* object) {
    if (T* component = object->GetComponent<T>()) Engine::DestroyImmediate(component);
}

void ForgetBehaviour(Engine::Ref<LuaBehaviour>& behaviour) {
    if (LuaBehaviour* live = behaviour.Get()) Engine::DestroyImmediate(live);
    behaviour = nullptr;
}

/// The sound manager's sounds and banks go; harmless before the service has started.
void CleanAudios() {
    if (AudioManager* sound = AudioManager::getInstance()) sound->CleanAudios();
}

}  // namespace

void Main::Restart() {
    Invoke(
        "executeRestart", [this] { executeRestart(); }, 0);
}

void Main::FinishHotUpdate() {
    isFinishHotUpdate = true;
    Invoke(
        "doFinishHotUpdate", [this] { doFinishHotUpdate(); }, kFinishHotUpdateDelay);
}

void Main::doFinishHotUpdate() {
    ResMgr::SetFileSearchStrategy();
    ForgetBehaviour(luaBehaviour);
    Restart();
}

void Main::executeRestart() {
    // A failing "DisposeAll" ends the restart here, before anything is torn down.
    if (!isFinishHotUpdate) Util::CallScriptMethod("Model/LoginModel", "DisposeAll", {});
    Teardown();
    doStartGame();
}

void Main::Teardown() {
    Engine::Time::SetTimeScale(0);
    // Safe from inside one of these routines: a routine stopped while it runs ends at its next wait.
    StopAllRoutines();
    _isRestarted = !isFinishHotUpdate;
    isRestart = true;
    NetworkManager::DisposeLuaTable();
    LuaBehaviour::RemoveBehaviours("prefabs/worldmap", false);
    ForgetBehaviour(luaBehaviour);
    Engine::UI::UIObjectFactory::Clear();
    Engine::SceneObject* self = GetSceneObject();
    DestroyComponentNow<QDGame>(self);
    if (Engine::Transform* pool = self->GetTransform()->Find("ObjectPool"))
        Engine::DestroyImmediate(pool->GetSceneObject());
    DestroyComponentNow<ObjectPoolManager>(self);
    Engine::UI::TweenManager::KillAll();
    Engine::UI::TweenManager::Clean();
    CleanAudios();
    if (auto* stageEngine = Engine::FindObjectOfType<Engine::UI::StageEngine>(true))
        Engine::DestroyImmediate(stageEngine->GetSceneObject());
    HULoading::packageAdded = false;
    HULoading::Close();
    Engine::UI::Stage::Dispose();
    LuaBehaviour::DisposeLuaTable(false);
    XLuaEvent::Clear();
    Engine::Time::SetTimeScale(1);
}

void Main::doStartGame() {
    if (!isRestart) return;
    isRestart = false;
    isFinishHotUpdate = false;
    CustomGLoader::ClearCache();
    if (ObjWrapperMgr* wrappers = ObjWrapperMgr::Instance()) wrappers->DeInit();
    if (EffectMgr* effects = EffectMgr::Instance()) effects->DeInit();
    if (PingMgr::Instance) PingMgr::Instance->DeInit();
    ResMgr::DisposeAll();
    // The atlases it knew belonged to the bundles just disposed.
    Engine::SpriteAtlasManager::Reset();
    Engine::UI::UIPackage::RemoveAllPackages();
    CleanAudios();
    LuaModule::ReCreate();
    Engine::UI::Stage::Instance();
    RegisterUiLoader();
    if (AudioManager* sound = AudioManager::getInstance()) sound->Reload();
    setScreenMatch();
    if (Engine::SceneObject* camera = Engine::SceneObject::Find("Stage Camera")) {
        if (auto* stageCamera = camera->GetComponent<Engine::UI::StageCamera>()) stageCamera->ApplySettings();
    }
    GameVersion::CheckUpdate();
}

}  // namespace Korvane
