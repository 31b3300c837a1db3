#pragma once
/// Scene queries against the colliders that take part: ray casts with a distance and a layer
/// mask, and sphere overlaps. A collider takes part while it is enabled on an active object;
/// one destroyed with Destroy stays until the end of the frame, as its object does.
///
/// A ray that starts inside a shape does not hit that shape, unless QueriesHitBackfaces is set:
/// then it hits where it leaves the shape, at the far side, with the normal facing back towards
/// the origin. Triggers are skipped unless the query or QueriesHitTriggers asks for them.
#include <cstdint>
#include <vector>

#include "core/enum.h"
#include "core/math/mathf.h"
#include "core/math/ray.h"
#include "engine/physics/raycast_hit.h"

namespace Engine {

class Collider;

/// Whether a query meets trigger colliders; UseGlobal follows Physics::QueriesHitTriggers.
KORVANE_ENUM(QueryTriggerInteraction, int32_t, UseGlobal = 0, Ignore = 1, Collide = 2);

class Physics {
public:
    static constexpr int32_t kIgnoreRaycastLayer = 1 << 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr int32_t kAllLayers = ~0;

    /// Whether UseGlobal queries meet triggers; off at start.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Whether a ray that starts inside a shape hits its far side; off at start.
    static bool QueriesHitBackfaces();
    static void SetQueriesHitBackfaces(bool hit);

    /// The nearest hit within maxDistance world units; false (and hit left as it was) on a miss.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit within maxDistance, one a collider, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int32_t layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The nearest collider that a sphere of radius meets as its centre moves along the ray, up
    /// to maxDistance. Colliders that the sphere touches at the start are not hit. The hit's
    /// distance is how far the centre travelled; its point is where the sphere touches.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int32_t layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The colliders that touch or lie inside the sphere, in no set order.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider touches or lies inside the sphere.
    static bool CheckSphere(const Vector3& position, float radius, int32_t layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace Engine
