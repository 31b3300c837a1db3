#pragma once
/// The tower map's constants: where its files live and how a cell reaches its neighbours. A map is
/// a triangular lattice that grows upward from the root cell (1, 1): x is the row, counted upward
/// from the root row, and y the place in the row, so a full row x holds the places 1 to x.
#include <cstdint>
#include <string>

#include <absl/hash/hash.h>

#include "core/enum.h"
#include "core/math/vector.h"

namespace TowerMapEditor {

/// A cell's place: x the row, y the place within it.
using GridPos = Engine::Vector2Int;

/// Hashes a grid position for the node tables. Both numbers are mixed: the tables use the low bits,
/// which the rows of a tall map alone would leave alike.
struct GridPosHash {
    size_t operator()(const GridPos& p) const noexcept { return absl::HashOf(p.x, p.y); }
};

struct Def {
    /// The map files' folder, relative to the working directory, which is the project root.
    static constexpr const char* DataPath = "Assets/TowerMapEditor/Data";
    static constexpr const char* DataExtension = ".towerData";
    /// Offsets to the neighbours. When B is A's left parent, A is B's right child, and when B is
    /// A's right parent, A is B's left child.
    static constexpr GridPos ConstChildL{-1, -1};
    static constexpr GridPos ConstChildR{-1, 0};
    static constexpr GridPos ConstParentL{1, 0};
    static constexpr GridPos ConstParentR{1, 1};
    /// The exporters key a cell by x * 100 + y: rows and places must stay below this.
    static constexpr int32_t MaxPlace = 100;
    static constexpr GridPos RootPos{1, 1};
};

KORVANE_ENUM(EGridType, int32_t, Decoration = 0, Event = 1);
KORVANE_ENUM(EEventType, int32_t, SLGFight = 0, MathGame = 1, RandomEvent = 2, GainHp = 3, Empty = 4);

/// The file of a map in the data folder: DataPath + "/" + name + DataExtension. A name that holds
/// a path separator or is ".." would lead out of the folder: it is refused with an ArgumentError.
std::string MapFilePath(const std::string& fileName);

}  // namespace TowerMapEditor
