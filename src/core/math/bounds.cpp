/*
 * Clips a ray against a box one axis at a time, and formats the box as text.
 */
#include "core/math/bounds.h"

#include "core/format.h"

namespace Engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: clip the ray's parameter range against each pair of opposite faces in turn.
    const Vector3 lo = min(), hi = max();
    float enter = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        // Dividing by a near-zero direction is avoided: such a ray never crosses these two faces,
        // so it need only start between them.
        if (Mathf::Abs(direction) < 1e-12f) {
            if (origin < lo[axis] || origin > hi[axis]) return false;
            continue;
        }
        const float t0 = (lo[axis] - origin) / direction;
        const float t1 = (hi[axis] - origin) / direction;
        enter = Mathf::Max(enter, Mathf::Min(t0, t1));
        exit = Mathf::Min(exit, Mathf::Max(t0, t1));
    }
    // A box wholly behind the origin has a negative exit, which is below this floor of 0 and fails
    // the test.
    distance = Mathf::Max(enter, 0.0f);
    return exit >= distance;
}

std::string Bounds::ToString() const { return Format("Center: {0}, Extents: {1}", center, extents); }

}  // namespace Engine
