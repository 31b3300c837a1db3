/*
 * Evaluates a spline piece and its derivative as weighted sums of two ends and two tangents; each
 * function works out its weights for t and shares the summing helper.
 */
#include "worldmap/curves/hermite.h"

namespace Korvane {

using Engine::Vector3;

namespace {

/// The four basis weights (or their derivatives) applied to the ends and the tangents.
Vector3 Combine(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float h00, float h10,
                float h01, float h11) {
    // The 0.5 makes each tangent half the difference of the neighbours: p0 = 0 and p2 = 4 give 2
    // at p1.
    return p1 * h00 + (p2 - p0) * (h10 * 0.5f) + p2 * h01 + (p3 - p1) * (h11 * 0.5f);
}

}  // namespace

Vector3 Hermite::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return Combine(p0, p1, p2, p3, 2 * t3 - 3 * t2 + 1, t3 - 2 * t2 + t, -2 * t3 + 3 * t2, t3 - t2);
}

Vector3 Hermite::GetDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t;
    return Combine(p0, p1, p2, p3, 6 * t2 - 6 * t, 3 * t2 - 4 * t + 1, 6 * t - 6 * t2, 3 * t2 - 2 * t);
}

}  // namespace Korvane
