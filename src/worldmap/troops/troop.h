#pragma once
/// A marching troop: an invisible root that crosses the map in a straight line on the server's
/// timetable, tagged for ray picks, with the set of models that follow it. Pooled by `TroopMgr`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/scene/transform.h"
#include "worldmap/recyclable.h"
#include "worldmap/troops/troop_records.h"

namespace Engine {
class Collider;
}  // namespace Engine

namespace Korvane {

class ObjWrapper;
class TroopDetail;

class Troop : public IRecyclable, public std::enable_shared_from_this<Troop> {
public:
    using FollowList = std::vector<std::shared_ptr<MapTroopFollowInfo>>;
    static constexpr const char* kRootPath = "Map/Dynamic/Other/Prefab/March/TroopRoot";

    void Enable(int32_t formationIndex, const std::string& id, const FollowList& heroes, const FollowList& soldiers);
    /// Positions in world units on the ground plane at height y; times in server seconds.
    void BeginMove(float beginPosX, float beginPosZ, float endPosX, float endPosZ, float y, int64_t beginTime,
                   int64_t endTime, int64_t curTime);
    void Update();
    void BeginAttack();
    void StopAttack();
    float GetMoveDis() const { return _moveDistance; }
    Engine::Vector3 GetBeginPos() const { return _beginPos; }
    Engine::Vector3 GetEndPos() const { return _endPos; }
    Engine::Transform* GetRootTransform() const { return _rootTran.Get(); }
    int32_t GetFormationIndex() const { return _formationIndex; }
    bool IsMoving() const { return _isMoving; }
    const std::string& ID() const { return _id; }
    const std::shared_ptr<TroopDetail>& Detail() const { return _troopDetail; }
    void OnRecycle() override;

    int32_t _formationIndex = 0;
    Engine::Vector3 _beginPos;
    Engine::Vector3 _endPos;
    std::shared_ptr<TroopDetail> _troopDetail;
    bool _isMoving = false;
    float _updateMoveTime = 0;  // real seconds since start-up when the leg was received
    float _movedTime = 0;       // real seconds since then
    float _usedTime = 0;        // seconds of the leg already over when it was received
    float _allNeedTime = 0;     // seconds of the whole leg
    std::shared_ptr<ObjWrapper> _root;
    Engine::Ref<Engine::Transform> _rootTran;
    int64_t _beginTime = 0;
    int64_t _endTime = 0;
    Engine::Ref<Engine::Collider> _collider;
    Engine::Ref<MapTroopInfo> _troopInfo;
    std::string _id;
    float _moveDistance = 0;  // world units from the leg's start to the root
    bool _pooled = false;     // parked in its pool

private:
    void OnRootLoaded(Engine::SceneObject* instance);
};

}  // namespace Korvane
