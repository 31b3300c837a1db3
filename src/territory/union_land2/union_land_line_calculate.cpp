/*
 * Keeps a snapshot of each published run's built copies, filed by area, for the build query to
 * search. `m_areaMgr` points into `m_filed`, so the two are emptied and refilled together, the
 * pointers going first.
 */
#include "territory/union_land2/union_land_line_calculate.h"

#include <tuple>

#include "territory/land_calculator_reports.h"
#include "territory/land_calculator_run.h"

template class Korvane::Territory::LandCalculator<Korvane::UnionLand2::Generation, Engine::Component>;

namespace Korvane::UnionLand2 {

void UnionLandLineCalculate::OnPublished() {
    m_areaMgr.Clear();
    m_filed.clear();
    m_filed.reserve(m_allBuildTerritoryByPos.size());
    for (const auto& [pos, copy] : m_allBuildTerritoryByPos)
        if (!copy->IsOld() && copy->CreateTime() > 0)
            m_filed.push_back({pos, copy->UnionID(), copy->IsEffect(), copy->BuildRect()});
    // Filed in a second pass, once `m_filed` has stopped growing and its elements can no longer
    // move.
    for (const FiledCopy& copy : m_filed)
        m_areaMgr.AddBuildTerritory(&copy);
}

void UnionLandLineCalculate::OnCalcDataCleared() {
    m_areaMgr.Clear();
    m_filed.clear();
}

bool UnionLandLineCalculate::IsInBuildRecords(int16_t unionID, int32_t posIndex) const {
    int32_t x = 0, y = 0;
    std::tie(x, y) = Tools::IndexToPosXY(posIndex);  // named, not bound: the lambda below captures them
    bool found = false;
    // Returning true has to end the walk, since a further copy would overwrite `found`.
    m_areaMgr.ForeachBuildTerritory(posIndex, [&](const FiledCopy& copy) {
        found = copy.isEffect && copy.unionID == unionID && copy.buildRect.Contains(x, y);
        return found;
    });
    return found;
}

}  // namespace Korvane::UnionLand2
