/*
 * Creates, shows, hides and removes pooled decoration objects through a queue worked for a limited
 * time each frame. A request appends a task and records its type as the cell's latest; Update
 * skips tasks that no longer match that record and carries out the rest against the map of
 * existing objects. Tasks run only at level 0, and a change to another level empties both the
 * objects and the queue. The level is -1 until Init applies the current one.
 */
#include "worldmap/decorate_mgr.h"

#include "content/pools/obj_wrapper.h"
#include "core/format.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "worldmap/map_block_data.h"
#include "worldmap/map_lod_mgr.h"
#include "worldmap/map_pool.h"
#include "worldmap/view_blocks.h"

namespace Korvane {

namespace {

// Binds the same object and method on each call, so Init and DeInit name the same listener without
// storing it.
MapLodMgr::LodChanged Listener() {
    return MapLodMgr::LodChanged::Bind(DecorateMgr::Instance(), &DecorateMgr::OnLoadChange);
}

}  // namespace

void DecorateMgr::Init() {
    if (_decorateRoot) Engine::Destroy(_decorateRoot.Get());
    _decorateRoot = Engine::SceneObject::Create("MapDecorateRoot");
    ClearQueue();
    _curDecorates.clear();
    MMapBlockMgr::Instance()->Init();
    OnLoadChange(MapLodMgr::Instance()->GetCurLod());
    MapLodMgr::Instance()->RegisterLodChangeListener(Listener());
}

void DecorateMgr::DeInit() {
    // With -1 here Update runs no tasks, and the next Init sees level 0 as a change and starts the
    // view blocks again.
    _curLod = -1;
    MapLodMgr::Instance()->UnregisterLodChangeListener(Listener());
    // The objects go back to the pool while the root they hang under still exists.
    ReleaseAll();
    if (_decorateRoot) Engine::Destroy(_decorateRoot.Get());
    _decorateRoot = nullptr;
    ClearQueue();
    VMapBlockMgr::Instance()->DeInit();
    MMapBlockMgr::Instance()->DeInit();
}

void DecorateMgr::ReleaseAll() {
    ObjWrapperMgr& pool = MapPool();
    for (auto& [coord, wrapper] : _curDecorates)
        pool.Release(wrapper);
    _curDecorates.clear();
}

void DecorateMgr::ClearQueue() {
    // The head index and the records describe this list, so all three are reset together.
    _pendingTaskList.clear();
    _pendingHead = 0;
    _pendingFlagMap.clear();
}

void DecorateMgr::OnLoadChange(int32_t lod) {
    if (lod == _curLod) return;
    _curLod = lod;
    if (lod == 0) {
        VMapBlockMgr::Instance()->Init();
        return;
    }
    ReleaseAll();
    ClearQueue();
    VMapBlockMgr::Instance()->DeInit();
}

void DecorateMgr::CameraViewChange(const Engine::Vector3& leftDown, const Engine::Vector3& rightTop) {
    if (_curLod != 0) return;
    // A view from x = 100 to 140 is passed on as 95 to 145; heights are dropped.
    VMapBlockMgr::Instance()->CameraViewChange(Engine::Vector3(leftDown.x - ViewOffset, 0, leftDown.z - ViewOffset),
                                               Engine::Vector3(rightTop.x + ViewOffset, 0, rightTop.z + ViewOffset));
}

void DecorateMgr::ShowMapDecorate(int32_t posX, int32_t posY, int32_t serverID, int32_t sizeX, int32_t sizeY) {
    if (_curLod == 0) VMapBlockMgr::Instance()->ShowMapDecorate(MapLogicCoord(posX, posY, serverID), sizeX, sizeY);
}

void DecorateMgr::HideMapDecorate(int32_t posX, int32_t posY, int32_t serverID, int32_t sizeX, int32_t sizeY) {
    if (_curLod == 0) VMapBlockMgr::Instance()->HideMapDecorate(MapLogicCoord(posX, posY, serverID), sizeX, sizeY);
}

void DecorateMgr::AddTask(const MapLogicCoord& coord, TaskType type, int32_t cfgID) {
    _pendingTaskList.push_back(DecorateTask{coord, type, cfgID});
    // Overwrites the older type: after Create and then Delete the record says Delete, so the
    // queued Create is skipped.
    _pendingFlagMap.insert_or_assign(coord, type);
}

void DecorateMgr::Update() {
    _lastRunExecuted = 0;
    if (_curLod != 0) return;
    // Fixed before the loop, so tasks appended during the run wait for the next one.
    const size_t end = _pendingTaskList.size();
    if (_pendingHead == end) return;
    _taskWatcher.Restart();
    size_t i = _pendingHead;
    for (; i < end; ++i) {
        const DecorateTask task = _pendingTaskList[i];
        const auto flag = _pendingFlagMap.find(task.coord);
        if (flag == _pendingFlagMap.end() || flag->second != task.type) continue;
        // Erasing the record lets one task settle the cell. With Create, Delete, Create queued,
        // the record says Create, the first task runs, and the other two find no record.
        _pendingFlagMap.erase(flag);
        Execute(task);
        ++_lastRunExecuted;
        // Read only after a task ran, so every frame with a live task runs at least one.
        if (_taskWatcher.ElapsedMilliseconds() >= TaskProcessTimeOneFrame) {
            // The break bypasses the loop's increment, so the finished task is stepped over here.
            ++i;
            break;
        }
    }
    _taskWatcher.Stop();
    _pendingHead = i;
    if (_pendingHead == _pendingTaskList.size()) {
        _pendingTaskList.clear();
        _pendingHead = 0;
    } else if (_pendingHead > _pendingTaskList.size() / 2) {
        // Cutting only past the halfway mark moves fewer tasks than it drops: of 100 tasks, a head
        // of 50 changes nothing, while 51 drops 51 and moves 49.
        _pendingTaskList.erase(_pendingTaskList.begin(),
                               _pendingTaskList.begin() + static_cast<ptrdiff_t>(_pendingHead));
        _pendingHead = 0;
    }
}

void DecorateMgr::Execute(const DecorateTask& task) {
    const auto found = _curDecorates.find(task.coord);
    const bool exists = found != _curDecorates.end();
    switch (task.type) {
        case TaskType::Create:
            if (!exists) Create(task.coord, task.cfgID);
            break;
        case TaskType::Delete:
            if (exists) {
                // The release reads the wrapper through the iterator, so it must come before the
                // erase.
                MapPool().Release(found->second);
                _curDecorates.erase(found);
            }
            break;
        case TaskType::Show:
            if (exists) {
                found->second->SetActive(true);
            } else {
                // Show also creates a missing object, which is why its task carries a cfgID.
                Create(task.coord, task.cfgID);
            }
            break;
        case TaskType::Hide:
            if (exists) found->second->SetActive(false);
            break;
        default:
            break;
    }
}

void DecorateMgr::Create(const MapLogicCoord& coord, int32_t cfgID) {
    const MMapDecorate* decorate = MMapBlockMgr::Instance()->GetDecorateByCfgID(cfgID);
    // An unknown cfgID leaves the cell empty. The cell's record is already erased, so nothing is
    // retried until a new request comes.
    if (!decorate) {
        Engine::Debug::LogError(Engine::Format("找不到cfgID=={0}的大地图装饰物", cfgID));
        return;
    }
    std::shared_ptr<ObjWrapper> wrapper = MapPool().Create(decorate->path, true);
    wrapper->SetParent(_decorateRoot ? _decorateRoot->GetTransform() : nullptr);
    if (Engine::SceneObject* root = wrapper->GetRoot())
        root->GetTransform()->SetPosition(MapCoordHelper::LogicCoord2WorldPos(coord, 0, 0, 1));
    _curDecorates.insert_or_assign(coord, std::move(wrapper));
}

int32_t DecorateMgr::LoadingCount() const {
    int32_t loading = 0;
    // A wrapper enters the map as soon as it is created, so one whose real object is still null
    // counts as loading.
    for (const auto& [coord, wrapper] : _curDecorates)
        loading += wrapper->GetRealGameObject() == nullptr;
    return loading;
}

std::shared_ptr<ObjWrapper> DecorateMgr::GetDecorate(const MapLogicCoord& coord) const {
    const auto it = _curDecorates.find(coord);
    return it == _curDecorates.end() ? nullptr : it->second;
}

}  // namespace Korvane
