#include "core/math/frustum.h"

namespace Engine {

namespace {

/// The plane whose equation has these four coefficients, scaled so that its normal is unit length.
Plane PlaneFromCoefficients(const Vector4& c) {
    const Vector3 normal(c.x, c.y, c.z);
    const float length = normal.magnitude();
    Plane plane;
    plane.normal = normal / length;
    plane.distance = c.w / length;
    return plane;
}

}  // namespace

FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& worldToClip) {
    // A point is inside when -w <= x, y, z <= w in clip space; each inequality is a plane whose
    // coefficients are a sum or difference of rows.
    const Vector4 x = worldToClip.GetRow(0);
    const Vector4 y = worldToClip.GetRow(1);
    const Vector4 z = worldToClip.GetRow(2);
    const Vector4 w = worldToClip.GetRow(3);
    return {PlaneFromCoefficients(w + x), PlaneFromCoefficients(w - x), PlaneFromCoefficients(w + y),
            PlaneFromCoefficients(w - y), PlaneFromCoefficients(w + z), PlaneFromCoefficients(w - z)};
}

bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    for (const Plane& plane : planes) {
        // The corner furthest along the normal is the last to leave the inner side.
        const Vector3 reach(Mathf::Abs(plane.normal.x) * bounds.extents.x,
                            Mathf::Abs(plane.normal.y) * bounds.extents.y,
                            Mathf::Abs(plane.normal.z) * bounds.extents.z);
        if (plane.GetDistanceToPoint(bounds.center) + reach.x + reach.y + reach.z < 0) return false;
    }
    return true;
}

}  // namespace Engine
