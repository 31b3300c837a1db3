#pragma once
/// Searches the loaded scenes for components by type. The order is that of SceneObject::Find:
/// scenes as the world holds them (the persistent scene first), then each scene's top-level
/// objects in order, each walked depth first with an object before its children and an object's
/// components in the order they were added. Derived types count as T. Main thread only.
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Engine {

/// The first component of type T, on an object that is active in the hierarchy unless
/// `includeInactive`; none when there is no such component.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (const auto& scene : World::Current().Scenes()) {
        if (!scene->IsLoaded()) continue;
        for (SceneObject* root : scene->RootObjects()) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        }
    }
    return nullptr;
}

/// Every such component, in search order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (const auto& scene : World::Current().Scenes()) {
        if (!scene->IsLoaded()) continue;
        for (SceneObject* root : scene->RootObjects()) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                found.push_back(t);
        }
    }
    return found;
}

}  // namespace Engine
