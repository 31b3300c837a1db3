#pragma once
/// The second generation's types, as the shared territory templates see them. They are the
/// current generation's in form, yet types of their own, with pools of their own.
#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <memory>

#include "territory/area_buckets.h"
#include "territory/cell_store.h"
#include "territory/generation_traits.h"
#include "territory/layers.h"
#include "territory/object_pool.h"
#include "territory/packed_building.h"
#include "territory/packed_cell.h"

namespace Korvane::UnionLand2 {

using Territory::RectInt;

struct Tools : Territory::CellCodec {
    using EChangeType = Territory::PackedChangeType;
};

struct Generation;
class UnionLandLineCalculate;
class VUnionLandLineMgr;

using BuildTerritory = Territory::PackedBuilding<Generation>;
using TerritoryGridBase = Territory::PackedCell<Generation>;
using TerritoryGrid = Territory::PackedGrid<Generation>;
using TerritoryGridData = Territory::PackedGridData<Generation>;
using MapGridData = Territory::CellStore<TerritoryGrid>;

template <class T>
using ObjectPool = Territory::ObjectPool<T, Generation>;

struct Generation : Territory::PackedGenerationTraits {
    using Record = BuildTerritory;
    using Grid = TerritoryGrid;
    using Cells = MapGridData;
    using RecordsByPos = absl::flat_hash_map<int32_t, std::unique_ptr<BuildTerritory>>;
    using EChangeType = Tools::EChangeType;
    using Calculator = UnionLandLineCalculate;
    static constexpr bool WavesOnWorker = true;      // the scripts' records never learn the effective state
    static constexpr bool ViewsOwnMaterials = true;  // each view takes a reference and a copy of its own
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

}  // namespace Korvane::UnionLand2
