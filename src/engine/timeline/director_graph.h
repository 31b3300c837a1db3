#pragma once
/// The playback graph of one director: a run for every clip that has a behaviour, with whether
/// it is playing, and what the tracks themselves apply at a time (activation, animation poses,
/// signals). Only the director uses it.
///
/// An animation track poses by the clip started last, holding its end after it. While that clip
/// blends in, it weighs its share of the blend-in so far and the clip before it the rest (that
/// clip as it plays, where the two overlap, or held at its end), and so on back; what no clip
/// takes blends towards the pose the track found the object in.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/handle.h"
#include "engine/animation/pose_mixer.h"
#include "engine/timeline/playable.h"
#include "engine/timeline/timeline_asset.h"

namespace Engine {

class SceneObject;

class DirectorGraph {
public:
    DirectorGraph(PlayableDirector& director, std::shared_ptr<TimelineAsset> asset, uint64_t id);

    struct ClipRun {
        const TrackAsset* track;
        const TimelineClip* clip;
        std::shared_ptr<PlayableBehaviour> behaviour;
        bool playing = false;
    };

    const uint64_t id;
    const std::shared_ptr<TimelineAsset> asset;  // keeps the tracks and clips alive
    std::vector<ClipRun> runs;
    bool started = false;  // OnGraphStart has been called
    /// The time up to which signals have been sent; none after a seek, so the next evaluation
    /// sends those at its own time too.
    std::optional<double> signalsSentTo;

    static bool Active(const TimelineClip& clip, double time) { return clip.start <= time && time < clip.end(); }

    /// Shows and hides the activation tracks' objects and poses the animation tracks' at `time`.
    void ApplyTracks(PlayableDirector& director, double time);
    /// Sends the signals after the last sent time up to `time`.
    void SendSignals(PlayableDirector& director, double time);
    /// Puts the activation tracks' objects back as their post-playback state says.
    void RestoreActivations(PlayableDirector& director);

private:
    struct Shown {
        const ActivationTrack* track;
        Ref<SceneObject> object;
        bool wasActive;
    };
    std::vector<Shown> shown_;
    /// One mixer an animation track, which keeps the rest pose of what it drives.
    std::vector<std::pair<const TrackAsset*, PoseMixer>> mixers_;

    void Pose(const TrackAsset& track, SceneObject* object, double time);
};

/// The scene object of a bound object: itself, or the object of a component.
SceneObject* BoundSceneObject(Handled* bound);

}  // namespace Engine
