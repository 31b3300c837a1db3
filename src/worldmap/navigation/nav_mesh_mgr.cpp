/*
 * Builds the ground from one flat box collider and parents each obstacle's box under the same
 * object, so a collection limited to that object's children finds both. Init creates the manager
 * and InitNavMesh the ground; obstacles come after both, since they hang from the surface and are
 * placed by the stored origin, cell size and grid. Edits change the colliders and the id map, and
 * UpdateNavMesh then carries them into the surface. Path queries ask the engine's navigation data,
 * not the boxes.
 */
#include "worldmap/navigation/nav_mesh_mgr.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/format.h"
#include "engine/navigation/nav_mesh_modifier.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

using Engine::Vector3;

NavMeshMgr* NavMeshMgr::Instance = nullptr;

namespace {

/// The box is a unit high with its top face at its object's height.
constexpr Vector3 kBoxCenter{0, -0.5f, 0};
/// Left between an obstacle's box and the edge of its cells, world units.
constexpr float kObstacleMargin = 0.15f;
constexpr float kMinObstacleExtent = 0.1f;

}  // namespace

// Does nothing once an instance exists. Instance is assigned last, after the area numbers are
// looked up, so code that sees it non-null finds them filled in.
void NavMeshMgr::Init() {
    if (Instance) return;
    Engine::SceneObject* object = Engine::SceneObject::Create("NavMeshMgr");
    Engine::DontDestroyOnLoad(object);
    NavMeshMgr* mgr = object->AddComponent<NavMeshMgr>();
    mgr->_walkableLayer = Engine::NavMesh::GetAreaFromName("Walkable");
    mgr->_notWalkableLayer = Engine::NavMesh::GetAreaFromName("Not Walkable");
    Instance = mgr;
}

void NavMeshMgr::DeInit() {
    if (!Instance) return;
    NavMeshMgr* mgr = Instance;
    if (Engine::NavMeshSurface* surface = mgr->_navMeshSurface.Get()) {
        surface->RemoveData();
        // Obstacle objects are children of this one and go with it, so clearing the map below is
        // enough for them.
        Engine::DestroyImmediate(surface->GetSceneObject());
    }
    Engine::NavMesh::RemoveAllNavMeshData();
    mgr->_navMeshSurface = nullptr;
    mgr->_navMeshData.reset();
    mgr->_boxInfos.clear();
    Instance = nullptr;
    Engine::DestroyImmediate(mgr->GetSceneObject());
}

Vector3 NavMeshMgr::Index2WorldPos(int32_t posIndex, int32_t sizeX, int32_t sizeY, float layer) const {
    int32_t y = static_cast<int32_t>(std::floor(static_cast<float>(posIndex) / static_cast<float>(_grid)));
    int32_t x = posIndex % _grid;
    // A negative x packs into the row before: with grid 1000, x = -1 and y = 2 give 1999, which
    // first unpacks as x = 999, y = 1. An x above half the grid is therefore read as negative and
    // y raised by one, back to -1 and 2.
    if (x < 0 || x > _grid / 2) {
        x -= _grid;
        y += 1;
    }
    const int cellsY = sizeY / 2 + y, cellsX = sizeX / 2 + x;  // whole cells from the corner
    const Vector3 centre(_pos.x - _cellSize * static_cast<float>(cellsY), _pos.y,
                         _pos.z + _cellSize * static_cast<float>(cellsX));
    return centre + _cameraDir * layer;
}

Vector3 NavMeshMgr::BoxSize(int32_t sizeX, int32_t sizeY, float margin) const {
    // With cell size 1 and margin 0.15, three cells give 2.7. The minimum keeps the extent above
    // zero when both margins use up a small footprint.
    const float alongZ = std::max(kMinObstacleExtent, _cellSize * static_cast<float>(sizeX) - 2 * margin);
    const float alongX = std::max(kMinObstacleExtent, _cellSize * static_cast<float>(sizeY) - 2 * margin);
    return {alongX, 1, alongZ};
}

