/*
 * Stores keyframes and samples the curve through them. SetKeys and AddKey keep the keys sorted
 * with no two at one time, and the rest relies on that: Evaluate finds its segment by binary
 * search, and both it and Slope divide by the time between keys. Evaluate first holds or wraps a
 * time outside the keys, then blends the two keys around it with Hermite.
 */
#include "core/math/curve.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/format.h"
#include "core/math/mathf.h"

namespace Engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

/// The curve between two keys at a fraction s of the way from a to b.
float Hermite(const Keyframe& a, const Keyframe& b, float s) {
    // One infinite tangent on either side is enough for a step. Put through the sum below it would
    // give NaN at s = 0, where zero times infinity is computed.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float span = b.time - a.time;
    const float s2 = s * s;
    // Tangents are per unit of time while s runs from 0 to 1, so span rescales them. With flat
    // tangents and values 0 and 1, s = 0.25 gives 0.1875 - 0.03125 = 0.15625.
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (3 * s2 - 2 * s3) * b.value +
           (s3 - s2) * span * b.inTangent;
}

float Slope(const Keyframe& a, const Keyframe& b) { return (b.value - a.value) / (b.time - a.time); }

}  // namespace

std::string Keyframe::ToString() const {
    return Format("(time:{0:F2}, value:{1:F2}, in:{2:F2}, out:{3:F2})", time, value, inTangent, outTangent);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort must be stable: std::unique keeps the first of each run of equal times, which is
    // then the first the caller gave.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    const auto sameTime = [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; };
    keys.erase(std::unique(keys.begin(), keys.end(), sameTime), keys.end());
    keys_ = std::move(keys);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index);
    return keys_[static_cast<size_t>(index)];
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= length()) {
        throw OutOfRangeError(Format("AnimationCurve: key index {0} is outside [0, {1})", index, length()));
    }
}

bool AnimationCurve::WrapTime(WrapMode mode, float& time) const {
    const float first = keys_.front().time;
    const float span = keys_.back().time - first;
    switch (mode) {
        case WrapMode::Loop:
            time = first + Mathf::Repeat(time - first, span);
            return true;
        case WrapMode::PingPong:
            time = first + Mathf::PingPong(time - first, span);
            return true;
        default:
            return false;
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_.front().value;
    // The comparisons are strict, so a time exactly on an end key is not wrapped: a looping curve
    // still yields its last key's value there.
    if (time < keys_.front().time && !WrapTime(preWrapMode, time)) return keys_.front().value;
    if (time > keys_.back().time && !WrapTime(postWrapMode, time)) return keys_.back().value;

    const auto after = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(time, 0), EarlierThan);
    // A time on the last key makes upper_bound return the end; the clamp then picks the last
    // segment, with a fraction of 1.
    const size_t next = std::clamp<size_t>(static_cast<size_t>(after - keys_.begin()), 1, keys_.size() - 1);
    const Keyframe& a = keys_[next - 1];
    const Keyframe& b = keys_[next];
    return Hermite(a, b, Mathf::Clamp01((time - a.time) / (b.time - a.time)));
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe(time, value));
    // The key must be in place before its neighbours can be read. Their own tangents stay as they
    // were.
    if (index >= 0) SmoothTangents(index, 0);
    return index;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    const Keyframe old = keys_[static_cast<size_t>(index)];
    // The old key goes first, so that keeping the same time does not count as a clash. A failed
    // AddKey changes nothing, so the old key can return to the same index.
    keys_.erase(keys_.begin() + index);
    const int moved = AddKey(key);
    if (moved < 0) keys_.insert(keys_.begin() + index, old);
    return moved;
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index, float weight) {
    CheckIndex(index);
    const size_t i = static_cast<size_t>(index);
    float slope = 0;
    if (keys_.size() > 1) {
        // At an end the key stands in for its missing neighbour. For the middle of (0, 0), (1, 5),
        // (2, 4) the slope is 4 / 2 = 2, and weight 0.5 halves it to 1.
        const size_t before = i > 0 ? i - 1 : i;
        const size_t after = i + 1 < keys_.size() ? i + 1 : i;
        slope = Slope(keys_[before], keys_[after]);
    }
    Keyframe& key = keys_[i];
    key.inTangent = key.outTangent = slope * (1.0f - weight);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero; the constructor then keeps just the first key, so the
    // curve is valueStart everywhere.
    const float slope = timeStart != timeEnd ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0.0f;
    return AnimationCurve{Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

std::string AnimationCurve::ToString() const {
    return Format("AnimationCurve({0} keys, {1}, {2})", length(), preWrapMode, postWrapMode);
}

}  // namespace Engine
