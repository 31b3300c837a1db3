/*
 * Makes object trees from a template or a live object through ObjectTree. A new tree joins its
 * parent's scene, or the active scene when there is no parent.
 */
#include "engine/assets/object_template.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

SceneObject* Instantiate(const ObjectTemplate& original, Transform* parent) {
    Scene* scene = parent ? parent->GetSceneObject()->GetScene() : SceneManager::ActiveScene();
    return ObjectTree::Build(original.Root(), original.Assets(), parent, scene);
}

SceneObject* Instantiate(SceneObject* original, Transform* parent) { return ObjectTree::Copy(original, parent); }

}  // namespace Engine
