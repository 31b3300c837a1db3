/*
 * Advances values over time and hands them to callbacks. Start puts a tween into one shared list,
 * and Update steps the tweens in it, then removes the finished and killed ones. Step counts down
 * the delay, moves the time on and lets Evaluate compute the value, after which it calls apply,
 * onUpdate and onComplete in that order. The object helpers at the end bind a tween to an object
 * through apply. The list has no lock, so calls belong on one thread.
 */
#include "engine/ui/tween.h"

#include <cmath>

#include "engine/ui/object.h"

namespace Engine::UI {

namespace {

std::vector<std::shared_ptr<Tweener>>& Running() {
    static std::vector<std::shared_ptr<Tweener>> running;
    return running;
}

std::shared_ptr<Tweener> Start(const Vector4& start, const Vector4& end, float duration) {
    auto tweener = std::make_shared<Tweener>();
    tweener->startValue = start;
    tweener->endValue = end;
    // Makes the value readable before the first step.
    tweener->value = start;
    tweener->SetDuration(duration);
    Running().push_back(tweener);
    return tweener;
}

}  // namespace

std::shared_ptr<Tweener> Tweener::SetDelay(float seconds) {
    delay_ = std::max(seconds, 0.0f);
    return shared_from_this();
}

std::shared_ptr<Tweener> Tweener::SetDuration(float seconds) {
    duration_ = std::max(seconds, 0.0f);
    return shared_from_this();
}

std::shared_ptr<Tweener> Tweener::SetEase(TweenEase ease) {
    ease_ = ease;
    return shared_from_this();
}

// Counts the plays after the first: 2 gives three plays in all, and a negative number repeats
// without end.
std::shared_ptr<Tweener> Tweener::SetRepeat(int32_t times, bool yoyo) {
    repeat_ = times;
    yoyo_ = yoyo;
    return shared_from_this();
}

std::shared_ptr<Tweener> Tweener::SetTarget(const std::shared_ptr<void>& target) {
    target_ = target;
    // Remembers that a target was given, since an expired weak pointer looks the same as one that
    // was not set.
    hasTarget_ = target != nullptr;
    return shared_from_this();
}

std::shared_ptr<Tweener> Tweener::SetTimeScale(float scale) {
    timeScale_ = scale;
    return shared_from_this();
}

std::shared_ptr<Tweener> Tweener::SetIgnoreEngineTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return shared_from_this();
}

std::shared_ptr<Tweener> Tweener::OnUpdate(Delegate<void(std::shared_ptr<Tweener>)> callback) {
    onUpdate_ = std::move(callback);
    return shared_from_this();
}

std::shared_ptr<Tweener> Tweener::OnComplete(Delegate<void(std::shared_ptr<Tweener>)> callback) {
    onComplete_ = std::move(callback);
    return shared_from_this();
}

// With complete set, jumps to the final value and runs apply and onComplete, but not onUpdate. An
// endless tween ends after one cycle here. The tween stays in the list until the next Update or
// Clean.
void Tweener::Kill(bool complete) {
    if (killed_) return;
    if (complete && !completed_) {
        elapsed_ = duration_ * static_cast<float>(repeat_ < 0 ? 1 : repeat_ + 1);
        // Must be set before Evaluate, which then takes t = 1; by time alone the end of a cycle
        // counts as the start of the next.
        completed_ = true;
        Evaluate();
        auto keep = shared_from_this();
        if (apply) apply(*this);
        if (onComplete_) onComplete_(keep);
    }
    killed_ = true;
}

void Tweener::Evaluate() {
    float t = 1;
    bool backwards = false;
    if (duration_ > 0 && !completed_) {
        const float played = std::max(elapsed_, 0.0f);
        // With a duration of 2, an elapsed time of 2.5 is cycle 1 at t = 0.25; under yoyo that
        // cycle runs backwards and is eased at 0.75.
        const auto cycle = static_cast<int64_t>(std::floor(played / duration_));
        t = (played - static_cast<float>(cycle) * duration_) / duration_;
        backwards = yoyo_ && cycle % 2 == 1;
    } else if (completed_ && yoyo_ && repeat_ > 0) {
        backwards = repeat_ % 2 == 1;  // an odd number of repeats ends where it began
    }
    const float eased = EvaluateTweenEase(ease_, backwards ? 1 - t : t);
    const Vector4 before = value;
    value = startValue + (endValue - startValue) * eased;
    // The change since the last evaluation, not since the start.
    deltaValue = value - before;
}

void Tweener::Step(float dt, float unscaledDt) {
    if (killed_ || completed_) return;
    // A target that has gone ends the tween with no callback.
    if (hasTarget_ && target_.expired()) {
        killed_ = true;
        return;
    }
    // The scale applies to the delay as well as to the play time.
    const float step = (ignoreTimeScale_ ? unscaledDt : dt) * timeScale_;
    if (elapsed_ < 0) {
        // Waiting out the delay; the first step after it starts at the start value.
        delay_ -= step;
        if (delay_ > 0) return;
        // The part of the step beyond the delay counts as played: a delay of 0.5 with steps of 0.3
        // leaves 0.2, then starts at about 0.1.
        elapsed_ = -delay_;
        delay_ = 0;
    } else {
        elapsed_ += step;
    }
    const bool forever = repeat_ < 0;
    // A duration of 0.5 with 2 repeats gives 1.5. With a duration of 0 the total is 0, so a finite
    // tween completes on the first step past its delay.
    const float total = duration_ * static_cast<float>(repeat_ + 1);
    // Steps summed in single precision fall short of a whole duration by a rounding error.
    if (!forever && elapsed_ >= total - 1e-4f) completed_ = true;
    Evaluate();
    // Holds the tween alive while its callbacks run, even if one of them clears the list.
    auto keep = shared_from_this();
    if (apply) apply(*this);
    if (onUpdate_) onUpdate_(keep);
    if (completed_ && onComplete_) onComplete_(keep);
}

