/*
 * Wraps values and angles into ranges and eases values towards a target. The angle functions work
 * in degrees and take the short way round through DeltaAngle, which rests on Repeat.
 */
#include "core/math/mathf.h"

namespace Engine {

float Mathf::Repeat(float t, float length) {
    // Flooring, unlike truncation, wraps negatives upwards: t = -1 with length 3 gives -1 + 3 = 2.
    const float r = t - std::floor(t / length) * length;
    // Rounding can land a tiny negative t exactly on length, which lies outside the range.
    return r >= length ? 0.0f : Clamp(r, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the raw difference 340 becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as given, not the equivalent angle near current: from 350 to 10 with maxDelta
    // 30 the result is 10, not 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (deltaTime <= 0) return current;
    // A critically damped spring, integrated with a rational approximation of exp(-omega * dt)
    // that stays stable for any step length.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed, as the spring pulls in proportion to it.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float reachable = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    // The caller must pass the same velocity variable on each step, since it carries the motion
    // over. temp has to be computed first, from the old velocity.
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = reachable + (change + temp) * decay;
    // The product also is zero when current starts on target, so any leftover velocity is dropped.
    if ((current - target) * (output - target) <= 0) {  // reached or passed
        output = target;
        currentVelocity = 0;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace Engine
