#pragma once
/// Base of a component manager that exists at most once, on a persistent top-level object of its
/// own, between an explicit `CreateMgr` and `DeleteMgr`. Use it as
/// `class LineMgr : public ABaseMonoMgr<LineMgr>` and give it `Init` and `DeInit`.
///
/// `Init` runs once, right after the manager is attached and before `Instance()` names it;
/// `DeInit` runs once, right before its object is destroyed by `DeleteMgr`. Main thread only.
#include <string>

#include "core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

template <class T>
class ABaseMonoMgr : public Engine::Component {
public:
    /// The manager, or none before `CreateMgr`, after `DeleteMgr` and once its object is destroyed.
    static T* Instance() { return Stored().Get(); }

    /// Makes the manager on a new object named `name`, unless one exists (then `name` is ignored).
    static void CreateMgr(std::string name) {
        if (Stored()) return;
        Engine::SceneObject* object = Engine::SceneObject::Create(std::move(name));
        Engine::DontDestroyOnLoad(object);
        T* manager = object->AddComponent<T>();
        manager->Root = object;
        static_cast<ABaseMonoMgr*>(manager)->Init();
        Stored() = manager;
    }

    /// De-initialises the manager and destroys its object at the end of the frame; does nothing
    /// without a manager.
    static void DeleteMgr() {
        T* manager = Stored().Get();
        if (!manager) return;
        static_cast<ABaseMonoMgr*>(manager)->DeInit();
        Engine::Destroy(manager->Root.Get());
        Stored() = nullptr;
    }

    virtual void Init() = 0;
    virtual void DeInit() = 0;

    /// The object that carries this manager, set by `CreateMgr`.
    Engine::Ref<Engine::SceneObject> Root;

protected:
    ABaseMonoMgr() = default;

private:
    // Each T has its own, made on first use rather than at static initialisation.
    static Engine::Ref<T>& Stored() {
        static Engine::Ref<T> instance;
        return instance;
    }
};
