#pragma once
/// What a navigation surface is built from, gathered on the main thread so that the build itself
/// can run on a worker: the triangles of the colliders it collects, the boxes whose area a
/// modifier overrides, and the settings of the agents that walk it. All in world units.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/math/bounds.h"
#include "core/math/vector.h"

namespace Engine {

class NavMeshData;

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// Highest step an agent climbs.
    float agentClimb = 0.4f;
    /// Steepest walkable slope, in degrees.
    float agentSlope = 45.0f;
    /// Edge of a voxel across; a third of the radius keeps corners close to the colliders.
    float voxelSize = 0.5f / 3.0f;
};

struct NavMeshBuildSource {
    /// Three corners a triangle, wound so that a walkable face is counter-clockwise seen from
    /// above.
    std::vector<Vector3> vertices;
    std::vector<int32_t> triangles;
    /// Convex footprints on the xz plane with a height range, whose surface takes an area.
    struct Volume {
        std::vector<Vector3> corners;
        float minY = 0;
        float maxY = 0;
        int32_t area = 0;
    };
    std::vector<Volume> volumes;
    NavMeshBuildSettings settings;
};

/// Builds the walkable surface; throws InvalidOperationError when the surface is too large for one
/// tile or Recast runs out of memory. Input with nothing to walk on gives an empty surface. Thread-safe: it touches
/// nothing but its input.
std::shared_ptr<NavMeshData> BuildNavMeshData(const NavMeshBuildSource& source);

}  // namespace Engine
