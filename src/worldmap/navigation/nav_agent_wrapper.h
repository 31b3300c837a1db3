#pragma once
/// Moves a transform along a path over the world map's surface at a constant speed, turning
/// towards each corner, and calls back once when the move ends. Each segment takes its length ÷
/// the speed; the frame after the mover reaches the last corner the callback runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/delegate.h"
#include "core/math/vector.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace Korvane {

class NavAgentWrapper : public Engine::Component {
public:
    using MoveEnd = Engine::Delegate<void()>;

    /// Keeps t and puts it on the nearest valid point of the surface.
    void SetMoveTransform(Engine::Transform* t);
    Engine::Transform* GetMoveTransform() const { return _moveTransform.Get(); }
    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    void SetRotSpeed(float speed) { _rotSpeed = speed; }
    void SetID(int32_t id) { _id = id; }
    int32_t GetID() const { return _id; }
    /// Moves along a path found to the valid point nearest to target. A request that finds none
    /// ends at once and calls its own callback.
    void SetTargetPos(const Engine::Vector3& target, MoveEnd callback);
    /// Moves straight to target, whatever lies between.
    void SetTargetPosDirect(const Engine::Vector3& target, MoveEnd callback);
    const std::vector<Engine::Vector3>& GetCorners() const { return _corners; }
    /// Leaves the mover where it is, without a callback.
    void StopMove() { _findPath = false; }

    bool IsMoving() const { return _isMoving && _findPath; }

    void Update() override;

private:
    void CalcMoveInfo();
    /// Not moving; the stored callback, if any, runs once.
    void EndMove();
    void TurnTowards(const Engine::Vector3& corner, float deltaTime);

    std::shared_ptr<Engine::NavMeshPath> _path;
    bool _findPath = false;
    MoveEnd _moveEndCallback;
    /// Degrees per second.
    float _rotSpeed = 180;
    /// World units per second.
    float _moveSpeed = 1;
    std::vector<Engine::Vector3> _corners;
    std::vector<float> _costTimeEachStep;  // seconds from the start to the end of each segment
    std::vector<float> _distances;
    float _movedTime = 0;
    float _allNeedTime = 0;  // seconds for the whole path
    bool _isMoving = false;
    Engine::Ref<Engine::Transform> _moveTransform;
    int32_t _id = 0;
};

}  // namespace Korvane
