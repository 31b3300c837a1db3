#pragma once
/// Moves its object over the navigation surface towards a destination and steers around the
/// other agents on the way. Every agent takes part in one crowd over the surface under the first
/// agent placed; the crowd steps once a frame, in the first agent Update of the frame, and an
/// agent whose surface changes is put back on the new one where it stands, still bound for its
/// destination.
#include <cstdint>

#include "core/math/vector.h"
#include "engine/navigation/nav_mesh_area.h"
#include "engine/scene/component.h"

namespace Engine {

class NavMeshAgent : public Component {
public:
    // Settings; a change takes effect in the next frame.
    /// World units.
    float radius = 0.5f;
    float height = 2.0f;
    /// Top speed in world units per second; acceleration in world units per second squared.
    float speed = 3.5f;
    float acceleration = 8.0f;
    /// Turn rate, degrees per second.
    float angularSpeed = 120.0f;
    /// The agent stops when this close to its destination, in world units along the path.
    float stoppingDistance = 0.0f;
    int32_t areaMask = NavMeshArea::kAllAreas;
    bool updatePosition = true;
    bool updateRotation = true;

    /// False when the agent stands on no surface or the destination lies on none.
    bool SetDestination(const Vector3& target);
    Vector3 Destination() const { return destination_; }
    void ResetPath();
    /// Puts the agent on the surface at position; false when there is none there.
    bool Warp(const Vector3& position);

    bool IsStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);
    Vector3 Velocity() const;
    /// Only zero is kept: the crowd chooses the velocity of a moving agent.
    void SetVelocity(const Vector3& velocity);
    bool PathPending() const;
    bool HasPath() const { return moving_; }
    /// World units left along the path; infinity while the path is being found.
    float RemainingDistance() const;
    bool IsOnNavMesh() const { return slot_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class NavCrowd;

    Vector3 destination_;
    int32_t slot_ = -1;
    bool moving_ = false;
    bool stopped_ = false;
};

}  // namespace Engine
