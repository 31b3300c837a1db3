/*
 * Answers who holds a cell and whether one union can attack another, without changing state. The
 * published grid is asked first; a cell whose building index is -1 names no building, which only
 * the activity query accepts. Records filed by area back up two queries: the build query whenever
 * the cell does not confirm it, and the ownership query only while the grid is empty. The attack
 * query takes the target's rectangle from its record and tests the neighbouring cells in the grid.
 */
#include "territory/union_land3/union_land_line_calculate.h"

#include "core/format.h"

namespace Korvane::UnionLand3 {

// A held cell names a building exactly when that building is a built copy of the cell's union,
// with the cell's effective state: ownership is repainted whenever any of those change. So the
// queries read the published cells alone.

bool UnionLandLineCalculate::IsInBuildTerritory(int32_t unionID, int32_t posIndex, bool isEffect) const {
    if (isEffect) return true;
    const auto id = static_cast<int16_t>(unionID);
    const TerritoryGrid* cell = PublishedGrid().TryGetGrid(posIndex);
    if (cell && cell->BelongUnionID() == id && cell->IsEffect() && cell->BelongPosIndex() != -1) return true;
    const auto [x, y] = Tools::IndexToPosXY(posIndex);
    bool found = false;
    // Reached when the cell is absent, has another union, no building or no effect. Here the
    // record's build rectangle must hold the cell, not its effect rectangle.
    m_areaMgr.ForeachBuildTerritory(posIndex, [&](const BuildTerritory& record) {
        found = record.IsEffect() && record.UnionID() == id && record.CreateTime() > 0 && record.PosIsInBuild(x, y);
        return found;
    });
    return found;
}

bool UnionLandLineCalculate::IsInEffectTerritory(int32_t unionID, int32_t posIndex) const {
    const TerritoryGrid* cell = PublishedGrid().TryGetGrid(posIndex);
    return cell && cell->IsEffect() && cell->BelongUnionID() == static_cast<int16_t>(unionID) &&
           cell->BelongPosIndex() != -1;
}

int32_t UnionLandLineCalculate::GetBelongUnionID(int32_t posIndex) const {
    const MapGridData& cells = PublishedGrid();
    // Once a single cell is published, a missing cell means unowned and gives -1 without a look at
    // the records. Effect is not required here, unlike in IsInEffectTerritory.
    if (cells.Count() > 0) {
        const TerritoryGrid* cell = cells.TryGetGrid(posIndex);
        return cell && cell->BelongPosIndex() != -1 ? cell->BelongUnionID() : -1;
    }
    // No ownership computed yet: the earliest completed record whose effect rectangle holds it.
    const auto [x, y] = Tools::IndexToPosXY(posIndex);
    const BuildTerritory* best = nullptr;
    m_areaMgr.ForeachBuildTerritory(posIndex, [&](const BuildTerritory& record) {
        // Time 0 never wins, though it is the smallest: of records timed 0, 40 and 25 the one at
        // 25 is chosen. The strict comparison keeps the first of two equal times.
        if (record.CreateTime() != 0 && record.PosIsInEffect(x, y) &&
            (!best || record.CreateTime() < best->CreateTime()))
            best = &record;
        return false;
    });
    return best ? best->UnionID() : -1;
}

bool UnionLandLineCalculate::IsActivityTerritory(int32_t unionID, int32_t posIndex) const {
    const TerritoryGrid* cell = PublishedGrid().TryGetGrid(posIndex);
    if (!cell || cell->BelongUnionID() != static_cast<int16_t>(unionID)) return false;
    // For union 7, a cell of union 7 with building -1 passes whatever its effect, while one naming
    // building 500 passes only in effect.
    return cell->BelongPosIndex() == -1 || cell->IsEffect();
}

bool UnionLandLineCalculate::CanAttack(int16_t selfUnionID, int16_t targetUnionID, int32_t targetPosIndex) const {
    const BuildTerritory* target = FindRecord(targetPosIndex, targetUnionID);
    if (!target) {
        throw KeyNotFoundError(Engine::Format("UnionLandLineCalculate.CanAttack: union {0} has no building at {1}",
                                              targetUnionID, targetPosIndex));
    }
    const MapGridData& cells = PublishedGrid();
    const RectInt& rect = target->EffectRect();
    // Each cell the neighbour offsets reach counts once; the target's own cell never does.
    const int64_t x0 = std::max(rect.xMin, 0), x1 = std::min<int64_t>(rect.xMax(), Tools::MapMaxX);
    const int64_t y0 = std::max(rect.yMin, 0), y1 = std::min<int64_t>(rect.yMax(), Tools::MapMaxY);
    // A rectangle wholly outside the map, or one with a negative size, leaves the start above the
    // end, so no cell is visited and the answer is false.
    for (int64_t x = x0; x <= x1; ++x) {
        for (int64_t y = y0; y <= y1; ++y) {
            const int32_t pos = Tools::PosXYToIndex(static_cast<int32_t>(x), static_cast<int32_t>(y));
            for (const int32_t offset : m_attackEdgeEnum) {
                const int32_t n = pos + offset;
                if (n == targetPosIndex) continue;
                const TerritoryGrid* cell = cells.TryGetGrid(n);
                if (cell && cell->BelongPosIndex() != -1 && cell->IsEffect() && cell->BelongUnionID() == selfUnionID)
                    return true;
            }
        }
    }
    return false;
}

}  // namespace Korvane::UnionLand3
