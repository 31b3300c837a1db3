#pragma once
/// What a generation tells the shared calculation about itself, for the generations that pack
/// their cells: one calculation copy a position, keyed by it; a building is repainted over the
/// cells it may own; the layers in their current order, three of which follow the shown unions.
/// A generation's `Generation` derives from this and adds its types.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "territory/layers.h"
#include "territory/ownership.h"

namespace Korvane::Territory {

struct PackedGenerationTraits {
    static constexpr bool PackedCells = true;  // cells hold 13 bits of union and a map cell as owner
    using Key = int32_t;

    template <class Record>
    static Key KeyOf(const Record& record) {
        return record.PosIndex();
    }
    template <class Cell>
    static Key OwnerKey(const Cell& cell) {
        return cell.BelongPosIndex();
    }
    /// The cells a change of the building can alter.
    template <class Cells, class Record>
    static RectInt PaintRect(const Record& record) {
        return OwnedRect<Cells>(record);
    }
    /// The layers whose choice of records depends on the shown unions.
    static constexpr std::array<size_t, 3> ShownLayers{4, 5, 7};

    template <class G>
    static std::vector<std::shared_ptr<DrawLineBase<G>>> MakeLayers() {
        return {std::make_shared<DrawEffective<G>>(),          std::make_shared<DrawFailure<G>>(),
                std::make_shared<DrawBuilding<G>>(),           std::make_shared<DrawBuildingFailure<G>>(),
                std::make_shared<DrawEffectRect<G>>(),         std::make_shared<DrawBuildRect<G>>(),
                std::make_shared<DrawSelectBuildingRect<G>>(), std::make_shared<DrawEffectRectWithBuild<G>>()};
    }
};

}  // namespace Korvane::Territory
