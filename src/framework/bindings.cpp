#include "framework/bindings.h"

#include "framework/bindings_detail.h"

#include <lua.hpp>

#include "engine/animation/legacy_animation.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "framework/debugger_flags.h"
#include "framework/game_scene_mgr.h"
#include "framework/ktool.h"
#include "framework/kv_log.h"
#include "framework/log.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_file_watcher.h"
#include "framework/lua_module.h"
#include "framework/notify_mgr.h"
#include "framework/object_util.h"
#include "framework/tessar_extensions.h"
#include "framework/util.h"
#include "framework/xlua_event.h"
#include "script/box.h"
#include "script/class_builder.h"

namespace Korvane {

Engine::Transform* BindingDetail::PlacementAt(Engine::Script::Stack at) {
    using Engine::Script::Convert;
    if (!lua_isnoneornil(at.L, at.index) && Convert<Engine::SceneObject*>::Fits(at.L, at.index))
        return Convert<Engine::SceneObject*>::Check(at.L, at.index)->GetTransform();
    return Convert<Engine::Transform*>::Check(at.L, at.index);
}

Engine::Script::Pushed BindingDetail::PushXYZ(lua_State* L, const Engine::Vector3& v) {
    lua_pushnumber(L, v.x);
    lua_pushnumber(L, v.y);
    lua_pushnumber(L, v.z);
    return {3};
}

namespace {

using namespace BindingDetail;

/// The module loader for scripts: the name goes in and comes back out, rewritten to the file the
/// source came from.
std::optional<Engine::Bytes> CustomLoaderForScripts(std::string name, std::string& found) {
    auto bytes = LuaModule::CustomLoader(name);
    found = std::move(name);
    return bytes;
}

void BindLuaHost(Engine::Script::Types& types) {
    types.Class<Engine::Script::LuaEnv>("Korvane.LuaEnv")
        .Property("Disposed", &Engine::Script::LuaEnv::Disposed)
        .Method("FullGc", &Engine::Script::LuaEnv::FullGc)
        .Property("MemoryBytes", &Engine::Script::LuaEnv::MemoryBytes);
    types.Class<LuaModule>("Korvane.LuaModule")
        .StaticProperty(
            "Instance", [] { return LuaModule::Instance(); },
            [](const std::shared_ptr<LuaModule>& module) { LuaModule::Replace(module); })
        .Static("CustomLoader", &CustomLoaderForScripts)
        .Static("ReCreate", &LuaModule::ReCreate)
        .Method("CallScript", &LuaModule::CallScript)
        .Method("Import", &LuaModule::Import)
        .Method("CreateByNew", &LuaModule::CreateByNew)
        .Method("TraceBack", &LuaModule::TraceBack)
        .Method("LuaFileExist", &LuaModule::LuaFileExist)
        .Method("Dispose", &LuaModule::Dispose)
        .Method("ClearAllCache", &LuaModule::ClearAllCache)
        .Method("OpenLuaDebug", &LuaModule::OpenLuaDebug)
        .Field("_luaEnv", &LuaModule::_luaEnv);

    types.Class<XLuaEvent>("Korvane.XLuaEvent")
        .Static("AddEvent", &XLuaEvent::AddEvent)
        .Static("DelEvent", &XLuaEvent::DelEvent)
        .Static("Clear", &XLuaEvent::Clear)
        .Static("CallEvent", [](const std::string& name, Stack first) {
            std::vector<Value> args;
            const auto& env = Engine::Script::EnvOf(first.L);
            for (int i = first.index; i <= lua_gettop(first.L); ++i) {
                args.push_back(Value::FromStack(env, first.L, i));
            }
            XLuaEvent::CallEvent(name, args);
        });

    types.Class<NotifyMgr, Engine::Component>("Korvane.NotifyMgr")
        .Method("OnAction", &NotifyMgr::OnAction)
        .Method("SetToken", &NotifyMgr::SetToken)
        .StaticField("Instance", &NotifyMgr::Instance);
}

void BindUtil(Engine::Script::Types& types) {
    types
        .Class<Util>("Korvane.Util")
        // Files and folders
        .Static("EnsureHaveDir", &Util::EnsureHaveDir)
        .Static("WriteFile", &Util::WriteFile)
        .Static("WriteTextFile", &Util::WriteTextFile)
        .Static("GetFileText", &Util::GetFileText)
        .Static("fileSize", &Util::fileSize)
        .Static("DeleteFile", &Util::DeleteFile)
        .Static("DeleteDir", &Util::DeleteDir)
        .Static("DirectoryCopy", &Util::DirectoryCopy, Defaults(std::vector<std::string>(), false))
        .Static("IsIgnoreFile", &Util::IsIgnoreFile)
        // Compression: scripts hand text and bytes alike as strings
        .Static("Zip", static_cast<Engine::Bytes (*)(Engine::ByteSpan)>(&Util::Zip))
        .Static("Unzip", &Util::Unzip)
        .Static("UnzipBytes", &Util::UnzipBytes)
        .Static("ZipFolder", &Util::ZipFolder)
        .Static("PackZip", &Util::PackZip)
        // Hashing
        .Static("md5", &Util::md5)
        .Static("md5ForBytes", &Util::md5ForBytes)
        .Static("md5file", &Util::md5file)
        .Static("MD5Path", &Util::MD5Path)
        .Static("MD5ToPath", &Util::MD5ToPath)
        // Encoded text
        .Static("GetGBLength", &Util::GetGBLength)
        .Static("GetStringByLimit", &Util::GetStringByLimit)
        .Static("GetBaseVersion", &Util::GetBaseVersion)
        .Static("Uid", &Util::Uid)
        .Static("FromBase64String", &Util::FromBase64String)
        // Bundle offsets and the payload transforms: scripts pass byte strings, never addresses
        .Static("Offset", &Util::Offset)
        .Static("NameBytes", &Util::NameBytes)
        .Static("ComputeHash", &Util::ComputeHash)
        .Static("Escape", &Util::Escape)
        .Static("Strip", &Util::Strip)
        .Static("escape", &Util::Escape)
        .Static("strip", &Util::Strip)
        // Device and platform
        .Static("GetDevice", &Util::GetDevice)
        .Static("GetDeviceOS", &Util::GetDeviceOS)
        .Static("GetPlayformStr", &Util::GetPlayformStr)
        .Static("GetDeviceId", &Util::GetDeviceId)
        .Static("GetUdid", &Util::GetUdid)
        .Static("GetDeviceMemory", &Util::GetDeviceMemory)
        .Static("GetSystemInfoProcessorFrequency", &Util::GetSystemInfoProcessorFrequency)
        .Static("GetProcessorCount", &Util::GetProcessorCount)
        .Static("GetGraphicsDeviceName", &Util::GetGraphicsDeviceName)
        .Static("GetPlatformUrl", &Util::GetPlatformUrl)
        .Static("GetLocalIP", &Util::GetLocalIP)
        .StaticProperty("IsAndroid", &Util::IsAndroid)
        .StaticProperty("IsEditor", &Util::IsEditor)
        .StaticProperty("IsWin", &Util::IsWin)
        .StaticProperty("IsIos", &Util::IsIos)
        .Static("ModeInfo", &Util::ModeInfo)
        .Static("GetCountry", &Util::GetCountry)
        // Clocks
        .Static("GetTime", &Util::GetTime)
        .Static("GetNowMS", &Util::GetNowMS)
        .Static("GetTimestamp", &Util::GetTimestamp)
        // Language and preferences
        .Static("GetLocalLanguage", &Util::GetLocalLanguage)
        .StaticField("LanguageShortNames", &Util::LanguageShortNames())
        .Static("GetLanguageShortName", &Util::GetLanguageShortName)
        .Static("GetPlayerData", &Util::GetPlayerData)
        .Static("SetPlayerData", &Util::SetPlayerData)
        .Static("CleanPlayerData", &Util::CleanPlayerData)
        // Script calls: the arguments come as one list
        .Static("CallScriptMethod", &Util::CallScriptMethod, Defaults(std::vector<Value>()))
        .Static("CallMethod", &Util::CallMethod, Defaults(std::vector<Value>()))
        // Values
        .Static("Int", &Util::Int)
        .Static("Long", &Util::Long)
        .Static("Float", &Util::Float)
        .Static("Random", static_cast<int32_t (*)(int32_t, int32_t)>(&Util::Random))
        .Static("Random", static_cast<float (*)(float, float)>(&Util::Random))
        .Static("IsNull",
                [](Stack at) {
                    if (lua_isnoneornil(at.L, at.index)) return true;
                    const auto* box = Engine::Script::ToBox(at.L, at.index);
                    return box && !box->Live();
                })
        // Scene helpers: an object or its transform alike
        .Static("Child", [](Stack at, const std::string& subnode) { return Util::Child(PlacementAt(at), subnode); })
        .Static("Peer", [](Stack at, const std::string& subnode) { return Util::Peer(PlacementAt(at), subnode); })
        .Static("ClearChild", [](Stack at) { Util::ClearChild(PlacementAt(at)); })
        .Static("SetObjLayer", &Util::SetObjLayer)
        .Static("SpriteCreate",
                [](const std::shared_ptr<Engine::Texture2D>& texture, float x, float y, float w, float h, float px,
                   float py) { return Util::SpriteCreate(texture, Engine::Rect(x, y, w, h), Engine::Vector2(px, py)); })
        .Static("GetNewMat", &Util::GetNewMat)
        .Static("RaycastLine", &Util::RaycastLine)
        .Static("GetMouseDeltaY", &Util::GetMouseDeltaY)
        .Static("SetMultiTouchEnabled", &Util::SetMultiTouchEnabled)
        // Diagnostics and store
        .Static("GetStartMemoryLeakCheck", &Util::GetStartMemoryLeakCheck)
        .Static("GetCurrentMemoryLeakCheck", &Util::GetCurrentMemoryLeakCheck)
        .Static("GetConpareMemoryLeakCheck", &Util::GetConpareMemoryLeakCheck)
        .Static("MonoGc", &Util::MonoGc)
        .Static("ResourcesUnloadUnusedAssets", &Util::ResourcesUnloadUnusedAssets)
        .Static("GetDeviceAdId", &Util::GetDeviceAdId)
        .Static("OpenAppStore", &Util::OpenAppStore)
        .StaticProperty(
            "Click", [] { return Util::Click(); }, [](const Value& v) { Util::Click() = v; });
}

void BindBehaviours(Engine::Script::Types& types) {
    using Engine::SceneObject;
    using B = LuaBehaviour;
    types.Class<B, Engine::Component>("Korvane.LuaBehaviour")
        .Static("Create", &B::Create)
        .Static("AddLuaComponent", &B::AddLuaComponent)
        .Static("AddLuaComponentWithLuaTable", &B::AddLuaComponentWithLuaTable)
        .Static("GetBehaviours", static_cast<B::Found (*)(SceneObject*)>(&B::GetBehaviours))
        .Static("GetBehaviours", static_cast<B::Found (*)(const std::string&)>(&B::GetBehaviours))
        .Static("GetBehaviour", static_cast<B* (*)(SceneObject*, const std::string&)>(&B::GetBehaviour))
        .Static("GetBehaviour", static_cast<B* (*)(const std::string&, const std::string&)>(&B::GetBehaviour))
        .Static("RemoveBehaviour", static_cast<void (*)(SceneObject*, const std::string&)>(&B::RemoveBehaviour))
        .Static("RemoveBehaviour", static_cast<void (*)(const std::string&, const std::string&)>(&B::RemoveBehaviour))
        .Static("RemoveBehaviours", static_cast<void (*)(SceneObject*, bool)>(&B::RemoveBehaviours))
        .Static("RemoveBehaviours", static_cast<void (*)(const std::string&, bool)>(&B::RemoveBehaviours))
        .Static("DisposeLuaTable", &B::DisposeLuaTable)
        .StaticField("BehaviourList", &B::BehaviourList())
        .StaticField("Behaviours", &B::Behaviours())
        .Field("LuaPath", &B::LuaPath)
        .Property("LuaTable", &B::LuaTable)
        .Field("isFocused", &B::isFocused);
}

void BindScenesAndReload(Engine::Script::Types& types) {
    using S = GameSceneMgr;
    types.Class<S>("Korvane.GameSceneMgr")
        .Static("SetLoadSceneCallback", &S::SetLoadSceneCallback)
        .Static("SetLoadAddSceneCallback", &S::SetLoadAddSceneCallback)
        .Static("LoadSceneSync", &S::LoadSceneSync)
        .Static("LoadSceneAsync", &S::LoadSceneAsync)
        .Static("DoLoadScene", &S::DoLoadScene)
        .Static("LoadAdditiveSceneSync", &S::LoadAdditiveSceneSync)
        .Static("LoadAdditiveSceneAsync", &S::LoadAdditiveSceneAsync)
        .Static("DoLoadAddScene", &S::DoLoadAddScene)
        .Static("UnLoadAdditiveSceneAsync", &S::UnLoadAdditiveSceneAsync)
        .Static("DoUnloadAdditiveSceneAsync", &S::DoUnloadAdditiveSceneAsync)
        .StaticProperty("IsLoading", &S::IsLoading)
        .StaticProperty("CurrentSceneName", &S::CurrentSceneName)
        .StaticProperty("CurrentScenePath", &S::CurrentScenePath)
        .Static("HasAdditiveScene", &S::HasAdditiveScene);

    using W = LuaFileWatcher;
    types.Class<W>("Korvane.LuaFileWatcher")
        .Static("CreateLuaFileWatcher", &W::CreateLuaFileWatcher)
        .Static("Reload", &W::Reload)
        .Static("DisposeWatcher", &W::DisposeWatcher)
        .StaticProperty("LuaPath", [] { return W::LuaPath(); })
        .StaticProperty("Watching", [] { return W::Instance() && W::Instance()->Watching(); });
    types.Class<LuaHotReload, Engine::Component>("Korvane.LuaHotReload").Setting("IsEnable", &LuaHotReload::IsEnable);
}

}  // namespace

void BindFramework(Engine::Script::Types& types) {
    BindToolboxes(types);
    BindBehaviours(types);
    BindScenesAndReload(types);
    BindLogs(types);
    BindLuaHost(types);
    BindUtil(types);
}

}  // namespace Korvane
