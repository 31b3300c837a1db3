#pragma once
/// The live object model behind the scene API: it owns every scene, object and component, keeps
/// the per-stage lists of components that override a stage, wakes and starts components in the
/// engine's order, runs delayed calls, and destroys objects at the end of a frame. Their memory is
/// freed between frames. Main thread only; one world exists at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace Engine {

class SceneObject;

class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    /// The world of the running player; throws when there is none.
    static World& Current();
    static World* TryCurrent();

    // Scenes
    Scene* ActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* PersistentScene() const { return persistent_; }
    Scene* CreateScene(const std::string& name, const std::string& path, int32_t buildIndex);
    bool UnloadScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    // Objects
    SceneObject* NewObject(std::string name, Scene* scene);
    size_t ObjectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

    // Component moments, called by SceneObject and Component
    void Wake(Component* component);
    void Enable(Component* component);
    void Disable(Component* component);

    // Destruction
    void QueueDestroy(SceneObject* object);
    void QueueDestroy(Component* component);
    void DestroyNow(SceneObject* object);
    void DestroyNow(Component* component);
    /// Moves the object's top-level ancestor, with its children, into the persistent scene.
    void MakePersistent(SceneObject* object);

    // Frame stages, in the order the player runs them
    void RunStarts();
    void RunStage(Stage stage);
    void RunInvokes(double time, int64_t frame);
    void ProcessDestroys();
    /// Frees what was destroyed; only between frames.
    void FreeDestroyed();
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // Delayed calls
    struct Invocation {
        Ref<Component> target;
        std::string name;
        std::function<void()> call;
        double due = 0;
        double repeat = -1;  // seconds between repeats, or below 0 for once
        int64_t frame = 0;   // the frame in which it was scheduled: it never runs in that frame
        bool canceled = false;
    };
    void AddInvocation(Invocation invocation);
    void CancelInvocations(const Component* target, std::string_view name, bool all);
    bool HasInvocation(const Component* target, std::string_view name) const;

    /// Runs one engine moment of a component; an error is logged and the frame goes on.
    template <class F>
    static void Call(Component* component, const char* moment, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportMomentError(component, moment, e);
        }
    }

    size_t StageCount(Stage stage) const;

private:
    static void ReportMomentError(Component* component, const char* moment, const std::exception& error);

    /// A list that components join and leave while it is walked: leaving leaves a hole, filled
    /// after the next walk or once holes are half the list, when no walk is running.
    struct SlotList {
        int which = -1;  // the stage whose slot a component keeps for this list; -1 for starts
        std::vector<Component*> items;
        int walking = 0;
        size_t holes = 0;
        int32_t& SlotOf(Component* c) const;
        void Add(Component* c);
        void Remove(Component* c);
        void CompactIfIdle();
    };
    void Unregister(SceneObject* object);
    void CollectSubtree(SceneObject* object, std::vector<SceneObject*>& out);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    int32_t nextSceneHandle_ = 1;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;

    SlotList stages_[static_cast<int>(Stage::Count)];
    SlotList starts_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Invocation> invocations_;
    bool tearingDown_ = false;
};

}  // namespace Engine
