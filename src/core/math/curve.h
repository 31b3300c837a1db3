#pragma once
/// Curves that game code samples over time: easings, fades, spawn rates. A curve is a list of
/// keyframes sorted by time. Between two keys it follows the cubic Hermite spline that their
/// values and tangents define; before the first key and after the last it clamps, loops or
/// ping-pongs as its wrap modes say. An empty curve is 0 everywhere, a curve of one key is that
/// key's value everywhere.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/enum.h"

namespace Engine {

/// How a curve goes on outside its keys. Default, Once, Clamp and ClampForever all hold the value
/// of the nearest end key.
KORVANE_ENUM(WrapMode, int32_t, Default = 0, Clamp = 1, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8);

struct Keyframe {
    float time = 0;
    float value = 0;
    /// Slope (value per unit of time) on arrival at the key. An infinite slope makes the segment
    /// before the key a step that holds the previous value.
    float inTangent = 0;
    /// Slope on leaving the key. An infinite slope holds this key's value up to the next key.
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    /// "(time:0.00, value:1.00, in:0.00, out:0.00)".
    std::string ToString() const;

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    /// Keys in any order; of several at one time, the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    /// Sorted by time, no two at the same time.
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    /// Throws OutOfRangeError for an index outside [0, length()).
    const Keyframe& operator[](int index) const;

    float Evaluate(float time) const;

    /// Adds a key with tangents that follow its neighbours (as SmoothTangents with weight 0).
    /// Returns its index, or -1 without change when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    /// Replaces the key at index, which may move it among the others. Returns its new index, or
    /// -1 without change when another key already sits at the new time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    /// Gives the key one tangent on both sides, so the curve passes through it without a kink:
    /// the slope of the line between its neighbours (or to its only neighbour at an end), blended
    /// towards flat by weight, from 0 (that slope) to 1 (flat).
    void SmoothTangents(int index, float weight);

    /// A flat curve at value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// An S-curve that leaves its start and reaches its end with zero slope.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// "AnimationCurve(3 keys, Clamp, Loop)".
    std::string ToString() const;

private:
    void CheckIndex(int index) const;
    /// The time, brought into [first key, last key] by a wrap mode; false when the mode clamps.
    bool WrapTime(WrapMode mode, float& time) const;

    std::vector<Keyframe> keys_;
};

}  // namespace Engine
