#pragma once
/// Scalar helpers for game code: clamping, interpolation, angles in degrees and powers of two.
/// Everything is single precision, as the rest of the maths is.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float; the floor under which a value counts as nothing.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float v) { return v < 0 ? -v : v; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

    static float Floor(float v) { return std::floor(v); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    /// Halves go to the even neighbour, so 0.5 and 1.5 round to 0 and 2.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

    static constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    /// Interpolates from a (t = 0) to b (t = 1); t is clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// The t at which Lerp(a, b, t) gives value, clamped to [0, 1]; 0 when a equals b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Eases in and out between from and to; t is clamped to [0, 1].
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return from + (to - from) * t;
    }
    /// Steps from current towards target by at most maxDelta; a negative maxDelta moves away.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }

    /// True when a and b differ by less than a millionth of the larger one (and in any case by
    /// less than a few Epsilon), which absorbs the rounding of ordinary float arithmetic.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    /// Wraps t into [0, length): Repeat(370, 360) is 10 and Repeat(-10, 360) is 350.
    static float Repeat(float t, float length);
    /// Goes from 0 up to length and back down as t grows, repeating every 2 * length.
    static float PingPong(float t, float length);

    /// The shortest signed difference from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    /// Lerp for angles in degrees, going the short way round; t is clamped to [0, 1].
    static float LerpAngle(float a, float b, float t);
    /// MoveTowards for angles in degrees, going the short way round.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    /// Moves current towards target like a critically damped spring that takes about smoothTime
    /// seconds to arrive, never faster than maxSpeed units a second and never past the target.
    /// currentVelocity carries the spring's speed from one call to the next: start it at zero.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// SmoothDamp for angles in degrees, going the short way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);
};

}  // namespace Engine
