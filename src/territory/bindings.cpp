#include "territory/bindings.h"

#include "script/class_builder.h"
#include "territory/bindings_detail.h"
#include "territory/union_land3/union_land_line_calculate.h"
#include "territory/union_land3/v_union_land_line_mgr.h"

namespace Korvane {

namespace {

using namespace UnionLand3;

/// A member of a base as a member of `C`, for the declarations that take member pointers.
template <class C, class B, class V>
constexpr V C::*Own(V B::*member) {
    return member;
}

void BindTools(Engine::Script::Types& types) {
    types.Class<Tools>("Korvane.UnionLand3.Tools")
        .StaticProperty("MapMaxX", [] { return Tools::MapMaxX; })
        .StaticProperty("MapMaxY", [] { return Tools::MapMaxY; })
        .StaticProperty("Factor", [] { return Tools::Factor; })
        .StaticProperty("MapGridSize", [] { return Tools::MapGridSize; })
        .StaticProperty("GridNumInArea", [] { return Tools::GridNumInArea; })
        .Static("PosXYToIndex", &Tools::PosXYToIndex)
        .Static("IndexToPosXY", [](int32_t posIndex, int32_t& x, int32_t& y) {
            const auto xy = Tools::IndexToPosXY(posIndex);
            x = xy.first;
            y = xy.second;
        });
}

template <class Layer>
void BindLayer(Engine::Script::Types& types, const char* name) {
    types.Class<Layer, DrawLineBase>(name);
}

void BindLayers(Engine::Script::Types& types) {
    types.Class<DrawLineBase>("Korvane.UnionLand3.DrawLineBase")
        .Method("GetAllLine", [](const DrawLineBase& layer) { return layer.GetAllLine(); })
        .Property("ShowUnionBuildRectID", [](const DrawLineBase& layer) { return layer.ShowUnionBuildRectID; })
        .Property("ShowUnionEffectRectID", [](const DrawLineBase& layer) { return layer.ShowUnionEffectRectID; });
    BindLayer<DrawEffective>(types, "Korvane.UnionLand3.DrawEffective");
    BindLayer<DrawFailure>(types, "Korvane.UnionLand3.DrawFailure");
    BindLayer<DrawBuilding>(types, "Korvane.UnionLand3.DrawBuilding");
    BindLayer<DrawBuildingFailure>(types, "Korvane.UnionLand3.DrawBuildingFailure");
    BindLayer<DrawEffectRect>(types, "Korvane.UnionLand3.DrawEffectRect");
    BindLayer<DrawBuildRect>(types, "Korvane.UnionLand3.DrawBuildRect");
    BindLayer<DrawSelectBuildingRect>(types, "Korvane.UnionLand3.DrawSelectBuildingRect");
    BindLayer<DrawEffectRectWithBuild>(types, "Korvane.UnionLand3.DrawEffectRectWithBuild");
}

void BindCalculator(Engine::Script::Types& types) {
    using Calc = UnionLandLineCalculate;
    types.Class<Calc, Engine::Component>("Korvane.UnionLand3.UnionLandLineCalculate")
        .Static("CreateMgr", &Calc::CreateMgr)
        .Static("GetMgr", &Calc::GetMgr)
        .Static("DeleteMgr", &Calc::DeleteMgr)
        .Static("DeleteAllMgr", &Calc::DeleteAllMgr)
        .StaticField("Version", &Calc::Version)
        .Property("objRoot", [](const Calc& c) { return c.objRoot.Get(); })
        .Property("mgrName", [](const Calc& c) { return c.mgrName; })
        .Field("needCalculate", Own<Calc>(&Calc::needCalculate))
        .Field("updateFlg", Own<Calc>(&Calc::updateFlg))
        .Field("hasColorUpdate", Own<Calc>(&Calc::hasColorUpdate))
        .Property("isCalculating", &Calc::IsCalculating, &Calc::SetIsCalculating)
        .Property("hasNewLineData", &Calc::HasNewLineData, &Calc::SetHasNewLineData)
        .Method("AddTerritoryData", &Calc::AddTerritoryData)
        .Method("RemoveTerritory", &Calc::RemoveTerritory)
        .Method("SetSelectTerritory", &Calc::SetSelectTerritory)
        .Method("ShowUnionEffectRect", &Calc::ShowUnionEffectRect)
        .Method("ShowUnionBuildRect", &Calc::ShowUnionBuildRect)
        .Method("SetUnionColor", &Calc::SetUnionColor)
        .Method("GetUnionColor", &Calc::GetUnionColor)
        .Method("SetExParam", &Calc::SetExParam)
        .Method("GetCalcLineList", &Calc::GetCalcLineList)
        .Method("GetAllLine", &Calc::GetAllLine)
        .Method("Reset", &Calc::Reset)
        .Method("Clear", &Calc::Clear)
        .Method("ClearUpdateData", &Calc::ClearUpdateData)
        .Method("ClearCalcData", &Calc::ClearCalcData)
        .Method("ClearData", &Calc::ClearData)
        .Method("IsInBuildTerritory", &Calc::IsInBuildTerritory)
        .Method("IsInEffectTerritory", &Calc::IsInEffectTerritory)
        .Method("GetBelongUnionID", &Calc::GetBelongUnionID)
        .Method("IsActivityTerritory", &Calc::IsActivityTerritory)
        .Method("CanAttack", &Calc::CanAttack);
}

void BindRenderer(Engine::Script::Types& types) {
    using Mgr = VUnionLandLineMgr;
    types.Enum<UnionLineTypeEnum>("Korvane.UnionLand3.UnionLineTypeEnum");
    types.Enum<EPlaceType>("Korvane.UnionLand3.EPlaceType");
    types.Class<Mgr, Engine::Component>("Korvane.UnionLand3.VUnionLandLineMgr")
        .Static("CreateMgr", &Mgr::CreateMgr)
        .Static("GetMgr", &Mgr::GetMgr)
        .Static("DeleteMgr", &Mgr::DeleteMgr)
        .Static("DeleteAllMgr", &Mgr::DeleteAllMgr)
        .Property("objRoot", [](const Mgr& m) { return m.objRoot.Get(); })
        .Property("mgrName", [](const Mgr& m) { return m.mgrName; })
        .Field("ForceRefresh", &Mgr::ForceRefresh)
        .Property("IsVisible", &Mgr::IsVisible)
        .Property("IsDrawing", &Mgr::IsDrawing)
        .Property(
            "LineRoot", [](const Mgr& m) { return m.LineRoot.Get(); },
            [](Mgr& m, Engine::SceneObject* root) { m.LineRoot = root; })
        .Property(
            "PlaceRoot", [](const Mgr& m) { return m.PlaceRoot.Get(); },
            [](Mgr& m, Engine::SceneObject* root) { m.PlaceRoot = root; })
        .Method("SetLineMatPath", &Mgr::SetLineMatPath)
        .Method("SetPlaceMatPath", &Mgr::SetPlaceMatPath)
        .Method("SetPlaceHoleMatPath", &Mgr::SetPlaceHoleMatPath)
        .Method("GetLineMatPath", &Mgr::GetLineMatPath)
        .Method("GetPlaceMatPath", &Mgr::GetPlaceMatPath)
        .Method("GetPlaceHoleMatPath", &Mgr::GetPlaceHoleMatPath)
        .Method("GetLineMaterial", &Mgr::GetLineMaterial)
        .Method("GetPlaceMaterial", &Mgr::GetPlaceMaterial)
        .Method("GetPlaceHoleMaterial", &Mgr::GetPlaceHoleMaterial)
        .Method("SetVisible", &Mgr::SetVisible)
        .Method("OnLodChange", &Mgr::OnLodChange)
        .Method("ChangeLineWidth", &Mgr::ChangeLineWidth);
}

}  // namespace

void BindTerritory(Engine::Script::Types& types) {
    BindTools(types);
    BindLayers(types);
    BindCalculator(types);
    BindRenderer(types);
    TerritoryBindings::BindPolygonTools(types);
}

}  // namespace Korvane
