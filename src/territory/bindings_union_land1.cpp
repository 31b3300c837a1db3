/*
 * Declares the UnionLand generation from the shared templates, with its own rectangle layers and
 * calculator but no renderer class.
 */
#include "script/class_builder.h"
#include "territory/bindings_detail.h"
#include "territory/bindings_generation.h"
#include "territory/union_land1/union_land_line_calculate.h"

namespace Korvane::TerritoryBindings {

void BindUnionLand1(Engine::Script::Types& types) {
    using namespace UnionLand;
    constexpr const char* kPrefix = "Korvane.UnionLand";
    BindTools<Tools>(types, kPrefix);
    // Names the generation's own rectangle layers, build before effect, in place of the template's
    // defaults.
    BindLayers<Generation, DrawBuildRect, DrawEffectRect>(types, kPrefix);

    using Calc = UnionLandLineCalculate;
    auto calc = types.Class<Calc, Engine::Component>("Korvane.UnionLand.UnionLandLineCalculate");
    // InsObj is a function in C++ but a property to scripts: reading calls Get() on its result,
    // and writing assigns to that result.
    BindCalculatorMembers(calc)
        .StaticProperty("Instance", &Calc::Instance)
        .StaticProperty(
            "InsObj", [] { return Calc::InsObj().Get(); }, [](Engine::SceneObject* object) { Calc::InsObj() = object; })
        .Property("needCopyData", &Calc::NeedCopyData)
        .Method("SetTempTerritory", &Calc::SetTempTerritory)
        .Method("SetLuaCallback", &Calc::SetLuaCallback)
        .Method("Start", &Calc::Start);
}

}  // namespace Korvane::TerritoryBindings
