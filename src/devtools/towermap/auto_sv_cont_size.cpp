/*
 * Measures the tree in world space, then moves its root and resizes this component's own rectangle
 * from that measurement, once per update. The measuring methods only read; UpdateUIPos does the
 * writing, and only where a value differs. With a reference unset or nothing under the root, the
 * pass ends before any write.
 */
#include "devtools/towermap/auto_sv_cont_size.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/rect_transform.h"

namespace TowerMapEditor {

namespace C = Engine::UI::Controls;

void AutoSVContSize::Update() { UpdateUIPos(); }

Engine::Rect AutoSVContSize::GetRectTransAABBBounds(const C::RectTransform& rect) {
    Engine::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // The extremes start at a real corner and take in all four, because a rotated rectangle has no
    // fixed lowest corner. Corners (0,0), (-1,1), (0,2), (1,1) give x from -1 to 1 and y from 0 to
    // 2.
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Engine::Vector3& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return Engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

std::optional<Engine::Rect> AutoSVContSize::GetAABBBounds() const {
    C::RectTransform* top = root.Get();
    if (!top) return std::nullopt;
    // Starts as none, not as a zero box, which would pull the world origin into the union.
    std::optional<Engine::Rect> bounds;
    // Hidden rectangles count too: the buttons a selected cell shows then move nothing, and the
    // tree stays still under the pointer.
    for (C::RectTransform* rect : top->GetSceneObject()->GetComponentsInChildren<C::RectTransform>(true)) {
        if (rect == top) continue;
        const Engine::Rect box = GetRectTransAABBBounds(*rect);
        bounds = bounds ? Engine::Rect::MinMaxRect(
                              std::min(bounds->xMin(), box.xMin()), std::min(bounds->yMin(), box.yMin()),
                              std::max(bounds->xMax(), box.xMax()), std::max(bounds->yMax(), box.yMax()))
                        : box;
    }
    return bounds;
}

void AutoSVContSize::UpdateUIPos() {
    C::RectTransform* top = root.Get();
    C::RectTransform* anchor = node.Get();
    // An empty tree keeps its place and size.
    const std::optional<Engine::Rect> bounds = GetAABBBounds();
    // The test must precede the dereferences below; a null root also reaches here as empty bounds.
    if (!top || !anchor || !bounds) return;
    const Engine::Vector3 at = anchor->GetTransform()->Position();
    const Engine::Vector2 centre = bounds->center();
    const Engine::Vector3 local = top->GetTransform()->LocalPosition();
    const Engine::Vector3 placed(at.x - centre.x, at.y - centre.y, local.z);
    // Only a change is written, so that a still tree leaves the canvas unchanged.
    if (placed != local) top->GetTransform()->SetLocalPosition(placed);
    C::RectTransform* own = C::RectTransform::Of(GetSceneObject());
    // A box of 300 by 200 with an extSize of (40, 20) gives 340 by 220.
    const Engine::Vector2 size(bounds->width + extSize.x, bounds->height + extSize.y);
    if (own->sizeDelta() != size) own->SetSizeDelta(size);
}

}  // namespace TowerMapEditor
