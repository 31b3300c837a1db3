#pragma once
/// Scenes: the loaded sets of scene objects. One scene is active (new objects go there); the
/// persistent scene holds the objects kept across scene loads. `SceneManager` is the static facade.
#include <memory>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/event.h"
#include "core/handle.h"

namespace Engine {

class AsyncOperation;
class SceneObject;
class Transform;

KORVANE_ENUM(LoadSceneMode, int32_t, Single = 0, Additive = 1);

/// A loaded scene, held through Ref<Scene>: false once it is unloaded.
class Scene final : public Handled {
public:
    Scene(std::string name, std::string path, int32_t buildIndex, int32_t handle);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Path() const { return path_; }
    int32_t BuildIndex() const { return buildIndex_; }
    int32_t Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }
    /// The top-level objects, in order.
    const std::vector<SceneObject*>& RootObjects() const { return roots_; }
    int32_t RootCount() const { return static_cast<int32_t>(roots_.size()); }

private:
    friend class World;
    friend class Transform;
    friend class SceneObject;
    void Unloaded() {
        loaded_ = false;
        ReleaseHandle();
    }
    void AddRoot(SceneObject* object);
    void RemoveRoot(SceneObject* object);
    static void MoveSubtree(Transform* top, Scene* scene);

    std::string name_;
    std::string path_;
    int32_t buildIndex_;
    int32_t handle_;
    bool loaded_ = true;
    bool persistent_ = false;
    std::vector<SceneObject*> roots_;
};

class SceneManager {
public:
    static Scene* ActiveScene();
    static bool SetActiveScene(Scene* scene);
    /// A new, empty, loaded scene.
    static Scene* CreateScene(const std::string& name, const std::string& path = {}, int32_t buildIndex = -1);
    /// Destroys the scene's objects and forgets it. The persistent scene cannot be unloaded.
    static bool UnloadScene(Scene* scene);
    /// Unloads every scene but the persistent one (what loading a scene singly does first).
    static void UnloadAllButPersistent();
    static Scene* GetSceneByName(std::string_view name);
    static int32_t SceneCount();
    static Scene* GetSceneAt(int32_t index);
    static Scene* PersistentScene();

    // Loading lives with the content layer: a scene is an entry of a loaded scene bundle, found
    // by its name. Loading singly first unloads all but the persistent scene. A scene that no
    // loaded bundle holds, or whose description is broken, logs an error naming it.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Reads and parses the scene on a worker thread and builds it on the main thread.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);

    /// Raised by the content layer when it has filled a scene, and by unloading.
    static Event<Scene*, LoadSceneMode>& SceneLoaded();
    static Event<Scene*>& SceneUnloaded();
    static Event<Scene*, Scene*>& ActiveSceneChanged();
};

}  // namespace Engine
