#pragma once
/// Base of component managers that exist once per name: each sits on an object of that name
/// under one persistent root object per type, named by the type ("Korvane.UnionLand3.LineMgr"),
/// and is registered under its name. Use it as `class LineMgr : public GameObjectMonoMgr<LineMgr>`
/// and give it `Init` and `DeInit`.
///
/// `Init` runs once, right after the manager is attached and before `GetMgr` knows its name;
/// `DeInit` runs once, right before a delete operation destroys its object. A manager whose
/// object was destroyed by other means is gone: its name reads as none, and `CreateMgr` makes a
/// new one under it. Main thread only.
#include <tsl/ordered_map.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "framework/type_name.h"

template <class T>
class GameObjectMonoMgr : public Engine::Component {
public:
    /// The root object of every manager of type T, made on demand at the top level.
    static Engine::SceneObject* GetRoot() {
        Engine::Ref<Engine::SceneObject>& root = Shared().MgrRoot;
        if (!root) {
            Engine::SceneObject* object = Engine::SceneObject::Create(Korvane::DottedTypeName<T>());
            Engine::DontDestroyOnLoad(object);
            root = object;
        }
        return root.Get();
    }

    /// The manager named `name`, made when there is none.
    static T* CreateMgr(const std::string& name);

    /// The manager named `name`, or none.
    static T* GetMgr(const std::string& name) {
        const auto it = Shared().MgrDic.find(name);
        if (it == Shared().MgrDic.end() || !it->second) return nullptr;
        return it->second->GetSceneObject()->template GetComponent<T>();
    }

    /// De-initialises the manager named `name` and destroys its object at the end of the frame;
    /// does nothing for a name that is not registered.
    static void DeleteMgr(const std::string& name);

    /// Deletes every manager of type T in the order they were made. The root object stays.
    static void DeleteAllMgr();

    /// The object that carries this manager and the name it was made under, set by `CreateMgr`.
    Engine::Ref<Engine::SceneObject> objRoot;
    std::string mgrName;

protected:
    GameObjectMonoMgr() = default;

    virtual void Init() = 0;
    virtual void DeInit() = 0;

private:
    struct State {
        Engine::Ref<Engine::SceneObject> MgrRoot;
        tsl::ordered_map<std::string, Engine::Ref<T>> MgrDic;  // in the order they were made
    };
    // Each T has its own, made on first use rather than at static initialisation.
    static State& Shared() {
        static State state;
        return state;
    }

    /// DeInit, then destruction of the object; a manager already destroyed has nothing to call.
    static void Retire(const Engine::Ref<T>& manager) {
        T* m = manager.Get();
        if (!m) return;
        static_cast<GameObjectMonoMgr*>(m)->DeInit();
        Engine::Destroy(m->objRoot.Get());
    }

    /// Whether `name` still names `manager`: a DeInit may have deleted other managers.
    static bool Registered(const std::string& name, const Engine::Ref<T>& manager) {
        const auto it = Shared().MgrDic.find(name);
        return it != Shared().MgrDic.end() && it->second == manager;
    }
};

template <class T>
T* GameObjectMonoMgr<T>::CreateMgr(const std::string& name) {
    static_assert(std::is_base_of_v<GameObjectMonoMgr<T>, T>);
    auto& managers = Shared().MgrDic;
    if (const auto it = managers.find(name); it != managers.end()) {
        if (it->second) return it->second.Get();
        managers.erase(it);
    }
    Engine::SceneObject* root = GetRoot();
    // Made in the root's scene and parented under it, the object survives scene loads with it.
    Engine::SceneObject* object = Engine::SceneObject::Create(name, root->GetScene());
    object->GetTransform()->SetParent(root->GetTransform(), false);
    T* manager = object->AddComponent<T>();
    manager->objRoot = object;
    manager->mgrName = name;
    static_cast<GameObjectMonoMgr*>(manager)->Init();
    managers.insert_or_assign(name, Engine::Ref<T>(manager));
    return manager;
}

template <class T>
void GameObjectMonoMgr<T>::DeleteMgr(const std::string& name) {
    const auto it = Shared().MgrDic.find(name);
    if (it == Shared().MgrDic.end()) return;
    const Engine::Ref<T> manager = it->second;
    Retire(manager);
    if (Registered(name, manager)) Shared().MgrDic.erase(name);
}

template <class T>
void GameObjectMonoMgr<T>::DeleteAllMgr() {
    const std::vector<std::pair<std::string, Engine::Ref<T>>> registered(Shared().MgrDic.begin(),
                                                                         Shared().MgrDic.end());
    for (const auto& [name, manager] : registered) {
        if (Registered(name, manager)) Retire(manager);
    }
    Shared().MgrDic.clear();
}
