/*
 * Swaps the two ground objects whenever the map's level of detail changes. Init and the level
 * listener both go through OnLoadChange, which gives the old pair back before it places the new
 * one.
 */
#include "worldmap/ground_mgr.h"

#include "content/pools/obj_wrapper.h"
#include "core/format.h"
#include "engine/scene/transform.h"
#include "worldmap/map_lod_mgr.h"
#include "worldmap/map_pool.h"

namespace Korvane {

namespace {

MapLodMgr::LodChanged Listener() {
    // Built afresh for both registering and unregistering, so both name the same object and
    // method.
    return MapLodMgr::LodChanged::Bind(GroundMgr::Instance(), &GroundMgr::OnLoadChange);
}

}  // namespace

void GroundMgr::Init(Engine::SceneObject* parent) {
    _parent = parent;
    OnLoadChange(MapLodMgr::Instance()->GetCurLod());
    MapLodMgr::Instance()->RegisterLodChangeListener(Listener());
}

void GroundMgr::DeInit() {
    MapLodMgr::Instance()->UnregisterLodChangeListener(Listener());
    ReleaseObjects();
    // Without this reset, an Init at the same level would return early from OnLoadChange and show
    // no ground.
    _curLod = -1;
}

void GroundMgr::ReleaseObjects() {
    for (std::shared_ptr<ObjWrapper>* wrapper : {&_curGround, &_curDisableGround}) {
        if (*wrapper) MapPool().Release(*wrapper);
        wrapper->reset();
    }
}

void GroundMgr::OnLoadChange(int32_t lod) {
    if (lod == _curLod) return;
    ReleaseObjects();
    _curLod = lod;
    Engine::Transform* parent = _parent ? _parent->GetTransform() : nullptr;
    const auto place = [&](const char* pattern) {
        // Level 2 turns the first pattern into a path ending in WorldGroundLod2.
        std::shared_ptr<ObjWrapper> wrapper = MapPool().Create(Engine::Format(pattern, lod), true);
        wrapper->SetParent(parent);
        return wrapper;
    };
    _curGround = place(GroundPath);
    _curDisableGround = place(DisableGroundPath);
}

}  // namespace Korvane
