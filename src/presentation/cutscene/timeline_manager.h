#pragma once
/// The cut-scene manager: through it the scripts resume a guided cut-scene at a numbered pause
/// point, bind a cut-scene's outputs to scene objects by name, hear when a guide step is
/// finished, and let a loop pass once. The pause, loop and guide clips of the cut-scenes
/// (`cutscene_clips.h`) report to it.
///
/// A pause point's id pauses once: from its first pause or resume until `Clear`, reaching it again
/// plays through, whichever cut-scene reaches it. Id 0 pauses every time.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/event.h"
#include "framework/mono_singleton.h"

namespace Engine {
class Animator;
class PlayableDirector;
class SceneObject;
class TrackAsset;
}  // namespace Engine

namespace Korvane::Timeline {

class TimeLineManager : public MonoSingleton<TimeLineManager> {
public:
    static TimeLineManager* Instance() { return MonoSingleton<TimeLineManager>::Instance(); }

    /// The director on `obj`.
    void PlayTimeLine(Engine::SceneObject* obj, int32_t id);
    /// Plays on from where the director stands when `id` is 0 or below or is the pause point
    /// resumed last; otherwise moves it to the start of pause point `id` and plays through it.
    void PlayTimeLine(Engine::PlayableDirector* director, int32_t id);
    /// False when `id` has paused or been resumed before; otherwise records it (above 0) and
    /// says that the pause may happen.
    bool PauseTimeLine(int32_t id);
    /// Binds the outputs of the director on `obj` named `targetName` or `targetName[Part]` to
    /// `target`: "[Tran]" to its transform, "[Anim]" to its animator, any other to `target`.
    void BindTimeLineSourceObj(Engine::SceneObject* obj, const std::string& targetName, Engine::SceneObject* target);

    void SetFinishCallback(Engine::Delegate<void()> callback);
    /// Calls the finish callbacks, then clears them, also any set during the call: each
    /// registration fires at most once.
    void FinishEvent();
    void Clear();

    Engine::Event<> OnFinished;

    double SkipTime() const { return m_skipTime; }
    void SetSkipTime(double seconds) { m_skipTime = seconds; }
    double MarkTime = 0;  // seconds: the director's time at the last loop start
    int32_t CurId = 0;    // the pause point resumed last
    bool SkipMarkBack = false;

    /// The pause point ids of the timeline scanned last, with their starts in seconds.
    const std::map<int32_t, double>& PausePoints() const { return m_timelineId; }
    const std::vector<int32_t>& PausedIds() const { return m_pausedIds; }

private:
    /// Looks `id` up among the pause points, storing its start (or 0) into the skip time.
    bool FindPausePoint(int32_t id);
    /// Reads the pause points of the director's "Pause" output; false when it has none.
    bool ScanPausePoints(const Engine::PlayableDirector& director);

    double m_skipTime = 0;
    std::map<int32_t, double> m_timelineId;
    std::vector<int32_t> m_pausedIds;
};

/// Calls `f` for every output of the director's timeline that is an animation track bound to an
/// animator.
void ForEachBoundAnimator(const Engine::PlayableDirector& director,
                          const std::function<void(const Engine::TrackAsset&, Engine::Animator&)>& f);

}  // namespace Korvane::Timeline
