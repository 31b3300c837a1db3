/*
 * Keeps the registries of script-backed components and carries engine events into their Lua
 * functions. Adding a behaviour sets its module path and optional table, then wakes it: Init
 * obtains the script object and caches its functions as registry indexes, and only then is the
 * behaviour registered. From there each engine event goes through CallSlot to CallWith, which
 * reads nothing but that cache. Removal destroys the component but leaves its cache in place, so
 * the script still hears OnDestroy; DisposeLuaTable clears the cache first, which silences it.
 */
#include "framework/lua_behaviour.h"

#include <lua.hpp>

#include "engine/device/input.h"
#include "engine/scene/player.h"
#include "framework/lua_module.h"
#include "framework/port_calls.h"
#include "script/convert.h"
#include "script/env.h"

namespace Korvane {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Script::LuaEnv;
using Engine::Script::LuaFunction;
using ScriptTable = Engine::Script::LuaTable;
using Engine::Script::Value;

namespace {

// Indexed by Slot, so both lists must keep the same order: kFocus is 6 and finds
// "OnApplicationFocus", kEscape is 8 and finds "KeyEscape".
constexpr const char* kFunctionNames[] = {
    "Awake",    "Start", "Update", "LateUpdate", "FixedUpdate", "OnDestroy", "OnApplicationFocus", "OnApplicationPause",
    "KeyEscape"};

/// The component as the script value that "New" receives.
Value ScriptValueOf(LuaBehaviour* behaviour) {
    const auto& module = LuaModule::Instance();
    module->EnsureEnvironment();
    lua_State* L = module->_luaEnv->State();
    Engine::Script::Convert<LuaBehaviour*>::Push(L, behaviour);
    Value value = Value::FromStack(module->_luaEnv->Core(), L, -1);
    // Push left one value on the Lua stack; it is popped only after Value has read it, which
    // leaves the stack as it was.
    lua_pop(L, 1);
    return value;
}

// Gives null both for a path never recorded and for one whose instance has been destroyed, so
// Create makes a new instance in either case.
SceneObject* PrefabInstance(const std::string& prefabPath) {
    const auto& prefabs = LuaBehaviour::PrefabDic();
    const auto it = prefabs.find(prefabPath);
    return it == prefabs.end() ? nullptr : it->second.Get();
}

}  // namespace

tsl::ordered_map<std::string, Ref<SceneObject>>& LuaBehaviour::PrefabDic() {
    static tsl::ordered_map<std::string, Ref<SceneObject>> prefabs;
    return prefabs;
}

LuaBehaviour::ObjectMap& LuaBehaviour::BehaviourList() {
    static ObjectMap list;
    return list;
}

tsl::ordered_map<std::string, LuaBehaviour::ModuleMap>& LuaBehaviour::Behaviours() {
    static tsl::ordered_map<std::string, ModuleMap> behaviours;
    return behaviours;
}

SceneObject* LuaBehaviour::Create(const std::string& prefabPath, const std::string& luaPath) {
    SceneObject* instance = PrefabInstance(prefabPath);
    if (!instance) {
        instance = PortCalls::InstantiatePrefab(prefabPath);
        if (!instance) throw Engine::InvalidOperationError("The object template " + prefabPath + " cannot be loaded.");
        // Recorded before the script wakes, so a Create for the same path from inside the script
        // gets this instance and not a second one.
        PrefabDic()[prefabPath] = instance;
    }
    AddLuaComponent(instance, luaPath);
    return instance;
}

LuaBehaviour* LuaBehaviour::AddLuaComponent(SceneObject* object, const std::string& luaPath) {
    return AddLuaComponentWithLuaTable(object, luaPath, std::nullopt);
}

LuaBehaviour* LuaBehaviour::AddLuaComponentWithLuaTable(SceneObject* object, const std::string& luaPath,
                                                        const std::optional<ScriptTable>& table) {
    if (!object) throw Engine::ArgumentError("LuaBehaviour needs an object to be added to.");
    ModuleMap& modules = BehaviourList()[object];
    // A destroyed behaviour reads as null here, so it does not block a new one; its entry is
    // overwritten below.
    if (const auto it = modules.find(luaPath); it != modules.end() && it->second) return it->second.Get();
    // The engine wakes it inside AddComponent while its path is still empty, so that does nothing.
    auto* behaviour = object->AddComponent<LuaBehaviour>();
    // Path and table must both be set before Awake: with an empty path Awake returns at once, and
    // without the table Init would call the module's "New".
    behaviour->LuaPath = luaPath;
    behaviour->_cacheTable = table;
    behaviour->Awake();
    // Looked up afresh because Awake runs script code that may add behaviours and move the maps,
    // which would leave `modules` dangling. Until this line the script cannot find its own
    // behaviour through GetBehaviour.
    BehaviourList()[object][luaPath] = behaviour;
    return behaviour;
}

// No value means the object has no entry at all. An object whose behaviours were removed one by
// one keeps its entry and gives an empty list.
LuaBehaviour::Found LuaBehaviour::GetBehaviours(SceneObject* object) {
    const auto it = BehaviourList().find(object);
    if (!object || it == BehaviourList().end()) return std::nullopt;
    std::vector<Ref<LuaBehaviour>> found;
    for (const auto& [path, behaviour] : it->second)
        found.push_back(behaviour);
    return found;
}

LuaBehaviour::Found LuaBehaviour::GetBehaviours(const std::string& prefabPath) {
    SceneObject* instance = PrefabInstance(prefabPath);
    return instance ? GetBehaviours(instance) : std::nullopt;
}

LuaBehaviour* LuaBehaviour::GetBehaviour(SceneObject* object, const std::string& luaPath) {
    const auto it = BehaviourList().find(object);
    if (!object || it == BehaviourList().end()) return nullptr;
    const auto found = it->second.find(luaPath);
    return found == it->second.end() ? nullptr : found->second.Get();
}

LuaBehaviour* LuaBehaviour::GetBehaviour(const std::string& prefabPath, const std::string& luaPath) {
    SceneObject* instance = PrefabInstance(prefabPath);
    return instance ? GetBehaviour(instance, luaPath) : nullptr;
}

void LuaBehaviour::RemoveBehaviour(SceneObject* object, const std::string& luaPath) {
    auto it = BehaviourList().find(object);
    if (!object || it == BehaviourList().end()) return;
    // The map's iterators give only const access through `second`; value() is the way to a module
    // map that can be changed.
    const auto found = it.value().find(luaPath);
    if (found == it.value().end()) return;
    if (LuaBehaviour* behaviour = found->second.Get()) Engine::Destroy(behaviour);
    it.value().erase(found);
}

void LuaBehaviour::RemoveBehaviour(const std::string& prefabPath, const std::string& luaPath) {
    if (SceneObject* instance = PrefabInstance(prefabPath)) RemoveBehaviour(instance, luaPath);
}

void LuaBehaviour::RemoveBehaviours(SceneObject* object, bool destroyObject) {
    const auto it = BehaviourList().find(object);
    if (!object || it == BehaviourList().end()) return;
    for (const auto& [path, behaviour] : it->second) {
        if (behaviour) Engine::Destroy(behaviour.Get());
    }
    BehaviourList().erase(it);
    Retire(object, destroyObject);
}

void LuaBehaviour::RemoveBehaviours(const std::string& prefabPath, bool destroyObject) {
    if (SceneObject* instance = PrefabInstance(prefabPath)) RemoveBehaviours(instance, destroyObject);
}

void LuaBehaviour::DisposeLuaTable(bool destroyObject) {
    // Taken out first: a script's OnDestroy, or a destroy inside it, must not walk a changing map.
    ObjectMap list = std::move(BehaviourList());
    // A moved-from map is valid but its content is unspecified; clearing makes it surely empty for
    // whatever registers next.
    BehaviourList().clear();
    for (const auto& [object, modules] : list) {
        for (const auto& [path, behaviour] : modules) {
            if (LuaBehaviour* b = behaviour.Get()) {
                // Must come before Destroy: once the cached references are gone, the component's
                // OnDestroy finds no function to call.
                b->Forget();
                Engine::Destroy(b);
            }
        }
        if (SceneObject* o = object.Get()) Retire(o, destroyObject);
    }
}

void LuaBehaviour::Retire(SceneObject* object, bool destroyObject) {
    if (!destroyObject) return;
    auto& prefabs = PrefabDic();
    for (auto it = prefabs.begin(); it != prefabs.end(); ++it) {
        if (it->second == object) {
            // Copied because erasing the entry destroys the key that `it` refers to, and the path
            // is still needed for the release.
            const std::string path = it->first;
            prefabs.erase(it);
            // Gives back the single instantiation made in Create. An object that is not in
            // PrefabDic skips this and is only destroyed.
            PortCalls::ReleasePrefab(path, 1);
            break;
        }
    }
    Engine::Destroy(object);
}

void LuaBehaviour::Forget() {
    std::optional<ScriptTable> table = std::move(_cacheTable);
    // Moving from an optional leaves it engaged, so it is reset to make the `_cacheTable` tests
    // elsewhere see no script object.
    _cacheTable.reset();
    // Cleared before functions_, which owns these references: Lua may hand a released registry
    // index to another value, and a stale copy would then call the wrong thing. The table is
    // disposed last, when nothing here points into it.
    hot_ = Hot();
    for (LuaFunction& f : functions_)
        f = LuaFunction();
    if (table) table->Dispose();
}

void LuaBehaviour::Init() {
    if (!_cacheTable) {
        auto made = LuaModule::Instance()->CreateByNew(LuaPath, ScriptValueOf(this));
        if (!made) throw Engine::InvalidOperationError("New of " + LuaPath + " gave no script table.");
        _cacheTable = std::move(made);
    }
    // Functions are read once, so one that the script assigns to its object later is not called
    // until Init runs again. An entry that is not a function leaves its slot empty.
    for (int i = 0; i < kSlots; ++i) {
        const Value f = _cacheTable->Get(kFunctionNames[i]);
        functions_[i] = f.IsFunction() ? f.AsFunction() : LuaFunction();
    }
    const auto& core = _cacheTable->Env();
    scriptEnv_ = core && core->env ? core->env->shared_from_this() : nullptr;
    hot_.env = scriptEnv_.get();
    hot_.table = _cacheTable->Reference();
    for (int i = 0; i < kSlots; ++i)
        hot_.functions[i] = functions_[i].Reference();
}

/// Calls a script function with the script object and the given arguments, through the traceback
/// handler pushed once below it. The environment is checked once and the references are pushed
/// by their registry index: this runs for every behaviour in every stage.
template <class... Push>
void LuaBehaviour::CallWith(Slot slot, Push... push) {
    const int function = hot_.functions[slot];
    if (function == LUA_NOREF || !hot_.env || hot_.env->Disposed()) return;
    lua_State* L = hot_.env->State();
    LuaEnv::CallScope scope(*hot_.env);
    const int handler = LuaEnv::PushErrorHandler(L);
    // Stack from the handler up: function, script object, then the extra arguments in order.
    // CallSlot(kFocus, true) thus passes 2 arguments, the object and the boolean. Setting the top
    // to handler - 1 afterwards removes the handler as well.
    lua_rawgeti(L, LUA_REGISTRYINDEX, function);
    lua_rawgeti(L, LUA_REGISTRYINDEX, hot_.table);
    (push(L), ...);
    try {
        LuaEnv::ProtectedCallWith(L, handler, 1 + static_cast<int>(sizeof...(Push)), 0);
    } catch (const Engine::Script::LuaError&) {
        lua_settop(L, handler - 1);
        throw;
    }
    lua_settop(L, handler - 1);
}

void LuaBehaviour::CallSlot(Slot slot) { CallWith(slot); }

void LuaBehaviour::CallSlot(Slot slot, bool flag) {
    CallWith(slot, [flag](lua_State* L) { lua_pushboolean(L, flag); });
}

void LuaBehaviour::CallSlotWithSelf(Slot slot) {
    CallWith(slot, [this](lua_State* L) { Engine::Script::Convert<LuaBehaviour*>::Push(L, this); });
}

void LuaBehaviour::Awake() {
    if (LuaPath.empty()) return;
    Init();
    CallSlotWithSelf(kAwake);
}

void LuaBehaviour::Start() {
    CallSlot(kStart);
    lastGcTimer = 0;
}

void LuaBehaviour::Update() {
    if (!_cacheTable) return;
    CallSlot(kUpdate);
    // The engine's own focus callback leaves isFocused alone, so a change reaches the script here
    // a second time, in the next frame.
    if (const bool focus = Engine::App::isFocused(); focus != isFocused) {
        // Stored before the call, so a script error in the handler does not make the same change
        // be reported again next frame.
        isFocused = focus;
        CallSlot(kFocus, focus);
    }
    // Checked again because the script's own functions above may have led to DisposeLuaTable,
    // which drops the table.
    if (_cacheTable && Engine::Input::anyKeyDown() && Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
        CallSlot(kEscape);
}

// A function is there only while the script object is.
void LuaBehaviour::LateUpdate() { CallSlot(kLateUpdate); }

void LuaBehaviour::FixedUpdate() { CallSlot(kFixedUpdate); }

void LuaBehaviour::OnApplicationFocus(bool hasFocus) { CallSlot(kFocus, hasFocus); }

void LuaBehaviour::OnApplicationPause(bool paused) { CallSlot(kPause, paused); }

void LuaBehaviour::OnDestroy() {
    // Destruction can come after the script environment has gone, and then there is nothing to
    // call.
    if (LuaModule::HasLiveEnvironment()) CallSlotWithSelf(kOnDestroy);
}

// At 0.033 s a frame counts as fast (about 30 per second), at 0.04 s as slow (25); a zero delta
// also counts as slow. From 10, the counter falls below zero on the 11th fast frame in a row. A
// slow frame restores the 10 but leaves the timer running, so after 60 seconds the purge waits
// only for the next fast run.
void LuaBehaviour::GCHandle() {
    const float delta = Engine::Time::unscaledDeltaTime();
    m_FPS = delta > 0 ? 1.0f / delta : 0.0f;
    if (m_FPS >= 29) {
        --continuefullFrameCount;
    } else {
        continuefullFrameCount = 10;
    }
    lastGcTimer += delta;
    if ((continuefullFrameCount < 0 && lastGcTimer > static_cast<float>(intervalTimer)) ||
        lastGcTimer > static_cast<float>(intervalTimerForce)) {
        PortCalls::UnloadUnusedAssets();
        if (LuaModule::HasLiveEnvironment()) LuaModule::Instance()->_luaEnv->FullGc();
        continuefullFrameCount = 10;
        lastGcTimer = 0;
    }
}

}  // namespace Korvane
