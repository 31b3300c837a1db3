/*
 * Declares the UnionLand2 generation: codec and default layers from the shared templates, then its
 * calculator and its renderer. Unlike UnionLand3, whose classes offer GetMgr and DeleteAllMgr,
 * both classes here expose an Instance property.
 */
#include "script/class_builder.h"
#include "territory/bindings_detail.h"
#include "territory/bindings_generation.h"
#include "territory/union_land2/union_land_line_calculate.h"
#include "territory/union_land2/v_union_land_line_mgr.h"

namespace Korvane::TerritoryBindings {

void BindUnionLand2(Engine::Script::Types& types) {
    using namespace UnionLand2;
    constexpr const char* kPrefix = "Korvane.UnionLand2";
    BindTools<Tools>(types, kPrefix);
    BindLayers<Generation>(types, kPrefix);

    using Calc = UnionLandLineCalculate;
    auto calc = types.Class<Calc, Engine::Component>("Korvane.UnionLand2.UnionLandLineCalculate");
    BindCalculatorMembers(calc);
    // The calculator needs both helpers: the common members above and these, which a renderer
    // reads.
    BindDrawnCalculatorMembers(calc)
        .StaticProperty("Instance", &Calc::Instance)
        .StaticProperty(
            "InsObj", [] { return Calc::InsObj().Get(); },
            [](Engine::SceneObject* object) { Calc::InsObj() = object; });

    // The line types and fill types are the current generation's, under this generation's names.
    types.Enum<UnionLineTypeEnum>("Korvane.UnionLand2.UnionLineTypeEnum");
    // The enum is registered once per generation, so scripts of this one can use its own prefix
    // throughout.
    types.Enum<EPlaceType>("Korvane.UnionLand2.EPlaceType");
    using Mgr = VUnionLandLineMgr;
    auto mgr = types.Class<Mgr, Engine::Component>("Korvane.UnionLand2.VUnionLandLineMgr");
    // The renderer offers creation and deletion but no lookup function; scripts reach it through
    // Instance.
    BindRendererMembers(mgr)
        .Static("CreateMgr", &Mgr::CreateMgr)
        .Static("DeleteMgr", &Mgr::DeleteMgr)
        .StaticProperty("Instance", &Mgr::Instance);
}

}  // namespace Korvane::TerritoryBindings
