/*
 * Answers ray, sphere-sweep and sphere-overlap queries over the whole scene. Each query rejects
 * unusable input, builds a Filter from the layer mask and trigger choice, and passes a callback to
 * PhysicsScene, which finds candidates by their boxes. The callback applies the filter and the
 * exact shape test, and its return value steers the search: a distance that prunes farther boxes,
 * or false to stop. Two process-wide settings change how triggers and rays starting inside a shape
 * are treated.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/physics_scene.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

struct Settings {
    bool hitTriggers = false;
    bool hitBackfaces = false;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

/// The query's choice of layers and triggers, applied to one collider.
struct Filter {
    uint32_t mask;
    bool triggers;

    // The global trigger setting is read once here, so it holds for the whole query.
    Filter(int32_t layerMask, QueryTriggerInteraction interaction)
        : mask(static_cast<uint32_t>(layerMask)),
          triggers(interaction == QueryTriggerInteraction::Collide ||
                   (interaction == QueryTriggerInteraction::UseGlobal && Current().hitTriggers)) {}

    bool Accepts(const Collider* collider) const {
        if (collider->IsTrigger() && !triggers) return false;
        const int32_t layer = collider->GetSceneObject()->Layer();
        // The range check comes first because shifting a 32-bit value by a negative count or by 32
        // or more is undefined. With the default mask, bit 2 is clear, so layer 2 is refused.
        return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
    }
};

/// A ray with no direction, or a negative or NaN reach, meets nothing.
bool Casts(const Ray& ray, float maxDistance) { return maxDistance >= 0 && ray.direction.sqrMagnitude() > 0.5f; }

/// The hit a crossing makes, or false when the ray starts inside and far sides are not asked for.
bool HitOf(const Ray& ray, Collider* collider, const Collider::Crossing& crossing, RaycastHit& hit) {
    // An entry of exactly 0, a ray starting on the surface, still counts as a front hit.
    if (crossing.entry >= 0) {
        hit.distance = crossing.entry;
        hit.normal = crossing.entryNormal;
    } else if (Current().hitBackfaces) {
        hit.distance = crossing.exit;
        hit.normal = -crossing.exitNormal;
    } else {
        return false;
    }
    hit.point = ray.GetPoint(hit.distance);
    hit.collider = collider;
    return true;
}

}  // namespace

bool Physics::QueriesHitTriggers() { return Current().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Current().hitTriggers = hit; }
bool Physics::QueriesHitBackfaces() { return Current().hitBackfaces; }
void Physics::SetQueriesHitBackfaces(bool hit) { Current().hitBackfaces = hit; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    if (!Casts(ray, maxDistance)) return false;
    const Filter filter(layerMask, triggers);
    bool found = false;
    PhysicsScene::Instance().Raycast(ray, maxDistance, [&](Collider* c, const Collider::Crossing& crossing) {
        RaycastHit candidate;
        // The scene limits only the entry distance, so a far-side hit needs its own check: entry
        // -1 and exit 5 with a maxDistance of 3 is dropped here.
        if (!filter.Accepts(c) || !HitOf(ray, c, crossing, candidate) || candidate.distance > maxDistance) {
            // A refused collider must not shorten the search. The scene keeps the smallest limit
            // returned, so this does not undo an earlier, nearer hit.
            return maxDistance;
        }
        if (!found || candidate.distance < hit.distance) {
            // The caller's hit is written only for an accepted candidate, which keeps it untouched
            // on a miss.
            hit = candidate;
            found = true;
        }
        // Boxes entered beyond the nearest hit so far can be skipped from now on.
        return hit.distance;
    });
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (!Casts(ray, maxDistance)) return hits;
    const Filter filter(layerMask, triggers);
    PhysicsScene::Instance().Raycast(ray, maxDistance, [&](Collider* c, const Collider::Crossing& crossing) {
        RaycastHit hit;
        if (filter.Accepts(c) && HitOf(ray, c, crossing, hit) && hit.distance <= maxDistance) hits.push_back(hit);
        // Returning the full distance turns pruning off, since farther hits are wanted too.
        return maxDistance;
    });
    // The scene visits only roughly in order, so the hits need sorting; equal distances keep the
    // order in which they were met.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int32_t layerMask,
                         QueryTriggerInteraction triggers) {
    if (!Casts(ray, maxDistance) || !(radius >= 0)) return false;
    const Filter filter(layerMask, triggers);
    bool found = false;
    PhysicsScene::Instance().Sweep(ray, radius, maxDistance, [&](Collider* c, const Collider::Placement&) {
        // Once something is hit, later colliders are swept only as far as that hit.
        const float limit = found ? hit.distance : maxDistance;
        RaycastHit candidate;
        if (filter.Accepts(c) && c->SphereCast(ray, radius, candidate, limit) &&
            (!found || candidate.distance < hit.distance)) {
            hit = candidate;
            found = true;
        }
        // The hit's distance is the centre's travel, the same measure in which the scene enters
        // boxes grown by radius, so it can serve as the pruning limit.
        return found ? hit.distance : maxDistance;
    });
    return found;
}

namespace {

/// Calls visit for every accepted collider that the sphere touches; visit returns false to stop.
template <class F>
void ForEachInSphere(const Vector3& position, float radius, int32_t layerMask, QueryTriggerInteraction triggers,
                     F&& visit) {
    if (!(radius >= 0)) return;
    const Filter filter(layerMask, triggers);
    // Bounds takes the full size, hence twice the radius: a radius of 1.5 gives a box 3 wide.
    const Bounds reach(position, Vector3::one * (2 * radius));
    PhysicsScene::Instance().Query(reach, [&](Collider* c) {
        if (!filter.Accepts(c)) return true;
        // The box reaches past the sphere at its corners. With radius 1, a nearest point offset by
        // (0.9, 0.9, 0) is in the box, but 1.62 > 1, so it is passed over and the search goes on.
        if ((c->ClosestPoint(position) - position).sqrMagnitude() > radius * radius) return true;
        return visit(c);
    });
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    ForEachInSphere(position, radius, layerMask, triggers, [&](Collider* c) {
        found.push_back(c);
        return true;
    });
    return found;
}

bool Physics::CheckSphere(const Vector3& position, float radius, int32_t layerMask, QueryTriggerInteraction triggers) {
    bool any = false;
    ForEachInSphere(position, radius, layerMask, triggers, [&](Collider*) {
        any = true;
        // One collider settles the answer, so the search stops.
        return false;
    });
    return any;
}

}  // namespace Engine
