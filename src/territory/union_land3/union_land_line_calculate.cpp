#include "territory/union_land3/union_land_line_calculate.h"

#include <tuple>

#include "territory/land_calculator_reports.h"
#include "territory/land_calculator_run.h"

template class Korvane::Territory::LandCalculator<Korvane::UnionLand3::Generation,
                                                  GameObjectMonoMgr<Korvane::UnionLand3::UnionLandLineCalculate>>;

namespace Korvane::UnionLand3 {

void UnionLandLineCalculate::OnRecordAdded(BuildTerritory& record) {
    // A bucket holds one record a position: the lowest union's, as the calculation counts it.
    const BuildTerritory* filed = m_areaMgr.Find(record.PosIndex());
    if (filed && filed->UnionID() > record.UnionID()) m_areaMgr.RemoveBuildTerritory(filed);
    if (!filed || filed->UnionID() > record.UnionID()) m_areaMgr.AddBuildTerritory(&record);
}

void UnionLandLineCalculate::OnRecordRemoved(BuildTerritory& record) {
    const int32_t pos = record.PosIndex();
    if (m_areaMgr.Find(pos) != &record) return;
    m_areaMgr.RemoveBuildTerritory(&record);
    for (const auto& [unionID, records] : m_allBuildTerritoryData) {
        const auto it = records.find(pos);
        if (it == records.end()) continue;
        m_areaMgr.AddBuildTerritory(it->second.get());
        return;
    }
}

void UnionLandLineCalculate::OnEffectSpread() {
    // The scripts' records show the effective state computed for the run being prepared, also
    // those of unions the waves skipped: a record removed and reported again as it was is new,
    // while its copy has not changed.
    for (const auto& [unionID, records] : m_allBuildTerritoryData) {
        for (const auto& [pos, record] : records) {
            const auto copy = m_allBuildTerritoryByPos.find(pos);
            const bool counted = copy != m_allBuildTerritoryByPos.end() && copy->second->UnionID() == unionID;
            record->SetIsEffect(counted && copy->second->IsEffect());
        }
    }
}

bool UnionLandLineCalculate::IsInBuildRecords(int16_t unionID, int32_t posIndex) const {
    int32_t x = 0, y = 0;
    std::tie(x, y) = Tools::IndexToPosXY(posIndex);  // named, not bound: the lambda below captures them
    bool found = false;
    m_areaMgr.ForeachBuildTerritory(posIndex, [&](const BuildTerritory& record) {
        found =
            record.IsEffect() && record.UnionID() == unionID && record.CreateTime() > 0 && record.PosIsInBuild(x, y);
        return found;
    });
    return found;
}

int32_t UnionLandLineCalculate::BelongBeforeOwnership(int32_t posIndex) const {
    // The earliest completed record whose effect rectangle holds the cell.
    int32_t x = 0, y = 0;
    std::tie(x, y) = Tools::IndexToPosXY(posIndex);  // named, not bound: the lambda below captures them
    const BuildTerritory* best = nullptr;
    m_areaMgr.ForeachBuildTerritory(posIndex, [&](const BuildTerritory& record) {
        if (record.CreateTime() != 0 && record.PosIsInEffect(x, y) &&
            (!best || record.CreateTime() < best->CreateTime()))
            best = &record;
        return false;
    });
    return best ? best->UnionID() : -1;
}

}  // namespace Korvane::UnionLand3
