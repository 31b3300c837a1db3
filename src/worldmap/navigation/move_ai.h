#pragma once
/// Drives a navigation agent towards an object or a point. It decides once every frame + 1
/// frames; an agent that moved less than stopDistance since the last decision counts as stuck
/// and steps aside and back from the chased point before it tries again.
#include <cstdint>

#include "core/delegate.h"
#include "core/enum.h"
#include "core/math/vector.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/component.h"

namespace Korvane {

class MoveAI : public Engine::Component {
public:
    KORVANE_NESTED_ENUM(ETargetType, int32_t, None = 0, Object = 1, Pos = 2);
    KORVANE_NESTED_ENUM(EMoveStep, int32_t, Begin = 0, Move = 1, OffsetMove = 2, End = 3);

    ETargetType targetType = ETargetType::None;
    EMoveStep step = EMoveStep::Begin;
    /// Frames skipped between two decisions.
    int32_t frame = 20;
    /// World units: the least movement between decisions, and the margin of arrival.
    float stopDistance = 0.01f;
    /// World units sideways and backwards of a step aside.
    float xOffset = 4;
    float yOffset = 1.5f;
    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::NavMeshAgent> navAgent;
    float targetRadius = 0;
    float selfRadius = 0;
    Engine::Vector3 m_lastPos;
    int32_t m_curFrame = 0;
    Engine::Vector3 m_targetLastPos = Engine::Vector3::negativeInfinity;
    Engine::Vector3 m_targetPos;
    Engine::Delegate<void()> moveEndCallback;

    void SetTarget(Engine::SceneObject* object);
    void SetTargetPos(const Engine::Vector3& position);
    void SetEndCallback(Engine::Delegate<void()> callback) { moveEndCallback = std::move(callback); }
    void Stop();
    void SetSpeed(float speed) { Agent().speed = speed; }
    void Open() { Agent().SetEnabled(true); }
    void Close() {
        Agent().SetEnabled(false);
        Stop();
    }

    bool PathPending() const { return Agent().PathPending(); }
    float Radius() const { return Agent().radius; }
    float StoppingDistance() const { return Agent().stoppingDistance; }
    float RemainingDistance() const { return Agent().RemainingDistance(); }

    void Start() override;
    void Update() override;

private:
    Engine::NavMeshAgent& Agent() const;
    void Resume();
    void Decide(const Engine::Vector3& position);
};

}  // namespace Korvane
