/*
 * Binds the shared building, cell, layer and pool templates to one tag type, `Generation`, whose
 * members tell them which types and policies to use. Since the tag is a template argument, the
 * resulting types are distinct from those of the other generations even where the form is the
 * same.
 */
#pragma once
/// The current generation's types, as the shared territory templates see them.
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
#include "territory/union_land3/tools.h"

namespace Korvane::UnionLand3 {

using Territory::RectInt;

// Declared ahead because the aliases below name it before its body, which in turn names them.
struct Generation;
// The calculator and the renderer are only named here, so their headers need not be included.
class UnionLandLineCalculate;
class VUnionLandLineMgr;

using BuildTerritory = Territory::PackedBuilding<Generation>;
using TerritoryGridBase = Territory::PackedCell<Generation>;
using TerritoryGrid = Territory::PackedGrid<Generation>;
using TerritoryGridData = Territory::PackedGridData<Generation>;
using MapGridData = Territory::CellStore<TerritoryGrid>;

// The tag gives this generation pools of its own, even for a type that another generation pools
// too.
template <class T>
using ObjectPool = Territory::ObjectPool<T, Generation>;
using AreaMgr = Territory::AreaMgr<BuildTerritory>;
using AreaInfo = Territory::AreaInfo<BuildTerritory>;

// Copies are keyed by position alone, so a position holds one copy whichever union reports it. The
// map owns them through pointers, so a copy keeps its address when the table grows.
struct Generation : Territory::PackedGenerationTraits {
    using Record = BuildTerritory;
    using Grid = TerritoryGrid;
    using Cells = MapGridData;
    using RecordsByPos = absl::flat_hash_map<int32_t, std::unique_ptr<BuildTerritory>>;
    using EChangeType = Tools::EChangeType;
    using Calculator = UnionLandLineCalculate;
    static constexpr bool WavesOnWorker = false;      // the scripts' records learn the effective state
    static constexpr bool ViewsOwnMaterials = false;  // the renderer holds one material a type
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
