/*
 * Holds a clip's curves and events and answers what they give at a playing time. Each change to
 * them runs Regroup, which rebuilds the channels and the length, so both can be read at any time
 * without a further call. WrapTime turns playing time into clip time, and RootChange builds on it
 * to measure movement across loops. FireEvents does no wrapping, so its caller splits a span that
 * crosses the clip's end.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "core/format.h"
#include "core/math/mathf.h"
#include "engine/animation/pose_mixer.h"
#include "engine/scene/component.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"

namespace Engine {

ChannelKind KindOf(ClipProperty property) {
    switch (property) {
        case ClipProperty::PositionX:
        case ClipProperty::PositionY:
        case ClipProperty::PositionZ:
            return ChannelKind::Position;
        case ClipProperty::RotationX:
        case ClipProperty::RotationY:
        case ClipProperty::RotationZ:
            return ChannelKind::Rotation;
        case ClipProperty::ScaleX:
        case ClipProperty::ScaleY:
        case ClipProperty::ScaleZ:
            return ChannelKind::Scale;
        case ClipProperty::SpriteFrame:
            return ChannelKind::Sprite;
        case ClipProperty::MaterialFloat:
            return ChannelKind::MaterialFloat;
        case ClipProperty::MaterialColorR:
        case ClipProperty::MaterialColorG:
        case ClipProperty::MaterialColorB:
        case ClipProperty::MaterialColorA:
            return ChannelKind::MaterialColor;
        case ClipProperty::Active:
            return ChannelKind::Active;
    }
    // Reached by a number cast to the enumeration that matches none of its values.
    throw ArgumentError(Format("unknown clip property {0}", static_cast<int32_t>(property)));
}

int ComponentOf(ClipProperty property) {
    const auto p = static_cast<int32_t>(property);
    // Relies on the enumeration's order: the first nine values are three groups of x, y, z, so
    // RotationY = 4 gives 1. Colours count from MaterialColorR, so MaterialColorB gives 2, and
    // single-valued properties give 0.
    if (p <= static_cast<int32_t>(ClipProperty::ScaleZ)) return p % 3;
    if (p >= static_cast<int32_t>(ClipProperty::MaterialColorR) &&
        p <= static_cast<int32_t>(ClipProperty::MaterialColorA))
        return p - static_cast<int32_t>(ClipProperty::MaterialColorR);
    return 0;
}

void AnimationClip::SetCurve(const std::string& path, ClipProperty property, AnimationCurve curve,
                             const std::string& key) {
    // Called before the list is touched, so a refused property leaves the clip as it was.
    KindOf(property);  // refuses values outside the enumeration
    const auto same = std::find_if(curves_.begin(), curves_.end(), [&](const ClipCurve& c) {
        return c.path == path && c.property == property && c.key == key;
    });
    if (same != curves_.end()) {
        same->curve = std::move(curve);
    } else {
        curves_.push_back(ClipCurve{path, property, key, std::move(curve)});
    }
    Regroup();
}

void AnimationClip::ClearCurves() {
    curves_.clear();
    Regroup();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // The upper bound puts an event after those of equal time, so events of one moment fire in the
    // order they were added.
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
    Regroup();
}

void AnimationClip::Regroup() {
    // Channels hold indices into curves_, not pointers, and are rebuilt whole whenever the curves
    // change.
    channels_.clear();
    length_ = 0;
    for (size_t i = 0; i < curves_.size(); ++i) {
        const ClipCurve& c = curves_[i];
        const ChannelKind kind = KindOf(c.property);
        auto channel = std::find_if(channels_.begin(), channels_.end(), [&](const ClipChannel& ch) {
            return ch.path == c.path && ch.kind == kind && ch.key == c.key;
        });
        if (channel == channels_.end()) channel = channels_.insert(channels_.end(), ClipChannel{c.path, kind, c.key});
        // Curves for PositionX and PositionZ at indices 0 and 1 share one channel with curves {0,
        // -1, 1, -1}.
        channel->curves[ComponentOf(c.property)] = static_cast<int32_t>(i);
        if (!c.curve.keys().empty()) length_ = std::max(length_, c.curve.keys().back().time);
    }
    for (const AnimationEvent& e : events_)
        length_ = std::max(length_, e.time);
    // An infinite key or event time would break the wrapping, so the clip then counts as having no
    // length.
    if (!std::isfinite(length_)) length_ = 0;
}

WrapMode AnimationClip::PlayedWrapMode() const {
    switch (wrapMode) {
        case WrapMode::Loop:
        case WrapMode::PingPong:
        case WrapMode::ClampForever:
            return wrapMode;
        default:
            return WrapMode::Once;
    }
}

bool AnimationClip::isLooping() const {
    const WrapMode mode = PlayedWrapMode();
    return mode == WrapMode::Loop || mode == WrapMode::PingPong;
}

float AnimationClip::WrapTime(float time, WrapMode mode) const {
    // Written as a negation so that a NaN length would be caught as well.
    if (!(length_ > 0) || !std::isfinite(time)) return 0;
    switch (mode) {
        case WrapMode::Loop:
            // With a length of 2, a time of 5 loops to 1, while PingPong turns 3 back to 1 and the
            // clamped modes stop at 2.
            return Mathf::Repeat(time, length_);
        case WrapMode::PingPong:
            return Mathf::PingPong(time, length_);
        default:
            return std::clamp(time, 0.0f, length_);
    }
}

void AnimationClip::SampleAnimation(SceneObject* root, float time) const {
    if (!root) return;
    PoseMixer mixer;
    // Begin, Add and Apply run in this order on a mixer made for this one pose; the time is passed
    // on without wrapping.
    mixer.Begin(root->GetTransform());
    mixer.Add(*this, time, 1);
    mixer.Apply();
}

bool AnimationClip::RootChange(float from, float to, Vector3& move, Vector3& turn) const {
    move = turn = Vector3();
    bool moves = false;
    const bool loops = isLooping() && length_ > 0 && PlayedWrapMode() == WrapMode::Loop;
    // Counts the loop ends crossed. PingPong gets none, because it runs back over its own movement
    // instead of jumping to the start.
    const float laps = loops ? std::floor(to / length_) - std::floor(from / length_) : 0;
    for (const ClipCurve& c : curves_) {
        const ChannelKind kind = KindOf(c.property);
        // Only curves with an empty path drive the root itself; those of objects below it do not
        // count.
        if (!c.path.empty() || (kind != ChannelKind::Position && kind != ChannelKind::Rotation)) continue;
        float change = c.curve.Evaluate(WrapTime(to)) - c.curve.Evaluate(WrapTime(from));
        // Each lap adds the curve's whole rise. For a curve equal to time with length 2, going
        // from 1.5 to 2.5 gives 0.5 - 1.5 = -1, and one lap adds 2, so the change is 1.
        if (laps != 0) change += laps * (c.curve.Evaluate(length_) - c.curve.Evaluate(0));
        // A change that is not finite leaves its component at 0 and does not count as movement.
        if (!std::isfinite(change)) continue;
        (kind == ChannelKind::Position ? move : turn)[ComponentOf(c.property)] = change;
        moves = true;
    }
    return moves;
}

void AnimationClip::FireEvents(SceneObject* root, float from, float to) const {
    if (!root || events_.empty() || !(to > from)) return;
    for (const AnimationEvent& e : events_) {
        // The start is left out and the end taken in, so with spans 0.5 to 1 and 1 to 1.5 an event
        // at 1 fires once. An event at 0 needs a span that starts below 0.
        if (e.time <= from || e.time > to) continue;
        for (Component* component : root->Components()) {
            // Caught for each component, so a failing one is logged and the remaining components
            // and events still get their calls.
            try {
                CallByName(component, e.functionName, e.stringParameter);
            } catch (const std::exception& error) {
                Debug::LogError(Format("{0}: the clip event {1} of {2} failed: {3}", root->Name(), e.functionName,
                                       Name(), error.what()));
            }
        }
    }
}

float NormalizedTime(float time, float length) {
    // The result is not clamped: 3 over a length of 2 gives 1.5, so whole loops stay visible in
    // it.
    if (length > 0 && std::isfinite(time)) return time / length;
    // A NaN time fails the comparison and gives 0, as does a time of exactly 0 on a clip of no
    // length.
    return time > 0 ? 1.0f : 0.0f;
}

}  // namespace Engine
