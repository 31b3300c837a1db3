/*
 * Registers the navigation components NavMeshMgr, NavAgentWrapper and MoveAI, with MoveAI's two
 * enums, in the script type table. The strings are the names scripts use, so a C++ member can be
 * renamed freely while its string stays the same. Start and Update of MoveAI are not bound.
 */
#include "worldmap/navigation/bindings.h"

#include "engine/assets/setting_values.h"
#include "engine/scene/scene_object.h"
#include "script/class_builder.h"
#include "worldmap/navigation/move_ai.h"
#include "worldmap/navigation/nav_agent_wrapper.h"
#include "worldmap/navigation/nav_mesh_mgr.h"

namespace Korvane {

void BindWorldMapNavigation(Engine::Script::Types& types) {
    types.Class<NavMeshMgr, Engine::Component>("Korvane.NavMeshMgr")
        .StaticProperty("Instance", [] { return NavMeshMgr::Instance; })
        .Static("Init", &NavMeshMgr::Init)
        .Static("DeInit", &NavMeshMgr::DeInit)
        .Method("InitNavMesh", &NavMeshMgr::InitNavMesh)
        .Method("AddOrUpdateObstacle", &NavMeshMgr::AddOrUpdateObstacle)
        .Method("DeleteObstacle", &NavMeshMgr::DeleteObstacle)
        .Method("UpdateNavMesh", &NavMeshMgr::UpdateNavMesh)
        .Method("GetBoxInfo", &NavMeshMgr::GetBoxInfo)
        .Method("FindNearestPos",
                [](const NavMeshMgr& mgr, const Engine::Vector3& begin, const Engine::Vector3& end,
                   const std::shared_ptr<Engine::NavMeshPath>& path) { return mgr.FindNearestPos(begin, end, *path); })
        .Method("GetValidTargetPos", &NavMeshMgr::GetValidTargetPos);
    // SetMoveTransform has to come before either target call, because both read the transform's
    // position. SetTargetPos searches the navigation surface for a route, while SetTargetPosDirect
    // goes straight to the point.
    types.Class<NavAgentWrapper, Engine::Component>("Korvane.NavAgentWrapper")
        .Method("SetMoveTransform", &NavAgentWrapper::SetMoveTransform)
        .Method("GetMoveTransform", &NavAgentWrapper::GetMoveTransform)
        .Method("SetMoveSpeed", &NavAgentWrapper::SetMoveSpeed)
        .Method("SetRotSpeed", &NavAgentWrapper::SetRotSpeed)
        .Method("SetID", &NavAgentWrapper::SetID)
        .Method("GetID", &NavAgentWrapper::GetID)
        .Method("SetTargetPos", &NavAgentWrapper::SetTargetPos)
        .Method("SetTargetPosDirect", &NavAgentWrapper::SetTargetPosDirect)
        .Method("GetCorners", &NavAgentWrapper::GetCorners)
        .Method("StopMove", &NavAgentWrapper::StopMove);
    using M = MoveAI;
    // The two enums are the types of MoveAI's targetType and step settings below.
    types.Enum<M::ETargetType>("Korvane.MoveAI.ETargetType");
    types.Enum<M::EMoveStep>("Korvane.MoveAI.EMoveStep");
    // The settings configure the chase, though step and the two radii are also rewritten as it
    // runs; the m_ fields carry its progress from one decision to the next. The four properties,
    // SetSpeed, Open and Close go through Agent(), so they throw while navAgent is empty.
    types.Class<M, Engine::Component>("Korvane.MoveAI")
        .Setting("targetType", &M::targetType)
        .Setting("step", &M::step)
        .Setting("frame", &M::frame)
        .Setting("stopDistance", &M::stopDistance)
        .Setting("xOffset", &M::xOffset)
        .Setting("yOffset", &M::yOffset)
        .Setting("target", &M::target)
        .Setting("navAgent", &M::navAgent)
        .Setting("targetRadius", &M::targetRadius)
        .Setting("selfRadius", &M::selfRadius)
        .Field("m_lastPos", &M::m_lastPos)
        .Field("m_curFrame", &M::m_curFrame)
        .Field("m_targetLastPos", &M::m_targetLastPos)
        .Field("m_targetPos", &M::m_targetPos)
        .Field("moveEndCallback", &M::moveEndCallback)
        .Property("pathPending", &M::PathPending)
        .Property("radius", &M::Radius)
        .Property("stoppingDistance", &M::StoppingDistance)
        .Property("remainingDistance", &M::RemainingDistance)
        .Method("SetTarget", &M::SetTarget)
        .Method("SetTargetPos", &M::SetTargetPos)
        .Method("SetEndCallback", &M::SetEndCallback)
        .Method("Stop", &M::Stop)
        .Method("SetSpeed", &M::SetSpeed)
        .Method("Open", &M::Open)
        .Method("Close", &M::Close);
}

}  // namespace Korvane
