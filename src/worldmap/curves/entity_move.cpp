/*
 * Moves an object by advancing a point along the straight line to the target and adding
 * curve-driven offsets along two axes fixed at the start. EntityMoveTo stores the inputs and
 * resets the state; Update then applies the position computed in the previous frame and computes
 * the next, until the point equals the target.
 */
#include "worldmap/curves/entity_move.h"

#include "engine/scene/player.h"
#include "engine/scene/transform.h"

namespace Korvane {

using Engine::Vector3;

namespace {

/// The curve at progress p, which spans the curve's keys.
float AtProgress(const Engine::AnimationCurve& curve, float p) {
    const auto& keys = curve.keys();
    // Scaling by the last key's time fits a curve of any duration: with the last key at 2,
    // progress 0.5 reads time 1.
    return keys.empty() ? 0 : curve.Evaluate(p * keys.back().time);
}

}  // namespace

void EntityMove::EntityMoveTo(Engine::AnimationCurve speedCurve, Engine::AnimationCurve xCurve,
                              Engine::AnimationCurve yCurve, float x, float y, float z,
                              Engine::Delegate<void()> callback) {
    speed = std::move(speedCurve);
    xPath = std::move(xCurve);
    yPath = std::move(yCurve);
    toPos = {x, y, z};
    m_callBack = std::move(callback);
    Engine::Transform* t = GetTransform();
    beginPos = t->Position();
    if (toPos != beginPos) t->LookAt(toPos);
    // The axes are read after LookAt, so they belong to the new facing.
    m_yAxis = t->Up();
    m_xAxis = t->Right();
    targetPos = m_nextPos = beginPos;
    distance = Vector3::Distance(beginPos, toPos);
    isFinish = false;
}

void EntityMove::Update() {
    if (isFinish) return;
    Engine::Transform* t = GetTransform();
    t->SetPosition(m_nextPos);
    if (targetPos == toPos) {
        isFinish = true;
        // Taken out first: a move started from inside the callback keeps the callback it gives.
        Engine::Delegate<void()> callback = std::move(m_callBack);
        m_callBack = nullptr;
        if (callback) callback();
        return;
    }
    const float p = distance > 0 ? Vector3::Distance(beginPos, targetPos) / distance : 1;
    targetPos = Vector3::MoveTowards(targetPos, toPos, AtProgress(speed, p) * Engine::Time::deltaTime());
    // With distance 20, an xPath value of 0.1 shifts the object 2 units along m_xAxis.
    m_nextPos = targetPos + m_xAxis * (AtProgress(xPath, p) * distance) + m_yAxis * (AtProgress(yPath, p) * distance);
    if (m_nextPos != t->Position()) t->LookAt(m_nextPos);
}

}  // namespace Korvane
