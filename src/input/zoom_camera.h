#pragma once
/// The two zooms of the world-map camera: the two-finger pinch (`ZoomAndPanCamera`) and the mouse
/// wheel (`ScrollCamera`). Both keep the view centre and hold the orthographic size between the
/// minimum and maximum of their class, which the world map sets for both at once.
#include "core/math/vector.h"
#include "input/camera_action.h"

namespace Korvane {

/// The size limits and sensitivity that all actions of one zoom class share.
struct ZoomRange {
    float MOUSE_SCALE_SCALE;  // size per pixel of finger distance, or per wheel step
    float CAMERA_SIZE_RANGE_MAX = 10;
    float CAMERA_SIZE_RANGE_MIN = 2.5f;

    float Clamp(float size) const;
};

class ZoomAndPanCamera final : public CameraAction {
public:
    /// The factor becomes (max - min) / scale / 80 per pixel.
    static void SetRangeSize(float max, float min, float scale);
    static ZoomRange& Range();

    void Update(Engine::Vector3 curCameraPos, float orthographicSize) override;
    /// Forgets the finger distance.
    void OnFinish() override { _lastTouchDistance = -1; }
    Engine::Vector3 GetTargetPosition() override { return _targetPos; }
    float GetTargetOrthographicSize() override { return _curOrthographicSize; }

private:
    Engine::Vector3 _targetPos;
    bool _on = true;
    float _lastTouchDistance = -1;  // pixels; -1 is none
    float _curOrthographicSize = 0;
};

class ScrollCamera final : public CameraAction {
public:
    /// The factor becomes (max - min) / scale per wheel step.
    static void SetRangeSize(float max, float min, float scale);
    static ZoomRange& Range();

    void TurnOn(bool on) {
        _on = on;
        if (!on) OnFinish();
    }
    bool IsOn() const { return _on; }

    void Update(Engine::Vector3 curCameraPos, float orthographicSize) override;
    void OnFinish() override {}
    Engine::Vector3 GetTargetPosition() override { return _targetPos; }
    float GetTargetOrthographicSize() override { return _curOrthographicSize; }

private:
    bool _on = true;
    Engine::Vector3 _targetPos;
    float _curOrthographicSize = 0;
};

}  // namespace Korvane
