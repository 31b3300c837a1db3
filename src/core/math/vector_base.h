#pragma once
/// The arithmetic that every vector type shares. A vector derives from VectorBase<Self, Scalar,
/// Size> and lists its fields through a static `Fields()`; the base gives it operators, comparison,
/// lengths and the static helpers that make sense for its scalar type.
///
/// Float vectors compare equal when they are less than 1e-5 apart (tested on the squared
/// distance), which is what game code that compares computed positions expects. Integer vectors
/// compare exactly.
#include <array>
#include <cmath>
#include <concepts>
#include <string>

#include "core/math/mathf.h"

namespace Engine {

template <class V, class T, int N>
struct VectorBase {
    using Scalar = T;
    static constexpr int Size = N;
    /// Squared distance under which two float vectors are taken to be the same point.
    static constexpr float kEqualSqrDistance = 1e-5f * 1e-5f;

    /// Component i, for i in [0, Size).
    constexpr T& operator[](int i) { return Self().*V::Fields()[i]; }
    constexpr const T& operator[](int i) const { return Self().*V::Fields()[i]; }

    constexpr T sqrMagnitude() const { return Dot(Self(), Self()); }
    float magnitude() const { return std::sqrt(static_cast<float>(sqrMagnitude())); }
    /// This vector scaled to length 1, or zero when it is too short to have a direction.
    template <class U = T>
    requires std::floating_point<U> V normalized()
    const {
        const float length = magnitude();
        return length > 1e-5f ? Self() / length : V();
    }
    template <class U = T>
    requires std::floating_point<U>
    void Normalize() { Self() = normalized(); }

    static constexpr T Dot(const V& a, const V& b) {
        T sum = 0;
        for (int i = 0; i < N; ++i)
            sum += a[i] * b[i];
        return sum;
    }
    static float Distance(const V& a, const V& b) { return (a - b).magnitude(); }
    /// Multiplies component by component.
    static constexpr V Scale(const V& a, const V& b) {
        return Zip(a, b, [](T p, T q) { return p * q; });
    }
    static constexpr V Min(const V& a, const V& b) {
        return Zip(a, b, [](T p, T q) { return p < q ? p : q; });
    }
    static constexpr V Max(const V& a, const V& b) {
        return Zip(a, b, [](T p, T q) { return p > q ? p : q; });
    }

    /// Interpolates from a (t = 0) to b (t = 1); t is clamped to [0, 1].
    template <class U = T>
    requires std::floating_point<U>
    static constexpr V Lerp(const V& a, const V& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    template <class U = T>
    requires std::floating_point<U>
    static constexpr V LerpUnclamped(const V& a, const V& b, float t) { return a + (b - a) * t; }
    /// Steps from current towards target by at most maxDistance without passing it.
    template <class U = T>
    requires std::floating_point<U>
    static V MoveTowards(const V& current, const V& target, float maxDistance) {
        const V delta = target - current;
        const float sqrDistance = delta.sqrMagnitude();
        if (sqrDistance == 0 || (maxDistance >= 0 && sqrDistance <= maxDistance * maxDistance)) return target;
        return current + delta * (maxDistance / std::sqrt(sqrDistance));
    }
    /// The vector shortened to maxLength when it is longer.
    template <class U = T>
    requires std::floating_point<U>
    static V ClampMagnitude(const V& v, float maxLength) {
        if (v.sqrMagnitude() <= maxLength * maxLength) return v;
        return v.normalized() * maxLength;
    }
    /// The unsigned angle between two directions in degrees, in [0, 180]; 0 when either is zero.
    template <class U = T>
    requires std::floating_point<U>
    static float Angle(const V& from, const V& to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0;
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// The part of v that points along onNormal (which need not be unit length).
    template <class U = T>
    requires std::floating_point<U>
    static constexpr V Project(const V& v, const V& onNormal) {
        const float sqrLength = onNormal.sqrMagnitude();
        if (sqrLength < 1e-15f) return V();
        return onNormal * (Dot(v, onNormal) / sqrLength);
    }
    /// The part of v that lies in the plane through the origin with this normal.
    template <class U = T>
    requires std::floating_point<U>
    static constexpr V ProjectOnPlane(const V& v, const V& planeNormal) { return v - Project(v, planeNormal); }
    /// Mirrors a direction off a surface with this unit normal.
    template <class U = T>
    requires std::floating_point<U>
    static constexpr V Reflect(const V& direction, const V& normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    /// Mathf::SmoothDamp for vectors: the spring acts along the line to the target, and
    /// maxSpeed limits the speed along it.
    static V SmoothDamp(const V& current, const V& target, V& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) requires std::floating_point<T>;

    /// "(1.00, 2.00)" for float vectors, "(1, 2)" for integer ones.
    std::string ToString() const;

    friend constexpr V operator+(const V& a, const V& b) {
        return Zip(a, b, [](T p, T q) { return p + q; });
    }
    friend constexpr V operator-(const V& a, const V& b) {
        return Zip(a, b, [](T p, T q) { return p - q; });
    }
    friend constexpr V operator-(const V& a) { return a * T(-1); }
    friend constexpr V operator*(const V& a, T s) {
        return Zip(a, a, [s](T p, T) { return p * s; });
    }
    friend constexpr V operator*(T s, const V& a) { return a * s; }
    /// Integer vectors divide with truncation, as their scalar does.
    friend constexpr V operator/(const V& a, T s) {
        return Zip(a, a, [s](T p, T) { return p / s; });
    }
    friend constexpr V& operator+=(V& a, const V& b) { return a = a + b; }
    friend constexpr V& operator-=(V& a, const V& b) { return a = a - b; }
    friend constexpr V& operator*=(V& a, T s) { return a = a * s; }
    friend constexpr V& operator/=(V& a, T s) { return a = a / s; }
    friend constexpr bool operator==(const V& a, const V& b) {
        if constexpr (std::floating_point<T>) {
            return (a - b).sqrMagnitude() < kEqualSqrDistance;
        } else {
            for (int i = 0; i < N; ++i) {
                if (a[i] != b[i]) return false;
            }
            return true;
        }
    }

private:
    constexpr V& Self() { return static_cast<V&>(*this); }
    constexpr const V& Self() const { return static_cast<const V&>(*this); }

    template <class F>
    static constexpr V Zip(const V& a, const V& b, F f) {
        V r;
        for (int i = 0; i < N; ++i)
            r[i] = f(a[i], b[i]);
        return r;
    }
};

}  // namespace Engine
