#pragma once
/// The first generation's types, as the shared territory templates see them. It differs from the
/// later ones in what the templates are told here: a calculation copy for each union and
/// position, so that two alliances reporting one position keep a copy each; cells in plain
/// fields that know the unions whose build rectangles reach them; change flags of other values;
/// and the layers in its own order, the two rectangle layers of the shown unions leaving out
/// temporary previews.
#include <absl/container/flat_hash_map.h>

#include <cstdint>
#include <memory>

#include "territory/cell_store.h"
#include "territory/generation_traits.h"
#include "territory/layers.h"
#include "territory/object_pool.h"
#include "territory/packed_building.h"
#include "territory/union_land1/land_cell.h"

namespace Korvane::UnionLand {

using Territory::RectInt;

struct Tools : Territory::CellCodec {
    /// Flags of a record's `IsChange`.
    struct EChangeType {
        static constexpr uint8_t New = 2;          // the calculation copy was created in this run
        static constexpr uint8_t Temp = 4;         // its temporary state changed
        static constexpr uint8_t Select = 8;       // its selected state changed
        static constexpr uint8_t CreateTime = 16;  // its creation time changed
        static constexpr uint8_t Effect = 32;      // its effective state differs from the previous run
        static constexpr uint8_t Rect = 64;        // its rectangles or its source state changed
    };
};

struct Generation;
using BuildTerritory = Territory::PackedBuilding<Generation, Tools::EChangeType>;
using MapGridData = Territory::CellStore<TerritoryGrid>;
class UnionLandLineCalculate;

template <class T>
using ObjectPool = Territory::ObjectPool<T, Generation>;

using DrawLineBase = Territory::DrawLineBase<Generation>;
using DrawEffective = Territory::DrawEffective<Generation>;
using DrawFailure = Territory::DrawFailure<Generation>;
using DrawBuilding = Territory::DrawBuilding<Generation>;
using DrawBuildingFailure = Territory::DrawBuildingFailure<Generation>;
using DrawEffectRectWithBuild = Territory::DrawEffectRectWithBuild<Generation>;
using DrawSelectBuildingRect = Territory::DrawSelectBuildingRect<Generation>;

class DrawBuildRect;
class DrawEffectRect;

struct Generation : Territory::PackedGenerationTraits {
    using Record = BuildTerritory;
    using Grid = TerritoryGrid;
    using Cells = MapGridData;
    using Key = int64_t;  // union and position
    using RecordsByPos = absl::flat_hash_map<Key, std::unique_ptr<BuildTerritory>>;
    using EChangeType = Tools::EChangeType;
    using Calculator = UnionLandLineCalculate;
    static constexpr bool PackedCells = false;
    static constexpr bool WavesOnWorker = true;
    static constexpr std::array<size_t, 3> ShownLayers{4, 5, 6};

    static constexpr Key MakeKey(int32_t unionID, int32_t posIndex) {
        return static_cast<Key>((uint64_t{static_cast<uint16_t>(unionID)} << 32) | static_cast<uint32_t>(posIndex));
    }
    static Key KeyOf(const BuildTerritory& record) { return MakeKey(record.UnionID(), record.PosIndex()); }
    static Key OwnerKey(const TerritoryGrid& cell) { return MakeKey(cell.BelongUnionID(), cell.BelongPosIndex()); }
    /// Beside ownership, a building's build rectangle reaches the cells' build unions.
    template <class, class Record>
    static RectInt PaintRect(const Record& record) {
        return MapGridData::Clip(record.BuildRect());
    }
    /// The layers in this generation's order.
    template <class G>
    static std::vector<std::shared_ptr<Territory::DrawLineBase<G>>> MakeLayers();
};

/// The shown union's build rectangles, temporary previews left out.
class DrawBuildRect : public Territory::DrawBuildRect<Generation> {
public:
    void MarkGrid(const BuildTerritory& r, Territory::BoundaryTracer& cells) const override {
        if (!r.IsTemp()) Territory::DrawBuildRect<Generation>::MarkGrid(r, cells);
    }
};

/// The shown union's effect rectangles, temporary previews left out.
class DrawEffectRect : public Territory::DrawEffectRect<Generation> {
public:
    void MarkGrid(const BuildTerritory& r, Territory::BoundaryTracer& cells) const override {
        if (!r.IsTemp()) Territory::DrawEffectRect<Generation>::MarkGrid(r, cells);
    }
};

template <class G>
std::vector<std::shared_ptr<Territory::DrawLineBase<G>>> Generation::MakeLayers() {
    return {std::make_shared<DrawEffective>(),
            std::make_shared<DrawFailure>(),
            std::make_shared<DrawBuilding>(),
            std::make_shared<DrawBuildingFailure>(),
            std::make_shared<DrawBuildRect>(),
            std::make_shared<DrawEffectRect>(),
            std::make_shared<DrawEffectRectWithBuild>(),
            std::make_shared<DrawSelectBuildingRect>()};
}

}  // namespace Korvane::UnionLand
