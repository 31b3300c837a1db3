/*
 * Takes the reports about buildings, selection, shown rectangles and colours and turns them into
 * calculator state. Each union's table owns its records, while the area index holds plain pointers
 * to them, so both must be changed together. Changes that affect the traced lines raise
 * needCalculate; a colour raises only hasColorUpdate, which the renderer answers by redrawing the
 * data it already copied.
 */
#include <limits>

#include "core/format.h"
#include "engine/scene/log.h"
#include "territory/union_land3/union_land_line_calculate.h"

namespace Korvane::UnionLand3 {

namespace {

/// A rectangle from inclusive bounds, its size saturated to 32 bits.
RectInt FromBounds(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) {
    // Bounds 3 to 5 give size 3, 5 to 4 give 0, and 5 to 3 give -1, so reversed bounds stay
    // recognisable. The sum is done in 64 bits because the full 32-bit range would overflow before
    // it could be clamped.
    const auto size = [](int32_t lo, int32_t hi) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{hi} - lo + 1, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    return {xMin, yMin, size(xMin, xMax), size(yMin, yMax)};
}

}  // namespace

void UnionLandLineCalculate::AddTerritoryData(int16_t unionID, int32_t posIndex, bool isEffectSrc, int32_t createAt,
                                              int32_t effectXMin, int32_t effectXMax, int32_t effectYMin,
                                              int32_t effectYMax, int32_t buildXMin, int32_t buildXMax,
                                              int32_t buildYMin, int32_t buildYMax) {
    // A cell record holds 13 bits of union and a map cell as its owner.
    const auto [x, y] = Tools::IndexToPosXY(posIndex);
    // This check comes before the table lookup, whose operator[] would otherwise leave an empty
    // table for a refused union.
    if (unionID < 0 || unionID > TerritoryGridBase::MaxUnionID || !Tools::IsMapCell(x, y)) {
        Engine::Debug::LogError(Engine::Format(
            "UnionLandLineCalculate.AddTerritoryData: union {0} at position {1} is outside the territory's range "
            "(unions 0 to 8191, cells 0 to 1299)",
            unionID, posIndex));
        return;
    }
    auto& records = m_allBuildTerritoryData[unionID];
    // The first report of a position wins: a repeat with other bounds or times changes nothing
    // until the record is removed.
    if (records.contains(posIndex)) return;
    std::unique_ptr<BuildTerritory> record = ObjectPool<BuildTerritory>::Instance().GetOne();
    record->SetUnionID(unionID);
    record->SetPosIndex(posIndex);
    record->SetCreateTime(createAt);
    record->SetIsEffectSrc(isEffectSrc);
    // The effect state starts as false whatever the report says; isEffectSrc only marks the
    // source. Until OnEffectSpread sets it, the record scan in IsInBuildTerritory passes over this
    // record.
    record->SetIsEffect(false);
    record->SetIsSelect(false);
    record->SetIsOld(false);
    record->SetEffectRect(FromBounds(effectXMin, effectXMax, effectYMin, effectYMax));
    record->SetBuildRect(FromBounds(buildXMin, buildXMax, buildYMin, buildYMax));
    // A bucket holds one record a position: the lowest union's, as the calculation counts it.
    const BuildTerritory* filed = m_areaMgr.Find(posIndex);
    if (filed && filed->UnionID() > unionID) m_areaMgr.RemoveBuildTerritory(filed);
    // The displaced record is still owned by its union's table, so reading its union after it left
    // the index is valid. The pointer filed here stays good when the unique_ptr is moved into the
    // table below, since only ownership moves.
    if (!filed || filed->UnionID() > unionID) m_areaMgr.AddBuildTerritory(record.get());
    records.insert({posIndex, std::move(record)});
    needCalculate = true;
}

void UnionLandLineCalculate::RemoveTerritory(int16_t unionID, int32_t posIndex, bool isTemp) {
    const auto records = m_allBuildTerritoryData.find(unionID);
    if (records == m_allBuildTerritoryData.end()) return;
    // A temporary record is looked up under the negated position, 500 as -500. Negating as
    // unsigned avoids signed overflow for the smallest 32-bit value.
    const int32_t key = isTemp ? static_cast<int32_t>(0u - static_cast<uint32_t>(posIndex)) : posIndex;
    auto it = records->second.find(key);
    if (it == records->second.end()) return;
    // Ownership is taken out before the erase, so the record outlives its table entry while the
    // index still points to it. It must also be gone from the table before RefileArea searches, or
    // that would file the same record again. Only then does it return to the pool.
    std::unique_ptr<BuildTerritory> record = std::move(it.value());
    records->second.erase(it);
    if (m_areaMgr.Find(key) == record.get()) {
        m_areaMgr.RemoveBuildTerritory(record.get());
        RefileArea(key);
    }
    ObjectPool<BuildTerritory>::Instance().Release(std::move(record));
    needCalculate = true;
}

const BuildTerritory* UnionLandLineCalculate::FindRecord(int32_t posIndex, int16_t unionID) const {
    const auto records = m_allBuildTerritoryData.find(unionID);
    if (records == m_allBuildTerritoryData.end()) return nullptr;
    const auto it = records->second.find(posIndex);
    return it == records->second.end() ? nullptr : it->second.get();
}

void UnionLandLineCalculate::RefileArea(int32_t posIndex) {
    // The first table in iteration order that has the position supplies the replacement; if none
    // has it, the position stays unfiled.
    for (const auto& [unionID, records] : m_allBuildTerritoryData) {
        const auto it = records.find(posIndex);
        if (it == records.end()) continue;
        m_areaMgr.AddBuildTerritory(it->second.get());
        return;
    }
}

void UnionLandLineCalculate::SetSelectTerritory(int16_t unionID, int32_t posIndex, bool isSelect) {
    auto& records = m_allBuildTerritoryData[unionID];
    const auto it = records.find(posIndex);
    // An unknown position or an unchanged selection asks for no new calculation.
    if (it == records.end() || it->second->IsSelect() == isSelect) return;
    it->second->SetIsSelect(isSelect);
    needCalculate = true;
}

void UnionLandLineCalculate::ShowUnionEffectRect(int16_t unionID) {
    m_showUnionEffectRectID = unionID;
    needCalculate = true;
}

void UnionLandLineCalculate::ShowUnionBuildRect(int16_t unionID) {
    m_showUnionBuildRectID = unionID;
    needCalculate = true;
}

void UnionLandLineCalculate::SetUnionColor(int32_t unionID, const Engine::Color& color) {
    m_unionColorInfo[unionID] = color;
    hasColorUpdate = true;
}

Engine::Color UnionLandLineCalculate::GetUnionColor(int32_t unionID) const {
    const auto it = m_unionColorInfo.find(unionID);
    // A union without a colour is shown in opaque red, and the lookup adds no entry for it.
    return it == m_unionColorInfo.end() ? Engine::Color(1, 0, 0, 1) : it->second;
}

void UnionLandLineCalculate::SetExParam(int32_t showUnionEffectRectID, int32_t showUnionBuildRectID) {
    // The worker reads the layers' ids during a run; the next run starts from the calculator's.
    if (IsCalculating()) return;
    for (const auto& layer : m_allLineInfo)
        layer->SetExParam(showUnionEffectRectID, showUnionBuildRectID);
}

}  // namespace Korvane::UnionLand3
