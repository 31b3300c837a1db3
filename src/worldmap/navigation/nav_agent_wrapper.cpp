/*
 * Moves a transform along a polyline by elapsed time, turning it towards the corner ahead.
 * SetTargetPos takes the corners from a path search and SetTargetPosDirect uses a straight line;
 * both then call CalcMoveInfo, which builds the timetable that Update reads each frame. A move
 * finishes in EndMove, which also serves the failed searches. The transform and the speed have to
 * be set before a move starts.
 */
#include "worldmap/navigation/nav_agent_wrapper.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "engine/scene/player.h"
#include "engine/scene/transform.h"
#include "framework/kv_log.h"
#include "worldmap/navigation/nav_mesh_mgr.h"

namespace Korvane {

using Engine::Vector3;

namespace {

constexpr const char* kNoPlaceForAgent = "找不到可以放navAgent的坐标";
constexpr const char* kNoRoute = "找不到路线";
constexpr float kDegreesPerRadian = 57.29578f;

const NavMeshMgr& Mgr() {
    if (!NavMeshMgr::Instance) throw Engine::InvalidOperationError("NavMeshMgr.Init has not been called");
    return *NavMeshMgr::Instance;
}

}  // namespace

void NavAgentWrapper::SetMoveTransform(Engine::Transform* t) {
    // Kept even when no valid place is found; the transform then stays where it is. Null detaches
    // the mover, and Update does nothing.
    _moveTransform = t;
    if (!t) return;
    Vector3 valid;
    if (Mgr().GetValidTargetPos(t->Position(), valid))
        t->SetPosition(valid);
    else
        KVDebug::KVLog::Error(kNoPlaceForAgent);
}

// Fills one entry per segment, with times summed from the start. Segments of 3 and 4 units at
// speed 2 give 1.5 and 3.5, and _allNeedTime is 3.5. The speed must be above 0, as each length is
// divided by it.
void NavAgentWrapper::CalcMoveInfo() {
    _costTimeEachStep.clear();
    _distances.clear();
    _isMoving = true;
    _movedTime = 0;
    float sum = 0;
    for (size_t i = 1; i < _corners.size(); ++i) {
        const float length = Vector3::Distance(_corners[i - 1], _corners[i]);
        _distances.push_back(length);
        sum += length / _moveSpeed;
        _costTimeEachStep.push_back(sum);
    }
    _allNeedTime = sum;
}

void NavAgentWrapper::EndMove() {
    // The flags are cleared before the callback runs; clearing them afterwards would cancel a move
    // started from inside it.
    _isMoving = false;
    _findPath = false;
    // Taken out first: a move started from inside the callback keeps the callback it gives.
    MoveEnd callback = std::move(_moveEndCallback);
    _moveEndCallback = nullptr;
    if (callback) callback();
}

void NavAgentWrapper::SetTargetPosDirect(const Vector3& target, MoveEnd callback) {
    _corners = {_moveTransform->Position(), target};
    // Replaces the callback of a move still under way, which is then never called.
    _moveEndCallback = std::move(callback);
    _findPath = true;
    CalcMoveInfo();
}

void NavAgentWrapper::SetTargetPos(const Vector3& target, MoveEnd callback) {
    if (!_path) {
        _path = std::make_shared<Engine::NavMeshPath>();
        _corners.reserve(10);
        _costTimeEachStep.reserve(10);
        _distances.reserve(10);
    }
    // Emptied before the search, so Update finds fewer than two corners and stays idle if no route
    // comes out of it.
    _corners.clear();
    const NavMeshMgr& mgr = Mgr();
    const Vector3 start = _moveTransform->Position();
    // Stored before the search because each failure below ends in EndMove, which calls it before
    // this method returns. The callback therefore also runs when no route was found, not just on
    // arrival.
    _moveEndCallback = std::move(callback);
    if (mgr.FindNearestPos(start, target, *_path)) {
        const auto& corners = _path->Corners();
        // One corner gives no segment to walk, so the move ends at once.
        if (corners.size() > 1) {
            _corners = corners;
            _findPath = true;
            CalcMoveInfo();
            return;
        }
        return EndMove();
    }
    // The mover stands off the surface: look for a path from the nearest point of it.
    Vector3 validStart;
    if (!mgr.GetValidTargetPos(start, validStart)) {
        KVDebug::KVLog::Error(kNoPlaceForAgent);
        return EndMove();
    }
    if (!mgr.FindNearestPos(validStart, target, *_path)) {
        KVDebug::KVLog::Error(kNoRoute);
        return EndMove();
    }
    const auto& corners = _path->Corners();
    if (corners.empty()) return EndMove();
    // The true start goes in front of the path, so the mover first walks straight onto the
    // surface. This is also why a path of a single corner is enough here.
    _corners.push_back(start);
    _corners.insert(_corners.end(), corners.begin(), corners.end());
    _findPath = true;
    CalcMoveInfo();
}

void NavAgentWrapper::TurnTowards(const Vector3& corner, float deltaTime) {
    Engine::Transform* t = _moveTransform.Get();
    const Vector3 toCorner = corner - t->Position();
    // A zero vector has no direction to look along.
    if (toCorner.x == 0 && toCorner.y == 0 && toCorner.z == 0) return;
    const Engine::Quaternion q = Engine::Quaternion::LookRotation(toCorner);
    const Engine::Quaternion current = t->Rotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped to get the shorter angle.
    const float dot = std::fabs(Engine::Quaternion::Dot(current, q));
    const float angle = dot > 1 - 1e-6f ? 0 : 2 * std::acos(std::min(dot, 1.0f)) * kDegreesPerRadian;
    const float step = _rotSpeed * deltaTime;
    // At 360 degrees a second and a frame of 0.02 s the step is 7.2 degrees: a turn of 90 advances
    // by 0.08 of the way, and one below 7.2 finishes without overshooting.
    t->SetRotation(angle < step ? q : Engine::Quaternion::Slerp(current, q, step / angle));
}

void NavAgentWrapper::Update() {
    if (!_findPath || !_isMoving || !_moveTransform || _corners.size() < 2) return;
    // Tested before time advances, so the last corner is shown for a frame and the callback
    // follows at the next Update.
    if (_movedTime >= _allNeedTime) return EndMove();
    const float deltaTime = Engine::Time::deltaTime();
    _movedTime += deltaTime;
    // Finds the first segment that ends after the moved time. With end times 1.5 and 3.5, time 2.0
    // gives k = 1 and a rate of 0.5 / 2 = 0.25. Past 3.5 the last segment is kept and the rate is
    // capped at 1, which lands exactly on the final corner.
    const auto later = std::upper_bound(_costTimeEachStep.begin(), _costTimeEachStep.end(), _movedTime);
    const size_t k = later == _costTimeEachStep.end() ? _costTimeEachStep.size() - 1
                                                      : static_cast<size_t>(later - _costTimeEachStep.begin());
    TurnTowards(_corners[k + 1], deltaTime);
    const float begin = k == 0 ? 0 : _costTimeEachStep[k - 1];
    const float span = _costTimeEachStep[k] - begin;
    // A segment of no length is crossed at once.
    const float rate = span > 0 ? std::min(1.0f, (_movedTime - begin) / span) : 1.0f;
    _moveTransform->SetPosition(_corners[k] + (_corners[k + 1] - _corners[k]) * rate);
}

}  // namespace Korvane
