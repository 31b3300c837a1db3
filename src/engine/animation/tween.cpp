/*
 * Runs every tween from one shared list, which a single member of the animation stage steps each
 * frame. Start only records a tween; its start value is read from the target on the first step
 * after the delay, so the chained setters can still shape it before then. Each step turns the
 * elapsed time into a loop number and a time within that loop, which Show eases, blends and writes
 * to the target. Finishing or killing a tween only sets flags, and StepAll removes the flagged
 * tweens after its walk.
 */
#include "engine/animation/tween.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/math/quaternion.h"
#include "engine/animation/animation_stage.h"
#include "engine/render/renderer.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

/// The living tweens, stepped by one member of the animation stage.
class Tweens : public Animated {
public:
    // Shared ownership keeps a tween running even when the caller drops the pointer it was given.
    std::vector<std::shared_ptr<Tween>> list;
    void Animate(float deltaTime, float unscaledDeltaTime) override { Tween::StepAll(deltaTime, unscaledDeltaTime); }
};

Tweens& TheTweens() {
    static Tweens tweens;
    return tweens;
}

}  // namespace

// A negative or non-finite duration becomes 0, which makes the tween finish on its first step
// after the delay.
Tween::Tween(Kind kind, Component* target, const Vector4& to, float duration)
    : kind_(kind), target_(target), to_(to), duration_(std::max(0.0f, Finite(duration))) {}

std::shared_ptr<Tween> Tween::Start(Kind kind, Component* target, const Vector4& to, float duration) {
    std::shared_ptr<Tween> tween(new Tween(kind, target, to, duration));
    Tweens& tweens = TheTweens();
    tweens.list.push_back(tween);
    AnimationStage::Join(&tweens);
    return tween;
}

std::shared_ptr<Tween> Tween::Move(Transform* t, const Vector3& to, float d) {
    return Start(Kind::Position, t, Vector4(to), d);
}

std::shared_ptr<Tween> Tween::MoveLocal(Transform* t, const Vector3& to, float d) {
    return Start(Kind::LocalPosition, t, Vector4(to), d);
}

std::shared_ptr<Tween> Tween::Rotate(Transform* t, const Vector3& to, float d) {
    return Start(Kind::Rotation, t, Vector4(to), d);
}

std::shared_ptr<Tween> Tween::RotateLocal(Transform* t, const Vector3& to, float d) {
    return Start(Kind::LocalRotation, t, Vector4(to), d);
}

std::shared_ptr<Tween> Tween::Scale(Transform* t, const Vector3& to, float d) {
    return Start(Kind::Scale, t, Vector4(to), d);
}

// Only w carries the alpha; the other components stay unused.
std::shared_ptr<Tween> Tween::Fade(Renderer* r, float to, float d) {
    return Start(Kind::Fade, r, Vector4(0, 0, 0, to), d);
}

std::shared_ptr<Tween> Tween::ShakePosition(Transform* t, float duration, const Vector3& strength, int32_t vibrato,
                                            float randomness, bool snapping, bool fadeOut) {
    auto tween = Start(Kind::ShakePosition, t, Vector4(strength), duration);
    tween->vibrato_ = std::max(1, vibrato);
    tween->randomness_ = std::clamp(Finite(randomness), 0.0f, 180.0f);
    tween->snapping_ = snapping;
    tween->fadeOut_ = fadeOut;
    tween->seed_ = std::random_device{}();
    // Replaces the default OutQuad, so that the swings are evenly spaced in time unless SetEase is
    // called afterwards.
    tween->ease_ = TweenEase::Linear;
    return tween;
}

Tween& Tween::SetEase(TweenEase value) {
    ease_ = value;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, Finite(seconds));
    return *this;
}

