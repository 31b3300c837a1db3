#pragma once
/// A scene object: a named node of a scene with a transform and components. It belongs to its
/// scene and is held through Ref<SceneObject>; destroying it destroys its children and components,
/// and its memory is freed between frames, so `this` stays valid inside a callback that destroys
/// its own object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {

class Scene;
class Transform;

class SceneObject final : public Handled {
public:
    /// A new active object at the top level of the active scene.
    static SceneObject* Create(std::string name = "New Game Object");
    /// A new object in the given scene.
    static SceneObject* Create(std::string name, Scene* scene);

    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activating wakes and enables the components that become active; deactivating disables
    /// them and stops their routines.
    void SetActive(bool active);

    int32_t Layer() const { return layer_; }
    void SetLayer(int32_t layer) { layer_ = layer; }
    /// Marks an object whose placement does not change, for code that can take advantage of it.
    bool IsStatic() const { return isStatic_; }
    void SetStatic(bool isStatic) { isStatic_ = isStatic; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    /// Adds a component. On an active object it wakes up and is enabled inside this call; on an
    /// inactive one it wakes when the object becomes active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), StagesOf<T>());
        return raw;
    }
    /// Adds a component made elsewhere (by type name, from a template).
    Component* AddComponent(std::unique_ptr<Component> component, StageMask stages);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
        }
        return found;
    }
    /// This object's component, else the first in its children, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// The live components in the order they were added; the transform is first.
    std::vector<Component*> Components() const;

    /// The first active object of that name in the loaded scenes; a name with "/" is a path from
    /// a top-level object.
    static SceneObject* Find(std::string_view name);

    bool IsDestroyed() const { return destroyed_; }

    /// Calls the method of that name (declared to the type registry, taking nothing or one text)
    /// on every component that has it; logs when none does and `requireReceiver` is set.
    void SendMessage(std::string_view method, std::string_view argument = {}, bool requireReceiver = true);

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class Component;

    SceneObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component, StageMask stages);
    void UpdateActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    int32_t layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool isStatic_ = false;
};

/// Destroys an object (with its children) or a component at the end of this frame.
void Destroy(SceneObject* object);
void Destroy(Component* component);
/// Destroys at once; the memory is still freed only between frames.
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);
/// Keeps a top-level object (or the top-level object above it) across scene loads.
void DontDestroyOnLoad(SceneObject* object);

}  // namespace Engine

#include "engine/scene/transform.h"

namespace Engine {

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->Children()) {
        if (T* found = child->GetSceneObject()->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
        if (T* found = t->GetSceneObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* own : GetComponents<T>())
        found.push_back(own);
    for (Transform* child : transform_->Children()) {
        for (T* t : child->GetSceneObject()->GetComponentsInChildren<T>(includeInactive))
            found.push_back(t);
    }
    return found;
}

}  // namespace Engine
