#include "engine/physics/box_collider.h"

#include <array>

namespace Engine {

namespace {

Vector3 Abs(const Vector3& v) { return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)}; }

}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

Vector3 BoxCollider::WorldHalfSize(const Placement& placement) const {
    return Abs(Vector3::Scale(size_, placement.scale)) * 0.5f;
}

Bounds BoxCollider::WorldBounds(const Placement& placement) const {
    const Vector3 half = WorldHalfSize(placement);
    const Quaternion& q = placement.rotation;
    // The world box of a turned box: each world axis gathers the reach of all three box axes.
    const Vector3 extents =
        Abs(q * Vector3(half.x, 0, 0)) + Abs(q * Vector3(0, half.y, 0)) + Abs(q * Vector3(0, 0, half.z));
    Bounds bounds;
    bounds.center = placement.position + q * Vector3::Scale(placement.scale, center_);
    bounds.extents = extents;
    return bounds;
}

bool BoxCollider::Cross(const Placement& placement, const Ray& ray, Crossing& crossing) const {
    // Slabs in the box's own frame, where it is axis-aligned around the origin.
    const Quaternion inverse = Quaternion::Inverse(placement.rotation);
    const Vector3 centre = placement.position + placement.rotation * Vector3::Scale(placement.scale, center_);
    const Vector3 origin = inverse * (ray.origin - centre);
    const Vector3 direction = inverse * ray.direction;
    const Vector3 half = WorldHalfSize(placement);
    const std::array<float, 3> o{origin.x, origin.y, origin.z}, d{direction.x, direction.y, direction.z},
        h{half.x, half.y, half.z};
    float entry = -Mathf::Infinity, exit = Mathf::Infinity;
    int entryAxis = 0, exitAxis = 0;
    float entrySign = 0, exitSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (Mathf::Abs(d[axis]) < 1e-9f) {
            if (Mathf::Abs(o[axis]) > h[axis]) return false;
            continue;
        }
        const float inv = 1.0f / d[axis];
        float t0 = (-h[axis] - o[axis]) * inv, t1 = (h[axis] - o[axis]) * inv;
        // Entering through the face whose normal opposes the direction.
        const float sign = d[axis] > 0 ? -1.0f : 1.0f;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > entry) entry = t0, entryAxis = axis, entrySign = sign;
        if (t1 < exit) exit = t1, exitAxis = axis, exitSign = -sign;
        if (entry > exit) return false;
    }
    const auto normal = [&](int axis, float sign) {
        Vector3 local;
        (axis == 0 ? local.x : axis == 1 ? local.y : local.z) = sign;
        return placement.rotation * local;
    };
    crossing.entry = entry;
    crossing.exit = exit;
    crossing.entryNormal = normal(entryAxis, entrySign);
    crossing.exitNormal = normal(exitAxis, exitSign);
    return true;
}

Vector3 BoxCollider::ClosestPoint(const Placement& placement, const Vector3& position) const {
    const Vector3 centre = placement.position + placement.rotation * Vector3::Scale(placement.scale, center_);
    const Vector3 half = WorldHalfSize(placement);
    const Vector3 local = Quaternion::Inverse(placement.rotation) * (position - centre);
    const Vector3 clamped = Vector3::Min(Vector3::Max(local, -half), half);
    return centre + placement.rotation * clamped;
}

}  // namespace Engine
