#pragma once
/// Timeline assets: tracks of clips on one time line, played by a director. Each track is an
/// output that the director binds to a scene object (an activation track to the object it shows,
/// an animation track to an animator, a signal track to the object whose components receive its
/// signals); custom clip kinds play through behaviours of their own (`playable.h`). Assets are
/// read from their source form (`timeline_loader.h`) and shared; a director never changes one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enum.h"
#include "engine/assets/asset.h"
#include "engine/timeline/playable.h"

namespace Engine {

class AnimationClip;
class PlayableDirector;

/// A reference from a clip to a scene object, by a name that the playing director resolves.
struct ExposedReference {
    std::string name;
    bool empty() const { return name.empty(); }
};

/// What a clip plays. The base makes no behaviour: the track itself plays such clips.
class PlayableAsset : public Asset {
public:
    /// The behaviour of one playing of the clip, made when a director builds its graph.
    virtual std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& owner);
};

struct TimelineClip {
    double start = 0;     // seconds on the time line
    double duration = 0;  // seconds
    std::string displayName;
    double blendInDuration = 0;  // seconds; 0 when the clip does not blend in
    std::shared_ptr<PlayableAsset> asset;

    double end() const { return start + duration; }
    bool hasBlendIn() const { return blendInDuration > 0; }
};

/// How an animation clip on a timeline repeats: as the animation says, or always, or never.
KORVANE_ENUM(AnimationLoopMode, int32_t, UseSourceAsset = 0, On = 1, Off = 2);

/// An animation clip on an animation track.
class AnimationPlayableAsset : public PlayableAsset {
public:
    std::shared_ptr<AnimationClip> clip;  // none when the animation went missing
    AnimationLoopMode loop = AnimationLoopMode::UseSourceAsset;

    bool Looping() const;
    /// The animation's own time at `localTime` seconds into the timeline clip.
    float AnimationTime(double localTime) const;
};

/// A clip of a control track: shows a scene object while it plays and drives that object's
/// director, when it has one, at the clip's local time.
class ControlPlayableAsset : public PlayableAsset {
public:
    ExposedReference sourceGameObject;
    bool active = true;
    bool updateDirector = true;

    std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& owner) override;
};

/// A point of a signal track: when playback passes `time`, the method `method` (with
/// `parameter` when not empty) is called on the components of the track's bound object.
struct SignalEmitter {
    double time = 0;  // seconds
    std::string method;
    std::string parameter;
};

/// What an activation track leaves its object as when the director stops.
KORVANE_ENUM(ActivationPostPlayback, int32_t, Active = 0, Inactive = 1, Revert = 2, LeaveAsIs = 3);

class TrackAsset : public Asset {
public:
    /// Clips in start order.
    std::vector<TimelineClip> clips;
    bool muted = false;

    /// The end of the last clip, in seconds.
    virtual double end() const;
    /// The length a new clip of this track takes when its source names none (seconds).
    virtual double DefaultClipDuration() const { return 5; }
};

/// Shows its bound scene object while one of its clips plays.
class ActivationTrack : public TrackAsset {
public:
    ActivationPostPlayback postPlaybackState = ActivationPostPlayback::Revert;
};

/// Poses its bound animator's object by its animation clips, holding the last pose after them.
class AnimationTrack : public TrackAsset {};

/// Plays control clips.
class ControlTrack : public TrackAsset {};

class SignalTrack : public TrackAsset {
public:
    std::vector<SignalEmitter> signals;  // in time order
    double end() const override;
};

/// One output of a timeline: a stream name and the track that feeds it.
struct PlayableBinding {
    std::string streamName;
    std::shared_ptr<TrackAsset> sourceObject;
};

class TimelineAsset : public PlayableAsset {
public:
    std::vector<std::shared_ptr<TrackAsset>> tracks;
    /// A length set by the source, in seconds; below 0 the length is the end of the last track.
    double fixedDuration = -1;

    /// Seconds.
    double duration() const;
    /// One output per track, in track order, named like the track.
    std::vector<PlayableBinding> outputs() const;
    /// The tracks, as outputs: a timeline nests no groups.
    const std::vector<std::shared_ptr<TrackAsset>>& GetOutputTracks() const { return tracks; }
    int32_t outputTrackCount() const { return static_cast<int32_t>(tracks.size()); }
    /// The track at an index, or none.
    std::shared_ptr<TrackAsset> GetOutputTrack(int32_t index) const;
};

}  // namespace Engine
