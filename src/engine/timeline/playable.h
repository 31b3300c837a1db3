#pragma once
/// What a clip does while a director plays it. When a director builds its playback graph, every
/// clip's asset makes one behaviour; the director then calls it at the clip's moments, in this
/// order within one evaluated frame: the pauses of clips that were left, the plays of clips that
/// became active, then the frame preparation of every active clip. A behaviour may pause, stop or
/// seek its own director from any moment; the rest of that frame's moments are then skipped and
/// the next evaluation starts from where the director stands.
#include <memory>

namespace Engine {

class PlayableDirector;
class TrackAsset;
struct TimelineClip;

/// One clip as the graph plays it: the clip, its track and the director that resolves its
/// references and owns the graph.
class Playable {
public:
    Playable(PlayableDirector* director, const TrackAsset* track, const TimelineClip* clip)
        : director_(director), track_(track), clip_(clip) {}

    PlayableDirector* director() const { return director_; }
    const TrackAsset* track() const { return track_; }
    const TimelineClip& clip() const { return *clip_; }
    /// Seconds since the clip's start, by the director's time as it stands now.
    double GetTime() const;
    /// The clip's length in seconds.
    double GetDuration() const;

private:
    PlayableDirector* director_;
    const TrackAsset* track_;
    const TimelineClip* clip_;
};

class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    /// When the graph first plays.
    virtual void OnGraphStart(Playable&) {}
    /// When the clip starts playing: it becomes active, or the director resumes on it.
    virtual void OnBehaviourPlay(Playable&) {}
    /// When the clip stops playing: it is left, or the director pauses or stops on it.
    virtual void OnBehaviourPause(Playable&) {}
    /// Before each evaluated frame while the clip is active.
    virtual void PrepareFrame(Playable&) {}
    /// When the graph is destroyed.
    virtual void OnPlayableDestroy(Playable&) {}
};

}  // namespace Engine
