#pragma once
/// The playback graph of one director: a run for every clip that has a behaviour, with whether
/// it is playing, and what the tracks themselves apply at a time (activation, animation poses,
/// signals). Only the director uses it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/handle.h"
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
};

/// The scene object of a bound object: itself, or the object of a component.
SceneObject* BoundSceneObject(Handled* bound);

}  // namespace Engine
