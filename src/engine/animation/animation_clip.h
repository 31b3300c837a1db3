#pragma once
/// A keyed clip: curves over time on the placement, sprite frame, material values and activation
/// of an object and the objects below it, events at times, and a wrap mode that says how the clip
/// goes on past its end. Clips are shared assets; players (the animator, the clip player) sample
/// them into a PoseMixer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math/curve.h"
#include "core/math/vector.h"
#include "engine/assets/asset.h"

namespace Engine {

class SceneObject;
class Sprite;

/// What one curve drives. Rotation curves are Euler angles in degrees; the sprite frame is an
/// index into the clip's sprites; material values go into the renderer's property block;
/// activation is on above 0.5.
KORVANE_ENUM(ClipProperty, int32_t, PositionX = 0, PositionY = 1, PositionZ = 2, RotationX = 3, RotationY = 4,
             RotationZ = 5, ScaleX = 6, ScaleY = 7, ScaleZ = 8, SpriteFrame = 9, MaterialFloat = 10,
             MaterialColorR = 11, MaterialColorG = 12, MaterialColorB = 13, MaterialColorA = 14, Active = 15);

/// The kinds of value that curves combine into: three placements, a sprite, a material float or
/// colour, and activation.
KORVANE_ENUM(ChannelKind, int32_t, Position = 0, Rotation = 1, Scale = 2, Sprite = 3, MaterialFloat = 4,
             MaterialColor = 5, Active = 6);

ChannelKind KindOf(ClipProperty property);
/// The component (x, y, z, w or r, g, b, a) of its channel that a property drives.
int ComponentOf(ClipProperty property);

struct ClipCurve {
    std::string path;  // of the driven object below the animated one, "a/b"; empty for itself
    ClipProperty property = ClipProperty::PositionX;
    std::string key;  // the material property, for material curves
    AnimationCurve curve;
};

/// A call made when playback passes `time`: the method `functionName` of the animated object's
/// components, with `stringParameter` when it is not empty.
struct AnimationEvent {
    float time = 0;  // seconds
    std::string functionName;
    std::string stringParameter;
};

/// The curves of a clip grouped by the value they drive: up to four curves per channel, one per
/// component (-1 where the channel keeps its current component).
struct ClipChannel {
    std::string path;
    ChannelKind kind = ChannelKind::Position;
    std::string key;
    int32_t curves[4] = {-1, -1, -1, -1};
};

class AnimationClip : public Asset {
public:
    /// Frames per second, used to turn sprite and frame events into times; at least 1.
    float frameRate = 30;
    /// How time goes on past the end; an unknown mode plays as Once.
    WrapMode wrapMode = WrapMode::Once;
    /// Sprites that SpriteFrame curves pick from.
    std::vector<std::shared_ptr<Sprite>> sprites;

    const std::vector<ClipCurve>& curves() const { return curves_; }
    const std::vector<ClipChannel>& channels() const { return channels_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    /// Adds a curve, or replaces the curve of the same path, property and key.
    void SetCurve(const std::string& path, ClipProperty property, AnimationCurve curve, const std::string& key = {});
    void ClearCurves();
    /// Keeps the events sorted by time.
    void AddEvent(AnimationEvent event);

    /// Seconds: the latest key or event time, 0 for a clip of one frame or none.
    float length() const { return length_; }
    bool empty() const { return curves_.empty(); }
    /// Loop and PingPong repeat; the other modes (unknown ones too) do not.
    bool isLooping() const;
    /// The wrap mode as played: Once for Default and unknown values.
    WrapMode PlayedWrapMode() const;

    /// Local clip time for a playing time under a wrap mode: looped, bounced or clamped into
    /// [0, length]. A clip of no length always gives 0.
    float WrapTime(float time, WrapMode mode) const;
    float WrapTime(float time) const { return WrapTime(time, PlayedWrapMode()); }

    /// Samples every curve at a local time and writes the pose onto `root` and the objects below it.
    void SampleAnimation(SceneObject* root, float time) const;

    /// The change of the root's own position and rotation (Euler degrees) between two playing
    /// times, counting whole loops of a repeating clip; false when the clip does not move its root.
    bool RootChange(float from, float to, Vector3& move, Vector3& turn) const;

    /// Calls the events whose times lie in (from, to] of local clip time (both already wrapped by
    /// the caller into one pass), on every component of `root`.
    void FireEvents(SceneObject* root, float from, float to) const;

private:
    void Regroup();

    std::vector<ClipCurve> curves_;
    std::vector<ClipChannel> channels_;
    std::vector<AnimationEvent> events_;
    float length_ = 0;
};

/// Time over length, safe for clips of no length: 0 before their start and 1 after it.
float NormalizedTime(float time, float length);

}  // namespace Engine
