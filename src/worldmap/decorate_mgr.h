#pragma once
/// The decorations of the world map's close level of detail. Block activations and releases,
/// and the scripts' show and hide requests, queue one task a decoration cell; each frame the
/// queue is worked from its front until 3 whole milliseconds have passed, and the objects come
/// from the object-wrapper pool. Only the latest request for a cell counts: a queued task whose
/// type is no longer the cell's latest is dropped when it is reached, so a block that leaves and
/// comes back before its tasks ran costs no object churn. Other levels show no decorations: on
/// leaving level 0 every object and task goes. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include <absl/container/flat_hash_map.h>

#include "core/enum.h"
#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/scene/scene_object.h"
#include "framework/singleton.h"
#include "worldmap/map_coord_helper.h"
#include "worldmap/stopwatch.h"

namespace Korvane {

class ObjWrapper;

class DecorateMgr : public Singleton<DecorateMgr> {
public:
    KORVANE_NESTED_ENUM(TaskType, int32_t, Create = 0, Delete = 1, Show = 2, Hide = 3);

    struct DecorateTask {
        MapLogicCoord coord;  // the decoration's origin cell
        TaskType type = TaskType::Create;
        int32_t cfgID = 0;  // for Create and Show
    };

    static constexpr int32_t TaskProcessTimeOneFrame = 3;  // whole milliseconds a frame
    static constexpr float ViewOffset = 5;                 // world units added on each side of the view

    /// Makes "MapDecorateRoot", reads the static map data and follows the level of detail.
    void Init();
    void DeInit();
    /// The frame's run of queued tasks.
    void Update();
    /// At level 0: the blocks under the view rectangle, grown by the margin, become active.
    void CameraViewChange(const Engine::Vector3& leftDown, const Engine::Vector3& rightTop);
    void ShowMapDecorate(int32_t posX, int32_t posY, int32_t serverID, int32_t sizeX, int32_t sizeY);
    void HideMapDecorate(int32_t posX, int32_t posY, int32_t serverID, int32_t sizeX, int32_t sizeY);

    void AddCreateTask(const MapLogicCoord& coord, int32_t cfgID) { AddTask(coord, TaskType::Create, cfgID); }
    void AddDeleteTask(const MapLogicCoord& coord) { AddTask(coord, TaskType::Delete, 0); }
    void AddShowTask(const MapLogicCoord& coord, int32_t cfgID) { AddTask(coord, TaskType::Show, cfgID); }
    void AddHideTask(const MapLogicCoord& coord) { AddTask(coord, TaskType::Hide, 0); }

    void OnLoadChange(int32_t lod);

    int32_t CurLod() const { return _curLod; }
    int32_t PendingTaskCount() const { return static_cast<int32_t>(_pendingTaskList.size() - _pendingHead); }
    int32_t DecorationCount() const { return static_cast<int32_t>(_curDecorates.size()); }
    /// The decoration object at an origin cell, or none.
    std::shared_ptr<ObjWrapper> GetDecorate(const MapLogicCoord& coord) const;
    Engine::SceneObject* DecorateRoot() const { return _decorateRoot.Get(); }
    /// Decoration objects whose template instance has not arrived yet.
    int32_t LoadingCount() const;
    /// Tasks carried out in the last frame's run.
    int32_t LastRunExecuted() const { return _lastRunExecuted; }

private:
    friend class Singleton<DecorateMgr>;
    DecorateMgr() = default;

    void AddTask(const MapLogicCoord& coord, TaskType type, int32_t cfgID);
    void Execute(const DecorateTask& task);
    void Create(const MapLogicCoord& coord, int32_t cfgID);
    void ReleaseAll();
    void ClearQueue();

    // The queue is worked from `_pendingHead`; walked tasks are dropped in bulk, so a frame's
    // run moves no memory and a settled queue allocates nothing.
    std::vector<DecorateTask> _pendingTaskList;
    size_t _pendingHead = 0;
    absl::flat_hash_map<MapLogicCoord, TaskType> _pendingFlagMap;  // the latest requested type a cell
    Stopwatch _taskWatcher;
    absl::flat_hash_map<MapLogicCoord, std::shared_ptr<ObjWrapper>> _curDecorates;
    Engine::Ref<Engine::SceneObject> _decorateRoot;
    int32_t _curLod = -1;
    int32_t _lastRunExecuted = 0;
};

}  // namespace Korvane
