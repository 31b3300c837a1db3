/*
 * Turns collider triangles into a Detour tile by way of Recast. The triangles become voxels, the
 * voxels are marked with areas and shrunk by the agent radius, and the remaining ground is traced
 * into polygons that Detour packs. The steps share one Stages object and must run in order, since
 * each reads what the previous one filled in. A failing step throws, and Stages frees the
 * intermediate results on the way out.
 */
#include "engine/navigation/nav_mesh_build.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/error.h"
#include "engine/navigation/nav_mesh_area.h"
#include "engine/navigation/nav_mesh_data.h"

namespace Engine {

namespace {

// The vertex arrays are handed to Recast through the address of the first x, which works only
// without padding between vectors.
static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads vectors as three packed floats");

/// Recast keeps area 0 for "not walkable"; an area index a of ours is Recast area a + 1.
unsigned char RecastArea(int32_t area) {
    // The shift keeps Walkable, our 0, apart from Recast's null area: Walkable becomes 1 and Jump,
    // our 2, becomes 3.
    return area == NavMeshArea::kNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

/// Frees Recast's intermediate results however the build leaves.
struct Stages {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* mesh = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~Stages() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(mesh);
        rcFreePolyMeshDetail(detail);
    }
};

void Check(bool ok, const char* stage) {
    if (!ok) throw InvalidOperationError(std::string("building the navigation surface failed at ") + stage);
}

rcConfig MakeConfig(const NavMeshBuildSource& source, const Bounds& box) {
    const NavMeshBuildSettings& s = source.settings;
    rcConfig config{};
    config.cs = s.voxelSize;
    // Cells are half as high as they are wide, but not under 0.05: a voxelSize of 0.08 would give
    // 0.04 and gets 0.05.
    config.ch = std::max(0.05f, s.voxelSize * 0.5f);
    config.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so voxels don't grant an agent more than
    // its settings allow. With cells 0.2 wide and 0.1 high, a height of 1.85 takes 19 cells, a
    // climb of 0.45 takes 4 and a radius of 0.5 takes 3.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(s.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region sizes are counted in cells, not world units: regions under 64 cells that stand alone
    // are dropped, and those under 400 are merged into a neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6;
    config.detailSampleMaxError = config.ch;
    const Vector3 lo = box.min(), hi = box.max();
    std::memcpy(config.bmin, &lo.x, sizeof config.bmin);
    std::memcpy(config.bmax, &hi.x, sizeof config.bmax);
    // Needs the bounds and cell size set above; it derives the grid's width and height from them.
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

// Reads the first vertex at once, so the source must hold at least one.
Bounds BoxOf(const NavMeshBuildSource& source) {
    const std::vector<Vector3>& vertices = source.vertices;
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Room above the highest face for the agents that stand on it.
    hi.y += source.settings.agentHeight;
    // Leaves some depth under the lowest face. Flat ground at y = 0 with agents 2 high gives a box
    // from -0.1 to 2, where the bare vertices would give it no height.
    lo.y -= 0.1f;
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

void Rasterize(rcContext& context, const NavMeshBuildSource& source, const rcConfig& config, Stages& stages) {
    Check(rcCreateHeightfield(&context, *stages.solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                              config.ch),
          "the height field");
    const int vertexCount = static_cast<int>(source.vertices.size());
    const int triangleCount = static_cast<int>(source.triangles.size() / 3);
    // Triangles start as not walkable, and the slope test marks only those flat enough. Steeper
    // ones are still rasterised and so act as obstacles.
    std::vector<unsigned char> areas(triangleCount, RC_NULL_AREA);
    const float* vertices = &source.vertices.front().x;
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, source.triangles.data(),
                            triangleCount, areas.data());
    Check(rcRasterizeTriangles(&context, vertices, vertexCount, source.triangles.data(), areas.data(), triangleCount,
                               *stages.solid, config.walkableClimb),
          "rasterising");
    // The filters work on the solid field and must precede the compact one built from it. The
    // first lets agents step onto low obstacles, the second removes ledges beside drops higher
    // than the climb, and the third removes ground without headroom.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *stages.solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *stages.solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *stages.solid);
}

void MarkVolumes(rcContext& context, const NavMeshBuildSource& source, const rcConfig& config, Stages& stages) {
    Check(rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *stages.solid,
                                    *stages.compact),
          "the compact height field");
    // Volumes apply in order, so the later of two overlapping ones decides the area, except that
    // ground already made not walkable stays so. Fewer than three corners enclose nothing and are
    // skipped.
    for (const NavMeshBuildSource::Volume& volume : source.volumes) {
        if (volume.corners.size() < 3) continue;
        // Walkable areas take a volume's area in place of their own.
        rcMarkConvexPolyArea(&context, &volume.corners.front().x, static_cast<int>(volume.corners.size()), volume.minY,
                             volume.maxY, RecastArea(volume.area), *stages.compact);
    }
    // Eroding after the volumes keeps agents a radius away from the blocked ones as well.
    Check(rcErodeWalkableArea(&context, config.walkableRadius, *stages.compact), "eroding");
}

void BuildPolygons(rcContext& context, const rcConfig& config, Stages& stages) {
    // The region step reads this distance field to grow regions from the most open ground
    // outwards.
    Check(rcBuildDistanceField(&context, *stages.compact), "the distance field");
    Check(rcBuildRegions(&context, *stages.compact, 0, config.minRegionArea, config.mergeRegionArea), "regions");
    Check(
        rcBuildContours(&context, *stages.compact, config.maxSimplificationError, config.maxEdgeLen, *stages.contours),
        "contours");
    Check(rcBuildPolyMesh(&context, *stages.contours, config.maxVertsPerPoly, *stages.mesh), "polygons");
    Check(rcBuildPolyMeshDetail(&context, *stages.mesh, *stages.compact, config.detailSampleDist,
                                config.detailSampleMaxError, *stages.detail),
          "the detail mesh");
    rcPolyMesh& mesh = *stages.mesh;
    for (int i = 0; i < mesh.npolys; ++i) {
        // Back from Recast's areas to ours; the flag of an area is the bit that masks select.
        // Ground that no volume overrides keeps the slope test's mark, RC_WALKABLE_AREA.
        const int id = mesh.areas[i];
        // A Jump volume arrives as 3 and returns to 2, giving the flag 1 << 2 = 4. Ground under a
        // Walkable volume arrives as 1 and returns to 0, the same as unmarked ground.
        const int area = id == RC_NULL_AREA ? NavMeshArea::kNotWalkable : id == RC_WALKABLE_AREA ? 0 : id - 1;
        mesh.areas[i] = static_cast<unsigned char>(area);
        // Flags have 16 bits, so areas 0 to 15 fit; a higher index would lose its bit and no mask
        // could select the polygon.
        mesh.flags[i] = static_cast<unsigned short>(1u << area);
    }
}

std::shared_ptr<NavMeshData> ToDetour(const NavMeshBuildSource& source, const rcConfig& config, Stages& stages,
                                      const Bounds& box) {
    const rcPolyMesh& mesh = *stages.mesh;
    const rcPolyMeshDetail& detail = *stages.detail;
    // Ground can vanish entirely, for instance when it is too steep or narrower than the agent.
    // That is a valid, empty result and not an error.
    if (mesh.npolys == 0) return std::make_shared<NavMeshData>(nullptr, 0, box);
    // Polygons refer to vertices by 16-bit index, with 0xffff reserved as the mark for no vertex.
    Check(mesh.nverts < 0xffff, "the vertex limit of one tile");
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These sizes are in world units, unlike the cell counts in config.
    params.walkableHeight = source.settings.agentHeight;
    params.walkableRadius = source.settings.agentRadius;
    params.walkableClimb = source.settings.agentClimb;
    std::memcpy(params.bmin, mesh.bmin, sizeof params.bmin);
    std::memcpy(params.bmax, mesh.bmax, sizeof params.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* tile = nullptr;
    int tileSize = 0;
    // Detour copies what params points at into the new tile, so the stages can be freed
    // afterwards. The buffer itself is passed on with its size and isn't freed here.
    Check(dtCreateNavMeshData(&params, &tile, &tileSize), "the Detour tile");
    return std::make_shared<NavMeshData>(tile, tileSize, box);
}

}  // namespace

std::shared_ptr<NavMeshData> BuildNavMeshData(const NavMeshBuildSource& source) {
    if (source.triangles.empty()) return std::make_shared<NavMeshData>(nullptr, 0, Bounds());
    const Bounds box = BoxOf(source);
    const rcConfig config = MakeConfig(source, box);
    rcContext context(false);
    Stages stages;
    // Tested before the first step, because the steps dereference these pointers unchecked.
    Check(stages.solid && stages.compact && stages.contours && stages.mesh && stages.detail, "allocating");
    Rasterize(context, source, config, stages);
    MarkVolumes(context, source, config, stages);
    BuildPolygons(context, config, stages);
    return ToDetour(source, config, stages, box);
}

}  // namespace Engine
