/*
 * Opens, runs and closes the world map, and passes the scripts' requests on to the managers that
 * do the work. While the map is open, view changes from CameraMoveMgr arrive in CameraViewChange,
 * which updates the level of detail and then the decorations. _root marks the map as open: Update
 * does nothing without it, and DeInit destroys the root and releases the prefab only when it is
 * set.
 */
#include "worldmap/map_mgr.h"

#include "content/resources/res_mgr.h"
#include "core/error.h"
#include "engine/assets/object_template.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "input/camera_move_mgr.h"
#include "worldmap/decorate_mgr.h"
#include "worldmap/ground_mgr.h"
#include "worldmap/map_block_data.h"
#include "worldmap/map_coord_helper.h"
#include "worldmap/map_lod_mgr.h"

namespace Korvane {

namespace {

// Init and DeInit both build the delegate here, so the one removed is bound to the same object and
// method as the one added.
CameraMoveMgr::ViewChanged Listener() {
    return CameraMoveMgr::ViewChanged::Bind(MapMgr::Instance(), &MapMgr::CameraViewChange);
}

}  // namespace

void MapMgr::Init() {
    const std::shared_ptr<Engine::ObjectTemplate> prefab = ResMgr::Instance()->GetPrefab(RootPath);
    if (!prefab) return;
    Engine::SceneObject* root = Engine::Instantiate(*prefab);
    if (!root) return;
    _plane = Engine::Plane(Engine::Vector3(0, 1, 0), Engine::Vector3());
    // Stored before the camera is looked up, so that DeInit still destroys the root and releases
    // the prefab when the camera is missing.
    _root = root;
    Engine::Transform* cameraNode = root->GetTransform()->Find("MapCamera");
    Engine::Camera* camera = cameraNode ? cameraNode->GetSceneObject()->GetComponent<Engine::Camera>() : nullptr;
    if (!camera) {
        Engine::Debug::LogError(std::string("The world map root ") + RootPath +
                                " has no camera on a child \"MapCamera\".");
        return;
    }
    _camera = camera;
    CameraMoveMgr::Init(camera);
    CameraMoveMgr::RegisterViewChangedCallFunc(Listener());
    // Both limits lie inside [2, 5), so zooming between them stays in level 0.
    CameraMoveMgr::SetScrollRange(MaxCameraSize, MinCameraSize, ZoomSensitivity);
    CameraMoveMgr::SetLimitDragMoveSpeed(EdgeDragSpeed);
    // This empties the set of level listeners, so one registered earlier would be lost.
    MapLodMgr::Instance()->Init();
    // Picks the level from the camera's starting size, so the ground and the decorations can
    // already read it while they start. No listener hears this first choice, as the set has just
    // been emptied.
    MapLodMgr::Instance()->OnCameraSizeChange(camera->orthographicSize);
    GroundMgr::Instance()->Init(root);
    DecorateMgr::Instance()->Init();
}

void MapMgr::Update() {
    if (!_root) return;
    CameraMoveMgr::Update();
    DecorateMgr::Instance()->Update();
}

void MapMgr::DeInit() {
    // Unhooked first, so that no view change reaches the managers below while they close.
    CameraMoveMgr::UnRegisterViewChangedCallFunc(Listener());
    MapLodMgr::Instance()->DeInit();
    DecorateMgr::Instance()->DeInit();
    GroundMgr::Instance()->DeInit();
    CameraMoveMgr::DeInit();
    if (!_root) return;
    Engine::Destroy(_root.Get());
    _root = nullptr;
    _camera = nullptr;
    ResMgr::Instance()->ReleasePrefab(RootPath, 1);
}

void MapMgr::SetServerID(int32_t serverID) {
    _serverID = serverID;
    // WorldPos2LogicPos reads this copy and ServerID() the other, so both must change together.
    MapCoordHelper::serverID = serverID;
}

void MapMgr::CameraViewChange(Engine::Vector3 lower, Engine::Vector3 upper, float orthographicSize) {
    MapLodMgr::Instance()->OnCameraSizeChange(orthographicSize);
    DecorateMgr::Instance()->CameraViewChange(lower, upper);
}

void MapMgr::ScreenPosXY2WorldPosXYZ(float screenX, float screenY, float& x, float& y, float& z) const {
    // With no camera the method throws before it writes x, y or z.
    const Engine::Camera* camera = _camera.Get();
    if (!camera) throw Engine::NullValueError("The world map is not open: it has no camera to pick the ground with.");
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector3(screenX, screenY, 0));
    float distance = 0;
    _plane.Raycast(ray, distance);  // the hit flag is not needed: a miss still gives a distance
    const Engine::Vector3 at = ray.GetPoint(distance);
    x = at.x;
    y = at.y;
    z = at.z;
}

void MapMgr::ShowMapDecorate(int32_t posX, int32_t posY, int32_t serverID, int32_t sizeX, int32_t sizeY) {
    DecorateMgr::Instance()->ShowMapDecorate(posX, posY, serverID, sizeX, sizeY);
}

void MapMgr::HideMapDecorate(int32_t posX, int32_t posY, int32_t serverID, int32_t sizeX, int32_t sizeY) {
    DecorateMgr::Instance()->HideMapDecorate(posX, posY, serverID, sizeX, sizeY);
}

void MapMgr::GetDecorationInfo(int32_t posX, int32_t posY, bool& isObstacle, int32_t& orgPosX, int32_t& orgPosY,
                               int32_t& sizeX, int32_t& sizeY) const {
    // The answer for "no decoration" is written first, so each early return below leaves it in
    // place.
    isObstacle = false;
    orgPosX = orgPosY = -1;
    sizeX = sizeY = 0;
    const MMapBlockMgr& data = *MMapBlockMgr::Instance();
    const std::optional<VGridInfo> cell = data.GetGridInfoByPosIndex(MapCoordHelper::PosXY2Index(posX, posY));
    if (!cell) return;
    const int32_t origin = cell->orgPosIndex;
    // The config id is looked up at the decoration's origin, whose block may differ from that of
    // the queried cell. For cell (40, 5) with origin (39, 5), the lookup goes to block (1, 0) at
    // relative cell (19, 5), not to block (2, 0).
    const std::shared_ptr<MMapBlock>& block = data.GetBlock(MapCoordHelper::PosIndex2BlockIndex(origin));
    const int32_t cfgID = block->RelativePosIndex2DecorateCfgID(MapCoordHelper::AbsPosIndex2RelPosIndex(origin));
    const MMapDecorate* decorate = data.GetDecorateByCfgID(cfgID);
    if (!decorate) return;
    isObstacle = decorate->isObstacle;
    sizeX = decorate->sizeX;
    sizeY = decorate->sizeY;
    MapCoordHelper::Index2PosXY(origin, orgPosX, orgPosY);
}

}  // namespace Korvane
