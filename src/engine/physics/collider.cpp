/*
 * Tests single colliders against rays and swept spheres, and ties them to the scene's query list.
 * Raycast and SphereCast read the current placement, hand it to the shape's own Cross,
 * NearestPoint and SweepSphere, and fill the hit only on success. OnEnable and OnDisable enter and
 * leave the list that scene-wide queries walk.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace Engine {

Transform* RaycastHit::GetTransform() const {
    const Collider* c = collider.Get();
    return c ? c->GetTransform() : nullptr;
}

Rigidbody* RaycastHit::GetRigidbody() const {
    const Collider* c = collider.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}

Rigidbody* Collider::AttachedRigidbody() const {
    const SceneObject* object = GetSceneObject();
    return object ? object->GetComponentInParent<Rigidbody>() : nullptr;
}

Collider::Placement Collider::CurrentPlacement() const {
    const Transform* t = GetTransform();
    return {t->Position(), t->Rotation(), t->LossyScale()};
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Placement placement = CurrentPlacement();
    Crossing crossing;
    // A negative entry means the origin is inside. The QueriesHitBackfaces setting is not
    // consulted here.
    if (!Cross(placement, ray, crossing) || crossing.entry < 0 || crossing.entry > maxDistance) return false;
    hit.point = ray.GetPoint(crossing.entry);
    hit.normal = crossing.entryNormal;
    hit.distance = crossing.entry;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

bool Collider::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance) const {
    // Negated so that a NaN radius fails too.
    if (!(radius >= 0)) return false;
    const Placement placement = CurrentPlacement();
    const Vector3 start = NearestPoint(placement, ray.origin);
    // Touching counts as overlap: radius 1 with the nearest point exactly 1 away gives 1 <= 1, no
    // hit.
    if ((ray.origin - start).sqrMagnitude() <= radius * radius) return false;
    const float distance = SweepSphere(placement, ray, radius);
    if (!(distance <= maxDistance)) return false;
    const Vector3 centre = ray.GetPoint(distance);
    hit.point = NearestPoint(placement, centre);
    const Vector3 away = centre - hit.point;
    // With radius 0 the centre can land on the surface, leaving no direction to normalise, so the
    // normal faces back along the ray.
    hit.normal = away.sqrMagnitude() > 0 ? away.normalized() : -ray.direction;
    hit.distance = distance;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

void Collider::OnEnable() { PhysicsScene::Instance().Add(this); }

void Collider::OnDisable() { PhysicsScene::Instance().Remove(this); }

void Collider::ShapeChanged() {
    // Outside the list there is no cached box to refresh; Add computes one on entry.
    if (proxy_ >= 0) PhysicsScene::Instance().ShapeChanged();
}

}  // namespace Engine
