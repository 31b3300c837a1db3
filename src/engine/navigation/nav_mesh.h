#pragma once
/// The navigation system: the surfaces that answer queries, and the queries. A surface takes part
/// from AddNavMeshData until it is removed; where several overlap, the nearest answer wins.
/// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/math/vector.h"
#include "engine/navigation/nav_mesh_area.h"
#include "engine/navigation/nav_mesh_data.h"

namespace Engine {

/// The corners of a computed path, first the start. Scripts hold it shared and fill it again.
class NavMeshPath {
public:
    const std::vector<Vector3>& Corners() const { return corners_; }
    NavMeshPathStatus Status() const { return status_; }
    void ClearCorners() {
        corners_.clear();
        status_ = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMesh;
    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    bool hit = false;
};

/// The place of one surface in the system, for removing it again.
using NavMeshDataInstance = int32_t;

class NavMesh {
public:
    static NavMeshDataInstance AddNavMeshData(std::shared_ptr<NavMeshData> data);
    /// Puts data in the place of the instance's, so that agents and queries move to it at once.
    static void ReplaceNavMeshData(NavMeshDataInstance instance, std::shared_ptr<NavMeshData> data);
    static void RemoveNavMeshData(NavMeshDataInstance instance);
    static void RemoveAllNavMeshData();
    static std::vector<std::shared_ptr<NavMeshData>> AllData();
    /// Raised whenever the set of surfaces changes; agents follow it.
    static uint64_t Version();

    /// The nearest point of any surface within maxDistance of position, on an area of the mask.
    static bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int32_t areaMask);
    /// A path over the first surface under both ends; false when there is none. A partial path
    /// (towards an end that cannot be reached) counts as found.
    static bool CalculatePath(const Vector3& from, const Vector3& to, int32_t areaMask, NavMeshPath& path);
    static int32_t GetAreaFromName(const std::string& name) { return NavMeshArea::FromName(name); }
};

}  // namespace Engine
