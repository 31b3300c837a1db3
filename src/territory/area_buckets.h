#pragma once
/// The scripts' building records filed by the 50 x 50 cell bucket of their position, so that rule
/// queries find the buildings near a cell without a grid: a visit for a cell walks the 3 x 3
/// buckets around the cell's bucket. A bucket holds at most one record per position and keeps the
/// order in which they were filed. Positions outside the 27 x 27 table are refused.
#include <tsl/ordered_map.h>

#include <array>
#include <cstdint>
#include <memory>

#include "territory/cell_codec.h"

namespace Korvane::Territory {

template <class Record>
class AreaInfo {
public:
    void AddBuildTerritory(Record* record) { m_buildTerritoryDic.try_emplace(record->PosIndex(), record); }
    void RemoveBuildTerritory(const Record* record) { m_buildTerritoryDic.erase(record->PosIndex()); }
    Record* Find(int32_t posIndex) const {
        const auto it = m_buildTerritoryDic.find(posIndex);
        return it == m_buildTerritoryDic.end() ? nullptr : it->second;
    }
    void Clear() { m_buildTerritoryDic.clear(); }
    size_t Count() const { return m_buildTerritoryDic.size(); }

    /// True when `visit` answered true for a record; the visit stops there.
    template <class Visit>
    bool ForeachBuildTerritory(Visit&& visit) const {
        for (const auto& entry : m_buildTerritoryDic)
            if (visit(*entry.second)) return true;
        return false;
    }

private:
    tsl::ordered_map<int32_t, Record*> m_buildTerritoryDic;
};

template <class Record>
class AreaMgr {
public:
    static constexpr int32_t AreaCount = 27;  // buckets per side: 1300 cells in buckets of 50, and one more

    /// The bucket (bx, by) of a position, or false when it lies outside the table.
    static bool BucketOf(int32_t posIndex, int32_t& bx, int32_t& by) {
        const auto [x, y] = CellCodec::IndexToPosXY(posIndex);
        bx = x / CellCodec::GridNumInArea;
        by = y / CellCodec::GridNumInArea;
        return x > -CellCodec::GridNumInArea && y > -CellCodec::GridNumInArea && bx < AreaCount && by < AreaCount;
    }

    /// Files the record under its position; false (and nothing changes) outside the table.
    bool AddBuildTerritory(Record* record) {
        int32_t bx = 0, by = 0;
        if (!BucketOf(record->PosIndex(), bx, by)) return false;
        std::unique_ptr<AreaInfo<Record>>& area = m_areaMap[bx][by];
        if (!area) area = std::make_unique<AreaInfo<Record>>();
        area->AddBuildTerritory(record);
        return true;
    }
    void RemoveBuildTerritory(const Record* record) {
        int32_t bx = 0, by = 0;
        if (BucketOf(record->PosIndex(), bx, by) && m_areaMap[bx][by]) m_areaMap[bx][by]->RemoveBuildTerritory(record);
    }

    /// The record filed under the position, or null.
    Record* Find(int32_t posIndex) const {
        int32_t bx = 0, by = 0;
        if (!BucketOf(posIndex, bx, by) || !m_areaMap[bx][by]) return nullptr;
        return m_areaMap[bx][by]->Find(posIndex);
    }

    /// Visits the records of the 3 x 3 buckets around the position's bucket, by bucket column then
    /// row; ends as soon as `visit` answers true.
    template <class Visit>
    void ForeachBuildTerritory(int32_t posIndex, Visit&& visit) const {
        const auto [x, y] = CellCodec::IndexToPosXY(posIndex);
        const int32_t bx = x / CellCodec::GridNumInArea, by = y / CellCodec::GridNumInArea;
        for (int32_t i = bx - 1; i <= bx + 1; ++i) {
            if (i < 0 || i >= AreaCount) continue;
            for (int32_t j = by - 1; j <= by + 1; ++j) {
                if (j < 0 || j >= AreaCount || !m_areaMap[i][j]) continue;
                if (m_areaMap[i][j]->ForeachBuildTerritory(visit)) return;
            }
        }
    }

    /// Empties every bucket; the buckets stay.
    void Clear() {
        for (auto& column : m_areaMap)
            for (auto& area : column)
                if (area) area->Clear();
    }

private:
    std::array<std::array<std::unique_ptr<AreaInfo<Record>>, AreaCount>, AreaCount> m_areaMap;
};

}  // namespace Korvane::Territory