std::shared_ptr<Tweener> TweenManager::To(float start, float end, float duration) {
    return Start(Vector4(start, 0, 0, 0), Vector4(end, 0, 0, 0), duration);
}
std::shared_ptr<Tweener> TweenManager::To(const Vector2& start, const Vector2& end, float duration) {
    return Start(Vector4(start.x, start.y, 0, 0), Vector4(end.x, end.y, 0, 0), duration);
}
std::shared_ptr<Tweener> TweenManager::To(const Vector3& start, const Vector3& end, float duration) {
    return Start(Vector4(start.x, start.y, start.z, 0), Vector4(end.x, end.y, end.z, 0), duration);
}
std::shared_ptr<Tweener> TweenManager::To(const Vector4& start, const Vector4& end, float duration) {
    return Start(start, end, duration);
}
// A tween of no duration: its onComplete runs once the delay has passed.
std::shared_ptr<Tweener> TweenManager::DelayedCall(float delay) { return Start({}, {}, 0)->SetDelay(delay); }

std::shared_ptr<Tweener> TweenManager::GetTween(const std::shared_ptr<void>& target) {
    // Gives the earliest started match that is still running; a null target matches nothing.
    if (!target) return nullptr;
    for (const auto& t : Running()) {
        if (!t->killed_ && !t->completed_ && t->target() == target) return t;
    }
    return nullptr;
}

bool TweenManager::IsTweening(const std::shared_ptr<void>& target) { return GetTween(target) != nullptr; }

void TweenManager::Kill(const std::shared_ptr<void>& target, bool complete) {
    // Works on a copy because onComplete may start tweens, and growing the list would break the
    // loop over it.
    const auto running = Running();
    for (const auto& t : running) {
        if (target && t->target() == target) t->Kill(complete);
    }
}

void TweenManager::KillAll(bool complete) {
    const auto running = Running();
    for (const auto& t : running)
        t->Kill(complete);
}

// Drops the tweens with no callbacks. The killed mark also stops those that an Update in progress
// still holds in its copy.
void TweenManager::Clean() {
    auto& running = Running();
    for (const auto& t : running)
        t->killed_ = true;
    running.clear();
    running.shrink_to_fit();
}

int32_t TweenManager::runningCount() {
    int32_t n = 0;
    for (const auto& t : Running())
        n += !t->killed_ && !t->completed_;
    return n;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens started during this pass are not in the copy, so their first step comes with the next
    // Update.
    const auto running = Running();  // callbacks may start or kill tweens
    for (const auto& t : running)
        t->Step(deltaTime, unscaledDeltaTime);
    std::erase_if(Running(), [](const std::shared_ptr<Tweener>& t) { return t->killed_ || t->completed_; });
}

namespace {

template <class F>
std::shared_ptr<Tweener> Bound(const std::shared_ptr<Object>& object, std::shared_ptr<Tweener> tweener, F&& set) {
    // The closure holds the object weakly, so a running tween does not keep it alive, and a
    // disposed object is left untouched.
    std::weak_ptr<Object> weak = object;
    tweener->SetTarget(object);
    tweener->apply = [weak, set = std::forward<F>(set)](Tweener& t) {
        if (auto o = weak.lock(); o && !o->isDisposed()) set(*o, t.value);
    };
    return tweener;
}

}  // namespace

// Like the helpers below, needs an object that is not null and reads the start value now, not when
// a delay ends.
std::shared_ptr<Tweener> TweenManager::Move(const std::shared_ptr<Object>& object, const Vector2& end, float duration) {
    return Bound(object, To(Vector2(object->x(), object->y()), end, duration),
                 [](Object& o, const Vector4& v) { o.SetXY(v.x, v.y); });
}

std::shared_ptr<Tweener> TweenManager::Scale(const std::shared_ptr<Object>& object, const Vector2& end,
                                             float duration) {
    return Bound(object, To(Vector2(object->scaleX(), object->scaleY()), end, duration),
                 [](Object& o, const Vector4& v) { o.SetScale(v.x, v.y); });
}

std::shared_ptr<Tweener> TweenManager::Resize(const std::shared_ptr<Object>& object, const Vector2& end,
                                              float duration) {
    return Bound(object, To(Vector2(object->width(), object->height()), end, duration),
                 [](Object& o, const Vector4& v) { o.SetSize(v.x, v.y); });
}

std::shared_ptr<Tweener> TweenManager::Fade(const std::shared_ptr<Object>& object, float end, float duration) {
    return Bound(object, To(object->alpha(), end, duration), [](Object& o, const Vector4& v) { o.SetAlpha(v.x); });
}

std::shared_ptr<Tweener> TweenManager::Rotate(const std::shared_ptr<Object>& object, float end, float duration) {
    return Bound(object, To(object->rotation(), end, duration),
                 [](Object& o, const Vector4& v) { o.SetRotation(v.x); });
}

}  // namespace Engine::UI
