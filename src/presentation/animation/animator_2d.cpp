/*
 * Plays direction-specific states of a 2D animator according to the object's yaw. Update and
 * PlayAnimation turn the yaw into one of eight directions, and PlayerAnimation joins the animation
 * name and direction into a state name and plays it if it exists. Update also holds the animator
 * at a fixed viewing rotation, and OnDisable resets what was remembered.
 */
#include "presentation/animation/animator_2d.h"

#include <cmath>

#include "core/format.h"
#include "core/math/quaternion.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "presentation/active_below.h"

namespace Korvane {

namespace {

/// The viewing rotation of the eight-direction artwork, in degrees.
constexpr float kViewPitch = 45;
constexpr float kViewYaw = 45;

}  // namespace

void Animator2D::Awake() {
    Engine::SceneObject* object = GetSceneObject();
    _anim = FirstActiveBelow<Engine::Animator>(*object);
    const std::vector<Engine::Transform*> found = ActiveBelow<Engine::Transform>(*object);
    childsTran.assign(found.begin(), found.end());
    _curAnimation = "invalid";
}

// Expects degrees from 0 to 360 and shifts them to -pi..pi: 0 gives Up, 90 Right, 180 Down and 270
// Left.
Direction Animator2D::GetDirectionByAngleY(float angleY) {
    // The band edges are decimal constants in 32-bit floats, not multiples of pi/8.
    const float a = angleY * 0.017453292f + -3.1415927f;
    // NaN fails every comparison below and would otherwise come out as RightUp.
    if (std::isnan(a)) return Direction::Invalid;
    // Up straddles the wrap-around, hence two tests.
    if (a > 2.75f || a <= -2.75f) return Direction::Up;
    if (a > 1.96f) return Direction::LeftUp;
    if (a > 1.178f) return Direction::Left;
    if (a > 0.393f) return Direction::LeftDown;
    if (a > -0.393f) return Direction::Down;
    if (a > -1.178f) return Direction::RightDown;
    if (a > -1.96f) return Direction::Right;
    return Direction::RightUp;
}

Direction Animator2D::HeadingDirection() const {
    float yaw = GetTransform()->EulerAngles().y;
    yaw = std::fmod(yaw, 360.0f);
    // fmod keeps the sign: -90 becomes 270, which is Left.
    if (yaw < 0) yaw += 360;
    return GetDirectionByAngleY(yaw);
}

void Animator2D::PlayAnimation(const std::string& animationName) {
    const Direction dir = HeadingDirection();
    if (dir != Direction::Invalid && dir != _curDirection) _curDirection = dir;
    PlayerAnimation(animationName);
}

void Animator2D::SetDirection(Direction dir, bool changeAnimation) {
    if (dir == Direction::Invalid || dir == _curDirection) return;
    // If this differs from the object's heading, the next Update puts the heading's direction
    // back.
    _curDirection = dir;
    if (changeAnimation) PlayerAnimation(_curAnimation);
}

bool Animator2D::HasAnimation(const std::string& realAnimationName) const {
    const Engine::Animator* a = _anim.Get();
    return a && a->HasLayers() && a->HasState(0, Engine::AnimatorHash(realAnimationName));
}

void Animator2D::PlayerAnimation(const std::string& animationName) {
    const std::string state = Engine::Format("{0}_{1}", animationName, static_cast<int32_t>(_curDirection));
    // A missing state leaves the running animation and its remembered name unchanged.
    if (!HasAnimation(state)) return;
    _curAnimation = animationName;
    // Asking again for the state already playing does not restart it.
    if (state == _realCurAnimation) return;
    _realCurAnimation = state;
    _anim->Play(Engine::AnimatorHash(state), 0);
}

void Animator2D::Update() {
    const Direction dir = HeadingDirection();
    if (dir != Direction::Invalid && dir != _curDirection) {
        _curDirection = dir;
        PlayerAnimation(_curAnimation);
    }
    if (Engine::Animator* a = _anim.Get())
        a->GetTransform()->SetRotation(Engine::Quaternion::Euler(kViewPitch, kViewYaw, 0));
}

void Animator2D::OnDisable() {
    _curAnimation = "invalid";
    _curDirection = Direction::Invalid;
    // Without this, the same state requested after re-enabling would count as already playing and
    // be skipped.
    _realCurAnimation.clear();
    for (const auto& ref : childsTran) {
        Engine::Transform* t = ref.Get();
        if (!t) continue;
        const Engine::Vector3 s = t->LocalScale();
        // Removes mirroring: a scale of (-1, 1, 1) becomes (1, 1, 1).
        t->SetLocalScale({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
}

}  // namespace Korvane
