#pragma once
/// Tweens: values that move from a start to an end over a duration, with an ease, a delay,
/// repeats (back and forth with yoyo) and callbacks on each step and at the end. The tween manager
/// steps them in the frame's animation stage, where the stage's engine component hooks it. A tween may name a target
/// (usually a UI object), by which it can be found and killed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/delegate.h"
#include "core/math/vector.h"
#include "engine/animation/tween_ease.h"

namespace Engine::UI {

class Object;

class Tweener : public std::enable_shared_from_this<Tweener> {
public:
    std::shared_ptr<Tweener> SetDelay(float seconds);
    std::shared_ptr<Tweener> SetDuration(float seconds);
    std::shared_ptr<Tweener> SetEase(TweenEase ease);
    /// Plays `times` more after the first (-1 forever); with yoyo every other play runs backwards.
    std::shared_ptr<Tweener> SetRepeat(int32_t times, bool yoyo = false);
    std::shared_ptr<Tweener> SetTarget(const std::shared_ptr<void>& target);
    std::shared_ptr<Tweener> SetTimeScale(float scale);
    /// Steps by unscaled time, unaffected by the game's time scale.
    std::shared_ptr<Tweener> SetIgnoreEngineTimeScale(bool ignore);
    std::shared_ptr<Tweener> OnUpdate(Delegate<void(std::shared_ptr<Tweener>)> callback);
    std::shared_ptr<Tweener> OnComplete(Delegate<void(std::shared_ptr<Tweener>)> callback);
    /// Ends the tween; with `complete` it first jumps to its end and raises OnComplete.
    void Kill(bool complete = false);

    Vector4 startValue, endValue, value;
    /// The change since the last step.
    Vector4 deltaValue;
    float delay() const { return delay_; }
    float duration() const { return duration_; }
    /// Seconds played so far, the delay excluded.
    float elapsed() const { return elapsed_; }
    bool completed() const { return completed_; }
    bool killed() const { return killed_; }
    std::shared_ptr<void> target() const { return target_.lock(); }

    /// Applied at every step before the script's callback; the object tweens (Move, Fade...) set
    /// their properties here.
    std::function<void(Tweener&)> apply;

private:
    friend class TweenManager;
    void Step(float dt, float unscaledDt);
    void Evaluate();

    std::weak_ptr<void> target_;
    bool hasTarget_ = false;
    Delegate<void(std::shared_ptr<Tweener>)> onUpdate_, onComplete_;
    float delay_ = 0, duration_ = 0, elapsed_ = -1, timeScale_ = 1;
    int32_t repeat_ = 0;
    TweenEase ease_ = TweenEase::OutQuad;
    bool yoyo_ = false, ignoreTimeScale_ = false, completed_ = false, killed_ = false;
};

class TweenManager {
public:
    static std::shared_ptr<Tweener> To(float start, float end, float duration);
    static std::shared_ptr<Tweener> To(const Vector2& start, const Vector2& end, float duration);
    static std::shared_ptr<Tweener> To(const Vector3& start, const Vector3& end, float duration);
    static std::shared_ptr<Tweener> To(const Vector4& start, const Vector4& end, float duration);
    /// Waits, then completes: a timer.
    static std::shared_ptr<Tweener> DelayedCall(float delay);

    static bool IsTweening(const std::shared_ptr<void>& target);
    static std::shared_ptr<Tweener> GetTween(const std::shared_ptr<void>& target);
    static void Kill(const std::shared_ptr<void>& target, bool complete = false);
    static void KillAll(bool complete = false);
    /// Drops every tween, killed or not, and the manager's spare storage.
    static void Clean();
    static int32_t runningCount();

    /// Steps every tween; the frame calls it in its animation stage.
    static void Update(float deltaTime, float unscaledDeltaTime);

    // Tweens of a UI object's properties, with the object as their target.
    static std::shared_ptr<Tweener> Move(const std::shared_ptr<Object>& object, const Vector2& end, float duration);
    static std::shared_ptr<Tweener> Scale(const std::shared_ptr<Object>& object, const Vector2& end, float duration);
    static std::shared_ptr<Tweener> Resize(const std::shared_ptr<Object>& object, const Vector2& end, float duration);
    static std::shared_ptr<Tweener> Fade(const std::shared_ptr<Object>& object, float end, float duration);
    static std::shared_ptr<Tweener> Rotate(const std::shared_ptr<Object>& object, float end, float duration);
};

}  // namespace Engine::UI
