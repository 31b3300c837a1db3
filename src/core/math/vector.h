#pragma once
/// Positions, directions and sizes: Vector2, Vector3 and Vector4 of floats, and Vector2Int and
/// Vector3Int of ints for grid cells and pixel sizes.
///
/// Space is left-handed with x right, y up and z forward, so Cross(right, up) is forward and a
/// positive SignedAngle about up turns forward towards right. Angles are in degrees. Conversions
/// between sizes and between ints and floats are explicit, so that mixed arithmetic never picks an
/// overload by surprise.
#include "core/math/vector_base.h"

namespace Engine {

struct Vector2;
struct Vector3;

struct Vector2Int : VectorBase<Vector2Int, int, 2> {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x, int y) : x(x), y(y) {}
    static constexpr std::array<int Vector2Int::*, 2> Fields() { return {&Vector2Int::x, &Vector2Int::y}; }

    static Vector2Int FloorToInt(const Vector2& v);
    static Vector2Int CeilToInt(const Vector2& v);
    static Vector2Int RoundToInt(const Vector2& v);

    static const Vector2Int zero, one, up, down, left, right;
};

struct Vector3Int : VectorBase<Vector3Int, int, 3> {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x, int y, int z = 0) : x(x), y(y), z(z) {}
    static constexpr std::array<int Vector3Int::*, 3> Fields() {
        return {&Vector3Int::x, &Vector3Int::y, &Vector3Int::z};
    }

    static Vector3Int FloorToInt(const Vector3& v);
    static Vector3Int CeilToInt(const Vector3& v);
    static Vector3Int RoundToInt(const Vector3& v);

    static const Vector3Int zero, one, up, down, left, right, forward, back;
};

struct Vector2 : VectorBase<Vector2, float, 2> {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    constexpr explicit Vector2(const Vector2Int& v) : x(float(v.x)), y(float(v.y)) {}
    /// Drops z.
    constexpr explicit Vector2(const Vector3& v);
    static constexpr std::array<float Vector2::*, 2> Fields() { return {&Vector2::x, &Vector2::y}; }

    /// The angle from one direction to another in degrees, in [-180, 180]; positive is
    /// counter-clockwise (from right towards up).
    static float SignedAngle(const Vector2& from, const Vector2& to);

    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;
};

struct Vector3 : VectorBase<Vector3, float, 3> {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    constexpr explicit Vector3(const Vector2& v, float z = 0) : x(v.x), y(v.y), z(z) {}
    constexpr explicit Vector3(const Vector3Int& v) : x(float(v.x)), y(float(v.y)), z(float(v.z)) {}
    static constexpr std::array<float Vector3::*, 3> Fields() { return {&Vector3::x, &Vector3::y, &Vector3::z}; }

    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// The angle from one direction to another in degrees, in [-180, 180], signed by which way
    /// it turns about axis: positive is clockwise as seen from the tip of axis (left-hand rule).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// Turns current towards target by at most maxDegreesDelta while its length moves towards
    /// target's by at most maxMagnitudeDelta. A negative angle turns away, up to opposite.
    /// A unit vector at right angles to v, or zero when v has no direction.
    static Vector3 AnyPerpendicular(const Vector3& v);
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxDegreesDelta,
                                 float maxMagnitudeDelta);

    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;
};

struct Vector4 : VectorBase<Vector4, float, 4> {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z = 0, float w = 0) : x(x), y(y), z(z), w(w) {}
    constexpr explicit Vector4(const Vector3& v, float w = 0) : x(v.x), y(v.y), z(v.z), w(w) {}
    /// Drops w.
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    static constexpr std::array<float Vector4::*, 4> Fields() {
        return {&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w};
    }

    static const Vector4 zero, one, positiveInfinity, negativeInfinity;
};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

inline constexpr Vector2Int Vector2Int::zero{0, 0}, Vector2Int::one{1, 1}, Vector2Int::up{0, 1},
    Vector2Int::down{0, -1}, Vector2Int::left{-1, 0}, Vector2Int::right{1, 0};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0}, Vector3Int::one{1, 1, 1}, Vector3Int::up{0, 1, 0},
    Vector3Int::down{0, -1, 0}, Vector3Int::left{-1, 0, 0}, Vector3Int::right{1, 0, 0}, Vector3Int::forward{0, 0, 1},
    Vector3Int::back{0, 0, -1};

inline constexpr Vector2 Vector2::zero{0, 0}, Vector2::one{1, 1}, Vector2::up{0, 1}, Vector2::down{0, -1},
    Vector2::left{-1, 0}, Vector2::right{1, 0}, Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity},
    Vector2::negativeInfinity{-Mathf::Infinity, -Mathf::Infinity};

inline constexpr Vector3 Vector3::zero{0, 0, 0}, Vector3::one{1, 1, 1}, Vector3::up{0, 1, 0}, Vector3::down{0, -1, 0},
    Vector3::left{-1, 0, 0}, Vector3::right{1, 0, 0}, Vector3::forward{0, 0, 1}, Vector3::back{0, 0, -1},
    Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity},
    Vector3::negativeInfinity{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};

inline constexpr Vector4 Vector4::zero{0, 0, 0, 0}, Vector4::one{1, 1, 1, 1},
    Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity},
    Vector4::negativeInfinity{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};

// The integer vectors have one member compiled out of line: the rest of theirs is compiled where
// it is used.
extern template std::string VectorBase<Vector2Int, int, 2>::ToString() const;
extern template std::string VectorBase<Vector3Int, int, 3>::ToString() const;
extern template struct VectorBase<Vector2, float, 2>;
extern template struct VectorBase<Vector3, float, 3>;
extern template struct VectorBase<Vector4, float, 4>;

}  // namespace Engine
