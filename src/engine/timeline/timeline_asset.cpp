/*
 * Works out the timing of a timeline and its clips, and supplies the behaviour of control clips.
 * Lengths are computed on demand from clips, signals and tracks. A control clip resolves its
 * object anew at each moment, then plays, seeks or pauses the director found on it, so that a
 * nested timeline follows the outer one.
 */
#include "engine/timeline/timeline_asset.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/director_graph.h"
#include "engine/timeline/playable_director.h"

namespace Engine {

std::shared_ptr<PlayableBehaviour> PlayableAsset::CreatePlayable(PlayableDirector&) { return nullptr; }

bool AnimationPlayableAsset::Looping() const {
    switch (loop) {
        case AnimationLoopMode::On:
            return true;
        case AnimationLoopMode::Off:
            return false;
        default:
            return clip && clip->isLooping();
    }
}

// Five seconds into an animation of length 2 gives 1 when looping and 2 when not. Negative time
// counts as 0, and a length of 0 returns early because fmod would give NaN.
float AnimationPlayableAsset::AnimationTime(double localTime) const {
    if (!clip) return 0;
    const auto t = static_cast<float>(std::max(0.0, localTime));
    const float length = clip->length();
    if (length <= 0) return 0;
    return Looping() ? std::fmod(t, length) : std::min(t, length);
}

namespace {

/// Shows the control clip's object while the clip plays and drives its director in step.
class ControlBehaviour : public PlayableBehaviour {
public:
    explicit ControlBehaviour(const ControlPlayableAsset& asset) : asset_(asset) {}

    void OnBehaviourPlay(Playable& playable) override {
        SceneObject* object = Source(playable);
        if (!object) return;
        if (asset_.active) object->SetActive(true);
        if (auto* director = Nested(object)) {
            // Manual mode keeps the nested director's own Animate from moving the time that
            // PrepareFrame sets.
            director->timeUpdateMode = DirectorUpdateMode::Manual;
            director->Play();
        }
    }
    void PrepareFrame(Playable& playable) override {
        SceneObject* object = Source(playable);
        if (auto* director = object ? Nested(object) : nullptr) {
            director->SetTime(playable.GetTime());
            // Evaluate does not go through Advance, so the nested wrap mode has no effect here. A
            // clip starting at 10 evaluates the nested timeline at 2.5 when the outer time is
            // 12.5.
            director->Evaluate();
        }
    }
    void OnBehaviourPause(Playable& playable) override {
        SceneObject* object = Source(playable);
        if (!object) return;
        // Runs when the outer director pauses too, not just when the clip is left. Pausing instead
        // of stopping keeps the nested graph for the next play.
        if (auto* director = Nested(object)) director->Pause();
        if (asset_.active) object->SetActive(false);
    }

private:
    SceneObject* Source(Playable& playable) const {
        return BoundSceneObject(playable.director()->Resolve(asset_.sourceGameObject));
    }
    PlayableDirector* Nested(SceneObject* object) const {
        auto* director = asset_.updateDirector ? object->GetComponent<PlayableDirector>() : nullptr;
        return director && director->playableAsset ? director : nullptr;
    }

    const ControlPlayableAsset& asset_;
};

}  // namespace

std::shared_ptr<PlayableBehaviour> ControlPlayableAsset::CreatePlayable(PlayableDirector&) {
    return std::make_shared<ControlBehaviour>(*this);
}

double TrackAsset::end() const {
    double last = 0;
    // Clips are ordered by start, so the last one need not end last: 0 to 6 and 2 to 4 give 6.
    for (const TimelineClip& clip : clips)
        last = std::max(last, clip.end());
    return last;
}

double SignalTrack::end() const {
    double last = TrackAsset::end();
    for (const SignalEmitter& signal : signals)
        last = std::max(last, signal.time);
    return last;
}

double TimelineAsset::duration() const {
    // A fixed length of 0 counts as set. Muted tracks still count in the computed length.
    if (fixedDuration >= 0) return fixedDuration;
    double last = 0;
    for (const auto& track : tracks)
        last = std::max(last, track->end());
    return last;
}

std::vector<PlayableBinding> TimelineAsset::outputs() const {
    std::vector<PlayableBinding> out;
    out.reserve(tracks.size());
    for (const auto& track : tracks)
        out.push_back({track->Name(), track});
    return out;
}

std::shared_ptr<TrackAsset> TimelineAsset::GetOutputTrack(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks.size()) return nullptr;
    return tracks[static_cast<size_t>(index)];
}

}  // namespace Engine