Tween& Tween::SetLoops(int32_t loops, LoopType type) {
    // Any negative count means endless, and 0 is raised to one loop.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::OnComplete(Delegate<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

bool Tween::TargetAlive() const { return static_cast<bool>(target_); }

// The target must be alive: the transform kinds dereference the cast result unchecked, so callers
// test TargetAlive first.
Vector4 Tween::Read() const {
    Component* c = target_.Get();
    auto* t = dynamic_cast<Transform*>(c);
    switch (kind_) {
        case Kind::Position:
            return Vector4(t->Position());
        case Kind::LocalPosition:
        case Kind::ShakePosition:
            return Vector4(t->LocalPosition());
        case Kind::Rotation:
            // Rotations are blended as plain Euler angles, component by component. Going from 350
            // to 10 degrees therefore turns back through 180, while a target of 370 goes on
            // through 360.
            return Vector4(t->EulerAngles());
        case Kind::LocalRotation:
            return Vector4(t->LocalEulerAngles());
        case Kind::Scale:
            return Vector4(t->LocalScale());
        case Kind::Fade: {
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) return Vector4(0, 0, 0, sprite->color.a);
            MaterialPropertyBlock block;
            static_cast<Renderer*>(c)->GetPropertyBlock(block);
            // Without a "_Color" override the renderer counts as opaque white.
            return block.Has("_Color") ? block.GetVector("_Color") : Vector4(1, 1, 1, 1);
        }
    }
    return Vector4();
}

void Tween::Write(const Vector4& value) {
    Component* c = target_.Get();
    auto* t = dynamic_cast<Transform*>(c);
    const Vector3 v(value);
    switch (kind_) {
        case Kind::Position:
            t->SetPosition(v);
            return;
        case Kind::LocalPosition:
        case Kind::ShakePosition:
            t->SetLocalPosition(v);
            return;
        case Kind::Rotation:
            t->SetRotation(Quaternion::Euler(v));
            return;
        case Kind::LocalRotation:
            t->SetLocalRotation(Quaternion::Euler(v));
            return;
        case Kind::Scale:
            t->SetLocalScale(v);
            return;
        case Kind::Fade: {
            if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
                sprite->color.a = value.w;
                return;
            }
            auto* r = static_cast<Renderer*>(c);
            MaterialPropertyBlock block;
            // Fetching the block first preserves its other properties and the colour's red, green
            // and blue, since the whole block is set again below.
            r->GetPropertyBlock(block);
            Vector4 colour = block.Has("_Color") ? block.GetVector("_Color") : Vector4(1, 1, 1, 1);
            colour.w = value.w;
            block.SetVector("_Color", colour);
            r->SetPropertyBlock(block);
            return;
        }
    }
}

Vector4 Tween::ShakeOffset(float fraction) const {
    // One swing out and back per vibrato; swing k keeps the same random turn for its whole span.
    const float swings = fraction * static_cast<float>(vibrato_);
    // With 10 swings, a fraction of 0.125 gives 1.25: swing 1, a quarter of the way through, where
    // the sine peaks. With fadeOut the amplitude there is 0.875.
    const auto swing = static_cast<uint32_t>(std::floor(swings));
    // Seeding from the swing number yields the same angles on every frame of a swing without
    // storing them.
    std::mt19937 random(seed_ + swing);
    std::uniform_real_distribution<float> spread(-randomness_, randomness_);
    const float a = spread(random);
    const float b = spread(random);
    // The sine is 0 at each whole swing, so the change to new random angles causes no jump.
    const float amplitude = std::sin((swings - static_cast<float>(swing)) * 6.2831853f) * (fadeOut_ ? 1 - fraction : 1);
    // The strength turned by the swing's random angles; with no randomness each axis swings alone.
    const Vector3 offset = Quaternion::Euler(b, 0, a) * Vector3(to_);
    return Vector4(offset * amplitude);
}

void Tween::Show(float loopTime, int32_t loop) {
    // A tween without duration counts as being at its end.
    const float fraction = duration_ > 0 ? std::clamp(loopTime / duration_, 0.0f, 1.0f) : 1.0f;
    // Odd loops of a yoyo run backwards, so one with two loops finishes at its start value.
    const bool back = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    const float eased = EvaluateTweenEase(ease_, back ? 1 - fraction : fraction);
    if (kind_ == Kind::ShakePosition) {
        // The offset is dropped at the end, which puts the object back exactly at its start value
        // before any snapping.
        Vector4 p = from_ + (fraction >= 1 ? Vector4() : ShakeOffset(EvaluateTweenEase(ease_, fraction)));
        if (snapping_) p = Vector4(std::round(p.x), std::round(p.y), std::round(p.z));
        return Write(p);
    }
    Vector4 from = from_;
    Vector4 to = to_;
    if (loopType_ == LoopType::Incremental) {
        // Each loop is derived from the original ends, so no error builds up: from 0 to 10, loop 2
        // runs from 20 to 30.
        const Vector4 change = to_ - from_;
        from = from_ + change * static_cast<float>(loop);
        to = from + change;
    }
    // Unclamped, because the Back and Elastic curves leave the range 0 to 1.
    Write(Vector4::LerpUnclamped(from, to, eased));
}

