/*
 * Adds script-facing output and ownership queries to the shared calculator. A published run is
 * turned into text lines at once, while the scripts' function is only marked as due and is called
 * from `Update` after the base step. The queries read the published cells, mostly through
 * `OwnedCell`, which hides temporary owners. `SetAllGrid` instead paints into a pooled store and
 * copies the result into the caller's cells.
 */
#include "territory/union_land1/union_land_line_calculate.h"

#include "engine/scene/log.h"
#include "territory/land_calculator_reports.h"
#include "territory/land_calculator_run.h"

// Instantiates the shared template for this generation; the run and reports headers must come
// first, so that the member bodies they define are visible here.
template class Korvane::Territory::LandCalculator<Korvane::UnionLand::Generation, Engine::Component>;

namespace Korvane::UnionLand {

void UnionLandLineCalculate::SetTempTerritory(int16_t unionID, int32_t posIndex, bool isEffectSrc, int32_t createAt,
                                              int32_t effectXMin, int32_t effectXMax, int32_t effectYMin,
                                              int32_t effectYMax, int32_t buildXMin, int32_t buildXMax,
                                              int32_t buildYMin, int32_t buildYMax) {
    // Negated in unsigned arithmetic, so that the lowest int32 does not overflow: position 42 is
    // filed under -42.
    AddRecord(static_cast<int32_t>(0u - static_cast<uint32_t>(posIndex)), true, unionID, posIndex, isEffectSrc,
              createAt, effectXMin, effectXMax, effectYMin, effectYMax, buildXMin, buildXMax, buildYMin, buildYMax);
}

std::vector<BuildTerritory> UnionLandLineCalculate::SetAllGrid(GridMap& cells) {
    // The ownership pass works on the generation's store: the cells go in and come back out.
    std::unique_ptr<MapGridData> store = ObjectPool<MapGridData>::Instance().GetOne();
    for (const auto& [posIndex, cell] : cells) {
        const auto [x, y] = Tools::IndexToPosXY(posIndex);
        // Empty entries are skipped, and so are positions that do not survive the round trip
        // through x and y, which would otherwise land on another position's cell.
        if (cell && Tools::IsMapCell(x, y) && Tools::PosXYToIndex(x, y) == posIndex) store->At(x, y) = *cell;
    }
    std::vector<BuildTerritory> copies;
    if (PaintFresh(*store)) {
        store->ForEachHeld(MapGridData::Clip({0, 0, Tools::MapMaxX, Tools::MapMaxY}),
                           [&cells](int32_t x, int32_t y, const TerritoryGrid& painted) {
                               std::shared_ptr<TerritoryGrid>& cell = cells[Tools::PosXYToIndex(x, y)];
                               // A cell already in the map is overwritten in place, so whoever
                               // shares it sees the new owner.
                               if (!cell) cell = std::make_shared<TerritoryGrid>();
                               *cell = painted;
                           });
        for (const BuildTerritory* copy : CopyList())
            copies.push_back(*copy);
    }
    ObjectPool<MapGridData>::Instance().Release(std::move(store));
    return copies;
}

void UnionLandLineCalculate::Update() {
    if (!updateFlg) return;
    Base::Update();
    if (!m_callbackDue) return;
    // Cleared before the call, so a function that throws is not called again for the same run.
    // With no function set the mark is dropped as well; one set later waits for the next published
    // run.
    m_callbackDue = false;
    if (!m_callback) return;
    try {
        m_callback.Call({});
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error, "UnionLandLineCalculate callback");
    }
}

void UnionLandLineCalculate::OnPublished() {
    m_allLineInfoOld.clear();
    const auto& layers = GetCalcLineList();
    for (size_t a = 0; a < layers.size(); ++a) {
        for (const auto& [unionID, loops] : layers[a]->GetAllLine()) {
            for (size_t i = 0; i < loops.size(); ++i) {
                // Layer and loop numbers count from 0. Loop 0 of union 7 in layer 4 with corners
                // 10 and 12 becomes "return {4,7,0,{10,12,}}"; Lua accepts the trailing comma.
                std::string line =
                    "return {" + std::to_string(a) + "," + std::to_string(unionID) + "," + std::to_string(i) + ",{";
                for (const int32_t corner : loops[i])
                    line += std::to_string(corner) + ",";
                m_allLineInfoOld.push_back(line + "}}");
            }
        }
    }
    m_callbackDue = true;
}

// The function goes too, so scripts have to set it again after a clear, and a call still due is
// dropped.
void UnionLandLineCalculate::OnDataCleared() {
    m_allLineInfoOld.clear();
    m_callback = {};
    m_callbackDue = false;
}

const TerritoryGrid* UnionLandLineCalculate::OwnedCell(int32_t posIndex) const {
    const TerritoryGrid* cell = PublishedGrid().TryGetGrid(posIndex);
    return cell && cell->BelongPosIndex() != -1 && !cell->OwnerTemp() ? cell : nullptr;
}

// `isEffect` is the caller's own verdict: true makes the answer true whatever the cell holds. With
// false, the union must own the cell effectively or reach it with a build rectangle.
bool UnionLandLineCalculate::IsInBuildTerritory(int32_t unionID, int32_t posIndex, bool isEffect) const {
    const TerritoryGrid* cell = PublishedGrid().TryGetGrid(posIndex);
    if (!cell) return isEffect;
    const TerritoryGrid* owned = OwnedCell(posIndex);
    if (owned && owned->BelongUnionID() == static_cast<int16_t>(unionID) && owned->IsEffect()) return true;
    return isEffect || cell->HasBuild(unionID);
}

bool UnionLandLineCalculate::IsInEffectTerritory(int32_t unionID, int32_t posIndex) const {
    const TerritoryGrid* cell = OwnedCell(posIndex);
    // Cells keep union ids in 16 bits, so the argument is narrowed the same way before comparing.
    return cell && cell->IsEffect() && cell->BelongUnionID() == static_cast<int16_t>(unionID);
}

int32_t UnionLandLineCalculate::GetBelongUnionID(int32_t posIndex) const {
    const TerritoryGrid* cell = OwnedCell(posIndex);
    return cell ? cell->BelongUnionID() : -1;
}

// Reads the cell directly, so temporary owners count here. A cell of the matching union fails only
// when its owner is permanent and not effective. An ownerless cell holds union -1, so asking for
// -1 there gives true.
bool UnionLandLineCalculate::IsActivityTerritory(int32_t unionID, int32_t posIndex) const {
    const TerritoryGrid* cell = PublishedGrid().TryGetGrid(posIndex);
    if (!cell || cell->BelongUnionID() != static_cast<int16_t>(unionID)) return false;
    return cell->BelongPosIndex() == -1 || cell->IsEffect() || cell->OwnerTemp();
}

}  // namespace Korvane::UnionLand
