/*
 * Redraws the territory while visible, whenever the calculator has new lines or changed colours.
 * `Update` takes the data into the drawer and starts a drawing routine; until that ends, further
 * changes wait in the calculator.
 */
#include "territory/union_land2/v_union_land_line_mgr.h"

#include "engine/scene/scene_object.h"
#include "territory/material_paths.h"

namespace Korvane::UnionLand2 {

using Territory::kNoLinePath;
using Territory::kNoPlacePath;
using Territory::PathOf;

// The recorded paths are emptied too, so they must be set again after this.
void VUnionLandLineMgr::Init() {
    drawer_.ReleaseAll();
    m_lineMatPath.clear();
    m_placeMatPath.clear();
    m_placeHoleMatPath.clear();
}

void VUnionLandLineMgr::DeInit() {
    isVisible_ = false;
    // Stopped before the views are released, so that no later step of the routine works on them.
    if (routine_) StopRoutine(routine_);
    routine_ = 0;
    drawer_.ReleaseAll();
}

void VUnionLandLineMgr::Update() {
    if (!isVisible_ || drawer_.IsDrawing) return;
    UnionLandLineCalculate& calc = *UnionLandLineCalculate::Instance();
    bool redraw = false;
    if (calc.HasNewLineData()) {
        drawer_.GetDrawData(calc);
        redraw = true;
    }
    // The mark is cleared only here, when a redraw is certain; new lines and new colours together
    // cost one redraw.
    if (calc.hasColorUpdate) {
        calc.hasColorUpdate = false;
        redraw = true;
    }
    if (!redraw) return;
    routine_ = StartRoutine(drawer_.DrawOneLine(Engine::Ref<UnionLandLineCalculate>(&calc)));
    // A routine that finished within `StartRoutine` leaves no id behind for `DeInit` to stop.
    if (!drawer_.IsDrawing) routine_ = 0;
}

void VUnionLandLineMgr::SetVisible(bool visible) {
    if (visible == isVisible_) return;
    isVisible_ = visible;
    if (VUnionLandLine::Root()) VUnionLandLine::Root()->SetActive(visible);
    if (VUnionLandMulPlace::Root()) VUnionLandMulPlace::Root()->SetActive(visible);
}

std::string VUnionLandLineMgr::GetLineMatPath(UnionLineTypeEnum lineType) const {
    return PathOf(m_lineMatPath, lineType, kNoLinePath);
}
std::string VUnionLandLineMgr::GetPlaceMatPath(EPlaceType placeType) const {
    return PathOf(m_placeMatPath, placeType, kNoPlacePath);
}
std::string VUnionLandLineMgr::GetPlaceHoleMatPath(EPlaceType placeType) const {
    return PathOf(m_placeHoleMatPath, placeType, kNoPlacePath);
}

}  // namespace Korvane::UnionLand2
