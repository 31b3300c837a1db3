#pragma once
/// A built navigation surface: Detour's polygon mesh with the query object that answers on it.
/// Every polygon carries the area it was built with; queries take a mask of areas (bit 1 << area)
/// and walk only polygons whose area is in it. Queries are for the main thread; the data is
/// shared by the surface that built it and the navigation system that holds it.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/enum.h"
#include "core/math/bounds.h"
#include "core/math/vector.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace Engine {

/// How far a path reaches: to its end, towards it (the end cannot be reached), or not at all.
KORVANE_ENUM(NavMeshPathStatus, int32_t, PathComplete = 0, PathPartial = 1, PathInvalid = 2);

class NavMeshData {
public:
    /// Takes the mesh data that dtCreateNavMeshData made (freed with dtFree on failure).
    NavMeshData(unsigned char* tile, int tileSize, Bounds bounds);
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;
    ~NavMeshData();

    /// The box the surface was built in.
    const Bounds& GetBounds() const { return bounds_; }
    bool Empty() const { return polygonCount_ == 0; }

    /// The point of the surface nearest to position within maxDistance, on an area of the mask.
    bool SamplePosition(const Vector3& position, float maxDistance, int32_t areaMask, Vector3& nearest) const;
    /// The corners of the shortest path between the points of the surface nearest to from and to,
    /// found within searchExtent of them; the first corner is the start.
    NavMeshPathStatus CalculatePath(const Vector3& from, const Vector3& to, int32_t areaMask,
                                    std::vector<Vector3>& corners, float searchExtent = 2.0f) const;

    dtNavMesh* DetourMesh() const { return mesh_; }
    dtNavMeshQuery* DetourQuery() const { return query_; }

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    Bounds bounds_;
    int32_t polygonCount_ = 0;
};

}  // namespace Engine
