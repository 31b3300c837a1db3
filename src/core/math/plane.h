#pragma once
/// An infinite plane for hit tests and culling: the points p with Dot(normal, p) + distance = 0.
/// A plane through point q therefore has distance -Dot(normal, q). The side the normal points to
/// is the positive side.
#include <string>

#include "core/math/ray.h"
#include "core/math/vector.h"

namespace Engine {

struct Plane {
    /// Unit length; the constructors and setters normalise it.
    Vector3 normal = Vector3::up;
    float distance = 0;

    constexpr Plane() = default;
    Plane(const Vector3& normal, float distance) : normal(normal.normalized()), distance(distance) {}
    Plane(const Vector3& normal, const Vector3& point) { SetNormalAndPosition(normal, point); }
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& point);
    /// The plane through three points; its normal faces the side from which a, b, c run
    /// clockwise.
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c);

    /// Signed: positive on the normal's side.
    constexpr float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0; }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }

    /// Turns the plane to face the other way; it stays where it is.
    constexpr void Flip() {
        normal = -normal;
        distance = -distance;
    }
    /// Moves the plane through space by translation.
    constexpr void Translate(const Vector3& translation) { distance -= Vector3::Dot(normal, translation); }
    static constexpr Plane Translate(Plane plane, const Vector3& translation) {
        plane.Translate(translation);
        return plane;
    }

    /// Where the ray meets the plane: enter is the distance along the ray (negative when the
    /// plane lies behind the origin, 0 when the ray runs parallel to it). True only for a hit in
    /// front of the origin.
    bool Raycast(const Ray& ray, float& enter) const;

    /// "(normal:(0.00, 1.00, 0.00), distance:0.00)".
    std::string ToString() const;
};

}  // namespace Engine
