/*
 * Answers a collider's geometric queries for a sphere: bounds, ray crossings, nearest point and
 * the path of a moving sphere. Each query works out the world centre and radius afresh from the
 * placement passed in, so no world-space result is kept here. The setters store a local value
 * first and then call ShapeChanged. The ray queries project onto the ray with dot products, which
 * is right only for a direction of length 1.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

namespace Engine {

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Vector3 SphereCollider::WorldCenter(const Placement& placement) const {
    return placement.position + placement.rotation * Vector3::Scale(placement.scale, center_);
}

float SphereCollider::WorldRadius(const Placement& placement) const {
    const Vector3& s = placement.scale;
    // Absolute values keep the radius positive under a mirrored scale: radius 0.5 with scale (1,
    // -3, 2) gives 0.5 * 3 = 1.5.
    return Mathf::Abs(radius_) * Mathf::Max(Mathf::Abs(s.x), Mathf::Max(Mathf::Abs(s.y), Mathf::Abs(s.z)));
}

Bounds SphereCollider::WorldBounds(const Placement& placement) const {
    const float r = WorldRadius(placement);
    Bounds bounds;
    bounds.center = WorldCenter(placement);
    bounds.extents = Vector3(r, r, r);
    return bounds;
}

bool SphereCollider::Cross(const Placement& placement, const Ray& ray, Crossing& crossing) const {
    const Vector3 centre = WorldCenter(placement);
    const float r = WorldRadius(placement);
    const Vector3 toCentre = centre - ray.origin;
    const float along = Vector3::Dot(toCentre, ray.direction);
    const float missSquared = toCentre.sqrMagnitude() - along * along;
    if (missSquared > r * r) return false;
    const float halfChord = std::sqrt(r * r - missSquared);
    // Either distance may be negative: only entry when the origin is inside the sphere, both when
    // the sphere lies behind it.
    crossing.entry = along - halfChord;
    crossing.exit = along + halfChord;
    const auto normal = [&](float t) {
        const Vector3 out = ray.GetPoint(t) - centre;
        // With a zero radius the point can coincide with the centre, which leaves no outward
        // direction to normalise.
        return out.sqrMagnitude() > 0 ? out.normalized() : -ray.direction;
    };
    crossing.entryNormal = normal(crossing.entry);
    crossing.exitNormal = normal(crossing.exit);
    return true;
}

Vector3 SphereCollider::NearestPoint(const Placement& placement, const Vector3& position) const {
    const Vector3 centre = WorldCenter(placement);
    const float r = WorldRadius(placement);
    const Vector3 offset = position - centre;
    if (offset.sqrMagnitude() <= r * r) return position;
    return centre + offset.normalized() * r;
}

float SphereCollider::SweepSphere(const Placement& placement, const Ray& ray, float radius) const {
    // The centre's path against the sphere grown by radius.
    const float reach = WorldRadius(placement) + radius;
    const Vector3 toCentre = WorldCenter(placement) - ray.origin;
    const float along = Vector3::Dot(toCentre, ray.direction);
    const float missSquared = toCentre.sqrMagnitude() - along * along;
    if (missSquared > reach * reach) return Mathf::Infinity;
    const float entry = along - std::sqrt(reach * reach - missSquared);
    // A negative entry means the spheres overlap at the start or the target lies behind, and both
    // count as no hit.
    return entry >= 0 ? entry : Mathf::Infinity;
}

}  // namespace Engine
