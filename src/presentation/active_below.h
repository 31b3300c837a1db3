#pragma once
/// Finds components on an object and below it whose objects are active themselves, all the way
/// down. While a tree is being activated, an object's children are not yet active in the
/// hierarchy when its own components wake, so "active in the hierarchy" cannot tell the
/// components that will be live from those of inactive branches; each object's own flag can.
#include <vector>

#include "engine/scene/scene_object.h"

namespace Korvane {

template <class T>
void AppendActiveBelow(const Engine::SceneObject& object, std::vector<T*>& out) {
    if (!object.ActiveSelf()) return;
    for (T* own : object.GetComponents<T>())
        out.push_back(own);
    for (Engine::Transform* child : object.GetTransform()->Children())
        AppendActiveBelow(*child->GetSceneObject(), out);
}

template <class T>
std::vector<T*> ActiveBelow(const Engine::SceneObject& object) {
    std::vector<T*> out;
    AppendActiveBelow(object, out);
    return out;
}

/// The first one depth first, or none.
template <class T>
T* FirstActiveBelow(const Engine::SceneObject& object) {
    if (!object.ActiveSelf()) return nullptr;
    if (T* own = object.GetComponent<T>()) return own;
    for (Engine::Transform* child : object.GetTransform()->Children()) {
        if (T* found = FirstActiveBelow<T>(*child->GetSceneObject())) return found;
    }
    return nullptr;
}

}  // namespace Korvane
