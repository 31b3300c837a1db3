#pragma once
/// The world map's walkable ground: a surface over a rectangle of cells, with box obstacles kept
/// on it by id. Cells pack as index = x + y × grid, grid x along world +z and grid y along world
/// −x. Obstacles change the colliders at once and the surface at UpdateNavMesh, which rebuilds it
/// on a worker while the old surface answers. One instance, on a persistent object.
#include <cstdint>
#include <map>
#include <memory>

#include "core/math/vector.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_data.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/component.h"

namespace Korvane {

struct NavMeshBoxInfo {
    int32_t posIndex = 0;
    /// Footprint in cells.
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    Engine::Ref<Engine::BoxCollider> box;
};

class NavMeshMgr : public Engine::Component {
public:
    static NavMeshMgr* Instance;

    static void Init();
    static void DeInit();

    void InitNavMesh(const Engine::Vector3& pos, int32_t sizeX, int32_t sizeY, const Engine::Vector3& cameraDir,
                     float cellSize, int32_t grid, float offset);
    void AddOrUpdateObstacle(int32_t id, int32_t posIndex, int32_t sizeX, int32_t sizeY);
    bool DeleteObstacle(int32_t id);
    /// Rebuilds the surface from the obstacles as they stand; the result arrives in a later frame.
    void UpdateNavMesh();
    /// False and zeros for an unknown id.
    bool GetBoxInfo(int32_t id, int32_t& posIndex, int32_t& sizeX, int32_t& sizeY) const;
    /// A path over the walkable area from begin to the valid point nearest to end.
    bool FindNearestPos(const Engine::Vector3& begin, const Engine::Vector3& end, Engine::NavMeshPath& path) const;
    /// The point of the walkable area nearest to pos, within 50 world units.
    bool GetValidTargetPos(const Engine::Vector3& pos, Engine::Vector3& valid) const;
    /// The world centre of a footprint whose first cell is posIndex, lifted along the camera
    /// direction by layer.
    Engine::Vector3 Index2WorldPos(int32_t posIndex, int32_t sizeX, int32_t sizeY, float layer) const;

    Engine::NavMeshSurface* Surface() const { return _navMeshSurface.Get(); }
    const std::map<int32_t, NavMeshBoxInfo>& BoxInfos() const { return _boxInfos; }

    /// World units a valid point may lie from the one asked for.
    static constexpr float kValidPosDistance = 50.0f;

private:
    /// A world box of footprint cells, a margin inside them on every side; its x extent follows
    /// grid y and its z extent grid x, as the placement does.
    Engine::Vector3 BoxSize(int32_t sizeX, int32_t sizeY, float margin) const;

    Engine::Vector3 _cameraDir;
    Engine::Vector3 _pos;
    int32_t _sizeX = 0;
    int32_t _sizeY = 0;
    float _cellSize = 1;
    int32_t _grid = 1;
    float _offset = 0;
    Engine::Ref<Engine::NavMeshSurface> _navMeshSurface;
    std::map<int32_t, NavMeshBoxInfo> _boxInfos;
    std::shared_ptr<Engine::NavMeshData> _navMeshData;
    int32_t _walkableLayer = Engine::NavMeshArea::kWalkable;
    int32_t _notWalkableLayer = Engine::NavMeshArea::kNotWalkable;
};

}  // namespace Korvane
