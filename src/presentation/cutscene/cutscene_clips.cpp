/*
 * Carries out what cut-scene clips do when the director enters, plays through or leaves them:
 * pausing for a guide step, looping, jumping, shaking an object and driving a material value. The
 * Fill methods copy a clip's settings into its behaviour and resolve its scene references through
 * the director; the callbacks then work from those copies. Loop clips share their state through
 * TimeLineManager, where the start clip leaves the time that the wait clip returns to.
 */
#include "presentation/cutscene/cutscene_clips.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/format.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/render/material.h"
#include "engine/render/properties.h"
#include "engine/render/renderer.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/timeline/director_graph.h"
#include "presentation/cutscene/timeline_manager.h"

namespace Korvane::Timeline {

namespace {

struct Frozen {
    std::string state;  // named like the animation
    float normalizedTime;
};

/// Where a paused animation track holds its animator: the animation of its last clip started
/// before the director's time, as far as that clip has played.
std::optional<Frozen> FrozenPose(const PlayableDirector& director, const Engine::TrackAsset& track) {
    const double now = director.time();
    const Engine::TimelineClip* last = nullptr;
    for (const Engine::TimelineClip& clip : track.clips) {
        // The last match in list order wins, so this relies on clips being listed by start time. A
        // clip that starts exactly now does not count.
        if (clip.start < now) last = &clip;
    }
    if (!last) return std::nullopt;
    const auto* asset = dynamic_cast<const Engine::AnimationPlayableAsset*>(last->asset.get());
    if (!asset) return std::nullopt;
    if (!asset->clip) {
        Engine::Debug::LogError(director.GetSceneObject()->Name() + "中的" + track.Name() + "有动画丢失");
        return std::nullopt;
    }
    // Time stops counting at the clip's end: for a clip from 2 to 4 with the director at 7, t is
    // 2, not 5.
    const float t =
        std::min(static_cast<float>(now), static_cast<float>(last->end())) - static_cast<float>(last->start);
    const float length = asset->clip->length();
    float normalized = 0;
    // The length test avoids a division by zero. After 5 seconds of a 2 second animation, a
    // looping one stands at 1 / 2 = 0.5 and a one-shot holds at 1.
    if (length > 0) normalized = asset->Looping() ? std::fmod(t, length) / length : (t > length ? 1.0f : t / length);
    return Frozen{asset->clip->Name(), normalized};
}

}  // namespace

void PauseMarkBehaviour::OnBehaviourPlay(Playable& playable) {
    PlayableDirector* d = director.Get();
    TimeLineManager* manager = TimeLineManager::Instance();
    // When the manager answers false for this Id, the director simply plays on.
    if (!d || !manager->PauseTimeLine(Id)) return;
    d->Pause();
    ForEachBoundAnimator(*d, [&](const Engine::TrackAsset& track, Engine::Animator& animator) {
        animator.applyRootMotion = true;
        if (const auto pose = FrozenPose(*d, track))
            animator.Play(Engine::AnimatorHash(pose->state), -1, pose->normalizedTime);
    });
    // Takes back the overshoot of the frame that entered the clip: at 10.02 with 0.02 played, the
    // time becomes 10. The poses are taken before this, since FrozenPose reads the director's
    // time.
    d->SetTime(d->time() - playable.GetTime());
    if (finishGuideStep) manager->FinishEvent();
}

void CircleStartBehavior::OnBehaviourPlay(Playable&) {
    if (director) TimeLineManager::Instance()->MarkTime = director->time();
}

void CircleWaitBehavior::OnBehaviourPlay(Playable&) {
    TimeLineManager* manager = TimeLineManager::Instance();
    // The flag is used up here, so the next wait clip loops back again unless it is set anew.
    if (manager->SkipMarkBack) {
        manager->SkipMarkBack = false;
    } else if (director) {
        director->SetTime(manager->MarkTime);
    }
}

void JumpBehavior::OnBehaviourPlay(Playable&) {
    if (director) director->SetTime(jumpTime);
}

void FinishGuideBehavior::OnBehaviourPlay(Playable&) {
    if (isPost) return;
    // Set before the call, so a re-entry during FinishEvent cannot report the step twice.
    isPost = true;
    TimeLineManager::Instance()->FinishEvent();
}

void ShakeBehaviour::OnBehaviourPlay(Playable& playable) {
    Engine::Transform* t = trans.Get();
    if (!t) return;
    shake_ =
        Engine::Tween::ShakePosition(t, static_cast<float>(playable.GetDuration()), strength, vibrato, 0, false, false);
    shake_->SetEase(ease);
}

void ShakeBehaviour::OnBehaviourPause(Playable&) {
    // The tween is stopped before the position is written, so it cannot move the object off its
    // rest height afterwards. Only the height is restored; x and z stay as they are.
    if (shake_) shake_->Kill();
    shake_.reset();
    Engine::Transform* t = trans.Get();
    if (!t) return;
    const Engine::Vector3 at = t->Position();
    curPos = Engine::Vector3(at.x, kRestHeight, at.z);
    t->SetPosition(curPos);
}

MaterialBehaviour::MaterialBehaviour() : materialPropertyBlock(std::make_shared<Engine::MaterialPropertyBlock>()) {}

void MaterialBehaviour::OnBehaviourPlay(Playable&) {
    Engine::Renderer* r = targetRender.Get();
    if (!r || !curMat) return;
    std::vector<std::shared_ptr<Engine::Material>> materials = r->sharedMaterials();
    if (materials.empty()) {
        materials.push_back(curMat);
    } else {
        // Only the first slot is replaced; the renderer's other materials are put back unchanged.
        materials[0] = curMat;
    }
    r->SetSharedMaterials(std::move(materials));
}

void MaterialBehaviour::PrepareFrame(Playable& playable) {
    Engine::Renderer* r = targetRender.Get();
    if (key.empty() || !r || !curMat || !materialPropertyBlock) return;
    const double duration = playable.GetDuration();
    // Linear from start to end: 0.5 into a clip of 2 gives 0.25, so 0.2 to 1 yields 0.4. A clip
    // without duration goes straight to the end value.
    const double fraction = duration > 0 ? playable.GetTime() / duration : 1;
    materialPropertyBlock->SetFloat(key, startValue + static_cast<float>(fraction) * (endValue - startValue));
    r->SetPropertyBlock(*materialPropertyBlock);
}

// Once the block is gone, PrepareFrame does nothing until Fill supplies a new one.
void MaterialBehaviour::OnPlayableDestroy(Playable&) { materialPropertyBlock.reset(); }

void ShakeClip::Fill(ShakeBehaviour& b, PlayableDirector& owner) {
    // The reference may resolve to the transform itself or to something that leads to a scene
    // object. If neither fits, trans is left alone, and the callbacks skip a null one.
    Engine::Handled* found = owner.Resolve(target);
    if (auto* t = dynamic_cast<Engine::Transform*>(found)) {
        b.trans = t;
    } else if (Engine::SceneObject* object = Engine::BoundSceneObject(found)) {
        b.trans = object->GetTransform();
    }
    b.strength = strength;
    b.ease = ease;
    b.vibrato = vibrato;
}

void MaterialClip::Fill(MaterialBehaviour& b, PlayableDirector& owner) {
    Engine::Handled* found = owner.Resolve(render);
    if (auto* r = dynamic_cast<Engine::Renderer*>(found)) {
        b.targetRender = r;
    } else if (Engine::SceneObject* object = Engine::BoundSceneObject(found)) {
        b.targetRender = object->GetComponent<Engine::Renderer>();
    }
    b.curMat = mat;
    b.key = key;
    b.startValue = startValue;
    b.endValue = endValue;
    // A fresh block for each fill keeps values set under an earlier key from carrying over.
    b.materialPropertyBlock = std::make_shared<Engine::MaterialPropertyBlock>();
}

}  // namespace Korvane::Timeline
