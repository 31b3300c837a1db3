/*
 * Carries a troop's root along a straight leg by the clock and steps the models that trail it.
 * `Enable` comes first: it creates the root and takes a follower set. `BeginMove` uses server time
 * once to find how much of the leg is over, and `Update` goes on from there by the local clock,
 * moving the root before the followers so that they read this frame's position. `OnRecycle` gives
 * both back.
 */
#include "worldmap/troops/troop.h"

#include "content/pools/obj_wrapper.h"
#include "core/math/mathf.h"
#include "core/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "worldmap/map_pool.h"
#include "worldmap/troops/troop_detail.h"
#include "worldmap/troops/troop_mgr.h"

namespace Korvane {

namespace {

float RealTime() { return static_cast<float>(Engine::Time::realtimeSinceStartup()); }

}  // namespace

void Troop::Enable(int32_t formationIndex, const std::string& id, const FollowList& heroes,
                   const FollowList& soldiers) {
    // Enabled again without a release: its root and followers go back to their pools first.
    if (_root || _troopDetail) OnRecycle();
    _id = id;
    _formationIndex = formationIndex;
    _root = MapPool().Create(kRootPath, false);
    _rootTran = _root->GetRoot()->GetTransform();
    // The weak link lets a load that ends after the troop is destroyed do nothing; it can be
    // locked only if a shared_ptr owns the troop.
    _root->SetAssetLoadCallback([weak = weak_from_this()](Engine::SceneObject* instance) {
        if (auto self = weak.lock()) self->OnRootLoaded(instance);
    });
    _rootTran->SetParent(nullptr);
    std::shared_ptr<TroopDetail> detail = TroopMgr::Instance()->GetTroopDetail();
    try {
        // The root must exist by now, because each follower reads its transform while being
        // enabled.
        detail->Enable(this, heroes, soldiers);
    } catch (...) {
        // `_troopDetail` is not assigned yet, so `OnRecycle` could not return this set. The root
        // stays in `_root` until the next `Enable` or `OnRecycle` releases it.
        TroopMgr::Instance()->ReleaseTroopDetail(detail);
        throw;
    }
    _troopDetail = std::move(detail);
    _moveDistance = 0;
}

void Troop::OnRootLoaded(Engine::SceneObject* instance) {
    _collider = instance->GetComponentInChildren<Engine::Collider>(true);
    if (!_collider) Engine::Debug::LogError(std::string(kRootPath) + "上面没有Collider?");
    _troopInfo = instance->GetComponentInChildren<MapTroopInfo>(true);
    if (!_troopInfo) {
        Engine::Debug::LogError(std::string(kRootPath) + "上面没有MapTroopInfo?");
        return;
    }
    _troopInfo->SetID(_id);
}

void Troop::BeginMove(float beginPosX, float beginPosZ, float endPosX, float endPosZ, float y, int64_t beginTime,
                      int64_t endTime, int64_t curTime) {
    using Engine::Mathf;
    // The scripts may hand the same leg over every frame.
    if (_isMoving && Mathf::Approximately(beginPosX, _beginPos.x) && Mathf::Approximately(beginPosZ, _beginPos.z) &&
        Mathf::Approximately(endPosX, _endPos.x) && Mathf::Approximately(endPosZ, _endPos.z) &&
        beginTime == _beginTime && endTime == _endTime) {
        return;
    }
    _beginPos = {beginPosX, y, beginPosZ};
    _endPos = {endPosX, y, endPosZ};
    const Engine::Vector3 way = _endPos - _beginPos;
    // A leg of no length has no heading: the root keeps the one it has.
    if (_rootTran && way != Engine::Vector3::zero)
        _rootTran->SetRotation(Engine::Quaternion::LookRotation(way.normalized()));
    _beginTime = beginTime;
    _endTime = endTime;
    // A leg that is over, or that takes no time at all, is a leg already walked.
    if (curTime >= endTime || endTime <= beginTime) {
        // Leaving here also keeps `_allNeedTime` above zero for the divisions below and in
        // `Update`.
        _isMoving = false;
        if (_rootTran) _rootTran->SetPosition(_endPos);
        _moveDistance = Engine::Vector3::Distance(_beginPos, _endPos);
        return;
    }
    // Begin 100, end 120 and now 105 give 5 seconds used of 20; 3 real seconds later `Update` gets
    // (3 + 5) / 20 = 0.4 of the way.
    _usedTime = static_cast<float>(std::max<int64_t>(0, curTime - beginTime));
    _allNeedTime = static_cast<float>(endTime - beginTime);
    _isMoving = true;
    _updateMoveTime = RealTime();
    if (_troopDetail) _troopDetail->SetSpeed(Engine::Vector3::Distance(_beginPos, _endPos) / _allNeedTime);
    Update();
}

void Troop::Update() {
    if (!_troopDetail) return;
    if (_isMoving) {
        _movedTime = RealTime() - _updateMoveTime;
        const float p = Engine::Mathf::Clamp01((_movedTime + _usedTime) / _allNeedTime);
        Engine::Transform* root = _rootTran.Get();
        if (p < 1) {
            if (root) root->SetPosition(_beginPos + (_endPos - _beginPos) * p);
        } else {
            // Cleared before the followers step, so in this same frame they already see a troop at
            // rest.
            _isMoving = false;
            if (root) root->SetPosition(_endPos);
        }
        _moveDistance = root ? Engine::Vector3::Distance(_beginPos, root->Position()) : 0;
    }
    _troopDetail->Update();
}

void Troop::BeginAttack() {
    if (_troopDetail) _troopDetail->BeginAttack();
}

void Troop::StopAttack() {
    if (_troopDetail) _troopDetail->StopAttack();
}

// Clearing the pointers makes a second call harmless. The old leg's ends and times remain, but
// with `_isMoving` false the repeat check in `BeginMove` cannot match them.
void Troop::OnRecycle() {
    if (_troopDetail) TroopMgr::Instance()->ReleaseTroopDetail(_troopDetail);
    if (_root) MapPool().Release(_root);
    _troopDetail = nullptr;
    _root = nullptr;
    _rootTran = nullptr;
    _collider = nullptr;
    _troopInfo = nullptr;
    _isMoving = false;
}

}  // namespace Korvane
