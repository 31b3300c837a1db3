/*
 * Starts timelines at a pause point chosen by id and binds scene objects to their outputs. The
 * start time comes from a map of ids to times, which is refilled from the output named "Pause"
 * when it lacks the id asked for. Ids already started from or paused at are remembered, and
 * PauseTimeLine refuses them until Clear() forgets them. The finish callback is a single slot:
 * setting one replaces the last, and FinishEvent empties it after the call.
 */
#include "presentation/cutscene/timeline_manager.h"

#include <algorithm>
#include <optional>

#include "core/format.h"
#include "engine/animation/animator.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/timeline/playable_director.h"
#include "presentation/cutscene/cutscene_clips.h"

namespace Korvane::Timeline {

void ForEachBoundAnimator(const Engine::PlayableDirector& director,
                          const std::function<void(const Engine::TrackAsset&, Engine::Animator&)>& f) {
    const auto timeline = director.timeline();
    if (!timeline) return;
    for (const auto& output : timeline->outputs()) {
        const auto* track = dynamic_cast<const Engine::AnimationTrack*>(output.sourceObject.get());
        if (!track) continue;
        // The cast gives null for an unbound track and for one bound to something else, and both
        // are passed over.
        if (auto* animator = dynamic_cast<Engine::Animator*>(director.GetGenericBinding(track))) f(*track, *animator);
    }
}

namespace {

struct StreamParts {
    std::string name;  // before the last bracketed part
    std::string part;  // inside it
};

/// Splits "Hero[Anim]" as the pattern (.*)\[([^]]+)\] finds it: the last "[" that a non-empty
/// text and a "]" follow; what comes after that "]" is ignored.
std::optional<StreamParts> SplitStreamName(const std::string& stream) {
    // "Hero[A][Anim]" gives "Hero[A]" and "Anim". In "Hero[Anim][]" the last bracket is empty, so
    // the search steps back and gives "Hero" and "Anim". A bracket at position 0 must end the
    // loop: 0 - 1 would wrap around and start the search from the end again.
    for (size_t open = stream.rfind('['); open != std::string::npos;
         open = open ? stream.rfind('[', open - 1) : std::string::npos) {
        const size_t close = stream.find(']', open + 1);
        if (close != std::string::npos && close > open + 1)
            return StreamParts{stream.substr(0, open), stream.substr(open + 1, close - open - 1)};
    }
    return std::nullopt;
}

}  // namespace

void TimeLineManager::PlayTimeLine(Engine::SceneObject* obj, int32_t id) {
    PlayTimeLine(obj ? obj->GetComponent<Engine::PlayableDirector>() : nullptr, id);
}

void TimeLineManager::PlayTimeLine(Engine::PlayableDirector* director, int32_t id) {
    if (!director) return;
    // With no id, or the current one, the director plays from where it stands: nothing is looked
    // up, sought or remembered.
    if (id <= 0 || id == CurId) {
        m_skipTime = 0;
        director->Play();
        return;
    }
    // FindPausePoint also sets m_skipTime, so whichever of the two lookups succeeds leaves the
    // time that SetTime uses below. The map is emptied before the scan because emplace does not
    // replace an entry that is already there.
    if (!FindPausePoint(id)) {
        m_timelineId.clear();
        if (!ScanPausePoints(*director)) return;
        if (!FindPausePoint(id)) {
            Engine::Debug::Log(Engine::Format("这个timeline文件不包含ID{0}的clip", id));
            return;
        }
    }
    // Remembered before playing, because play begins at the start of this very pause point, which
    // would otherwise be allowed to pause the director again.
    m_pausedIds.push_back(id);
    CurId = id;
    director->SetTime(m_skipTime);
    director->Play();
    ForEachBoundAnimator(*director, [](const Engine::TrackAsset&, Engine::Animator& a) { a.applyRootMotion = false; });
}

bool TimeLineManager::FindPausePoint(int32_t id) {
    const auto found = m_timelineId.find(id);
    m_skipTime = found == m_timelineId.end() ? 0 : found->second;
    return found != m_timelineId.end();
}

bool TimeLineManager::ScanPausePoints(const Engine::PlayableDirector& director) {
    const auto timeline = director.timeline();
    if (!timeline) return false;
    const auto outputs = timeline->outputs();
    const auto pause =
        std::find_if(outputs.begin(), outputs.end(), [](const auto& o) { return o.streamName == "Pause"; });
    if (pause == outputs.end() || !pause->sourceObject) return false;
    for (const Engine::TimelineClip& clip : pause->sourceObject->clips) {
        const auto* point = dynamic_cast<const PauseClip*>(clip.asset.get());
        // Id 0 is left out, since PlayTimeLine takes ids of 0 or less as a plain play and would
        // not look it up.
        if (!point || point->Id == 0) continue;
        // Of two pause points with one id, the first is the one a resume goes to.
        if (!m_timelineId.emplace(point->Id, clip.start).second)
            Engine::Debug::LogWarning(Engine::Format(
                "The timeline {0} has a second pause point {1}; the first one is used", timeline->Name(), point->Id));
    }
    // True even when no point was collected: the caller logs a missing id only if there was a
    // "Pause" output to search.
    return true;
}

bool TimeLineManager::PauseTimeLine(int32_t id) {
    // The first call with 3 returns true and stores it, the second returns false. Ids of 0 or less
    // are not stored, so they may pause every time.
    if (std::find(m_pausedIds.begin(), m_pausedIds.end(), id) != m_pausedIds.end()) return false;
    if (id > 0) m_pausedIds.push_back(id);
    return true;
}

void TimeLineManager::BindTimeLineSourceObj(Engine::SceneObject* obj, const std::string& targetName,
                                            Engine::SceneObject* target) {
    auto* director = obj ? obj->GetComponent<Engine::PlayableDirector>() : nullptr;
    const auto timeline = director ? director->timeline() : nullptr;
    if (!timeline || !target) return;
    for (const auto& output : timeline->outputs()) {
        Engine::Handled* bound = target;
        // For the target name "Hero", "Hero[Tran]" gets the transform and "Hero[Anim]" the
        // animator, or the object itself if it has none. Plain "Hero" and other bracketed parts
        // get the object. The loop goes on after a match, so one call can bind several outputs.
        if (const auto parts = SplitStreamName(output.streamName)) {
            if (parts->name != targetName) continue;
            if (parts->part == "Tran") {
                bound = target->GetTransform();
            } else if (parts->part == "Anim") {
                if (auto* animator = target->GetComponent<Engine::Animator>()) bound = animator;
            }
        } else if (output.streamName != targetName) {
            continue;
        }
        director->SetGenericBinding(output.sourceObject.get(), bound);
    }
}

void TimeLineManager::SetFinishCallback(Engine::Delegate<void()> callback) {
    OnFinished.Clear();
    OnFinished.Add(std::move(callback));
}

void TimeLineManager::FinishEvent() {
    if (OnFinished.Empty()) return;
    OnFinished.Invoke();
    OnFinished.Clear();
}

// Forgetting the paused ids lets the same points pause again, and with the map empty the next
// positive id makes PlayTimeLine scan its director's timeline.
void TimeLineManager::Clear() {
    CurId = 0;
    MarkTime = 0;
    SkipMarkBack = false;
    m_skipTime = 0;
    m_timelineId.clear();
    m_pausedIds.clear();
    OnFinished.Clear();
}

}  // namespace Korvane::Timeline
