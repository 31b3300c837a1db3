/*
 * Builds placements and projections, inverts them, and takes placements apart again. TRS is the
 * base of every placement, LookAt included. inverse and determinant both work from Minors.
 * ValidTRS, rotation and lossyScale read the images of the three unit axes, which are the first
 * three columns. rotation and lossyScale split a mirrored matrix between them, so their
 * conventions must change together.
 */
#include "core/math/matrix.h"

#include <cmath>

#include "core/format.h"

namespace Engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The products below give a pure rotation only for a unit quaternion; any other length would
    // leak into the axes as scale or shear.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // The columns are the turned unit axes. For a yaw of 90 degrees, yy and wy are both 0.5, so
    // right becomes (0, 0, -1) and forward (1, 0, 0).
    const Vector3 right(1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy));
    const Vector3 up(2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx));
    const Vector3 forward(2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy));
    // Scaling whole columns applies the scale before the rotation. The w values of 0 and 1 keep
    // the bottom row at (0, 0, 0, 1), which MultiplyPoint3x4 relies on.
    return {Vector4(right * scale.x, 0), Vector4(up * scale.y, 0), Vector4(forward * scale.z, 0), Vector4(position, 1)};
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float near, float far) {
    const float focal = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m = zero;
    m.m00 = focal / aspect;
    m.m11 = focal;
    // With near 1 and far 3 this is -2 and m23 is -3: view z = -1 gives -1 / 1 = -1, and z = -3
    // gives 3 / 3 = 1.
    m.m22 = (far + near) / (near - far);
    m.m23 = 2.0f * far * near / (near - far);
    // Makes the resulting w equal to -z, the distance in front of the camera, so the divide
    // shrinks far things.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // When to equals from, LookRotation gets a zero direction and the object stays unrotated.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

namespace {

/// The 2x2 minors of the top two rows (s) and of the bottom two rows (c), from which both the
/// determinant and the cofactors follow.
struct Minors {
    // Numbers 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23 in both sets.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;

    explicit Minors(const Matrix4x4& a)
        : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
          s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
          s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
          s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
          s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
          s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
          c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
          c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
          c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
          c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
          c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
          c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}

    // Each s meets the c of the two columns it leaves out, hence indices that add up to 5.
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
    const Matrix4x4& a = *this;
    const Minors n(a);
    const float det = n.Determinant();
    // An exact test, because small determinants can be legitimate: a uniform scale of 0.01 has
    // 1e-6 and still inverts.
    if (det == 0) return zero;
    const float k = 1.0f / det;

    Matrix4x4 b;
    // Each element is a cofactor over the determinant, already transposed: row r of b uses no
    // element from column r of a.
    b(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k;
    b(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k;
    b(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k;
    b(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k;
    b(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k;
    b(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k;
    b(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k;
    b(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k;
    b(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k;
    b(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k;
    b(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k;
    b(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k;
    b(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k;
    b(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k;
    b(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k;
    b(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k;
    return b;
}

float Matrix4x4::determinant() const { return Minors(*this).Determinant(); }

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 v = *this * Vector4(p, 1);
    // w is 1 for placements. Under Perspective it is 0 at view z = 0, so callers must keep points
    // off that plane.
    return Vector3(v.x, v.y, v.z) / v.w;
}

bool Matrix4x4::ValidTRS() const {
    constexpr float tolerance = 1e-5f;
    if (Mathf::Abs(m30) > tolerance || Mathf::Abs(m31) > tolerance || Mathf::Abs(m32) > tolerance ||
        Mathf::Abs(m33 - 1.0f) > tolerance)
        return false;
    const Vector3 axes[] = {MultiplyVector(Vector3::right), MultiplyVector(Vector3::up),
                            MultiplyVector(Vector3::forward)};
    for (const Vector3& axis : axes) {
        // An axis shorter than 1e-6 has no direction left from which to read a rotation.
        if (axis.sqrMagnitude() < 1e-12f) return false;
    }
    // A rotation keeps axes at right angles and a scale along them does too; shear does not.
    for (int i = 0; i < 3; ++i) {
        const Vector3& a = axes[i];
        const Vector3& b = axes[(i + 1) % 3];
        // Scaling the limit by both lengths makes it a bound on the cosine, about 0.006 degrees
        // off square, whatever the size of the object.
        if (Mathf::Abs(Vector3::Dot(a, b)) > 1e-4f * a.magnitude() * b.magnitude()) return false;
    }
    return true;
}

Quaternion Matrix4x4::rotation() const {
    // Right is rebuilt from the other two axes, so even a mirrored matrix yields a proper
    // rotation.
    return Quaternion::LookRotation(MultiplyVector(Vector3::forward), MultiplyVector(Vector3::up));
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 x = MultiplyVector(Vector3::right);
    const Vector3 y = MultiplyVector(Vector3::up);
    const Vector3 z = MultiplyVector(Vector3::forward);
    // A negative triple product means an odd number of flipped axes. Scale(2, -3, 4) reads as (-2,
    // 3, 4), and rotation() supplies the half turn about z that makes up the difference.
    const float mirror = Vector3::Dot(Vector3::Cross(y, z), x) < 0 ? -1.0f : 1.0f;
    return {x.magnitude() * mirror, y.magnitude(), z.magnitude()};
}

std::string Matrix4x4::ToString() const {
    std::string out;
    for (int row = 0; row < 4; ++row) {
        const Vector4 r = GetRow(row);
        out += Format("{0:F2}\t{1:F2}\t{2:F2}\t{3:F2}\n", r.x, r.y, r.z, r.w);
    }
    return out;
}

}  // namespace Engine
