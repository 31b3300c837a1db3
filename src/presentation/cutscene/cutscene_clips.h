#pragma once
/// The interactive clip kinds of guided cut-scenes, and the two tracks that give new clips a
/// length of their own. Each clip makes, for every graph a director builds, a copy of its
/// template behaviour filled from the clip's fields; a behaviour takes the director playing it
/// when the graph starts.
///
/// - Pause point (`PauseClip`): pauses the director, freezes the bound animators at their pose
///   and rewinds to the pause point's start, once per id (`TimeLineManager`).
/// - Loop (`CircleStartClip`, `CirCleWaitClip`): the wait jumps back to the last start mark
///   until the scripts let it pass once.
/// - Jump (`JumpClip`), guide finish (`FinishGuideClip`), shake (`ShakeClip`) and material
///   change (`MaterialClip`).
#include <cstdint>
#include <memory>
#include <string>

#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/animation/tween_ease.h"
#include "engine/timeline/playable_director.h"

namespace Engine {
class Tween;
class Material;
class MaterialPropertyBlock;
class Renderer;
class Transform;
}  // namespace Engine

namespace Korvane::Timeline {

using Engine::Playable;
using Engine::PlayableBehaviour;
using Engine::PlayableDirector;

/// The director a behaviour acts on: taken at graph start.
struct DirectorBehaviour : PlayableBehaviour {
    Engine::Ref<PlayableDirector> director;
    void OnGraphStart(Playable& playable) override {
        if (!director) director = playable.director();
    }
};

struct PauseMarkBehaviour : DirectorBehaviour {
    int32_t Id = 0;
    bool finishGuideStep = false;
    void OnBehaviourPlay(Playable& playable) override;
};

struct CircleStartBehavior : DirectorBehaviour {
    void OnGraphStart(Playable& playable) override { director = playable.director(); }
    void OnBehaviourPlay(Playable& playable) override;
};

struct CircleWaitBehavior : DirectorBehaviour {
    void OnBehaviourPlay(Playable& playable) override;
};

struct JumpBehavior : DirectorBehaviour {
    double jumpTime = 0;  // seconds
    void OnBehaviourPlay(Playable& playable) override;
};

struct FinishGuideBehavior : DirectorBehaviour {
    bool isPost = false;
    void OnBehaviourPlay(Playable& playable) override;
};

struct ShakeBehaviour : PlayableBehaviour {
    /// Where a shake leaves its object when it stops: the world height, in units.
    static constexpr float kRestHeight = 35.0f;

    Engine::Ref<Engine::Transform> trans;
    Engine::Vector3 strength;
    int32_t vibrato = 10;
    Engine::TweenEase ease = Engine::TweenEase::Unset;
    Engine::Vector3 curPos;
    void OnBehaviourPlay(Playable& playable) override;
    /// Ends the shake, so that nothing moves the object from its rest afterwards.
    void OnBehaviourPause(Playable& playable) override;

private:
    std::shared_ptr<Engine::Tween> shake_;
};

struct MaterialBehaviour : PlayableBehaviour {
    MaterialBehaviour();
    Engine::Ref<Engine::Renderer> targetRender;
    std::shared_ptr<Engine::Material> curMat;
    std::string key;
    float startValue = 0;
    float endValue = 0;
    std::shared_ptr<Engine::MaterialPropertyBlock> materialPropertyBlock;
    void OnBehaviourPlay(Playable& playable) override;
    void PrepareFrame(Playable& playable) override;
    void OnPlayableDestroy(Playable& playable) override;
};

/// A clip kind whose playables are copies of a template behaviour, filled by `Fill`.
template <class B>
class TemplateClip : public Engine::PlayableAsset {
public:
    B behaviour;  // the template
    std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& owner) override {
        auto copy = std::make_shared<B>(behaviour);
        Fill(*copy, owner);
        return copy;
    }

protected:
    virtual void Fill(B&, PlayableDirector&) {}
};

class PauseClip : public TemplateClip<PauseMarkBehaviour> {
public:
    int32_t Id = 0;
    bool finishGuideStep = false;

protected:
    void Fill(PauseMarkBehaviour& b, PlayableDirector&) override {
        b.Id = Id;
        b.finishGuideStep = finishGuideStep;
    }
};

class CircleStartClip : public TemplateClip<CircleStartBehavior> {};
class CirCleWaitClip : public TemplateClip<CircleWaitBehavior> {};
class FinishGuideClip : public TemplateClip<FinishGuideBehavior> {};

class JumpClip : public TemplateClip<JumpBehavior> {
public:
    double jumpTime = 0;  // seconds

protected:
    void Fill(JumpBehavior& b, PlayableDirector&) override { b.jumpTime = jumpTime; }
};

class ShakeClip : public TemplateClip<ShakeBehaviour> {
public:
    Engine::ExposedReference target;  // a transform, or a scene object's
    Engine::Vector3 strength;
    int32_t vibrato = 10;
    Engine::TweenEase ease = Engine::TweenEase::Unset;

protected:
    void Fill(ShakeBehaviour& b, PlayableDirector& owner) override;
};

class MaterialClip : public TemplateClip<MaterialBehaviour> {
public:
    Engine::ExposedReference render;  // a renderer, or the first on a scene object
    std::shared_ptr<Engine::Material> mat;
    std::string key;
    float startValue = 0;
    float endValue = 0;

protected:
    void Fill(MaterialBehaviour& b, PlayableDirector& owner) override;
};

/// New clips on it last 2 s.
class CircleStartTrack : public Engine::TrackAsset {
public:
    double DefaultClipDuration() const override { return 2; }
};

/// New clips on it last 0.5 s.
class JumpTrack : public Engine::TrackAsset {
public:
    double DefaultClipDuration() const override { return 0.5; }
};

/// Lets timeline sources name these tracks and clips, once.
void RegisterCutsceneKinds();

}  // namespace Korvane::Timeline
