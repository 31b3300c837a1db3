/*
 * Walks an object along a sampled closed curve by adding up the distance covered while a key is
 * held. Start switches the animation on, builds the path and derives the length at which the
 * animation goes off. Update asks the path for the position and direction at the walked length and
 * writes them to the transform.
 */
#include "worldmap/curves/hermite_walker.h"

#include "engine/animation/animator_controller.h"
#include "engine/device/input.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

namespace {

int32_t IsMove() {
    static const int32_t hash = Engine::AnimatorHash("IsMove");
    return hash;
}
/// World units before the end of the curve at which the walk animation stops.
constexpr float kChangeAnimationBefore = 1.0f;

}  // namespace

void HermiteWalker::Rebuild() {
    path_.Build(HermitePath::ChildPositions(pathRoot.Get()), sampleDeltaLen,
                HermitePath::Sampling::FirstStartWithDirections);
}

void HermiteWalker::Start() {
    _animator = GetSceneObject()->GetComponentInChildren<Engine::Animator>();
    if (_animator) _animator->SetBool(IsMove(), true);
    Rebuild();
    _changeAniLen = path_._hermiteLineLen - kChangeAnimationBefore;
    _isPlayFly = true;
}

void HermiteWalker::Update() {
    if (Engine::Input::GetKey(Engine::KeyCode::A)) {
        _movedLen += _speed * Engine::Time::deltaTime();
        // The walked length is not wrapped at the end of a lap, so the flag is what keeps this
        // from repeating every frame.
        if (_isPlayFly && _movedLen >= _changeAniLen) {
            if (_animator) _animator->SetBool(IsMove(), false);
            _isPlayFly = false;
        }
        if (loopMove || _movedLen < path_._hermiteLineLen) {
            // Preset with the current pose, because PointAt may leave both values untouched.
            Engine::Vector3 position = GetTransform()->Position(), direction = GetTransform()->Forward();
            path_.PointAt(_movedLen, position, direction);
            GetTransform()->SetPosition(position);
            if (direction.sqrMagnitude() > 0) GetTransform()->SetForward(direction);
        }
    }
    if (Engine::Input::GetKey(Engine::KeyCode::R)) {
        Rebuild();
        _movedLen = 0;
    }
}

}  // namespace Korvane
