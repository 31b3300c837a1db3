#include "engine/physics/box_collider.h"

#include <array>
#include <cmath>

namespace Engine {

namespace {

Vector3 Abs(const Vector3& v) { return {Mathf::Abs(v.x), Mathf::Abs(v.y), Mathf::Abs(v.z)}; }

using Vec = std::array<float, 3>;

float Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

/// Where a ray from outside first meets an axis-aligned box of half size h around the origin;
/// infinity when it misses or the box lies behind.
float EnterSlabs(const Vec& o, const Vec& d, const Vec& h) {
    float entry = -Mathf::Infinity, exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (Mathf::Abs(d[axis]) < 1e-9f) {
            if (Mathf::Abs(o[axis]) > h[axis]) return Mathf::Infinity;
            continue;
        }
        float t0 = (-h[axis] - o[axis]) / d[axis], t1 = (h[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        entry = Mathf::Max(entry, t0);
        exit = Mathf::Min(exit, t1);
    }
    return entry <= exit && entry >= 0 ? entry : Mathf::Infinity;
}

/// Where a ray from outside first meets a ball; infinity when it misses or the ball lies behind.
float EnterBall(const Vec& o, const Vec& d, const Vec& centre, float r) {
    const Vec oc = Sub(o, centre);
    const float b = Dot(oc, d), c = Dot(oc, oc) - r * r;
    const float h = b * b - c;
    if (h < 0) return Mathf::Infinity;
    const float t = -b - std::sqrt(h);
    return t >= 0 ? t : Mathf::Infinity;
}

/// Where a ray from outside first meets the capsule of radius r around segment a-b.
float EnterCapsule(const Vec& o, const Vec& d, const Vec& a, const Vec& b, float r) {
    float best = Mathf::Min(EnterBall(o, d, a, r), EnterBall(o, d, b, r));
    // The side: points at distance r from the segment's line, between its ends.
    const Vec axis = Sub(b, a), oa = Sub(o, a);
    const float length2 = Dot(axis, axis), along = Dot(axis, d), offset = Dot(axis, oa);
    const float qa = length2 - along * along;
    if (qa > 1e-12f) {
        const float qb = length2 * Dot(d, oa) - offset * along;
        const float qc = length2 * Dot(oa, oa) - offset * offset - r * r * length2;
        const float h = qb * qb - qa * qc;
        if (h >= 0) {
            const float t = (-qb - std::sqrt(h)) / qa;
            const float y = offset + t * along;
            if (t >= 0 && y >= 0 && y <= length2) best = Mathf::Min(best, t);
        }
    }
    return best;
}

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

Vector3 BoxCollider::NearestPoint(const Placement& placement, const Vector3& position) const {
    const Vector3 centre = placement.position + placement.rotation * Vector3::Scale(placement.scale, center_);
    const Vector3 half = WorldHalfSize(placement);
    const Vector3 local = Quaternion::Inverse(placement.rotation) * (position - centre);
    const Vector3 clamped = Vector3::Min(Vector3::Max(local, -half), half);
    return centre + placement.rotation * clamped;
}

float BoxCollider::SweepSphere(const Placement& placement, const Ray& ray, float radius) const {
    // The centre's path against the box rounded by radius: three boxes each grown along one axis,
    // and a capsule round every edge (their ends round the corners).
    const Vector3 centre = placement.position + placement.rotation * Vector3::Scale(placement.scale, center_);
    const Quaternion inverse = Quaternion::Inverse(placement.rotation);
    const Vector3 origin = inverse * (ray.origin - centre), direction = inverse * ray.direction;
    const Vector3 half = WorldHalfSize(placement);
    const Vec o{origin.x, origin.y, origin.z}, d{direction.x, direction.y, direction.z}, h{half.x, half.y, half.z};
    float best = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        Vec grown = h;
        grown[axis] += radius;
        best = Mathf::Min(best, EnterSlabs(o, d, grown));
        const int j = (axis + 1) % 3, k = (axis + 2) % 3;
        for (const float sj : {-1.0f, 1.0f}) {
            for (const float sk : {-1.0f, 1.0f}) {
                Vec a{}, b{};
                a[axis] = -h[axis], b[axis] = h[axis];
                a[j] = b[j] = sj * h[j];
                a[k] = b[k] = sk * h[k];
                best = Mathf::Min(best, EnterCapsule(o, d, a, b, radius));
            }
        }
    }
    return best;
}

}  // namespace Engine