void Tween::Step(float deltaTime) {
    if (killed_ || paused_) return;
    if (!TargetAlive()) {
        killed_ = true;
        return;
    }
    float dt = std::max(0.0f, Finite(deltaTime));
    if (waited_ < delay_) {
        // Time left over from the delay goes into playing. With 0.1 seconds still to wait, a step
        // of 0.3 plays 0.2.
        const float waited = std::min(delay_ - waited_, dt);
        waited_ += waited;
        dt -= waited;
        if (waited_ < delay_) return;
    }
    if (!started_) {
        started_ = true;
        // Read once, after the delay, so changes made to the target while waiting are respected.
        from_ = Read();
        if (kind_ == Kind::Fade) from_ = Vector4(0, 0, 0, from_.w), to_ = Vector4(0, 0, 0, to_.w);
    }
    elapsed_ += dt;
    const float length = duration_;
    // A tween of no time ends at once, however many loops it has.
    if (!(length > 0)) return Finish();
    // Counts the completed loops. A duration of 2 with 5 seconds elapsed gives 2 done and 1 second
    // into the third. The cap keeps the cast within int32_t on endless tweens.
    const auto done = static_cast<int32_t>(std::min(std::floor(elapsed_ / length), 2e9f));
    if (loops_ >= 0 && done >= loops_) return Finish();
    Show(elapsed_ - static_cast<float>(done) * length, done);
}

void Tween::Finish() {
    if (!started_) {
        started_ = true;
        from_ = Read();
    }
    // An endless tween has no last loop, so it ends as its first loop would.
    const int32_t last = loops_ < 0 ? 0 : loops_ - 1;
    Show(duration_, last);
    // Both flags are set before the callback runs, so a callback that calls Complete or Kill on
    // this tween cannot finish it twice.
    complete_ = true;
    killed_ = true;
    if (onComplete_) {
        try {
            onComplete_();
        } catch (const std::exception& error) {
            Debug::LogException(error, "tween completion");
        }
    }
}

void Tween::Complete() {
    if (killed_ || !TargetAlive()) return;
    // Reduces the start to its alpha, as Step does. Pausing or an unexpired delay does not hold
    // back completion.
    if (kind_ == Kind::Fade && !started_) {
        started_ = true;
        from_ = Vector4(0, 0, 0, Read().w);
    }
    Finish();
}

void Tween::Kill(bool complete) {
    if (complete) Complete();
    killed_ = true;
}

void Tween::StepAll(float deltaTime, float unscaledDeltaTime) {
    auto& list = TheTweens().list;
    // Tweens made during the walk join the list behind it and first move in the next frame.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // The index and the copied pointer matter: a callback may start a tween, which can
        // reallocate the list, and the copy keeps this one alive through its step.
        const std::shared_ptr<Tween> tween = list[i];
        try {
            tween->Step(tween->unscaled_ ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& error) {
            // A tween that throws is killed, so it does not fail again every frame.
            tween->killed_ = true;
            Debug::LogException(error, "tween");
        }
    }
    std::erase_if(list, [](const std::shared_ptr<Tween>& t) { return t->killed_; });
}

int32_t Tween::KillAll(const Component* target, bool complete) {
    int32_t killed = 0;
    for (const auto& tween : TheTweens().list) {
        if (!tween->killed_ && tween->target_.Get() == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int32_t Tween::KillAll(const SceneObject* target, bool complete) {
    int32_t killed = 0;
    for (const auto& tween : TheTweens().list) {
        Component* c = tween->target_.Get();
        // Matches through the owning object, so tweens on its transform and on its renderers are
        // both found.
        if (!tween->killed_ && c && c->GetSceneObject() == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int32_t Tween::ActiveCount() {
    const auto& list = TheTweens().list;
    // Killed tweens stay listed until the next sweep, so they have to be filtered out here.
    return static_cast<int32_t>(std::count_if(list.begin(), list.end(), [](const auto& t) { return !t->killed_; }));
}

}  // namespace Engine
