#pragma once
/// Tweens: a transform's position, rotation or scale, or a renderer's alpha, moved to a value over
/// a time along an easing curve, or a position shaken about where it was. A tween waits out its
/// delay, takes its start value from the target when it begins, plays its loops (restarting,
/// going back and forth, or adding the change again) and then calls its completion. It stops by
/// itself when its target is destroyed. Tweens advance in the frame's animation stage.
#include <cstdint>
#include <memory>

#include "core/delegate.h"
#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/animation/tween_ease.h"

namespace Engine {

class Component;
class Renderer;
class SceneObject;
class Transform;

KORVANE_ENUM(LoopType, int32_t, Restart = 0, Yoyo = 1, Incremental = 2);

class Tween : public std::enable_shared_from_this<Tween> {
public:
    KORVANE_NESTED_ENUM(Kind, int32_t, Position = 0, LocalPosition = 1, Rotation = 2, LocalRotation = 3, Scale = 4,
                        Fade = 5, ShakePosition = 6);

    /// Seconds are game time (scaled) unless SetUpdate(true).
    static std::shared_ptr<Tween> Move(Transform* target, const Vector3& to, float duration);
    static std::shared_ptr<Tween> MoveLocal(Transform* target, const Vector3& to, float duration);
    /// To Euler angles in degrees, world or local.
    static std::shared_ptr<Tween> Rotate(Transform* target, const Vector3& to, float duration);
    static std::shared_ptr<Tween> RotateLocal(Transform* target, const Vector3& to, float duration);
    static std::shared_ptr<Tween> Scale(Transform* target, const Vector3& to, float duration);
    /// The alpha of a sprite's colour, or of "_Color" in another renderer's property block.
    static std::shared_ptr<Tween> Fade(Renderer* target, float to, float duration);
    /// Shakes the local position by up to `strength` on each axis, `vibrato` times over the
    /// duration, each swing turned by up to `randomness` degrees at random; with `fadeOut` the
    /// swings die down. The object ends where it started (rounded to whole units with `snapping`).
    static std::shared_ptr<Tween> ShakePosition(Transform* target, float duration, const Vector3& strength,
                                                int32_t vibrato = 10, float randomness = 90, bool snapping = false,
                                                bool fadeOut = true);

    /// Kills every tween of a target (a transform, renderer or object); returns how many.
    static int32_t KillAll(const Component* target, bool complete = false);
    static int32_t KillAll(const SceneObject* target, bool complete = false);
    /// Tweens alive (waiting, playing or paused).
    static int32_t ActiveCount();
    /// Advances every tween; the animation stage calls it each frame.
    static void StepAll(float deltaTime, float unscaledDeltaTime);

    Tween& SetEase(TweenEase value);
    Tween& SetDelay(float seconds);
    /// -1 loops for ever.
    Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool unscaledTime);
    Tween& OnComplete(Delegate<void()> callback);

    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    /// Stops the tween; with `complete`, it first jumps to its end and calls its completion.
    void Kill(bool complete = false);
    /// Jumps to the end (of the last loop) and completes.
    void Complete();

    Kind kind() const { return kind_; }
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    TweenEase ease() const { return ease_; }
    int32_t loops() const { return loops_; }
    /// Seconds played since the delay, over all loops.
    float elapsed() const { return elapsed_; }
    bool isActive() const { return !killed_; }
    bool isPlaying() const { return !killed_ && !paused_ && started_; }
    bool isComplete() const { return complete_; }

private:
    Tween(Kind kind, Component* target, const Vector4& to, float duration);
    static std::shared_ptr<Tween> Start(Kind kind, Component* target, const Vector4& to, float duration);
    void Step(float deltaTime);
    bool TargetAlive() const;
    Vector4 Read() const;
    void Write(const Vector4& value);
    void Show(float loopTime, int32_t loop);
    Vector4 ShakeOffset(float fraction) const;
    void Finish();

    Kind kind_;
    Ref<Component> target_;
    Vector4 from_;
    Vector4 to_;
    float duration_;
    float delay_ = 0;
    TweenEase ease_ = TweenEase::OutQuad;
    int32_t loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    Delegate<void()> onComplete_;
    float waited_ = 0;
    float elapsed_ = 0;
    // Shaking
    int32_t vibrato_ = 10;
    float randomness_ = 90;
    bool snapping_ = false;
    bool fadeOut_ = true;
    uint32_t seed_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool complete_ = false;
};

}  // namespace Engine
