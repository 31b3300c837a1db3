#include <memory>
#include <vector>

#include "core/error.h"
#include "script/class_builder.h"
#include "territory/bindings_detail.h"
#include "territory/bindings_generation.h"
#include "territory/union_land1/union_land_line_calculate.h"

namespace Korvane::TerritoryBindings {

namespace {

using namespace UnionLand;
namespace Script = Engine::Script;

/// A rectangle as the table {xMin, yMin, width, height}.
std::vector<int32_t> RectList(const RectInt& r) { return {r.xMin, r.yMin, r.width, r.height}; }
RectInt ListRect(const std::vector<int32_t>& v) {
    if (v.size() != 4) throw Engine::ArgumentError("a rectangle is {xMin, yMin, width, height}");
    return {v[0], v[1], v[2], v[3]};
}

void BindCells(Script::Types& types) {
    types.Class<TerritoryGrid>("Korvane.UnionLand.TerritoryGrid")
        .Constructor<>()
        .Property("IsEffect", &TerritoryGrid::IsEffect, &TerritoryGrid::SetIsEffect)
        .Property("IsTemp", &TerritoryGrid::IsTemp, &TerritoryGrid::SetIsTemp)
        .Property("BelongUnionID", &TerritoryGrid::BelongUnionID, &TerritoryGrid::SetBelongUnionID)
        .Property("BelongPosIndex", &TerritoryGrid::BelongPosIndex, &TerritoryGrid::SetBelongPosIndex)
        .Property("HasChange", &TerritoryGrid::HasChange, &TerritoryGrid::SetHasChange)
        .Property("Edges", &TerritoryGrid::Edges, &TerritoryGrid::SetEdgesMask)
        .Property("BuildList", &TerritoryGrid::BuildList)
        .Property("EffectList", &TerritoryGrid::EffectList)
        .Method("SetEdges", &TerritoryGrid::SetEdges)
        .Method("GetEdge", &TerritoryGrid::GetEdge)
        .Method("SetBuildInfo", &TerritoryGrid::SetBuildInfo)
        .Method("SetEffectInfo", &TerritoryGrid::SetEffectInfo)
        .Method("HasBuild", &TerritoryGrid::HasBuild)
        .Method("Recycle", &TerritoryGrid::Recycle);
}

/// A setter that leaves the copy's change flags alone: to scripts every field is plain.
template <class V, void (BuildTerritory::*Setter)(V)>
void Plain(BuildTerritory& copy, V value) {
    const uint8_t flags = copy.IsChange();
    (copy.*Setter)(value);
    copy.SetIsChange(flags);
}

/// The copies reach scripts as values: a copy the calculator drops later cannot dangle.
void BindCopies(Script::Types& types) {
    using B = BuildTerritory;
    types.Value<B>("Korvane.UnionLand.BuildTerritory")
        .Property(
            "EffectRect", [](const B& b) { return RectList(b.EffectRect()); },
            [](B& b, const std::vector<int32_t>& r) { b.SetEffectRect(ListRect(r)); })
        .Property(
            "BuildRect", [](const B& b) { return RectList(b.BuildRect()); },
            [](B& b, const std::vector<int32_t>& r) { b.SetBuildRect(ListRect(r)); })
        .Property("UnionID", &B::UnionID, &B::SetUnionID)
        .Property("PosIndex", &B::PosIndex, &B::SetPosIndex)
        .Property("CreateTime", &B::CreateTime, Plain<int32_t, &B::SetCreateTime>)
        .Property("IsEffectSrc", &B::IsEffectSrc, &B::SetIsEffectSrc)
        .Property("IsSelect", &B::IsSelect, Plain<bool, &B::SetIsSelect>)
        .Property("IsEffect", &B::IsEffect, &B::SetIsEffect)
        .Property("IsEffectOld", &B::IsEffectOld, &B::SetIsEffectOld)
        .Property("IsChange", &B::IsChange, &B::SetIsChange)
        .Property("IsTemp", &B::IsTemp, &B::SetIsTemp)
        .Property("IsOld", &B::IsOld, &B::SetIsOld)
        .Method("Recycle", &B::Recycle);
}

/// Cells that the pass adds go into the script's table, under their positions.
std::vector<BuildTerritory> SetAllGrid(UnionLandLineCalculate& calc, Script::Stack table) {
    using Map = UnionLandLineCalculate::GridMap;
    Map cells = Script::Convert<Map>::Check(table.L, table.index);
    const Map given = cells;
    std::vector<BuildTerritory> copies = calc.SetAllGrid(cells);
    if (lua_type(table.L, table.index) != LUA_TTABLE) return copies;
    const int at = lua_absindex(table.L, table.index);
    for (const auto& [posIndex, cell] : cells) {
        if (given.contains(posIndex)) continue;
        Script::Convert<int32_t>::Push(table.L, posIndex);
        Script::Convert<std::shared_ptr<TerritoryGrid>>::Push(table.L, cell);
        lua_rawset(table.L, at);
    }
    return copies;
}

}  // namespace

void BindUnionLand1(Engine::Script::Types& types) {
    constexpr const char* kPrefix = "Korvane.UnionLand";
    BindTools<Tools>(types, kPrefix);
    BindLayers<Generation, DrawBuildRect, DrawEffectRect>(types, kPrefix);
    BindCells(types);
    BindCopies(types);

    using Calc = UnionLandLineCalculate;
    auto calc = types.Class<Calc, Engine::Component>("Korvane.UnionLand.UnionLandLineCalculate");
    BindCalculatorMembers(calc)
        .StaticProperty("Instance", &Calc::Instance)
        .StaticProperty(
            "InsObj", [] { return Calc::InsObj().Get(); }, [](Engine::SceneObject* object) { Calc::InsObj() = object; })
        .Property("needCopyData", &Calc::NeedCopyData)
        .Method("SetTempTerritory", &Calc::SetTempTerritory)
        .Method("SetLuaCallback", &Calc::SetLuaCallback)
        .Method("Start", &Calc::Start)
        .Method("SetAllGrid", &SetAllGrid);
}

}  // namespace Korvane::TerritoryBindings
