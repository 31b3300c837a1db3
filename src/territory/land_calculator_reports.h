/*
 * Files the buildings that scripts report into per-union maps of owned records and answers
 * ownership questions about positions. A report that alters the records or the shown unions raises
 * `needCalculate`, and the published cells follow only after a run, so a query made right after a
 * report still sees the earlier run. Two queries go beyond those cells: `CanAttack` takes its
 * target's rectangle from the current records, and `IsInBuildTerritory` can fall back on
 * `IsInBuildRecords`. Records come from an object pool and go back to it on removal, so a pointer
 * to one must not outlive it.
 */
#pragma once
/// The scripts' reports to `LandCalculator` and its rule queries. Included by the source file of
/// each generation that instantiates the calculator.
#include <algorithm>
#include <limits>

#include "core/format.h"
#include "engine/scene/log.h"
#include "territory/land_calculator.h"
#include "territory/object_pool.h"

namespace Korvane::Territory {

namespace CalculatorDetail {

/// A rectangle from inclusive bounds, its size saturated to 32 bits.
inline RectInt FromBounds(int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) {
    const auto size = [](int32_t lo, int32_t hi) {
        // Inclusive bounds need the + 1: 10 to 12 is size 3, and 10 to 9 is 0. The subtraction
        // runs in 64 bits because bounds spanning the whole 32-bit range would overflow before the
        // clamp could act.
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{hi} - lo + 1, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    return {xMin, yMin, size(xMin, xMax), size(yMin, yMax)};
}

}  // namespace CalculatorDetail

template <class G, class Base>
void LandCalculator<G, Base>::AddTerritoryData(int16_t unionID, int32_t posIndex, bool isEffectSrc, int32_t createAt,
                                               int32_t effectXMin, int32_t effectXMax, int32_t effectYMin,
                                               int32_t effectYMax, int32_t buildXMin, int32_t buildXMax,
                                               int32_t buildYMin, int32_t buildYMax) {
    // The position serves as the key too, which is how a permanent building is filed.
    AddRecord(posIndex, false, unionID, posIndex, isEffectSrc, createAt, effectXMin, effectXMax, effectYMin, effectYMax,
              buildXMin, buildXMax, buildYMin, buildYMax);
}

template <class G, class Base>
void LandCalculator<G, Base>::AddRecord(int32_t key, bool isTemp, int16_t unionID, int32_t posIndex, bool isEffectSrc,
                                        int32_t createAt, int32_t effectXMin, int32_t effectXMax, int32_t effectYMin,
                                        int32_t effectYMax, int32_t buildXMin, int32_t buildXMax, int32_t buildYMin,
                                        int32_t buildYMax) {
    if constexpr (G::PackedCells) {
        // A cell record holds 13 bits of union and a map cell as its owner.
        const auto [x, y] = CellCodec::IndexToPosXY(posIndex);
        // Checked before the map is touched, so a refused report leaves no entry for its union.
        // Position 20007 is cell (2, 7) and passes; 9999 decodes to (1, -1) and is refused. An
        // accepted position is never negative, so it cannot be confused with the -1 that marks a
        // cell without a building.
        if (unionID < 0 || unionID > Grid::MaxUnionID || !CellCodec::IsMapCell(x, y)) {
            Engine::Debug::LogError(Engine::Format(
                "UnionLandLineCalculate.AddTerritoryData: union {0} at position {1} is outside the territory's "
                "range (unions 0 to 8191, cells 0 to 1299)",
                unionID, posIndex));
            return;
        }
    }
    auto& records = m_allBuildTerritoryData[unionID];
    // A second report under the same key is ignored whole, even with other rectangles or another
    // creation time; changing a building takes a removal first.
    if (records.contains(key)) return;
    std::unique_ptr<Record> record = ObjectPool<Record, G>::Instance().GetOne();
    record->SetUnionID(unionID);
    record->SetPosIndex(posIndex);
    record->SetCreateTime(createAt);
    record->SetIsEffectSrc(isEffectSrc);
    record->SetIsEffect(false);
    record->SetIsSelect(false);
    record->SetIsTemp(isTemp);
    record->SetIsOld(false);
    record->SetEffectRect(CalculatorDetail::FromBounds(effectXMin, effectXMax, effectYMin, effectYMax));
    record->SetBuildRect(CalculatorDetail::FromBounds(buildXMin, buildXMax, buildYMin, buildYMax));
    // The hook sees the record with its fields filled in, and must run before the insert, which
    // moves the pointer away.
    OnRecordAdded(*record);
    records.insert({key, std::move(record)});
    needCalculate = true;
}

template <class G, class Base>
void LandCalculator<G, Base>::RemoveTerritory(int16_t unionID, int32_t posIndex, bool isTemp) {
    const auto records = m_allBuildTerritoryData.find(unionID);
    if (records == m_allBuildTerritoryData.end()) return;
    // A temporary building at 20007 is filed under -20007, so it can stand beside a permanent one
    // there. Negating as unsigned wraps where signed negation of the lowest value would be
    // undefined.
    const int32_t key = isTemp ? static_cast<int32_t>(0u - static_cast<uint32_t>(posIndex)) : posIndex;
    auto it = records->second.find(key);
    if (it == records->second.end()) return;
    // Taken out of the map before the erase, which would otherwise destroy the record that the
    // hook and the pool still need.
    std::unique_ptr<Record> record = std::move(it.value());
    records->second.erase(it);
    OnRecordRemoved(*record);
    ObjectPool<Record, G>::Instance().Release(std::move(record));
    needCalculate = true;
}

// Looks up by key, so a plain position finds the permanent building and not a temporary one.
template <class G, class Base>
const typename G::Record* LandCalculator<G, Base>::FindRecord(int32_t posIndex, int16_t unionID) const {
    const auto records = m_allBuildTerritoryData.find(unionID);
    if (records == m_allBuildTerritoryData.end()) return nullptr;
    const auto it = records->second.find(posIndex);
    return it == records->second.end() ? nullptr : it->second.get();
}

template <class G, class Base>
void LandCalculator<G, Base>::SetSelectTerritory(int16_t unionID, int32_t posIndex, bool isSelect) {
    auto& records = m_allBuildTerritoryData[unionID];
    const auto it = records.find(posIndex);
    // Repeating the current selection state asks for no new run.
    if (it == records.end() || it->second->IsSelect() == isSelect) return;
    it->second->SetIsSelect(isSelect);
    needCalculate = true;
}

template <class G, class Base>
void LandCalculator<G, Base>::ShowUnionEffectRect(int16_t unionID) {
    m_showUnionEffectRectID = unionID;
    needCalculate = true;
}

template <class G, class Base>
void LandCalculator<G, Base>::ShowUnionBuildRect(int16_t unionID) {
    m_showUnionBuildRectID = unionID;
    needCalculate = true;
}

template <class G, class Base>
void LandCalculator<G, Base>::SetUnionColor(int32_t unionID, const Engine::Color& color) {
    m_unionColorInfo[unionID] = color;
    // A colour has its own flag and does not request a run.
    hasColorUpdate = true;
}

template <class G, class Base>
Engine::Color LandCalculator<G, Base>::GetUnionColor(int32_t unionID) const {
    const auto it = m_unionColorInfo.find(unionID);
    return it == m_unionColorInfo.end() ? Engine::Color(1, 0, 0, 1) : it->second;
}

// A call during a run is dropped, not queued.
template <class G, class Base>
void LandCalculator<G, Base>::SetExParam(int32_t showUnionEffectRectID, int32_t showUnionBuildRectID) {
    // The worker reads the layers' ids during a run; the next run starts from the calculator's.
    if (IsCalculating()) return;
    for (const auto& layer : m_allLineInfo)
        layer->SetExParam(showUnionEffectRectID, showUnionBuildRectID);
}

// ---- Queries ----------------------------------------------------------------------------------
//
// A held cell names a building exactly when that building is a built copy of the cell's union,
// with the cell's effective state: ownership is repainted whenever any of those change. So the
// queries read the published cells alone.

template <class G, class Base>
bool LandCalculator<G, Base>::IsInBuildTerritory(int32_t unionID, int32_t posIndex, bool isEffect) const {
    if (isEffect) return true;
    const auto id = static_cast<int16_t>(unionID);
    const Grid* cell = PublishedGrid().TryGetGrid(posIndex);
    if (cell && cell->BelongUnionID() == id && cell->IsEffect() && cell->BelongPosIndex() != -1) return true;
    // Reached also when the cell is held by another union, is not effective or names no building.
    return IsInBuildRecords(id, posIndex);
}

template <class G, class Base>
bool LandCalculator<G, Base>::IsInEffectTerritory(int32_t unionID, int32_t posIndex) const {
    const Grid* cell = PublishedGrid().TryGetGrid(posIndex);
    return cell && cell->IsEffect() && cell->BelongUnionID() == static_cast<int16_t>(unionID) &&
           cell->BelongPosIndex() != -1;
}

template <class G, class Base>
int32_t LandCalculator<G, Base>::GetBelongUnionID(int32_t posIndex) const {
    const Cells& cells = PublishedGrid();
    // An empty store means no ownership is published, so the generation answers instead of every
    // position reading as unowned.
    if (cells.Count() == 0) return BelongBeforeOwnership(posIndex);
    const Grid* cell = cells.TryGetGrid(posIndex);
    return cell && cell->BelongPosIndex() != -1 ? cell->BelongUnionID() : -1;
}

template <class G, class Base>
bool LandCalculator<G, Base>::IsActivityTerritory(int32_t unionID, int32_t posIndex) const {
    const Grid* cell = PublishedGrid().TryGetGrid(posIndex);
    if (!cell || cell->BelongUnionID() != static_cast<int16_t>(unionID)) return false;
    // The union's cell fails only when it names a building and is not effective; a cell naming
    // none passes.
    return cell->BelongPosIndex() == -1 || cell->IsEffect();
}

template <class G, class Base>
bool LandCalculator<G, Base>::CanAttack(int16_t selfUnionID, int16_t targetUnionID, int32_t targetPosIndex) const {
    const Record* target = FindRecord(targetPosIndex, targetUnionID);
    if (!target) {
        throw KeyNotFoundError(Engine::Format("UnionLandLineCalculate.CanAttack: union {0} has no building at {1}",
                                              targetUnionID, targetPosIndex));
    }
    const Cells& cells = PublishedGrid();
    const RectInt& rect = target->EffectRect();
    // Each cell the neighbour offsets reach counts once; the target's own cell never does.
    const int64_t x0 = std::max(rect.xMin, 0), x1 = std::min<int64_t>(rect.xMax(), CellCodec::MapMaxX);
    // The upper bounds are one past the rectangle and the loops include them. A rectangle over x
    // 10 to 12 has xMax 13, so x runs 10 to 13 and the neighbours span 9 to 14. Clamping to the
    // map keeps a huge rectangle from making the scan endless.
    const int64_t y0 = std::max(rect.yMin, 0), y1 = std::min<int64_t>(rect.yMax(), CellCodec::MapMaxY);
    for (int64_t x = x0; x <= x1; ++x) {
        for (int64_t y = y0; y <= y1; ++y) {
            const int32_t pos = CellCodec::PosXYToIndex(static_cast<int32_t>(x), static_cast<int32_t>(y));
            for (const int32_t offset : m_attackEdgeEnum) {
                const int32_t n = pos + offset;
                if (n == targetPosIndex) continue;
                // Neighbours off the map need no test of their own: 30000 with offset -1 gives
                // 29999, which decodes to (3, -1) and yields null.
                const Grid* cell = cells.TryGetGrid(n);
                if (cell && cell->BelongPosIndex() != -1 && cell->IsEffect() && cell->BelongUnionID() == selfUnionID)
                    return true;
            }
        }
    }
    return false;
}

}  // namespace Korvane::Territory
