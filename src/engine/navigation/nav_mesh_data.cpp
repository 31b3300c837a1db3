/*
 * Wraps a Detour mesh and its query object, and answers nearest-point and path questions on them.
 * The constructor takes over one tile of mesh data, and the query object then reads from that mesh
 * for as long as both live. With no tile both pointers stay null, and the queries report failure
 * instead of touching Detour.
 */
#include "engine/navigation/nav_mesh_data.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>

#include "core/error.h"
#include "engine/navigation/detour_floats.h"

namespace Engine {

namespace {

/// Polygons a path may cross and corners it may have; a path that needs more ends partial.
constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxQueryNodes = 4096;

// Detour keeps polygon flags in 16 bits, so only areas 0 to 15 can be selected. A polygon passes
// when it shares a bit with the mask: -1 becomes 0xffff, and 0 matches nothing.
dtQueryFilter MaskFilter(int32_t areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

using DetourFloats::F;

}  // namespace

NavMeshData::NavMeshData(unsigned char* tile, int tileSize, Bounds bounds) : bounds_(bounds) {
    if (!tile) return;
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(tile, tileSize, DT_TILE_FREE_DATA))) {
        // The mesh owns the tile only once init succeeded.
        dtFree(tile);
        // A constructor that throws never gets its destructor run, so both objects are freed by
        // hand; Detour's free functions accept null.
        dtFreeNavMesh(mesh_);
        dtFreeNavMeshQuery(query_);
        throw InvalidOperationError("the navigation surface could not be loaded");
    }
    query_->init(mesh_, kMaxQueryNodes);
    // The const reference selects the public getTile; the non-const overload is private to
    // dtNavMesh.
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        if (const dtMeshTile* t = mesh.getTile(i); t && t->header) polygonCount_ += t->header->polyCount;
    }
}

NavMeshData::~NavMeshData() {
    // The query object points into the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavMeshData::SamplePosition(const Vector3& position, float maxDistance, int32_t areaMask, Vector3& nearest) const {
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!query_ || !(maxDistance >= 0)) return false;
    const dtQueryFilter filter = MaskFilter(areaMask);
    const Vector3 extents(maxDistance, maxDistance, maxDistance);
    dtPolyRef ref = 0;
    Vector3 found;
    // Success with ref 0 means that no polygon lies within the extents.
    if (dtStatusFailed(query_->findNearestPoly(F(position), F(extents), &filter, &ref, F(found))) || ref == 0)
        return false;
    // Detour searches a box, not a ball: with maxDistance 1, a point offset by 0.9 on each axis
    // fits the box but is about 1.56 away.
    if (Vector3::Distance(found, position) > maxDistance) return false;
    nearest = found;
    return true;
}

NavMeshPathStatus NavMeshData::CalculatePath(const Vector3& from, const Vector3& to, int32_t areaMask,
                                             std::vector<Vector3>& corners, float searchExtent) const {
    corners.clear();
    if (!query_) return NavMeshPathStatus::PathInvalid;
    const dtQueryFilter filter = MaskFilter(areaMask);
    const Vector3 extents(searchExtent, searchExtent, searchExtent);
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (dtStatusFailed(query_->findNearestPoly(F(from), F(extents), &filter, &startRef, F(start))) || !startRef ||
        dtStatusFailed(query_->findNearestPoly(F(to), F(extents), &filter, &endRef, F(end))) || !endRef)
        return NavMeshPathStatus::PathInvalid;
    std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    int polygonCount = 0;
    const dtStatus found =
        query_->findPath(startRef, endRef, F(start), F(end), &filter, polygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(found) || polygonCount == 0) return NavMeshPathStatus::PathInvalid;
    // A partial path ends on the polygon nearest to the end: its corners run to the closest point.
    Vector3 last = end;
    if (polygons[polygonCount - 1] != endRef)
        query_->closestPointOnPoly(polygons[polygonCount - 1], F(end), F(last), nullptr);
    // Detour writes the corners straight into the vector's storage, so it gets its full size first
    // and is trimmed to cornerCount afterwards.
    corners.resize(kMaxPathPolygons);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(F(start), F(last), polygons.data(), polygonCount, F(corners[0]),
                                                nullptr, nullptr, &cornerCount, kMaxPathPolygons))) {
        corners.clear();
        return NavMeshPathStatus::PathInvalid;
    }
    corners.resize(cornerCount);
    // A path cut off at kMaxPathPolygons need not carry the partial flag, but its last polygon
    // differs from endRef, so both are tested.
    return polygons[polygonCount - 1] == endRef && !dtStatusDetail(found, DT_PARTIAL_RESULT)
               ? NavMeshPathStatus::PathComplete
               : NavMeshPathStatus::PathPartial;
}

}  // namespace Engine
