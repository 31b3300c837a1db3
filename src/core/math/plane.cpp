/*
 * Builds planes from a normal or three points and meets them with rays; distance is computed from
 * the normal already normalised, so that GetDistanceToPoint measures true lengths.
 */
#include "core/math/plane.h"

#include "core/format.h"

namespace Engine {

void Plane::SetNormalAndPosition(const Vector3& inNormal, const Vector3& point) {
    normal = inNormal.normalized();
    distance = -Vector3::Dot(normal, point);
}

void Plane::Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
    normal = Vector3::Cross(b - a, c - a).normalized();
    distance = -Vector3::Dot(normal, a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float approach = Vector3::Dot(ray.direction, normal);
    if (Mathf::Abs(approach) < 1e-7f) {
        enter = 0;
        return false;
    }
    // From 5 above the ground, looking straight down, this is -5 / -1 = 5.
    enter = -GetDistanceToPoint(ray.origin) / approach;
    return enter > 0;
}

std::string Plane::ToString() const { return Format("(normal:{0}, distance:{1:F2})", normal, distance); }

}  // namespace Engine
