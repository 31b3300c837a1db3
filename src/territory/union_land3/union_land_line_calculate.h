#pragma once
/// The current generation's territory calculator, one per name (see `Territory::LandCalculator`
/// for what it does). Its own: the scripts' records are filed by area, so that the build query
/// finds them without a cell, and they learn the effective state of the run being prepared,
/// computed on the main thread.
#include "framework/game_object_mono_mgr.h"
#include "territory/land_calculator.h"
#include "territory/union_land3/generation.h"

namespace Korvane::UnionLand3 {

using Territory::KeyNotFoundError;

class UnionLandLineCalculate : public Territory::LandCalculator<Generation, GameObjectMonoMgr<UnionLandLineCalculate>> {
public:
    static inline int32_t Version = 4;  // the generation number, read by scripts

protected:
    void Init() override {}
    void DeInit() override { Clear(); }

    void OnRecordAdded(BuildTerritory& record) override;
    void OnRecordRemoved(BuildTerritory& record) override;
    void OnEffectSpread() override;
    void OnDataCleared() override { m_areaMgr.Clear(); }
    bool IsInBuildRecords(int16_t unionID, int32_t posIndex) const override;
    int32_t BelongBeforeOwnership(int32_t posIndex) const override;

private:
    AreaMgr m_areaMgr;
};

}  // namespace Korvane::UnionLand3
