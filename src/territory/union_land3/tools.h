#pragma once
/// The current generation's territory constants, cell codec and change flags.
#include "territory/cell_codec.h"
#include "territory/packed_building.h"

namespace Korvane::UnionLand3 {

struct Tools : Territory::CellCodec {
    using EChangeType = Territory::PackedChangeType;
};

}  // namespace Korvane::UnionLand3
