#pragma once
/// Gives a component manager its one instance in the scenes: the first active T the engine finds,
/// else a T on a new persistent object named "MonoSingleton". Use it as
/// `class CutsceneMgr : public MonoSingleton<CutsceneMgr>`. The instance lives as long as its
/// object; once that is destroyed, the next `Instance()` finds or makes another. Main thread only.
#include "core/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene_object.h"

template <class T>
class MonoSingleton : public Engine::Component {
public:
    static T* Instance() {
        Engine::Ref<T>& t = Stored();
        if (!t) t = Engine::FindObjectOfType<T>();
        if (!t) {
            // A T found in the scenes stays in its scene; only the one made here is kept across loads.
            Engine::SceneObject* object = Engine::SceneObject::Create("MonoSingleton");
            t = object->AddComponent<T>();
            Engine::DontDestroyOnLoad(object);
        }
        return t.Get();
    }

protected:
    MonoSingleton() = default;

private:
    // Each T has its own, made on first use rather than at static initialisation.
    static Engine::Ref<T>& Stored() {
        static Engine::Ref<T> t;
        return t;
    }
};
