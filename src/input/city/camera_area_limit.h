#pragma once
/// Keeps the whole screen inside the screen image of a world polygon, every frame, and announces
/// the correction (pixels, with its depth) through `onCameraLimited`, also when it is zero.
#include <array>
#include <vector>

#include "core/event.h"
#include "core/math/vector.h"
#include "input/city/camera_move_base.h"

namespace Korvane::City {

class CameraAreaLimit : public CameraMoveBase {
public:
    /// The screen corners in pixels, taken when a limit wakes; shared by all of them.
    static inline std::array<Engine::Vector3, 4> Endpoints;

    void Awake() override;
    void Update() override;

    /// Keeps the array itself.
    void SetPoints(std::vector<Engine::Vector3> worldPoints) { Points = std::move(worldPoints); }
    /// The shift that brings the polygon inside the area, as the world camera's limit computes it.
    static Engine::Vector3 LimitPolygonInArea(const std::vector<Engine::Vector3>& polygon,
                                              const std::vector<Engine::Vector3>& area);

    std::vector<Engine::Vector3> Points;
    Engine::Event<Engine::Vector3> onCameraLimited;

protected:
    void NewStart(const Engine::Vector2&) override {}
    void MoveStep(const Engine::Vector2&) override {}
};

/// Measures once, when it wakes, how far the floor is from the camera along the ray through the
/// screen centre; the far clipping distance when the ray misses it.
class CameraMaxDepth : public Engine::Component {
public:
    void Awake() override;

    static inline Engine::Ref<CameraMaxDepth> Instance;

    Engine::Vector3 FloorPoint;
    Engine::Vector3 FloorNormal{0, 1, 0};
    Engine::Plane Floor;
    float MaxDistance = 0;
};

}  // namespace Korvane::City
