#pragma once
/// The current generation's types, as the shared territory templates see them.
#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <memory>

#include "territory/area_buckets.h"
#include "territory/cell_store.h"
#include "territory/layers.h"
#include "territory/object_pool.h"
#include "territory/packed_cell.h"
#include "territory/union_land3/build_territory.h"
#include "territory/union_land3/tools.h"

namespace Korvane::UnionLand3 {

struct Generation;
class UnionLandLineCalculate;
class VUnionLandLineMgr;

using TerritoryGridBase = Territory::PackedCell<Generation>;
/// The cell the calculator stores.
class TerritoryGrid : public TerritoryGridBase {};
/// A cell copied out of the store.
class TerritoryGridData : public TerritoryGridBase {
public:
    void Copy(const TerritoryGrid& cell) {
        SetIsEffect(cell.IsEffect());
        SetIsTemp(cell.IsTemp());
        SetBelongUnionID(cell.BelongUnionID());
        SetBelongPosIndex(cell.BelongPosIndex());
    }
};
using MapGridData = Territory::CellStore<TerritoryGrid>;

template <class T>
using ObjectPool = Territory::ObjectPool<T, Generation>;
using AreaMgr = Territory::AreaMgr<BuildTerritory>;
using AreaInfo = Territory::AreaInfo<BuildTerritory>;

struct Generation {
    using Record = BuildTerritory;
    using Grid = TerritoryGrid;
    using Cells = MapGridData;
    using RecordsByPos = absl::flat_hash_map<int32_t, std::unique_ptr<BuildTerritory>>;
    using EChangeType = Tools::EChangeType;
    using Calculator = UnionLandLineCalculate;
    using LineMgr = VUnionLandLineMgr;
};

using DrawLineBase = Territory::DrawLineBase<Generation>;
using DrawEffective = Territory::DrawEffective<Generation>;
using DrawFailure = Territory::DrawFailure<Generation>;
using DrawBuilding = Territory::DrawBuilding<Generation>;
using DrawBuildingFailure = Territory::DrawBuildingFailure<Generation>;
using DrawEffectRect = Territory::DrawEffectRect<Generation>;
using DrawBuildRect = Territory::DrawBuildRect<Generation>;
using DrawSelectBuildingRect = Territory::DrawSelectBuildingRect<Generation>;
using DrawEffectRectWithBuild = Territory::DrawEffectRectWithBuild<Generation>;

}  // namespace Korvane::UnionLand3
