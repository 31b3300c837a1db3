#include "input/zoom_camera.h"

#include "core/math/mathf.h"
#include "engine/device/input.h"
#include "input/camera_touches.h"
#include "input/input_mgr.h"

namespace Korvane {

float ZoomRange::Clamp(float size) const {
    return Engine::Mathf::Clamp(size, CAMERA_SIZE_RANGE_MIN, CAMERA_SIZE_RANGE_MAX);
}

ZoomRange& ZoomAndPanCamera::Range() {
    static ZoomRange range{0.005f};
    return range;
}

void ZoomAndPanCamera::SetRangeSize(float max, float min, float scale) {
    Range() = {(max - min) / scale / 80, max, min};
}

void ZoomAndPanCamera::Update(Engine::Vector3 curCameraPos, float orthographicSize) {
    _targetPos = curCameraPos;
    _curOrthographicSize = orthographicSize;
    const TouchList& touches = CameraTouches();
    if (!_on || !InputMgr::EnableZoom || touches.size() != 2) {
        SetIsFinished(true);
        return;
    }
    const float distance = Engine::Vector2::Distance(touches[0]->position(), touches[1]->position());
    const float last = _lastTouchDistance;
    _lastTouchDistance = distance;
    if (last < 0) return;  // the first frame of a pinch only records the distance
    // Fingers moving apart make the view smaller.
    _curOrthographicSize = Range().Clamp(orthographicSize + (last - distance) * Range().MOUSE_SCALE_SCALE);
    SetEnabled(true);
}

ZoomRange& ScrollCamera::Range() {
    static ZoomRange range{0.4f};
    return range;
}

void ScrollCamera::SetRangeSize(float max, float min, float scale) { Range() = {(max - min) / scale, max, min}; }

void ScrollCamera::Update(Engine::Vector3 curCameraPos, float orthographicSize) {
    _targetPos = curCameraPos;
    _curOrthographicSize = orthographicSize;
    const float wheel = Engine::Input::mouseScrollDelta().y;
    if (!_on || !InputMgr::EnableZoom || wheel == 0) {
        SetIsFinished(true);
        return;
    }
    _curOrthographicSize = Range().Clamp(orthographicSize - wheel * Range().MOUSE_SCALE_SCALE);
    SetEnabled(true);
}

}  // namespace Korvane
