/*
 * Builds scene objects, owns their components and carries activation down the hierarchy. Creation,
 * destruction and the component moments go through the current World, while this code decides
 * which components get them. An object is active in the hierarchy when its own flag and its
 * parent's state are both true; UpdateActiveInHierarchy recomputes that on SetActive and on
 * reparenting, then recurses into the children. Callbacks may change the object while it is being
 * walked, so the loops that run them work on copies.
 */
#include "engine/scene/scene_object.h"

#include <absl/container/inlined_vector.h>

#include "core/text.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Engine {

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->owner_ = this;
    components_.push_back(std::move(transform));
    if (scene_) scene_->AddRoot(this);
    // The transform is placed directly rather than through Attach, so World::Wake is not called
    // for it here. Marking it awoken makes a later activation take the Enable path instead of
    // Wake.
    transform_->awoken_ = true;
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name) { return World::Current().NewObject(std::move(name), nullptr); }

SceneObject* SceneObject::Create(std::string name, Scene* scene) {
    return World::Current().NewObject(std::move(name), scene);
}

void SceneObject::Attach(std::unique_ptr<Component> component, StageMask stages) {
    if (destroyed_) throw InvalidOperationError("Cannot add a component to the destroyed object '" + name_ + "'.");
    Component* raw = component.get();
    raw->owner_ = this;
    raw->stages_ = stages;
    // Stored before waking, so the component can already be found on its object when its own
    // callbacks run.
    components_.push_back(std::move(component));
    if (activeInHierarchy_) World::Current().Wake(raw);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component, StageMask stages) {
    Component* raw = component.get();
    Attach(std::move(component), stages);
    // The pointer stays usable after the move because the object now owns the component.
    return raw;
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> list;
    list.reserve(components_.size());
    for (const auto& c : components_) {
        if (!c->destroyed_) list.push_back(c.get());
    }
    return list;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_->Parent();
    // Under an inactive parent only the own flag changes: the computed state stays false, no
    // callback runs, and the flag takes effect when the parent becomes active. A top-level object
    // counts as having an active parent.
    UpdateActiveInHierarchy(parent ? parent->GetSceneObject()->ActiveInHierarchy() : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this object only through its combined state, so if that is unchanged the
    // whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    // Updated before any callback, since Attach reads it to decide whether a component added
    // meanwhile wakes at once.
    activeInHierarchy_ = now;
    World& world = World::Current();
    // Snapshot: a moment may add components, which then take their own moments. Kept inline, so
    // that showing and hiding an object allocates nothing.
    absl::InlinedVector<Component*, 16> components;
    for (const auto& c : components_) {
        if (!c->destroyed_) components.push_back(c.get());
    }
    for (Component* c : components) {
        // Checked again because an earlier component's callback may have destroyed this one after
        // the snapshot.
        if (c->destroyed_) continue;
        if (now) {
            // A component added while the object was inactive has not woken yet, so its first
            // activation goes to Wake; later ones only enable it, and only if its own flag is on.
            if (!c->awoken_) {
                world.Wake(c);
            } else if (c->enabled_) {
                world.Enable(c);
            }
        } else {
            world.Disable(c);
            if (c->routines_) c->routines_->StopAll();
        }
    }
    // Copied because a callback may reparent or remove children during the walk.
    const absl::InlinedVector<Transform*, 16> children(transform_->Children().begin(), transform_->Children().end());
    for (Transform* child : children)
        child->GetSceneObject()->UpdateActiveInHierarchy(now);
}

SceneObject* SceneObject::Find(std::string_view name) {
    World& world = World::Current();
    const bool isPath = name.find('/') != std::string_view::npos;
    std::string_view first = name;
    std::string_view rest;
    if (isPath) {
        // Splits off the top-level name: "/A/B/C" gives first "A" and rest "B/C". "A/" leaves rest
        // empty, which selects the top-level object itself.
        if (first.starts_with('/')) first.remove_prefix(1);
        const size_t slash = first.find('/');
        rest = slash == std::string_view::npos ? std::string_view() : first.substr(slash + 1);
        first = first.substr(0, slash);
    }
    for (const auto& scene : world.Scenes()) {
        if (!scene->IsLoaded()) continue;
        for (SceneObject* root : scene->RootObjects()) {
            if (isPath) {
                if (root->Name() != first) continue;
                Transform* found = rest.empty() ? root->GetTransform() : root->GetTransform()->Find(rest);
                if (found && found->GetSceneObject()->ActiveInHierarchy()) return found->GetSceneObject();
                // Top-level names may repeat, so a failed or inactive match moves on to the next
                // one.
                continue;
            }
            std::vector<Transform*> pending{root->GetTransform()};
            while (!pending.empty()) {
                Transform* t = pending.back();
                pending.pop_back();
                SceneObject* o = t->GetSceneObject();
                // Skips the whole subtree, as nothing below an inactive object can be active.
                if (!o->ActiveInHierarchy()) continue;
                if (o->Name() == name) return o;
                const auto& children = t->Children();
                // Pushed in reverse because the stack pops from the end: children A, B are pushed
                // as B, A, so A and its subtree are visited before B.
                for (auto it = children.rbegin(); it != children.rend(); ++it)
                    pending.push_back(*it);
            }
        }
    }
    return nullptr;
}

void SceneObject::SendMessage(std::string_view method, std::string_view argument, bool requireReceiver) {
    bool received = false;
    for (Component* c : Components()) {
        if (!c->Enabled() && c != transform_) continue;
        try {
            // The call stands left of `||` so that it runs for every component; the other way
            // round, the first receiver would end the delivery.
            received = CallByName(c, method, argument) || received;
        } catch (const std::exception& e) {
            Debug::LogException(e, "SendMessage " + std::string(method) + " to '" + name_ + "'");
            // A method that threw was still found, so the missing-receiver error must not be
            // logged as well.
            received = true;
        }
    }
    if (!received && requireReceiver) {
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver on '" + name_ + "'.");
    }
}

void Destroy(SceneObject* object) {
    if (object) World::Current().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (component) World::Current().QueueDestroy(component);
}

void DestroyImmediate(SceneObject* object) {
    if (object) World::Current().DestroyNow(object);
}

void DestroyImmediate(Component* component) {
    if (component) World::Current().DestroyNow(component);
}

void DontDestroyOnLoad(SceneObject* object) {
    if (object && !object->IsDestroyed()) World::Current().MakePersistent(object);
}

}  // namespace Engine
