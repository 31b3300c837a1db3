/*
 * Registers the navigation types with the script type table, so that scripts can query surfaces
 * and drive agents. Most entries forward straight to a C++ member. The lambdas step in where a
 * signature doesn't fit a script: an output parameter becomes a second return value, a shared path
 * is passed as a reference, and a setter drops a result. The enums are registered ahead of the
 * classes whose members use them.
 */
#include "engine/navigation/bindings.h"

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_modifier.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "script/class_builder.h"

namespace Engine {

void BindNavigation(Script::Types& types) {
    types.Enum<NavMeshPathStatus>("Engine.NavMeshPathStatus");
    types.Enum<CollectObjects>("Engine.CollectObjects");
    // The constructor hands out a shared path, so one object can be passed to CalculatePath again
    // and again; each call clears its corners before filling them.
    types.Class<NavMeshPath>("Engine.NavMeshPath")
        .Constructor([] { return std::make_shared<NavMeshPath>(); })
        .Property("corners", &NavMeshPath::Corners)
        .Property("status", &NavMeshPath::Status)
        .Method("ClearCorners", &NavMeshPath::ClearCorners);
    types.Value<NavMeshHit>("Engine.NavMeshHit")
        .Field("position", &NavMeshHit::position)
        .Field("distance", &NavMeshHit::distance)
        .Field("hit", &NavMeshHit::hit);
    // GetAreaFromName gives an area index, while the queries take a mask. "Jump" is index 2, so
    // its mask is 1 << 2 = 4; passing the index 2 itself would select bit 1, "Not Walkable".
    types.Class<NavMesh>("Engine.NavMesh")
        .StaticProperty("AllAreas", [] { return NavMeshArea::kAllAreas; })
        .Static("GetAreaFromName", &NavMesh::GetAreaFromName)
        .Static("RemoveAllNavMeshData", &NavMesh::RemoveAllNavMeshData)
        // local ok, hit = Engine.NavMesh.SamplePosition(p, 10, Engine.NavMesh.AllAreas)
        // local ok, hit = Engine.NavMesh.SamplePosition(p, 10, Engine.NavMesh.AllAreas)
        .Static("SamplePosition",
                [](Script::Stack position, float maxDistance, int32_t areaMask) {
                    lua_State* L = position.L;
                    NavMeshHit hit;
                    const Vector3& p = *Script::CheckObject<Vector3>(L, position.index, false);
                    // The push order is the order in which the script receives the results: the
                    // flag first, then the hit. After a miss the hit is still pushed, with its own
                    // flag false and an infinite distance, so the count of two holds either way.
                    lua_pushboolean(L, NavMesh::SamplePosition(p, hit, maxDistance, areaMask));
                    Script::Convert<NavMeshHit>::Push(L, hit);
                    return Script::Pushed{2};
                })
        .Static("CalculatePath",
                [](const Vector3& from, const Vector3& to, int32_t areaMask, const std::shared_ptr<NavMeshPath>& path) {
                    // The path is dereferenced without a test, so the script has to pass an
                    // existing NavMeshPath.
                    return NavMesh::CalculatePath(from, to, areaMask, *path);
                });
    types.Class<NavMeshModifier, Component>("Engine.NavMeshModifier")
        .Setting("overrideArea", &NavMeshModifier::overrideArea)
        .Setting("area", &NavMeshModifier::area)
        .Setting("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild);
    types.Class<NavMeshSurface, Component>("Engine.NavMeshSurface")
        .Setting("collectObjects", &NavMeshSurface::collectObjects)
        .Setting("defaultArea", &NavMeshSurface::defaultArea)
        .Property("building", &NavMeshSurface::Building)
        .Method("BuildNavMesh", &NavMeshSurface::BuildNavMesh)
        .Method("UpdateNavMesh", &NavMeshSurface::UpdateNavMesh)
        .Method("RemoveData", &NavMeshSurface::RemoveData);
    // Assigning destination goes through SetDestination but discards its result; a script that
    // must know whether the target was accepted calls the method instead.
    types.Class<NavMeshAgent, Component>("Engine.NavMeshAgent")
        .Setting("radius", &NavMeshAgent::radius)
        .Setting("height", &NavMeshAgent::height)
        .Setting("speed", &NavMeshAgent::speed)
        .Setting("acceleration", &NavMeshAgent::acceleration)
        .Setting("angularSpeed", &NavMeshAgent::angularSpeed)
        .Setting("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Setting("areaMask", &NavMeshAgent::areaMask)
        .Setting("updatePosition", &NavMeshAgent::updatePosition)
        .Setting("updateRotation", &NavMeshAgent::updateRotation)
        .Property("isStopped", &NavMeshAgent::IsStopped, &NavMeshAgent::SetIsStopped)
        .Property("velocity", &NavMeshAgent::Velocity, &NavMeshAgent::SetVelocity)
        .Property("destination", &NavMeshAgent::Destination,
                  [](NavMeshAgent& agent, const Vector3& target) { agent.SetDestination(target); })
        .Property("pathPending", &NavMeshAgent::PathPending)
        .Property("hasPath", &NavMeshAgent::HasPath)
        .Property("remainingDistance", &NavMeshAgent::RemainingDistance)
        .Property("isOnNavMesh", &NavMeshAgent::IsOnNavMesh)
        .Method("SetDestination", &NavMeshAgent::SetDestination)
        .Method("ResetPath", &NavMeshAgent::ResetPath)
        .Method("Warp", &NavMeshAgent::Warp);
}

}  // namespace Engine
