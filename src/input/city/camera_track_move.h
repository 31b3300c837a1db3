#pragma once
/// Drags a world polygon (a building footprint being placed) with the finger: the polygon keeps
/// its offsets from the finger's point on the area's plane, stays inside a world area, and the
/// camera scrolls while the polygon's screen image leaves an inset rectangle of the screen.
#include <vector>

#include "core/math/color.h"
#include "core/math/plane.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "input/city/camera_move_base.h"

namespace Korvane::City {

class CameraTrackMove : public CameraMoveBase {
public:
    struct OffsetValue {
        bool Percent = false;  // the value is a fraction of the screen
        float value = 0;
        float Value() const { return value; }
        /// Fractions are clamped to 0 … 1, pixels to at least 0.
        void SetValue(float v);
    };
    struct ScreenOffset {
        OffsetValue Left, Right, Top, Bottom;
    };

    void Awake() override;
    void Update() override;

    void SetTrackingTarget(std::vector<Engine::Vector3> polygon, std::vector<Engine::Vector3> area);
    /// Where the ray through a screen point meets the area's plane, (0, 0, 0) when it misses.
    Engine::Vector3 ScreenToWorldPoint(const Engine::Vector3& screen) const;
    static Engine::Vector3 GetVectorFromPointToRect(const Engine::Vector3& point, const Engine::Rect& rect);
    static Engine::Vector3 GetVectorFromPointsToRect(const std::vector<Engine::Vector3>& points,
                                                     const Engine::Rect& rect);
    /// Draws the closed outline as debug lines.
    static void DebugPolygon(const std::vector<Engine::Vector3>& worldPoints, const Engine::Color& colour);

    ScreenOffset baseOffset;
    Engine::Vector2 basicTrackSpeed;  // pixels a second, along the overshoot
    Engine::Vector2 addByDistance;    // pixels a second per pixel of overshoot
    Engine::Vector3 moveSpeed;        // this frame's screen delta
    Engine::Rect baseTrackArea;       // pixels, fixed when the component wakes
    Engine::Rect actualTrackArea;
    std::vector<Engine::Vector3> trackingWorldPolygon;
    std::vector<Engine::Vector3> trackingWorldArea;
    std::vector<Engine::Vector3> tracingScreenOffsets;
    Engine::Vector2 lastScreenPoint;
    Engine::Plane targetPlane;

protected:
    void NewStart(const Engine::Vector2& position) override;
    void MoveStep(const Engine::Vector2& position) override;

private:
    void TakeOffsets();
    void ShrinkTrackArea(const std::vector<Engine::Vector3>& screenPoints);
};

}  // namespace Korvane::City
