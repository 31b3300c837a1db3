#pragma once
/// 4x4 transformation matrices for placing objects and for cameras.
///
/// Layout: the field mRC holds row R and column C, and the fields lie in memory column by column
/// (m00, m10, m20, m30, m01, ...), as OpenGL takes them without transposing. Points and vectors are
/// columns multiplied from the right, so `a * b` applies b first and column 3 holds the
/// translation.
///
/// Projections follow OpenGL clip conventions: view space looks down -z and the visible depth
/// maps to z in [-1, 1] after the divide by w. World space is left-handed with z forward, so a
/// camera's world-to-view matrix flips z: Scale(1, 1, -1) * inverse of its placement.
///
/// A default Matrix4x4 is the identity. Matrices compare equal when every column does as a Vector4.
#include <array>
#include <string>

#include "core/math/quaternion.h"
#include "core/math/vector.h"

namespace Engine {

struct Matrix4x4 {
    float m00 = 1, m10 = 0, m20 = 0, m30 = 0;  // column 0
    float m01 = 0, m11 = 1, m21 = 0, m31 = 0;  // column 1
    float m02 = 0, m12 = 0, m22 = 1, m32 = 0;  // column 2
    float m03 = 0, m13 = 0, m23 = 0, m33 = 1;  // column 3: translation

    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(const Vector4& column0, const Vector4& column1, const Vector4& column2,
                        const Vector4& column3) {
        SetColumn(0, column0);
        SetColumn(1, column1);
        SetColumn(2, column2);
        SetColumn(3, column3);
    }

    /// The fields in memory order, so index i is column i / 4 and row i % 4.
    static constexpr std::array<float Matrix4x4::*, 16> Fields() {
        return {&Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
                &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
                &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
    }
    /// Element i in column-major order, for i in [0, 16).
    constexpr float& operator[](int i) { return this->*Fields()[i]; }
    constexpr float operator[](int i) const { return this->*Fields()[i]; }
    /// The element at a row and a column, each in [0, 4).
    constexpr float& operator()(int row, int column) { return (*this)[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return (*this)[column * 4 + row]; }
    /// The sixteen elements in column-major order, ready for a GL uniform.
    constexpr std::array<float, 16> ToArray() const {
        std::array<float, 16> out{};
        for (int i = 0; i < 16; ++i)
            out[i] = (*this)[i];
        return out;
    }

    constexpr Vector4 GetColumn(int i) const { return {(*this)(0, i), (*this)(1, i), (*this)(2, i), (*this)(3, i)}; }
    constexpr Vector4 GetRow(int i) const { return {(*this)(i, 0), (*this)(i, 1), (*this)(i, 2), (*this)(i, 3)}; }
    constexpr void SetColumn(int i, const Vector4& v) {
        for (int row = 0; row < 4; ++row)
            (*this)(row, i) = v[row];
    }

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    /// Scales, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static constexpr Matrix4x4 Translate(const Vector3& v) {
        Matrix4x4 m;
        m.m03 = v.x;
        m.m13 = v.y;
        m.m23 = v.z;
        return m;
    }
    static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::zero, q, Vector3::one); }
    static constexpr Matrix4x4 Scale(const Vector3& v) {
        Matrix4x4 m;
        m.m00 = v.x;
        m.m11 = v.y;
        m.m22 = v.z;
        return m;
    }
    /// A perspective projection with a vertical field of view in degrees; aspect is width over
    /// height, and near and far are positive distances in front of the camera.
    static Matrix4x4 Perspective(float fov, float aspect, float near, float far);
    /// An orthographic projection of the view-space box [left, right] x [bottom, top], between
    /// the distances near and far in front of the camera.
    static constexpr Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far) {
        Matrix4x4 m;
        m.m00 = 2.0f / (right - left);
        m.m11 = 2.0f / (top - bottom);
        m.m22 = -2.0f / (far - near);
        m.m03 = -(right + left) / (right - left);
        m.m13 = -(top + bottom) / (top - bottom);
        m.m23 = -(far + near) / (far - near);
        return m;
    }
    /// Places an object at from with its forward towards to and its up as close to up as it can.
    /// This is a placement, not a view matrix: see the note on cameras above.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    /// The inverse; the zero matrix when there is none.
    Matrix4x4 inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 t;
        for (int row = 0; row < 4; ++row)
            t.SetColumn(row, GetRow(row));
        return t;
    }
    float determinant() const;
    static float Determinant(const Matrix4x4& m) { return m.determinant(); }

    /// Transforms a point, dividing by the resulting w as a projection needs.
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Transforms a point by the top three rows only: faster, and exact for placements, whose
    /// bottom row is (0, 0, 0, 1).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    /// Transforms a direction: no translation, no projection.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    /// True when the matrix is a translation, a rotation and a scale along the rotated axes, so
    /// that position, rotation() and lossyScale() give it back through TRS.
    bool ValidTRS() const;
    /// The rotation part, with scale removed; a mirrored matrix is read as mirrored along x.
    Quaternion rotation() const;
    /// The length of each axis, negative along x for a mirrored matrix. Exact only for a ValidTRS
    /// matrix; otherwise an approximation, as the name says.
    Vector3 lossyScale() const;
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

    /// Four rows of four numbers with two decimals, separated by tabs, each ending in a newline.
    std::string ToString() const;

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        for (int column = 0; column < 4; ++column)
            r.SetColumn(column, a * b.GetColumn(column));
        return r;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
        return m.GetColumn(0) * v.x + m.GetColumn(1) * v.y + m.GetColumn(2) * v.z + m.GetColumn(3) * v.w;
    }
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 4; ++i) {
            if (a.GetColumn(i) != b.GetColumn(i)) return false;
        }
        return true;
    }
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

}  // namespace Engine
