/*
 * Draws the editor's reference grid afresh on each update, as debug lines placed relative to the
 * object's current position.
 */
#include "territory/polygon_tools/draw_line.h"

#include "engine/device/device.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/transform.h"

namespace Korvane {

void DrawLine::Update() {
    if (Engine::Device::Info().isEditor) OnDrawGizmos();
}

void DrawLine::OnDrawGizmos() const {
    if (!Draw) return;
    const Engine::Color green(0, 1, 0, 1);
    const Engine::Vector3 o = GetTransform()->Position();
    for (int i = 0; i < kLines; ++i) {
        // The last step is 59 x 0.3 = 17.7, so the z + 18 edge gets no line.
        const float step = kSpacing * static_cast<float>(i);
        Engine::DebugDraw::Line({o.x + kSide, o.y, o.z + step}, {o.x, o.y, o.z + step}, green);
        Engine::DebugDraw::Line({o.x + kSide - step, o.y, o.z}, {o.x + kSide - step, o.y, o.z + kSide}, green);
    }
}

}  // namespace Korvane
