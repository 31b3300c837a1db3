#pragma once
/// The one component of a type that makes itself on first use: on a new unnamed object that
/// survives scene changes. When that object is destroyed, the next use makes a fresh one.
#include "core/handle.h"
#include "engine/scene/scene_object.h"

namespace Korvane::Territory {

template <class T>
class SingleInstance {
public:
    static T* Get() {
        if (Stored()) return Stored().Get();
        Engine::SceneObject* object = Engine::SceneObject::Create("");
        Engine::DontDestroyOnLoad(object);
        Object() = object;
        Stored() = object->AddComponent<T>();
        return Stored().Get();
    }
    /// The object that carries it.
    static Engine::Ref<Engine::SceneObject>& Object() {
        static Engine::Ref<Engine::SceneObject> object;
        return object;
    }

private:
    static Engine::Ref<T>& Stored() {
        static Engine::Ref<T> instance;
        return instance;
    }
};

}  // namespace Korvane::Territory
