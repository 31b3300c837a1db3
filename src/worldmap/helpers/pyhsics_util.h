#pragma once
/// Picks scene objects with a ray, for scripts; the last hit is kept.
#include <cstdint>

#include "core/math/ray.h"
#include "engine/physics/raycast_hit.h"

namespace Engine {
class SceneObject;
}

namespace Korvane {

class PyhsicsUtil {
public:
    /// The object of the nearest collider on the mask within maxDistance; false and none on a miss.
    static bool Raycast(const Engine::Ray& ray, float maxDistance, int32_t layerMask, Engine::SceneObject*& hit);
    static const Engine::RaycastHit& LastHit() { return _hit; }

private:
    static Engine::RaycastHit _hit;
};

}  // namespace Korvane
