/*
 * Plays one timeline for a director. The constructor creates a behaviour for each clip that offers
 * one; ApplyTracks then sets activation and pose for a given time, SendSignals delivers the
 * signals passed since its last call, and RestoreActivations settles the objects that activation
 * tracks switched. Bindings are looked up on the director at each call, so a changed binding
 * counts from the next one.
 */
#include "engine/timeline/director_graph.h"

#include <algorithm>

#include "engine/animation/animation_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/playable_director.h"

namespace Engine {

SceneObject* BoundSceneObject(Handled* bound) {
    if (auto* object = dynamic_cast<SceneObject*>(bound)) return object;
    if (auto* component = dynamic_cast<Component*>(bound)) return component->GetSceneObject();
    return nullptr;
}

// Runs hold raw pointers to tracks and clips, which the shared `asset` keeps alive. Tracks muted
// now get no runs, even if they are unmuted later.
DirectorGraph::DirectorGraph(PlayableDirector& director, std::shared_ptr<TimelineAsset> timeline, uint64_t graphId)
    : id(graphId), asset(std::move(timeline)) {
    for (const auto& track : asset->tracks) {
        if (track->muted) continue;
        for (const TimelineClip& clip : track->clips) {
            if (!clip.asset) continue;
            if (auto behaviour = clip.asset->CreatePlayable(director))
                runs.push_back(ClipRun{track.get(), &clip, std::move(behaviour)});
        }
    }
}

namespace {

/// The clip that poses an animation track at `time`: the last one started that still plays, else
/// the last one started, holding its end.
const TimelineClip* PosingClip(const TrackAsset& track, double time) {
    const TimelineClip* started = nullptr;
    const TimelineClip* active = nullptr;
    for (const TimelineClip& clip : track.clips) {
        // Relies on clips being sorted by start. With clips over 0 to 4 and 3 to 6, time 3.5 picks
        // the second, and so does time 7, where neither plays any more.
        if (clip.start > time) break;
        started = &clip;
        if (DirectorGraph::Active(clip, time)) active = &clip;
    }
    return active ? active : started;
}

/// How far a clip has blended in at `time`, 0 to 1.
double BlendInWeight(const TimelineClip& clip, double time) {
    if (!clip.hasBlendIn()) return 1;
    // A clip starting at 2 with a blend of 0.5 has weight 0.5 at time 2.25.
    return std::clamp((time - clip.start) / clip.blendInDuration, 0.0, 1.0);
}

}  // namespace

void DirectorGraph::Pose(const TrackAsset& track, SceneObject* object, double time) {
    auto mixer = std::find_if(mixers_.begin(), mixers_.end(), [&](const auto& m) { return m.first == &track; });
    if (mixer == mixers_.end()) mixer = mixers_.insert(mixers_.end(), {&track, PoseMixer()});
    PoseMixer& mix = mixer->second;
    mix.Begin(object->GetTransform(), true);
    const TimelineClip* first = track.clips.data();
    double left = 1;
    // Walks back from the newest clip, each taking its share of what is left: a clip blended in to
    // 0.25 leaves 0.75 for the one before it, and a full weight ends the walk.
    for (const TimelineClip* clip = PosingClip(track, time); clip && left > 0;
         clip = clip == first ? nullptr : clip - 1) {
        const double weight = left * BlendInWeight(*clip, time);
        left -= weight;
        const auto* asset = dynamic_cast<const AnimationPlayableAsset*>(clip->asset.get());
        if (!asset || !asset->clip || !(weight > 0)) continue;
        // Time past the end is held there: a clip from 2 to 5 at time 7 gives 3.
        const double local = std::min(time, clip->end()) - clip->start;
        mix.Add(*asset->clip, asset->AnimationTime(local), static_cast<float>(weight));
    }
    mix.Apply();
}

void DirectorGraph::ApplyTracks(PlayableDirector& director, double time) {
    for (const auto& track : asset->tracks) {
        if (track->muted) continue;
        SceneObject* object = BoundSceneObject(director.GetGenericBinding(track.get()));
        if (!object) continue;
        if (const auto* activation = dynamic_cast<const ActivationTrack*>(track.get())) {
            const bool show = std::any_of(track->clips.begin(), track->clips.end(),
                                          [time](const TimelineClip& c) { return Active(c, time); });
            const auto known = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) {
                return s.track == activation && s.object == object;
            });
            // Recorded once, before the first SetActive below, so that Revert can bring back the
            // state from before the track touched the object.
            if (known == shown_.end()) shown_.push_back({activation, object, object->ActiveSelf()});
            if (object->ActiveSelf() != show) object->SetActive(show);
        } else if (dynamic_cast<const AnimationTrack*>(track.get())) {
            Pose(*track, object, time);
        }
    }
}

void DirectorGraph::SendSignals(PlayableDirector& director, double time) {
    const std::optional<double> from = signalsSentTo;
    signalsSentTo = time;
    for (const auto& track : asset->tracks) {
        const auto* signals = dynamic_cast<const SignalTrack*>(track.get());
        if (!signals || signals->muted) continue;
        SceneObject* receiver = BoundSceneObject(director.GetGenericBinding(track.get()));
        if (!receiver) continue;
        const Ref<SceneObject> alive(receiver);
        for (const SignalEmitter& signal : signals->signals) {
            // The span excludes its start and includes its end: from 1.0 to 1.5, a signal at 1.5
            // is sent and one at 1.0 is not, having had its turn. A first call sends only signals
            // exactly at `time`, and a step backwards sends none.
            const bool due = signal.time <= time && (from ? signal.time > *from : signal.time >= time);
            if (!due || !alive) continue;
            receiver->SendMessage(signal.method, signal.parameter);
        }
    }
}

void DirectorGraph::RestoreActivations(PlayableDirector&) {
    for (const Shown& s : shown_) {
        SceneObject* object = s.object.Get();
        if (!object) continue;
        switch (s.track->postPlaybackState) {
            case ActivationPostPlayback::Active:
                object->SetActive(true);
                break;
            case ActivationPostPlayback::Inactive:
                object->SetActive(false);
                break;
            case ActivationPostPlayback::Revert:
                object->SetActive(s.wasActive);
                break;
            default:
                break;
        }
    }
    // Emptied so that a second call changes nothing and the next ApplyTracks records the states
    // afresh.
    shown_.clear();
}

}  // namespace Engine
