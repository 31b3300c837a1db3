/*
 * Wraps the engine's ray cast and keeps the full hit record in one static shared by all callers.
 */
#include "worldmap/helpers/pyhsics_util.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

Engine::RaycastHit PyhsicsUtil::_hit;

bool PyhsicsUtil::Raycast(const Engine::Ray& ray, float maxDistance, int32_t layerMask, Engine::SceneObject*& hit) {
    // Cleared first, so a miss leaves the caller with null.
    hit = nullptr;
    if (!Engine::Physics::Raycast(ray, _hit, maxDistance, layerMask)) return false;
    hit = _hit.GetCollider()->GetSceneObject();
    return true;
}

}  // namespace Korvane
