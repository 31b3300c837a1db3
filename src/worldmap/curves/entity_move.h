#pragma once
/// Moves its object from where it stands to a target point with a speed profile and sideways and
/// upward swerves given as curves over the progress (0 at the start, 1 at the target), facing
/// along its motion, and calls back on arrival. The swerves are multiples of the straight
/// distance, taken along the axes the object had when it turned to the target at the start. The
/// object lags its computed point by one frame.
#include "core/delegate.h"
#include "core/math/curve.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Korvane {

class EntityMove : public Engine::Component {
public:
    /// World units per second.
    Engine::AnimationCurve speed;
    Engine::AnimationCurve xPath;
    Engine::AnimationCurve yPath;
    Engine::Vector3 beginPos;
    Engine::Vector3 toPos;
    /// The moving point on the straight line from beginPos to toPos.
    Engine::Vector3 targetPos;
    float distance = 0;
    bool isFinish = true;

    void EntityMoveTo(Engine::AnimationCurve speedCurve, Engine::AnimationCurve xCurve, Engine::AnimationCurve yCurve,
                      float x, float y, float z, Engine::Delegate<void()> callback);

    void Update() override;

private:
    Engine::Vector3 m_xAxis;
    Engine::Vector3 m_yAxis;
    Engine::Delegate<void()> m_callBack;
    Engine::Vector3 m_nextPos;
};

}  // namespace Korvane
