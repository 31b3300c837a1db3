/*
 * Builds rotations from angles, axes and directions, reads them back and blends between them.
 * LookRotation goes through FromBasis, or through FromToRotation when up gives no sideways
 * direction. RotateTowards measures the turn with Angle and hands its share to SlerpUnclamped,
 * which itself falls back on LerpUnclamped for close inputs. As q and -q are the same rotation,
 * Angle and the blends drop or flip a sign to take the shorter way.
 */
#include "core/math/quaternion.h"

#include <cmath>

#include "core/format.h"

namespace Engine {

namespace {

/// Wraps degrees into [0, 360); rounding in Repeat can otherwise leave exactly 360.
float WrapDegrees(float degrees) {
    const float wrapped = Mathf::Repeat(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

/// The rotation whose matrix has these orthonormal columns, by the numerically safest of the
/// four ways to read a quaternion off a rotation matrix.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    // In each branch s is four times the component being solved for, and the branch conditions
    // keep that component at 0.5 or more, so the divisions stay accurate. A half turn about y has
    // the diagonal (-1, 1, -1): trace + 1 would be 0 here, while the m11 branch gets s = 4 and y =
    // 1.
    if (trace > 0) {
        const float s = 2.0f * std::sqrt(trace + 1.0f);
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    if (m00 > m11 && m00 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        return {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        return {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first. eulerAngles undoes exactly this order, so the two must
    // change together.
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Entries of the rotation matrix Ry * Rx * Rz; its third row and column carry pitch alone.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    // m12 is minus the sine of pitch. Rounding can push it just past 1, where asin would return
    // NaN.
    const float pitch = std::asin(Mathf::Clamp(-m12, -1.0f, 1.0f));
    float yaw, roll;
    // The four entries used for yaw and roll all carry the cosine of pitch as a factor, so within
    // about 0.26 degrees of straight up or down they are too small to trust.
    if (Mathf::Abs(m12) < 0.99999f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        // With roll taken as 0, yaw absorbs the whole turn about the shared axis: Euler(90, 30,
        // 10) reads back as (90, 20, 0).
        yaw = std::atan2(-m20, m00);
        roll = 0;
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero) return identity;
    // A quaternion holds half the angle: 90 degrees about up gives (0, 0.7071, 0, 0.7071).
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    const float s = std::sqrt(1.0f - w * w);
    // s is the sine of half the angle and divides the axis below. A w of -1 lands here too, since
    // a full turn is no turn.
    if (s < 1e-6f) {
        angle = 0;
        axis = Vector3::right;
        return;
    }
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    axis = Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    const Vector3 side = Vector3::Cross(up, f);
    // Up is parallel to the direction, or zero, so no right axis can be derived from it.
    if (side.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    const Vector3 r = side.normalized();
    // The second cross product replaces the given up with one square to f; FromBasis needs
    // orthonormal columns.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    const float cosine = Vector3::Dot(a, b);
    // For opposite directions both the cross product and 1 + cosine vanish, leaving nothing to
    // normalise; a half turn about any perpendicular axis does the job.
    if (cosine < -0.999999f) return AngleAxis(180.0f, Vector3::AnyPerpendicular(a));
    // The quaternion of twice the wanted turn is (a x b, a . b); adding identity halves the angle.
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + cosine});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqrLength = Dot(q, q);
    if (sqrLength < 1e-30f) return identity;
    // Dividing by the squared length makes this a true inverse for quaternions that are not unit
    // length as well.
    return {-q.x / sqrLength, -q.y / sqrLength, -q.z / sqrLength, q.w / sqrLength};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Read off the difference rotation with atan2, which stays exact for small angles where
    // acos of the dot product loses them.
    const Quaternion d = Inverse(a) * b;
    const float sine = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // atan2 needs only the ratio, so the lengths of a and b cancel out. The absolute value keeps
    // the result at 180 or below.
    return 2.0f * std::atan2(sine, Mathf::Abs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Without the flip, blending q with -q halfway would sum to zero and Normalize would return
    // identity.
    const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
    const float u = 1.0f - t;
    const float v = t * sign;
    return Normalize({a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = Dot(a, b);
    const float sign = cosine < 0 ? -1.0f : 1.0f;
    cosine *= sign;
    // Nearly equal rotations make sin(theta) vanish; a straight blend is then exact enough.
    if (cosine > 0.9995f) return LerpUnclamped(a, b, t);
    // The cosine is now between 0 and 0.9995, so acos stays in its domain and s is at least about
    // 0.03.
    const float theta = std::acos(cosine);
    const float s = std::sin(theta);
    // The weights are 1 and 0 at t = 0, and 0 and 1 (times sign) at t = 1.
    const float u = std::sin((1.0f - t) * theta) / s;
    const float v = std::sin(t * theta) / s * sign;
    return Normalize({a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0) return to;
    // Only the upper end is capped, so a negative step extrapolates backwards. For rotations 90
    // degrees apart, a step of 30 gives t = 1/3 and a step of 120 stops at 1.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-6f) return identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

std::string Quaternion::ToString() const { return Format("({0:F2}, {1:F2}, {2:F2}, {3:F2})", x, y, z, w); }

}  // namespace Engine
