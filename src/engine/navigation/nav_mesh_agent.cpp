/*
 * Moves agents through one shared Detour crowd. Enabling an agent joins it to the crowd, and each
 * Update asks for a step, of which only the first in a frame advances the simulation; the agent
 * then copies its simulated position and heading to its transform. An agent's slot_ is its index
 * in the current crowd, or -1 while it isn't placed. When the surfaces change, the crowd is made
 * again and slots are handed out anew. The crowd holds plain pointers, so an agent must leave
 * before it is destroyed.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/navigation/detour_floats.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

/// Agents a crowd holds before it is made again with twice the room.
constexpr int kFirstCapacity = 64;
/// The widest agent the crowd's neighbour grid is laid out for, world units.
constexpr float kMaxAgentRadius = 4.0f;
/// How far off the surface an agent or a destination may be and still be placed on it.
constexpr float kPlaceExtent = 2.0f;
/// The crowd slows agents down near their target: this close counts as there.
constexpr float kArrivalDistance = 0.05f;

using DetourFloats::F;
using DetourFloats::V;

struct CrowdFree {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

}  // namespace

/// The one crowd of the process, made again whenever the navigation system's surfaces change.
class NavCrowd {
public:
    static NavCrowd& Instance() {
        static NavCrowd crowd;
        return crowd;
    }

    void Join(NavMeshAgent* agent) {
        if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
        // A full crowd is made again with room for twice as many.
        if (crowd_ && static_cast<int>(agents_.size()) > capacity_) version_ = ~uint64_t{0};
        // Setting version_ to all ones makes this call see a mismatch and rebuild. With 64 places,
        // the 65th agent triggers it and the new crowd has room for 130.
        Refresh();
        // A rebuild has already placed the agent, as it is in the list by then; only an agent
        // joining an unchanged crowd still needs a place.
        if (agent->slot_ < 0) Place(agent, agent->GetTransform()->Position());
    }
    // Calling this twice does no harm: the slot is already -1 and the list no longer holds the
    // agent. OnDisable and OnDestroy both rely on that.
    void Leave(NavMeshAgent* agent) {
        if (crowd_ && agent->slot_ >= 0) crowd_->removeAgent(agent->slot_);
        agent->slot_ = -1;
        std::erase(agents_, agent);
    }
    /// Brings the crowd up to date with the surfaces, then steps it once a frame.
    void Step() {
        Refresh();
        const int64_t frame = Time::frameCount();
        // The frame is marked as stepped only when a crowd exists, so one made later in the same
        // frame can still take its step.
        if (frame == steppedFrame_ || !crowd_) return;
        steppedFrame_ = frame;
        for (NavMeshAgent* agent : agents_)
            Configure(agent);
        crowd_->update(Time::deltaTime(), nullptr);
    }

    // Gives up the old slot before looking for a new one, so a failed placement leaves the agent
    // outside the crowd. An agent under way has its destination requested again, because a new
    // slot starts without a target.
    bool Place(NavMeshAgent* agent, const Vector3& position) {
        if (!crowd_) return false;
        if (agent->slot_ >= 0) crowd_->removeAgent(agent->slot_);
        agent->slot_ = -1;
        Vector3 onSurface;
        if (!data_->SamplePosition(position, kPlaceExtent, agent->areaMask, onSurface)) return false;
        const dtCrowdAgentParams params = Params(*agent);
        agent->slot_ = crowd_->addAgent(F(onSurface), &params);
        if (agent->slot_ < 0) return false;
        if (agent->moving_ && !Request(agent)) agent->moving_ = false;
        return true;
    }
    bool Request(NavMeshAgent* agent) {
        if (!crowd_ || agent->slot_ < 0) return false;
        // A stopped agent counts as accepted without a request; SetIsStopped(false) sends the
        // remembered destination later.
        if (agent->stopped_) return true;
        dtPolyRef ref = 0;
        Vector3 target;
        const Vector3 extents(kPlaceExtent, kPlaceExtent, kPlaceExtent);
        const dtQueryFilter* filter = crowd_->getFilter(0);
        dtStatus status =
            crowd_->getNavMeshQuery()->findNearestPoly(F(agent->destination_), F(extents), filter, &ref, &target.x);
        // Detour reports success with a zero reference when no polygon lies in the search box, so
        // the status alone isn't enough.
        if (dtStatusFailed(status) || ref == 0) return false;
        return crowd_->requestMoveTarget(agent->slot_, ref, F(target));
    }
    void Halt(NavMeshAgent* agent) {
        if (!crowd_ || agent->slot_ < 0) return;
        crowd_->resetMoveTarget(agent->slot_);
        // Dropping the target would leave the agent to brake at its acceleration; clearing the
        // velocities brings it to rest at once.
        if (dtCrowdAgent* a = crowd_->getEditableAgent(agent->slot_)) {
            dtVset(a->vel, 0, 0, 0);
            dtVset(a->dvel, 0, 0, 0);
            dtVset(a->nvel, 0, 0, 0);
        }
    }
    // The pointer leads into the crowd's own storage and must not be kept across a Step or Join,
    // which may make the crowd again.
    const dtCrowdAgent* Agent(const NavMeshAgent* agent) const {
        return crowd_ && agent->slot_ >= 0 ? crowd_->getAgent(agent->slot_) : nullptr;
    }

private:
    static dtCrowdAgentParams Params(const NavMeshAgent& agent) {
        dtCrowdAgentParams params{};
        // The crowd is initialised for this largest radius, so a wider agent is simulated at the
        // limit. The ranges below grow with the radius: 0.5 gives a neighbour range of 6 and a
        // path optimisation range of 15.
        params.radius = std::min(agent.radius, kMaxAgentRadius);
        params.height = agent.height;
        params.maxAcceleration = agent.acceleration;
        params.maxSpeed = agent.speed;
        params.collisionQueryRange = params.radius * 12.0f;
        params.pathOptimizationRange = params.radius * 30.0f;
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
        params.obstacleAvoidanceType = 3;
        params.separationWeight = 2.0f;
        return params;
    }
    void Configure(NavMeshAgent* agent) {
        if (agent->slot_ < 0) return;
        const dtCrowdAgentParams params = Params(*agent);
        crowd_->updateAgentParameters(agent->slot_, &params);
    }
    /// Makes the crowd again over the first surface, with room for every agent, and puts the
    /// agents back where they stand.
    void Refresh() {
        // While agents wait without a crowd, the version test alone doesn't end the call, so the
        // search for a usable surface is repeated each time.
        if (version_ == NavMesh::Version() && (crowd_ || agents_.empty())) return;
        version_ = NavMesh::Version();
        // The crowd goes before the data, because it works on the mesh that the data holds.
        crowd_.reset();
        data_.reset();
        for (const auto& data : NavMesh::AllData()) {
            if (!data->Empty()) {
                data_ = data;
                break;
            }
        }
        // Old slots mean nothing in the new crowd. Left in place, they would make Place remove
        // whichever agent had just received that index.
        for (NavMeshAgent* agent : agents_)
            agent->slot_ = -1;
        if (!data_) return;
        crowd_.reset(dtAllocCrowd());
        capacity_ = std::max<int>(kFirstCapacity, static_cast<int>(agents_.size()) * 2);
        if (!crowd_->init(capacity_, kMaxAgentRadius, data_->DetourMesh())) {
            crowd_.reset();
            return;
        }
        for (NavMeshAgent* agent : agents_)
            Place(agent, agent->GetTransform()->Position());
    }
    std::vector<NavMeshAgent*> agents_;
    // Declared before crowd_ so that it is destroyed after it; it also keeps the mesh alive once
    // the surface is removed from the registry.
    std::shared_ptr<NavMeshData> data_;
    std::unique_ptr<dtCrowd, CrowdFree> crowd_;
    uint64_t version_ = ~uint64_t{0};
    int64_t steppedFrame_ = -1;
    int capacity_ = 0;
};

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    NavCrowd& crowd = NavCrowd::Instance();
    // Picks up changed surfaces first, so that slot_ belongs to the current crowd when it is
    // tested.
    crowd.Step();
    if (slot_ < 0) return moving_ = false;
    moving_ = crowd.Request(this);
    return moving_;
}

void NavMeshAgent::ResetPath() {
    moving_ = false;
    NavCrowd::Instance().Halt(this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavCrowd& crowd = NavCrowd::Instance();
    crowd.Step();
    if (!crowd.Place(this, position)) return false;
    // The transform takes the point found on the surface, which can differ from the one asked for.
    if (const dtCrowdAgent* a = crowd.Agent(this)) GetTransform()->SetPosition(V(a->npos));
    return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (stopped == stopped_) return;
    // Must be set before Request, which sends nothing while the agent is stopped. moving_ outlives
    // the stop and tells whether there is a move to resume.
    stopped_ = stopped;
    NavCrowd& crowd = NavCrowd::Instance();
    if (stopped)
        crowd.Halt(this);
    else if (moving_)
        moving_ = crowd.Request(this);
}

Vector3 NavMeshAgent::Velocity() const {
    const dtCrowdAgent* a = NavCrowd::Instance().Agent(this);
    return a ? V(a->vel) : Vector3::zero;
}

void NavMeshAgent::SetVelocity(const Vector3& velocity) {
    if (velocity.sqrMagnitude() == 0) NavCrowd::Instance().Halt(this);
    // Halting dropped the target: ask again so that the move goes on from rest.
    if (moving_ && !stopped_) NavCrowd::Instance().Request(this);
}

bool NavMeshAgent::PathPending() const {
    const dtCrowdAgent* a = NavCrowd::Instance().Agent(this);
    if (!a || !moving_) return false;
    return a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::RemainingDistance() const {
    const dtCrowdAgent* a = NavCrowd::Instance().Agent(this);
    if (!a || !moving_) return 0;
    if (PathPending()) return std::numeric_limits<float>::infinity();
    float left = 0;
    Vector3 from = V(a->npos);
    // Sums the legs through the visible corners. From (0,0,0) over (3,0,0) to (3,0,4) is 3 + 4 =
    // 7; if that isn't the end and the target is (3,0,10), the straight 6 makes it 13.
    for (int i = 0; i < a->ncorners; ++i) {
        const Vector3 corner = V(&a->cornerVerts[static_cast<size_t>(i) * 3]);
        left += Vector3::Distance(from, corner);
        from = corner;
    }
    // Corners beyond the few the crowd looks ahead to: the rest is at least the straight way.
    const bool seesEnd = a->ncorners > 0 && (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!seesEnd) left += Vector3::Distance(from, V(a->targetPos));
    return left;
}

void NavMeshAgent::OnEnable() { NavCrowd::Instance().Join(this); }

void NavMeshAgent::OnDisable() { NavCrowd::Instance().Leave(this); }

void NavMeshAgent::OnDestroy() { NavCrowd::Instance().Leave(this); }

void NavMeshAgent::Update() {
    NavCrowd& crowd = NavCrowd::Instance();
    crowd.Step();
    const dtCrowdAgent* a = crowd.Agent(this);
    if (!a) return;
    Transform* t = GetTransform();
    if (updatePosition) t->SetPosition(V(a->npos));
    // Height is left out so that the agent turns about the vertical and doesn't tilt on slopes.
    // The test below skips speeds under 0.01, where the direction is unreliable.
    const Vector3 velocity(a->vel[0], 0, a->vel[2]);
    if (updateRotation && velocity.sqrMagnitude() > 1e-4f)
        t->SetRotation(Quaternion::RotateTowards(t->Rotation(), Quaternion::LookRotation(velocity),
                                                 angularSpeed * Time::deltaTime()));
    // With a stoppingDistance of 0 the agent arrives at 0.05, since the crowd slows down near the
    // target. A stopped agent is left out because halting dropped its crowd target, and its move
    // must survive for resuming.
    if (moving_ && !stopped_ && !PathPending() && RemainingDistance() <= std::max(stoppingDistance, kArrivalDistance)) {
        // Arrived: the path is kept, the agent comes to rest.
        crowd.Halt(this);
        moving_ = false;
    }
}

}  // namespace Engine
