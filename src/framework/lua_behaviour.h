#pragma once
/// Binds a script object to a scene object. The script side is a Lua class module whose "New"
/// makes the object; this component forwards the engine's moments (wake-up, start, the three
/// updates, focus, pause, destroy) and the Escape key to the object's optional functions "Awake",
/// "Start", "Update", "LateUpdate", "FixedUpdate", "OnDestroy", "OnApplicationFocus",
/// "OnApplicationPause" and "KeyEscape".
///
/// Process-wide registries let scripts and the restart find, remove and dispose behaviours by
/// object, by object-template path and by module path. A behaviour stays registered until one of
/// the Remove or Dispose operations takes it out, also when its object is destroyed by other means:
/// its entry then reads as a destroyed component. Main thread only.
#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "script/value.h"

namespace Engine::Script {
class LuaEnv;
}

namespace Korvane {

/// Identity of the object a Ref was made from, also once it is destroyed (two Refs to destroyed
/// objects are equal as values, but must stay apart as keys).
struct SameObject {
    template <class T>
    bool operator()(const Engine::Ref<T>& a, const Engine::Ref<T>& b) const {
        return a.Slot() == b.Slot() && a.Generation() == b.Generation();
    }
};

class LuaBehaviour : public Engine::Component {
    enum Slot { kAwake, kStart, kUpdate, kLateUpdate, kFixedUpdate, kOnDestroy, kFocus, kPause, kEscape, kSlots };
    /// What every per-frame call reads, in one place right behind the component's own fields: the
    /// environment and the registry indexes of the script object and its functions (-2, Lua's
    /// "no reference", where there is none).
    struct Hot {
        Engine::Script::LuaEnv* env = nullptr;
        int table = -2;
        int functions[kSlots] = {-2, -2, -2, -2, -2, -2, -2, -2, -2};
    } hot_;

public:
    using ModuleMap = tsl::ordered_map<std::string, Engine::Ref<LuaBehaviour>>;
    using ObjectMap = tsl::ordered_map<Engine::Ref<Engine::SceneObject>, ModuleMap,
                                       std::hash<Engine::Ref<Engine::SceneObject>>, SameObject>;
    using Found = std::optional<std::vector<Engine::Ref<LuaBehaviour>>>;

    // Registries, in the order of registration.
    /// The one instance that Create made for each object-template path.
    static tsl::ordered_map<std::string, Engine::Ref<Engine::SceneObject>>& PrefabDic();
    /// Every registered behaviour, by its object and then its module path.
    static ObjectMap& BehaviourList();
    /// Kept for the scripts; the host neither fills nor reads it.
    static tsl::ordered_map<std::string, ModuleMap>& Behaviours();

    /// The template path's instance (made and recorded the first time) with a behaviour for the
    /// module path.
    static Engine::SceneObject* Create(const std::string& prefabPath, const std::string& luaPath);
    static LuaBehaviour* AddLuaComponent(Engine::SceneObject* object, const std::string& luaPath);
    /// Adds and registers a behaviour whose script object is `table`, or one made by the module's
    /// "New" when none is given. An object that already has one for the path gets that one back,
    /// and `table` is not used.
    static LuaBehaviour* AddLuaComponentWithLuaTable(Engine::SceneObject* object, const std::string& luaPath,
                                                     const std::optional<Engine::Script::LuaTable>& table);

    static Found GetBehaviours(Engine::SceneObject* object);
    static Found GetBehaviours(const std::string& prefabPath);
    static LuaBehaviour* GetBehaviour(Engine::SceneObject* object, const std::string& luaPath);
    static LuaBehaviour* GetBehaviour(const std::string& prefabPath, const std::string& luaPath);
    /// Destroys one behaviour at the end of the frame and unregisters it. The object's map stays
    /// registered, and the script object is not disposed.
    static void RemoveBehaviour(Engine::SceneObject* object, const std::string& luaPath);
    static void RemoveBehaviour(const std::string& prefabPath, const std::string& luaPath);
    /// Destroys and unregisters every behaviour of the object; with `destroyObject` it also
    /// forgets the object's template path, releases that path once and destroys the object.
    static void RemoveBehaviours(Engine::SceneObject* object, bool destroyObject);
    static void RemoveBehaviours(const std::string& prefabPath, bool destroyObject);
    /// Drops every registered behaviour's script object and destroys the behaviours, so none of
    /// them calls into the scripts again; with `destroyObject` as RemoveBehaviours.
    static void DisposeLuaTable(bool destroyObject);

    /// Makes the script object when there is none and reads its functions, through its
    /// metatable like ordinary Lua indexing. A module that gives no object raises.
    virtual void Init();
    const std::optional<Engine::Script::LuaTable>& LuaTable() const { return _cacheTable; }

    /// One step of the memory purge pacer: a purge after `intervalTimer` seconds once more than
    /// ten frames in a row ran at 29 frames per second or more, and at the latest after
    /// `intervalTimerForce` seconds. No host code calls it.
    void GCHandle();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    std::string LuaPath;
    /// The application focus that the per-frame poll saw last.
    bool isFocused = true;
    float m_FPS = 0;                      // frames per second at the last pacer step
    int32_t continuefullFrameCount = 10;  // fast frames still to go
    float lastGcTimer = 0;                // seconds since the last purge
    int32_t intervalTimer = 60;           // seconds
    int32_t intervalTimerForce = 600;     // seconds

protected:
    std::optional<Engine::Script::LuaTable> _cacheTable;

private:
    /// Calls one script function with the script object first; does nothing when it is absent.
    void CallSlot(Slot slot);
    void CallSlot(Slot slot, bool flag);
    void CallSlotWithSelf(Slot slot);
    template <class... Push>
    void CallWith(Slot slot, Push... push);
    void Forget();
    static void Retire(Engine::SceneObject* object, bool destroyObject);

    Engine::Script::LuaFunction functions_[kSlots];  // own the references that hot_ names
    /// The environment of the script object, kept while the component lives so that a call can
    /// count itself without an atomic; it does not keep a disposed environment open.
    std::shared_ptr<Engine::Script::LuaEnv> scriptEnv_;
};

}  // namespace Korvane
