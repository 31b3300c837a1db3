/*
 * Steers a navigation agent with a small state machine that Decide advances. Begin sends the
 * destination and leads to Move; a stuck agent goes on to OffsetMove, and reaching the side point
 * leads back to Begin. SetTarget and SetTargetPos restart it at Begin, and Stop parks it in End.
 * m_targetLastPos is shared by all of them: it holds the point last chased, and negative infinity
 * means none.
 */
#include "worldmap/navigation/move_ai.h"

#include "core/error.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

using Engine::Vector3;

namespace {

/// World units: a chased object that moved further is chased anew; a side point this close is
/// reached.
constexpr float kRechaseDistance = 1.0f;

}  // namespace

Engine::NavMeshAgent& MoveAI::Agent() const {
    Engine::NavMeshAgent* agent = navAgent.Get();
    if (!agent) throw Engine::InvalidOperationError("MoveAI on " + Name() + " has no navigation agent");
    return *agent;
}

void MoveAI::Start() {
    if (!navAgent) navAgent = GetSceneObject()->GetComponent<Engine::NavMeshAgent>();
}

void MoveAI::Resume() {
    // A target may be set before Start has run, so the agent is fetched here if needed.
    if (!navAgent) Start();
    Engine::NavMeshAgent& agent = Agent();
    // The radius is scaled to world units: 0.5 on an object scaled by 2 counts as 1.
    selfRadius = agent.radius * GetTransform()->LossyScale().x;
    agent.SetIsStopped(false);
}

void MoveAI::SetTarget(Engine::SceneObject* object) {
    targetType = ETargetType::Object;
    // Null or the object already chased leaves the chase running as it is. Stop clears target, so
    // the same object can be set again after it.
    if (!object || object->GetTransform() == target.Get()) return;
    Resume();
    target = object->GetTransform();
    const auto* other = object->GetComponent<Engine::NavMeshAgent>();
    targetRadius = other ? other->radius * target->LossyScale().x : 0;
    step = EMoveStep::Begin;
    // A full counter makes the next Update decide at once instead of after the skipped frames.
    m_curFrame = frame;
}

void MoveAI::SetTargetPos(const Vector3& position) {
    targetType = ETargetType::Pos;
    if (position == m_targetLastPos) return;
    Resume();
    m_targetLastPos = position;
    step = EMoveStep::Begin;
    m_curFrame = frame;
}

void MoveAI::Stop() {
    targetType = ETargetType::None;
    step = EMoveStep::End;
    target = nullptr;
    // The callback is dropped without being called, so it has to be set again for the next chase.
    moveEndCallback = nullptr;
    m_targetLastPos = Vector3::negativeInfinity;
    // Close disables the agent before it calls Stop, and a disabled agent is not touched here.
    if (Engine::NavMeshAgent* agent = navAgent.Get(); agent && agent->Enabled()) {
        agent->SetIsStopped(true);
        agent->SetVelocity(Vector3::zero);
    }
}

void MoveAI::Update() {
    if (targetType == ETargetType::None || (targetType == ETargetType::Object && !target)) return;
    if (m_curFrame < frame) {
        ++m_curFrame;
        return;
    }
    m_curFrame = 0;
    const Vector3 position = GetTransform()->Position();
    Decide(position);
    // Stored after Decide, which compares it with the new position to tell whether the agent is
    // stuck.
    m_lastPos = position;
}

void MoveAI::Decide(const Vector3& position) {
    Vector3 chased = m_targetLastPos;
    // The distance is measured from the last destination sent, so slow drift adds up: at 0.4 units
    // a decision, the third (1.2) starts the chase anew, even during a step aside.
    if (targetType == ETargetType::Object &&
        Vector3::Distance(target->Position(), m_targetLastPos) > kRechaseDistance) {
        chased = target->Position();
        step = EMoveStep::Begin;
    }
    const bool stuck = Vector3::Distance(position, m_lastPos) < stopDistance;
    Engine::NavMeshAgent& agent = Agent();
    switch (step) {
        case EMoveStep::OffsetMove:
            if (Vector3::Distance(m_targetPos, position) <= kRechaseDistance) {
                step = EMoveStep::Begin;
            } else if (stuck) {
                // Pulls an unreachable side point a tenth of the way towards the agent at each
                // stuck decision: 4 units away becomes 3.6, then 3.24.
                m_targetPos = m_targetPos + (position - m_targetPos) * 0.1f;
                agent.SetDestination(m_targetPos);
            }
            break;
        case EMoveStep::Move:
            if (stuck) {
                const Engine::Transform& own = *GetTransform();
                // Positive when the chased point is to the agent's right. An agent at the origin
                // facing +z and chasing (10, 0, 10) gets side 10 and, with the default offsets,
                // the side point (14, 0, 8.5).
                const float side = own.InverseTransformPoint(chased).x;
                const Vector3 aside = own.Right() * xOffset - own.Forward() * yOffset;
                m_targetPos = side > 0 ? chased + aside : chased - aside;
                agent.SetDestination(m_targetPos);
                step = EMoveStep::OffsetMove;
            } else if (Vector3::Distance(m_targetLastPos, position) < stopDistance + selfRadius + targetRadius) {
                if (moveEndCallback) moveEndCallback();
            }
            break;
        case EMoveStep::Begin:
            m_targetLastPos = chased;
            agent.SetDestination(chased);
            m_targetPos = chased;
            step = EMoveStep::Move;
            break;
        case EMoveStep::End:
            break;
    }
}

}  // namespace Korvane
