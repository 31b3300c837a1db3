/*
 * BindTerritory is the single entry that declares the script classes of all three territory
 * generations and the polygon tools. The UnionLand3 generation is declared here, from the
 * templates shared with the other generations plus the members that only its own calculator and
 * renderer get; the rest is delegated to one function per file. Unqualified names such as Tools
 * and Generation mean the UnionLand3 ones, through the using directive below.
 */
#include "territory/bindings.h"

#include "script/class_builder.h"
#include "territory/bindings_detail.h"
#include "territory/bindings_generation.h"
#include "territory/union_land3/union_land_line_calculate.h"
#include "territory/union_land3/v_union_land_line_mgr.h"

namespace Korvane {

namespace {

using namespace UnionLand3;
using namespace TerritoryBindings;

// Only the shared templates take this prefix; the classes and enums declared in this file spell
// their full script names, so a rename has to change both.
constexpr const char* kPrefix = "Korvane.UnionLand3";

void BindCalculator(Engine::Script::Types& types) {
    using Calc = UnionLandLineCalculate;
    auto calc = types.Class<Calc, Engine::Component>("Korvane.UnionLand3.UnionLandLineCalculate");
    // The result can be dropped, because the shared helpers and the chain that follows all add to
    // this one builder.
    BindCalculatorMembers(calc);
    BindDrawnCalculatorMembers(calc)
        .Static("CreateMgr", &Calc::CreateMgr)
        .Static("GetMgr", &Calc::GetMgr)
        .Static("DeleteMgr", &Calc::DeleteMgr)
        .Static("DeleteAllMgr", &Calc::DeleteAllMgr)
        .Property("objRoot", [](const Calc& c) { return c.objRoot.Get(); })
        .Property("mgrName", [](const Calc& c) { return c.mgrName; })
        .Method("ClearUpdateData", &Calc::ClearUpdateData)
        .Method("ClearCalcData", &Calc::ClearCalcData)
        .Method("ClearData", &Calc::ClearData);
}

void BindRenderer(Engine::Script::Types& types) {
    using Mgr = VUnionLandLineMgr;
    types.Enum<UnionLineTypeEnum>("Korvane.UnionLand3.UnionLineTypeEnum");
    types.Enum<EPlaceType>("Korvane.UnionLand3.EPlaceType");
    auto mgr = types.Class<Mgr, Engine::Component>("Korvane.UnionLand3.VUnionLandLineMgr");
    // Members with a getter alone, such as objRoot and mgrName, give scripts no setter, while
    // LineRoot and PlaceRoot can be assigned. The root getters hand out the plain object pointer
    // behind the stored reference.
    BindRendererMembers(mgr)
        .Static("CreateMgr", &Mgr::CreateMgr)
        .Static("GetMgr", &Mgr::GetMgr)
        .Static("DeleteMgr", &Mgr::DeleteMgr)
        .Static("DeleteAllMgr", &Mgr::DeleteAllMgr)
        .Property("objRoot", [](const Mgr& m) { return m.objRoot.Get(); })
        .Property("mgrName", [](const Mgr& m) { return m.mgrName; })
        .Field("ForceRefresh", &Mgr::ForceRefresh)
        .Property(
            "LineRoot", [](const Mgr& m) { return m.LineRoot.Get(); },
            [](Mgr& m, Engine::SceneObject* root) { m.LineRoot = root; })
        .Property(
            "PlaceRoot", [](const Mgr& m) { return m.PlaceRoot.Get(); },
            [](Mgr& m, Engine::SceneObject* root) { m.PlaceRoot = root; })
        .Method("GetLineMaterial", &Mgr::GetLineMaterial)
        .Method("GetPlaceMaterial", &Mgr::GetPlaceMaterial)
        .Method("GetPlaceHoleMaterial", &Mgr::GetPlaceHoleMaterial);
}

}  // namespace

void BindTerritory(Engine::Script::Types& types) {
    BindTools<Tools>(types, kPrefix);
    BindLayers<Generation>(types, kPrefix);
    BindCalculator(types);
    BindRenderer(types);
    TerritoryBindings::BindUnionLand2(types);
    TerritoryBindings::BindUnionLand1(types);
    TerritoryBindings::BindPolygonTools(types);
}

}  // namespace Korvane
