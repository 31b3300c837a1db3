#pragma once
/// The current generation's territory constants, cell codec and change flags.
#include <cstdint>

#include "territory/cell_codec.h"

namespace Korvane::UnionLand3 {

struct Tools : Territory::CellCodec {
    /// Flags of a building record's `IsChange` byte.
    struct EChangeType {
        static constexpr uint8_t New = 1;         // created or taken fresh from the pool
        static constexpr uint8_t Temp = 2;        // never set in this generation
        static constexpr uint8_t Select = 4;      // the selected state changed
        static constexpr uint8_t CreateTime = 8;  // the completion time changed
        static constexpr uint8_t Effect = 16;     // the effective state differs from the last run
        static constexpr uint8_t Rect = 32;       // the rectangles, the union or the source state changed
    };
};

}  // namespace Korvane::UnionLand3
