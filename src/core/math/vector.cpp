/*
 * Compiles the larger vector functions once: text output, damping, int conversion, signed angles
 * and turning. ToString and SmoothDamp are templates defined here, so other files link to them
 * only through the explicit instantiations, which must come after the definitions.
 */
#include "core/math/vector.h"

#include "core/format.h"

namespace Engine {

template <class V, class T, int N>
std::string VectorBase<V, T, N>::ToString() const {
    std::string out = "(";
    for (int i = 0; i < N; ++i) {
        if (i > 0) out += ", ";
        out += Format(std::floating_point<T> ? "{0:F2}" : "{0}", (*this)[i]);
    }
    out += ')';
    return out;
}

template <class V, class T, int N>
V VectorBase<V, T, N>::SmoothDamp(const V& current, const V& target, V& currentVelocity, float smoothTime,
                                  float maxSpeed, float deltaTime) requires std::floating_point<T> {
    // A step of no time leaves currentVelocity untouched, so motion resumes at the same speed.
    if (deltaTime <= 0) return current;
    // The same spring as Mathf::SmoothDamp, run on the offset to the target as a whole.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays within 0 and 1 for positive x, so a long frame cannot make
    // the spring diverge; x = 1 gives about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limiting the offset limits the speed: with maxSpeed 10 and smoothTime 0.5, the spring aims
    // at most 5 units ahead.
    const V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const V reachable = current - change;
    const V temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    V output = reachable + (change + temp) * decay;
    if (Dot(target - current, output - target) >= 0) {  // reached or passed
        output = target;
        currentVelocity = V();
    }
    return output;
}

// The integer vectors have no SmoothDamp to compile.
template std::string VectorBase<Vector2Int, int, 2>::ToString() const;
template std::string VectorBase<Vector3Int, int, 3>::ToString() const;
template struct VectorBase<Vector2, float, 2>;
template struct VectorBase<Vector3, float, 3>;
template struct VectorBase<Vector4, float, 4>;

Vector2Int Vector2Int::FloorToInt(const Vector2& v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
Vector2Int Vector2Int::CeilToInt(const Vector2& v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
Vector2Int Vector2Int::RoundToInt(const Vector2& v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

Vector3Int Vector3Int::FloorToInt(const Vector3& v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}
Vector3Int Vector3Int::CeilToInt(const Vector3& v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}
Vector3Int Vector3Int::RoundToInt(const Vector3& v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}

// The sign comes from the 2D cross product: right to up gives 1 * 1 - 0 * 0 = 1, so +90.
float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

// Forward to right has the cross product up, so about up the angle is +90 and about down it is
// -90.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::AnyPerpendicular(const Vector3& v) {
    const Vector3 direction = v.normalized();
    // Crossing with the axis the direction is least aligned with keeps the result well-conditioned.
    const Vector3 helper = Mathf::Abs(direction.x) < 0.9f ? right : up;
    return Cross(direction, helper).normalized();
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                               float maxMagnitudeDelta) {
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    // A near-zero vector has no direction to divide out, so only the length limit applies.
    if (currentLength < 1e-6f || targetLength < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);

    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const float cosine = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const float step = maxDegreesDelta * Mathf::Deg2Rad;
    // A negative step stops at the opposite direction: at an angle of 90 degrees, a step of -120
    // turns only -90.
    const float turn = step >= 0 ? Mathf::Min(step, angle) : Mathf::Max(step, angle - Mathf::PI);

    // Turning happens in the plane of from and to; opposite or equal directions span no plane,
    // so any perpendicular will do.
    const Vector3 side = to - from * cosine;
    // Equals the sine of the angle, so it vanishes for equal and for opposite directions.
    const float sideLength = side.magnitude();
    const Vector3 across = sideLength > 1e-6f ? side / sideLength : AnyPerpendicular(from);
    const Vector3 direction = from * std::cos(turn) + across * std::sin(turn);
    // The length changes apart from the turn, so a half-finished turn does not shorten the vector.
    return direction * Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
}

}  // namespace Engine
