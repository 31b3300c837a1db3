/*
 * Carries scenes, objects and components through their life, from Awake to the freeing of memory.
 * Wake leads to Enable, which puts a component on the list of each stage it declares and on the
 * start list; RunStarts, RunStage and the Broadcast calls walk those lists, and Disable takes it
 * off again. DestroyNow sends the last moments and parks what it destroyed until FreeDestroyed, so
 * code still on the stack can go on reading it. Moments pass through Call, which logs a
 * std::exception and lets the walk continue.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "core/format.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {
World* gCurrent = nullptr;
constexpr int kStageCount = static_cast<int>(Stage::Count);

// Stages() is a bit mask with bit n for the stage of value n: a mask of 5 (binary 101) holds
// stages 0 and 2, but not 1.
bool HasStage(const Component* c, Stage s) { return (c->Stages() >> static_cast<int>(s)) & 1u; }
}  // namespace

World::World() {
    if (gCurrent) throw InvalidOperationError("Only one world exists at a time.");
    gCurrent = this;
    for (int i = 0; i < kStageCount; ++i)
        stages_[i].which = i;
    // Handle -1 lies outside those CreateScene gives out, from 1 upwards. SetActiveScene and
    // UnloadScene both refuse this scene.
    auto persistent = std::make_unique<Scene>("DontDestroyOnLoad", "", -1, -1);
    persistent->persistent_ = true;
    persistent_ = persistent.get();
    scenes_.push_back(std::move(persistent));
    active_ = CreateScene("Untitled", "", -1);
}

World::~World() {
    tearingDown_ = true;
    // Every object is destroyed with its moments, then freed.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        const std::vector<SceneObject*> roots = (*it)->RootObjects();
        for (SceneObject* root : roots)
            DestroyNow(root);
    }
    FreeDestroyed();
    invocations_.clear();
    scenes_.clear();
    gCurrent = nullptr;
}

World& World::Current() {
    if (!gCurrent) throw InvalidOperationError("No engine world is running.");
    return *gCurrent;
}

World* World::TryCurrent() { return gCurrent; }

// ---- Scenes ----------------------------------------------------------------------------------

Scene* World::CreateScene(const std::string& name, const std::string& path, int32_t buildIndex) {
    scenes_.push_back(std::make_unique<Scene>(name, path, buildIndex, nextSceneHandle_++));
    return scenes_.back().get();
}

bool World::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded() || scene->IsPersistent()) return false;
    Scene* previous = active_;
    active_ = scene;
    if (previous != scene) activeSceneChanged.Invoke(previous, scene);
    return true;
}

bool World::UnloadScene(Scene* scene) {
    if (!scene || scene->IsPersistent()) return false;
    const auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return false;
    const std::vector<SceneObject*> roots = scene->RootObjects();
    for (SceneObject* root : roots)
        DestroyNow(root);
    scene->loaded_ = false;
    sceneUnloaded.Invoke(scene);
    scene->Unloaded();
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == scene) {
        active_ = nullptr;
        // There is no break, so the last non-persistent scene in the list becomes active. With
        // none left, a fresh one is made, and NewObject still has a scene to fall back on.
        for (const auto& s : scenes_) {
            if (!s->IsPersistent()) active_ = s.get();
        }
        if (!active_) active_ = CreateScene("Untitled", "", -1);
        // The unloaded scene is still held by `owned` here, so listeners receive a valid pointer
        // to it.
        activeSceneChanged.Invoke(scene, active_);
    }
    return true;
}

// ---- Objects ---------------------------------------------------------------------------------

SceneObject* World::NewObject(std::string name, Scene* scene) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene ? scene : active_)));
    return objects_.back().get();
}

// The last object fills the gap, so Objects() does not keep creation order: taking A from A, B, C
// leaves C, B.
void World::Unregister(SceneObject* object) {
    const auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == object; });
    if (it == objects_.end()) return;
    deadObjects_.push_back(std::move(*it));
    *it = std::move(objects_.back());
    objects_.pop_back();
}

// ---- Slot lists ------------------------------------------------------------------------------

int32_t& World::SlotList::SlotOf(Component* c) const { return which < 0 ? c->startSlot_ : c->stageSlot_[which]; }

// A component remembers its index in each list, with -1 for absent, so joining twice does nothing
// and leaving needs no search. New entries go to the end and not into a hole, which keeps the
// order of joining.
void World::SlotList::Add(Component* c) {
    int32_t& slot = SlotOf(c);
    if (slot >= 0) return;
    slot = static_cast<int32_t>(items.size());
    items.push_back(c);
}

void World::SlotList::Remove(Component* c) {
    int32_t& slot = SlotOf(c);
    if (slot < 0) return;
    // Blanked, not erased: a walk in progress keeps its indices, and the other components keep
    // their slots.
    items[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    ++holes;
    // Closing the holes costs a pass over the list: done once they are half of it, or after the
    // next walk, so that disabling a whole army costs each component one step.
    if (holes * 2 > items.size()) CompactIfIdle();
}

void World::SlotList::CompactIfIdle() {
    if (walking > 0 || holes == 0) return;
    size_t out = 0;
    for (Component* c : items) {
        if (!c) continue;
        // The stored slot must move with the entry, or a later Remove would blank another
        // component. A, hole, C becomes A, C, and the slot of C goes from 2 to 1.
        SlotOf(c) = static_cast<int32_t>(out);
        items[out++] = c;
    }
    items.resize(out);
    holes = 0;
}

size_t World::StageCount(Stage stage) const {
    return stages_[static_cast<int>(stage)].items.size() - stages_[static_cast<int>(stage)].holes;
}

// ---- Moments ---------------------------------------------------------------------------------

void World::ReportMomentError(Component* component, const char* moment, const std::exception& error) {
    const SceneObject* object = component ? component->GetSceneObject() : nullptr;
    Debug::LogException(error, Format("{0} of a component on '{1}'", moment, object ? object->Name() : std::string()));
}

void World::Wake(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    c->awoken_ = true;
    Call(c, "Awake", [c] { c->Awake(); });
    // Checked after Awake, which may have disabled or destroyed the component; OnEnable does not
    // follow then.
    if (!c->destroyed_ && c->enabled_ && c->GetSceneObject()->ActiveInHierarchy()) Enable(c);
}

void World::Enable(Component* c) {
    // A component of an object being destroyed joins no stage again, even when an OnDestroy of
    // the same object enables it before its own turn comes: its memory goes at the next frame.
    if (c->enabledCalled_ || c->destroyed_ || !c->awoken_ || c->GetSceneObject()->destroyed_) return;
    // Flag and lists are settled before OnEnable runs, so a handler that disables its own
    // component has Disable undo all of it.
    c->enabledCalled_ = true;
    for (int i = 0; i < kStageCount; ++i) {
        if (HasStage(c, static_cast<Stage>(i))) stages_[i].Add(c);
    }
    if (!c->started_) starts_.Add(c);
    Call(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::Disable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    for (int i = 0; i < kStageCount; ++i)
        stages_[i].Remove(c);
    starts_.Remove(c);
    Call(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::RunStarts() {
    // Components enabled by a Start join this same pass: they start before their first Update.
    ++starts_.walking;
    for (size_t i = 0; i < starts_.items.size(); ++i) {
        Component* c = starts_.items[i];
        if (!c) continue;
        // Slot and hole are settled before Start runs, so a Disable from inside it finds slot -1
        // and does not count the hole twice.
        starts_.items[i] = nullptr;
        c->startSlot_ = -1;
        ++starts_.holes;
        if (c->started_ || c->destroyed_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        Call(c, "Start", [c] { c->Start(); });
    }
    --starts_.walking;
    starts_.CompactIfIdle();
}

void World::RunStage(Stage stage) {
    SlotList& list = stages_[static_cast<int>(stage)];
    // The count is fixed first: a component that joins during the walk lands past it and waits for
    // the next run, while one that leaves turns to null and is skipped.
    const size_t count = list.items.size();
    ++list.walking;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        // Enabled components are listed here before their Start, and get no update until RunStarts
        // has reached them.
        if (!c || !c->started_) continue;
        switch (stage) {
            case Stage::Update:
                Call(c, "Update", [c] { c->Update(); });
                break;
            case Stage::LateUpdate:
                Call(c, "LateUpdate", [c] { c->LateUpdate(); });
                break;
            case Stage::FixedUpdate:
                Call(c, "FixedUpdate", [c] { c->FixedUpdate(); });
                break;
            default:
                break;
        }
    }
    --list.walking;
    list.CompactIfIdle();
}

// Unlike RunStage, this does not ask for started_: an enabled component hears of focus even before
// its Start.
void World::BroadcastFocus(bool hasFocus) {
    SlotList& list = stages_[static_cast<int>(Stage::Focus)];
    const size_t count = list.items.size();
    ++list.walking;
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = list.items[i])
            Call(c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    }
    --list.walking;
    list.CompactIfIdle();
}

void World::BroadcastPause(bool paused) {
    SlotList& list = stages_[static_cast<int>(Stage::Pause)];
    const size_t count = list.items.size();
    ++list.walking;
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = list.items[i]) Call(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
    --list.walking;
    list.CompactIfIdle();
}

void World::BroadcastQuit() {
    SlotList& list = stages_[static_cast<int>(Stage::Quit)];
    const size_t count = list.items.size();
    ++list.walking;
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = list.items[i]) Call(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    --list.walking;
    list.CompactIfIdle();
}

// ---- Delayed calls ---------------------------------------------------------------------------

void World::AddInvocation(Invocation invocation) { invocations_.push_back(std::move(invocation)); }

// Entries are marked, not erased, because the caller may itself be a delayed call inside the loop
// of RunInvokes, which sweeps them at its end. With `all` set, the name is not looked at.
void World::CancelInvocations(const Component* target, std::string_view name, bool all) {
    for (auto& inv : invocations_) {
        if (inv.target.Get() == target && (all || inv.name == name)) inv.canceled = true;
    }
}

bool World::HasInvocation(const Component* target, std::string_view name) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return !inv.canceled && inv.target.Get() == target && (name.empty() || inv.name == name);
    });
}

void World::RunInvokes(double time, int64_t frame) {
    const size_t count = invocations_.size();
    for (size_t i = 0; i < count; ++i) {
        Invocation& inv = invocations_[i];
        // A call waits for its due time and for a frame later than the one it was scheduled or
        // last run in, so a repeating call runs at most once a frame.
        if (inv.canceled || !inv.target || frame <= inv.frame || time < inv.due) continue;
        std::function<void()> call = inv.call;  // the list may grow while it runs
        if (inv.repeat >= 0) {
            // Stepped from the due time, not the current time, so lateness does not add up: due
            // 2.0 with repeat 0.5, run at 2.1, is next due at 2.5. A repeat of 0 leaves the due
            // time in the past, so the call runs again in each later frame.
            inv.due += inv.repeat > 0 ? inv.repeat : 0;
            inv.frame = frame;
        } else {
            inv.canceled = true;
        }
        Component* target = inv.target.Get();
        // `inv` is not touched after this point, since the call may add invocations and move the
        // vector's storage.
        Call(target, "a delayed call", call);
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.canceled || !inv.target; });
}

// ---- Destruction -----------------------------------------------------------------------------

void World::QueueDestroy(SceneObject* object) {
    if (object && !object->destroyed_) destroyObjects_.emplace_back(object);
}

void World::QueueDestroy(Component* component) {
    if (component && !component->destroyed_) destroyComponents_.emplace_back(component);
}

void World::ProcessDestroys() {
    // Repeats until both queues are empty, as an OnDestroy may queue more. Each queue is swapped
    // out before its walk, because pushing to a vector while looping over it could invalidate the
    // loop.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents_);
        for (const auto& c : components) {
            if (Component* component = c.Get()) DestroyNow(component);
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyObjects_);
        for (const auto& o : objects) {
            if (SceneObject* object = o.Get()) DestroyNow(object);
        }
    }
}

void World::DestroyNow(Component* c) {
    if (c->destroyed_) return;
    if (dynamic_cast<Transform*>(c) && !c->GetSceneObject()->destroyed_) {
        Debug::LogError("Destroying a transform is not allowed: destroy its object instead.");
        return;
    }
    // Set before any handler runs, so OnDisable and OnDestroy can neither enable the component
    // again nor begin its destruction a second time.
    c->destroyed_ = true;
    Disable(c);
    starts_.Remove(c);
    if (c->routines_) c->routines_->StopAll();
    CancelInvocations(c, {}, true);
    if (c->awoken_) Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    c->ReleaseHandle();
    SceneObject* owner = c->GetSceneObject();
    // The component is parked, not freed, as one of its own moments may still be on the call
    // stack. When the owner is being destroyed too, the entry stays put, since that DestroyNow is
    // walking the list.
    if (owner && !owner->destroyed_) {
        auto& list = owner->components_;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
        }
    }
}

// Parents come before their children: A with children B and D, and C under B, gives A, B, C, D.
void World::CollectSubtree(SceneObject* object, std::vector<SceneObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->GetTransform()->Children())
        CollectSubtree(child->GetSceneObject(), out);
}

void World::DestroyNow(SceneObject* object) {
    if (object->destroyed_) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked before any handler runs. From here on Enable refuses its
    // components, and a component that a handler destroys stays in components_, which the loops
    // below are walking.
    for (SceneObject* o : subtree)
        o->destroyed_ = true;
    for (SceneObject* o : subtree) {
        for (const auto& c : o->components_) {
            Component* component = c.get();
            if (component->destroyed_) continue;
            Disable(component);
            starts_.Remove(component);
            if (component->routines_) component->routines_->StopAll();
            CancelInvocations(component, {}, true);
        }
    }
    for (SceneObject* o : subtree) {
        for (const auto& c : o->components_) {
            Component* component = c.get();
            if (component->destroyed_) continue;
            component->destroyed_ = true;
            if (component->awoken_) Call(component, "OnDestroy", [component] { component->OnDestroy(); });
        }
    }
    // Only the top is cut loose, so that a surviving parent does not keep a destroyed child; links
    // inside the subtree stay.
    object->GetTransform()->Unparent();
    for (SceneObject* o : subtree) {
        for (const auto& c : o->components_)
            c->ReleaseHandle();
        o->ReleaseHandle();
        Unregister(o);
    }
}

void World::MakePersistent(SceneObject* object) {
    Transform* root = object->GetTransform()->Root();
    SceneObject* top = root->GetSceneObject();
    if (top != object) {
        Debug::LogWarning("DontDestroyOnLoad only works for top-level objects; keeping '" + top->Name() +
                          "' with its children.");
    }
    if (top->GetScene() == persistent_) return;
    // Taken off the old scene's roots, the object is no longer among those that UnloadScene
    // destroys with that scene.
    if (top->GetScene()) top->GetScene()->RemoveRoot(top);
    persistent_->AddRoot(top);
    Scene::MoveSubtree(root, persistent_);
}

void World::FreeDestroyed() {
    // Children were moved to the dead list with their parent; their transforms must not reach
    // back into freed parents while they go.
    deadComponents_.clear();
    deadObjects_.clear();
}

}  // namespace Engine
