/*
 * Steps through a sorted copy of a track's clips, one index per player, driven by Update. Each
 * Update advances the timers, rewinds clock and index when the cycle is over, then lets
 * playAnimation act on the clip at the index. Within a cycle the index only moves forward, so the
 * clips must be sorted before the first step. A player whose track is missing or has no clips
 * disables itself when it is enabled.
 */
#include "presentation/cutscene/kv_track.h"

#include <algorithm>

#include "core/format.h"
#include "engine/animation/animator.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "framework/log.h"

namespace Korvane {

// The pointer looks into the asset's own track, so use it at once and don't store it. Null means
// there is no such track; a track without clips gives an empty list.
const std::vector<Engine::TimelineClip>* KV_TrackBase::TrackClips() const {
    const auto track = asset ? asset->GetOutputTrack(trackIndex) : nullptr;
    return track ? &track->clips : nullptr;
}

void KV_TrackBase::EnableStep() {
    // Enabled again, the player starts from the asset's clips rather than adding them twice.
    clips.clear();
    addClips();
    clipSort();
    const auto timed = asset ? asset->GetOutputTrack(timeTrack) : nullptr;
    totalTime = timed ? static_cast<float>(timed->end()) : 0;
}

void KV_TrackBase::checkClips() {
    const auto* own = TrackClips();
    if (!own) return;
    for (const Engine::TimelineClip& clip : *own)
        Engine::Debug::Log(Engine::Format("{0}: {1} {2}-{3}", Name(), clip.displayName, clip.start, clip.end()));
}

void KV_TrackBase::addClips() {
    if (const auto* own = TrackClips()) clips.insert(clips.end(), own->begin(), own->end());
}

void KV_TrackBase::clipSort() {
    // Clips 1-4, 1-2 and 0-1 become 0-1, 1-2, 1-4. The animation player relies on the later end
    // coming last among equal starts; full ties keep the asset's order.
    std::stable_sort(clips.begin(), clips.end(), [](const Engine::TimelineClip& a, const Engine::TimelineClip& b) {
        return a.start != b.start ? a.start < b.start : a.end() < b.end();
    });
}

void KV_TrackBase::timingFunc() {
    const float delta = Engine::Time::deltaTime();
    for (float& t : timers)
        t += delta;
}

void KV_TrackBase::timingReset() { std::fill(timers.begin(), timers.end(), 0.0f); }

void KV_ActivationTrack::Show(bool shown) {
    if (Engine::SceneObject* object = activeObject.Get()) object->SetActive(shown);
}

void KV_ActivationTrack::EnableStep() {
    const auto* own = TrackClips();
    if (own && !own->empty()) {
        KV_TrackBase::EnableStep();
        return;
    }
    // Hidden before the player is disabled, because no Update will follow to hide the object.
    Show(false);
    SetEnabled(false);
}

void KV_ActivationTrack::resetTimeLine() {
    timingReset();
    index = 0;
}

void KV_ActivationTrack::Update() {
    timingFunc();
    // The time past the end is dropped: with a length of 5, a clock of 5.02 goes back to 0, not to
    // 0.02.
    if (totalTime < Clock()) resetTimeLine();
    playAnimation();
}

void KV_ActivationTrack::playAnimation() {
    const float clock = Clock();
    if (!clips.empty() && index >= 0 && static_cast<size_t>(index) < clips.size()) {
        const Engine::TimelineClip& clip = clips[static_cast<size_t>(index)];
        if (clip.start <= clock && clip.displayName == "Active") {
            Show(true);
            // The index moves on by at most one clip a frame and stays on the last until the cycle
            // restarts. With clips 0-2 and 3-5, the frame at 2.01 hides the object and moves on;
            // the first frame at 3 or later shows it again.
            if (clip.end() <= clock) {
                Show(false);
                if (static_cast<size_t>(index) + 1 < clips.size()) ++index;
            }
            return;
        }
    }
    Show(false);
}

void KV_AnimationTrack::SwitchOff() {
    if (Engine::Animator* a = animator.Get()) a->GetSceneObject()->SetActive(false);
    SetEnabled(false);
}

void KV_AnimationTrack::EnableStep() {
    const auto* own = TrackClips();
    if (!own || own->empty()) {
        SwitchOff();
        return;
    }
    KV_TrackBase::EnableStep();
    index = 0;
    if (Engine::Animator* a = animator.Get()) a->SetLayerWeight(layerIndex, 1);
    // The reset starts the first clip's state. The playAnimation after it, with the clock at 0,
    // moves on when the next clip starts at 0 too.
    resetTimeLine();
    playAnimation();
}

void KV_AnimationTrack::resetTimeLine() {
    timingReset();
    index = 0;
    if (clips.empty()) {
        SwitchOff();
        Log::LogError("动画轨道为空！", {});
        return;
    }
    if (Engine::Animator* a = animator.Get()) {
        a->Play(Engine::AnimatorHash(clips.front().displayName));
        a->Play(0, layerIndex);
    }
}

void KV_AnimationTrack::Update() {
    timingFunc();
    if (totalTime <= Clock()) resetTimeLine();
    playAnimation();
}

void KV_AnimationTrack::playAnimation() {
    if (clips.empty() || index < 0 || static_cast<size_t>(index) >= clips.size()) return;
    const auto at = static_cast<size_t>(index);
    // A clip holds until the next one starts, even if it ends earlier or later itself; the last
    // clip uses its own end. With clips 0-3 and 2-5, the fade to the second begins at 2.
    const double switchAt = at + 1 < clips.size() ? clips[at + 1].start : clips[at].end();
    if (Clock() < static_cast<float>(switchAt)) return;
    if (at + 1 < clips.size()) {
        ++index;
        const auto now = static_cast<size_t>(index);
        // Of two clips that start together, the one that ends later plays.
        if (now + 1 < clips.size() && clips[now + 1].start == clips[now].start) ++index;
    }
    const Engine::TimelineClip& clip = clips[static_cast<size_t>(index)];
    if (Engine::Animator* a = animator.Get())
        a->CrossFadeInFixedTime(Engine::AnimatorHash(clip.displayName),
                                clip.hasBlendIn() ? static_cast<float>(clip.blendInDuration) : 0.0f);
}

}  // namespace Korvane