void NavMeshMgr::InitNavMesh(const Vector3& pos, int32_t sizeX, int32_t sizeY, const Vector3& cameraDir, float cellSize,
                             int32_t grid, float offset) {
    _sizeX = sizeX;
    _sizeY = sizeY;
    _cameraDir = cameraDir;
    _cellSize = cellSize;
    _grid = grid;
    _offset = offset;
    _pos = pos + cameraDir * offset;
    Engine::SceneObject* object = Engine::SceneObject::Create("NavMeshSurface");
    Engine::DontDestroyOnLoad(object);
    object->GetTransform()->SetPosition(
        {_pos.x - static_cast<float>(sizeY) * cellSize / 2, _pos.y, _pos.z + static_cast<float>(sizeX) * cellSize / 2});
    auto* box = object->AddComponent<Engine::BoxCollider>();
    box->SetSize(BoxSize(sizeX, sizeY, 0));
    box->SetCenter(kBoxCenter);
    auto* surface = object->AddComponent<Engine::NavMeshSurface>();
    surface->collectObjects = Engine::CollectObjects::Children;
    surface->BuildNavMesh();
    _navMeshSurface = surface;
    _navMeshData = surface->GetNavMeshData();
}

void NavMeshMgr::AddOrUpdateObstacle(int32_t id, int32_t posIndex, int32_t sizeX, int32_t sizeY) {
    NavMeshBoxInfo& info = _boxInfos[id];
    // A known id keeps its object, which is only moved and resized, so repeated calls don't pile
    // up boxes.
    if (!info.box) {
        Engine::SceneObject* object = Engine::SceneObject::Create(Engine::Format("obstacle_{0}", id));
        object->GetTransform()->SetParent(_navMeshSurface->GetTransform(), false);
        auto* modifier = object->AddComponent<Engine::NavMeshModifier>();
        modifier->overrideArea = true;
        modifier->area = _notWalkableLayer;
        info.box = object->AddComponent<Engine::BoxCollider>();
    }
    info.posIndex = posIndex;
    info.sizeX = sizeX;
    info.sizeY = sizeY;
    info.box->GetTransform()->SetPosition(Index2WorldPos(posIndex, sizeX, sizeY, 0));
    info.box->SetSize(BoxSize(sizeX, sizeY, kObstacleMargin));
    info.box->SetCenter(kBoxCenter);
}

bool NavMeshMgr::DeleteObstacle(int32_t id) {
    const auto found = _boxInfos.find(id);
    if (found == _boxInfos.end()) return false;
    // Destroyed at once, so an UpdateNavMesh later in the same frame no longer collects this box.
    if (Engine::BoxCollider* box = found->second.box.Get()) Engine::DestroyImmediate(box->GetSceneObject());
    _boxInfos.erase(found);
    return true;
}

void NavMeshMgr::UpdateNavMesh() {
    if (Engine::NavMeshSurface* surface = _navMeshSurface.Get()) surface->UpdateNavMesh();
}

bool NavMeshMgr::GetBoxInfo(int32_t id, int32_t& posIndex, int32_t& sizeX, int32_t& sizeY) const {
    const auto found = _boxInfos.find(id);
    if (found == _boxInfos.end()) {
        posIndex = sizeX = sizeY = 0;
        return false;
    }
    posIndex = found->second.posIndex;
    sizeX = found->second.sizeX;
    sizeY = found->second.sizeY;
    return true;
}

bool NavMeshMgr::GetValidTargetPos(const Vector3& pos, Vector3& valid) const {
    Engine::NavMeshHit hit;
    if (!Engine::NavMesh::SamplePosition(pos, hit, kValidPosDistance, 1 << _walkableLayer)) {
        // Zero can also be a real position, so callers must test the result, not the point.
        valid = Vector3::zero;
        return false;
    }
    valid = hit.position;
    return true;
}

bool NavMeshMgr::FindNearestPos(const Vector3& begin, const Vector3& end, Engine::NavMeshPath& path) const {
    Vector3 valid;
    // Only the end is snapped to the surface; begin is passed on as given. When no valid point is
    // found, path is left untouched.
    if (!GetValidTargetPos(end, valid)) return false;
    return Engine::NavMesh::CalculatePath(begin, valid, 1 << _walkableLayer, path);
}

}  // namespace Korvane
