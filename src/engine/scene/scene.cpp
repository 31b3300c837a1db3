/*
 * Maintains each scene's list of top-level objects and forwards the static scene functions to the
 * current World, which owns the scene list and the events. An object's scene pointer and its place
 * in the root list are updated separately, and Transform::SetParent combines the two when a node
 * moves. The lookups by name and index, and the count, pass over the persistent scene.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Engine {

Scene::Scene(std::string name, std::string path, int32_t buildIndex, int32_t handle)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex), handle_(handle) {}

void Scene::AddRoot(SceneObject* object) {
    // Adding an object twice keeps its first position in the order.
    if (std::find(roots_.begin(), roots_.end(), object) == roots_.end()) roots_.push_back(object);
    object->scene_ = this;
}

// Leaves the object's scene pointer alone; SetParent still reads it after taking the object out of
// the list.
void Scene::RemoveRoot(SceneObject* object) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

// Rewrites only the scene pointers, down the whole subtree; the root lists are the caller's
// concern.
void Scene::MoveSubtree(Transform* top, Scene* scene) {
    top->GetSceneObject()->scene_ = scene;
    for (Transform* child : top->Children())
        MoveSubtree(child, scene);
}

Scene* SceneManager::ActiveScene() { return World::Current().ActiveScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return World::Current().SetActiveScene(scene); }

Scene* SceneManager::CreateScene(const std::string& name, const std::string& path, int32_t buildIndex) {
    return World::Current().CreateScene(name, path, buildIndex);
}

bool SceneManager::UnloadScene(Scene* scene) { return World::Current().UnloadScene(scene); }

void SceneManager::UnloadAllButPersistent() {
    World& world = World::Current();
    // Collected first, because unloading changes the list being walked.
    std::vector<Scene*> scenes;
    for (const auto& s : world.Scenes()) {
        if (!s->IsPersistent()) scenes.push_back(s.get());
    }
    for (Scene* s : scenes)
        world.UnloadScene(s);
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& s : World::Current().Scenes()) {
        if (!s->IsPersistent() && s->Name() == name) return s.get();
    }
    return nullptr;
}

int32_t SceneManager::SceneCount() {
    int32_t n = 0;
    for (const auto& s : World::Current().Scenes())
        n += s->IsPersistent() ? 0 : 1;
    return n;
}

Scene* SceneManager::GetSceneAt(int32_t index) {
    int32_t n = 0;
    for (const auto& s : World::Current().Scenes()) {
        if (s->IsPersistent()) continue;
        // Counts only non-persistent scenes: with persistent, A, B in the list, index 1 skips the
        // first, passes A at 0 and returns B. A negative or too large index matches nothing and
        // gives null.
        if (n++ == index) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::PersistentScene() { return World::Current().PersistentScene(); }
Event<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() { return World::Current().sceneLoaded; }
Event<Scene*>& SceneManager::SceneUnloaded() { return World::Current().sceneUnloaded; }
Event<Scene*, Scene*>& SceneManager::ActiveSceneChanged() { return World::Current().activeSceneChanged; }

}  // namespace Engine
