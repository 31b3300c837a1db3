#pragma once
/// The scripts' entry to the world map. `Init` loads the map root "Map/Static/BigMapRoot", gives
/// its child camera "MapCamera" to the world-map camera manager, wires the camera's view changes
/// to the level of detail and the decoration streaming, and starts the ground and the
/// decorations; `Update` runs the camera and then the frame's decoration tasks; `DeInit` closes
/// it all. It also gives the scripts the server id, screen-to-ground picking, decoration
/// lookups and show and hide under a footprint. Main thread only.
#include <cstdint>

#include "core/handle.h"
#include "core/math/plane.h"
#include "core/math/vector.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/singleton.h"

namespace Korvane {

class MapMgr : public Singleton<MapMgr> {
public:
    static constexpr const char* RootPath = "Map/Static/BigMapRoot";
    static constexpr float MaxCameraSize = 3.95f;  // largest orthographic size of gesture zooms
    static constexpr float MinCameraSize = 2.05f;  // smallest
    static constexpr float ZoomSensitivity = 1.25f;
    static constexpr float EdgeDragSpeed = 0.1f;  // world units a frame

    /// Expects a closed map. A missing root, or one without its camera, stops it early.
    void Init();
    /// Nothing while the map is closed.
    void Update();
    void DeInit();
    Engine::Camera* GetMapCamera() const { return _camera.Get(); }
    Engine::SceneObject* GetRoot() const { return _root.Get(); }
    /// Takes effect at the next view change, when every block and decoration is keyed anew.
    void SetServerID(int32_t serverID);
    int32_t ServerID() const { return _serverID; }
    /// The ground point under a screen point (pixels); a ray that misses the ground gives the
    /// point at whatever distance the plane answers.
    void ScreenPosXY2WorldPosXYZ(float screenX, float screenY, float& x, float& y, float& z) const;
    void ShowMapDecorate(int32_t posX, int32_t posY, int32_t serverID, int32_t sizeX, int32_t sizeY);
    void HideMapDecorate(int32_t posX, int32_t posY, int32_t serverID, int32_t sizeX, int32_t sizeY);
    /// The decoration covering a cell, from the static data: origin (-1, -1) and size 0 x 0 when
    /// none does.
    void GetDecorationInfo(int32_t posX, int32_t posY, bool& isObstacle, int32_t& orgPosX, int32_t& orgPosY,
                           int32_t& sizeX, int32_t& sizeY) const;
    void CameraViewChange(Engine::Vector3 lower, Engine::Vector3 upper, float orthographicSize);

private:
    friend class Singleton<MapMgr>;
    MapMgr() = default;

    Engine::Ref<Engine::SceneObject> _root;
    Engine::Ref<Engine::Camera> _camera;
    Engine::Plane _plane{Engine::Vector3(0, 1, 0), 0.0f};
    int32_t _serverID = 0;
};

}  // namespace Korvane
