#pragma once
/// Rotations as unit quaternions (x, y, z, w).
///
/// Euler angles are in degrees and a rotation built from them turns about z first, then about x,
/// then about y, each about the fixed axes of space: roll, then pitch, then yaw. Angles read back
/// lie in [0, 360). A positive angle turns clockwise as seen from the tip of its axis (left-hand
/// rule), so a positive yaw turns forward towards right.
///
/// A default Quaternion is the identity. Two quaternions compare equal when they describe the
/// same rotation to within a tenth of a degree or so, whatever their signs.
#include <string>

#include "core/math/vector.h"

namespace Engine {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& angles) { return Euler(angles.x, angles.y, angles.z); }
    /// The Euler angles that Euler() turns back into this rotation, each in [0, 360). Where pitch
    /// is straight up or down, roll and yaw turn about the same axis; roll is then reported as 0.
    Vector3 eulerAngles() const;

    /// A turn of angle degrees about axis (which need not be unit length); identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    /// The angle in degrees, in [0, 360), and the unit axis of this rotation; for no rotation the
    /// axis is right.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    /// The rotation that turns forward onto the given direction and keeps up as close to the
    /// given up as it can. Identity for a zero direction; a direction along up is reached by the
    /// shortest turn from forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    /// The shortest rotation that turns direction from onto direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// The angle in degrees of the turn from a to b, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);

    /// Blends component-wise along the shorter way and normalises: cheaper than Slerp, with an
    /// uneven speed. t is clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from a to b at a constant angular speed along the shorter way; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from towards to by at most maxDegreesDelta; a negative step turns away.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    /// The quaternion scaled to length 1; identity when it is too short to scale.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    /// "(0.00, 0.71, 0.00, 0.71)".
    std::string ToString() const;

    /// The rotation that applies b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 axis(q.x, q.y, q.z);
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(axis, t);
    }
    friend constexpr Quaternion& operator*=(Quaternion& a, const Quaternion& b) { return a = a * b; }
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        return Mathf::Abs(Dot(a, b)) > 1.0f - 1e-6f;
    }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

}  // namespace Engine
