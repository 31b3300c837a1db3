/*
 * These templates let each generation declare the same script members over its own C++ types. A
 * binding file passes its codec, its generation type or a class builder, and the prefix keeps the
 * resulting script names apart. BindTools and BindLayers register whole classes, whereas the three
 * member helpers extend a builder that the caller has opened and return a builder reference, so
 * the caller can chain the generation's own members after them.
 */
#pragma once
/// What the generations' binding files declare alike: the codec, the layers and the calculator's
/// and renderer's common members, under the generation's prefix ("Korvane.UnionLand3").
#include <string>

#include "script/class_builder.h"
#include "territory/cell_codec.h"
#include "territory/layers.h"

namespace Korvane::TerritoryBindings {

/// A member of a base as a member of `C`, for the declarations that take member pointers.
template <class C, class B, class V>
constexpr V C::*Own(V B::*member) {
    // A pointer to a base's member converts implicitly to one of the derived class. Writing
    // &Calc::needCalculate yields a pointer typed by the class that declares the member, so
    // without this step the builder for Calc could be handed a pointer typed for the base. C is
    // given by the caller; B and V are deduced.
    return member;
}

template <class Tools>
void BindTools(Engine::Script::Types& types, const std::string& prefix) {
    // The constants are read through small functions, so Tools needn't provide objects whose
    // address can be taken.
    types.Class<Tools>(prefix + ".Tools")
        .StaticProperty("MapMaxX", [] { return Tools::MapMaxX; })
        .StaticProperty("MapMaxY", [] { return Tools::MapMaxY; })
        .StaticProperty("Factor", [] { return Tools::Factor; })
        .StaticProperty("MapGridSize", [] { return Tools::MapGridSize; })
        .StaticProperty("GridNumInArea", [] { return Tools::GridNumInArea; })
        .Static("PosXYToIndex", &Tools::PosXYToIndex)
        .Static("IndexToPosXY", [](int32_t posIndex, int32_t& x, int32_t& y) {
            // The codec answers with a pair, but the script signature has two output parameters,
            // so the first value goes to x and the second to y.
            const auto xy = Tools::IndexToPosXY(posIndex);
            x = xy.first;
            y = xy.second;
        });
}

/// The eight layers; a generation may have rectangle layers of its own.
template <class G, class BuildRect = Territory::DrawBuildRect<G>, class EffectRect = Territory::DrawEffectRect<G>>
void BindLayers(Engine::Script::Types& types, const std::string& prefix) {
    using Base = Territory::DrawLineBase<G>;
    // A lambda with no stated return type returns by value, so scripts never receive a reference
    // into the layer, even where the layer itself hands one out.
    types.Class<Base>(prefix + ".DrawLineBase")
        .Method("GetAllLine", [](const Base& layer) { return layer.GetAllLine(); })
        .Property("ShowUnionBuildRectID", [](const Base& layer) { return layer.ShowUnionBuildRectID; })
        .Property("ShowUnionEffectRectID", [](const Base& layer) { return layer.ShowUnionEffectRectID; });
    // Each concrete layer names Base as its base class and adds no members of its own. With the
    // prefix "Korvane.UnionLand2" this line registers "Korvane.UnionLand2.DrawEffective".
    types.Class<Territory::DrawEffective<G>, Base>(prefix + ".DrawEffective");
    types.Class<Territory::DrawFailure<G>, Base>(prefix + ".DrawFailure");
    types.Class<Territory::DrawBuilding<G>, Base>(prefix + ".DrawBuilding");
    types.Class<Territory::DrawBuildingFailure<G>, Base>(prefix + ".DrawBuildingFailure");
    // The two rectangle types come from the template parameters, whose order is BuildRect, then
    // EffectRect, the reverse of these two lines. A caller that swaps them would register each
    // class under the other's name.
    types.Class<EffectRect, Base>(prefix + ".DrawEffectRect");
    types.Class<BuildRect, Base>(prefix + ".DrawBuildRect");
    types.Class<Territory::DrawSelectBuildingRect<G>, Base>(prefix + ".DrawSelectBuildingRect");
    types.Class<Territory::DrawEffectRectWithBuild<G>, Base>(prefix + ".DrawEffectRectWithBuild");
}

/// The calculator's members that every generation has.
template <class Calc>
Engine::Script::ClassBuilder<Calc>& BindCalculatorMembers(Engine::Script::ClassBuilder<Calc>& c) {
    // All three generations' calculators pass through here, so a member added to this chain has to
    // exist in each of them and appears in each script class.
    return c.StaticField("Version", &Calc::Version)
        .Field("needCalculate", Own<Calc>(&Calc::needCalculate))
        .Field("updateFlg", Own<Calc>(&Calc::updateFlg))
        .Property("isCalculating", &Calc::IsCalculating, &Calc::SetIsCalculating)
        .Method("AddTerritoryData", &Calc::AddTerritoryData)
        .Method("RemoveTerritory", &Calc::RemoveTerritory)
        .Method("SetSelectTerritory", &Calc::SetSelectTerritory)
        .Method("ShowUnionEffectRect", &Calc::ShowUnionEffectRect)
        .Method("ShowUnionBuildRect", &Calc::ShowUnionBuildRect)
        .Method("SetExParam", &Calc::SetExParam)
        .Method("GetAllLine", &Calc::GetAllLine)
        .Method("Reset", &Calc::Reset)
        .Method("Clear", &Calc::Clear)
        .Method("IsInBuildTerritory", &Calc::IsInBuildTerritory)
        .Method("IsInEffectTerritory", &Calc::IsInEffectTerritory)
        .Method("GetBelongUnionID", &Calc::GetBelongUnionID)
        .Method("IsActivityTerritory", &Calc::IsActivityTerritory)
        .Method("CanAttack", &Calc::CanAttack);
}

/// The calculator's members that a renderer of the generation reads.
template <class Calc>
Engine::Script::ClassBuilder<Calc>& BindDrawnCalculatorMembers(Engine::Script::ClassBuilder<Calc>& c) {
    // The &Calc:: names are looked up when the template is instantiated, so a calculator that
    // lacks one of these members can still use BindCalculatorMembers but not this function. The
    // first generation's binding calls only the common one.
    return c.Field("hasColorUpdate", Own<Calc>(&Calc::hasColorUpdate))
        .Property("hasNewLineData", &Calc::HasNewLineData, &Calc::SetHasNewLineData)
        .Method("SetUnionColor", &Calc::SetUnionColor)
        .Method("GetUnionColor", &Calc::GetUnionColor)
        .Method("GetCalcLineList", &Calc::GetCalcLineList);
}

/// The renderer's members that both drawing generations have.
template <class Mgr>
Engine::Script::ClassBuilder<Mgr>& BindRendererMembers(Engine::Script::ClassBuilder<Mgr>& m) {
    // IsVisible and IsDrawing are given a getter and no setter; SetVisible is a method of its own.
    return m.Property("IsVisible", &Mgr::IsVisible)
        .Property("IsDrawing", &Mgr::IsDrawing)
        .Method("SetLineMatPath", &Mgr::SetLineMatPath)
        .Method("SetPlaceMatPath", &Mgr::SetPlaceMatPath)
        .Method("SetPlaceHoleMatPath", &Mgr::SetPlaceHoleMatPath)
        .Method("GetLineMatPath", &Mgr::GetLineMatPath)
        .Method("GetPlaceMatPath", &Mgr::GetPlaceMatPath)
        .Method("GetPlaceHoleMatPath", &Mgr::GetPlaceHoleMatPath)
        .Method("SetVisible", &Mgr::SetVisible)
        .Method("OnLodChange", &Mgr::OnLodChange)
        .Method("ChangeLineWidth", &Mgr::ChangeLineWidth);
}

}  // namespace Korvane::TerritoryBindings
