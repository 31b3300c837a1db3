#pragma once
/// A development aid: walks its object at a constant speed along the closed spline through the
/// children of pathRoot while the key A is held, facing along the curve, and switches its model's
/// animation ("IsMove" off) a unit before the end of the first lap. The key R restarts the walk
/// on the path as it stands then.
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "worldmap/curves/hermite_path.h"

namespace Korvane {

class HermiteWalker : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> pathRoot;
    /// World units between samples, wanted.
    float sampleDeltaLen = 10;
    /// World units per second.
    float _speed = 1;
    bool loopMove = false;

    const HermitePath& Path() const { return path_; }

    void Start() override;
    void Update() override;

private:
    void Rebuild();

    HermitePath path_;
    float _movedLen = 0;
    Engine::Ref<Engine::Animator> _animator;
    float _changeAniLen = 0;
    bool _isPlayFly = false;
};

}  // namespace Korvane
