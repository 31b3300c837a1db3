#pragma once
/// Traces the boundary of a set of marked cells into closed corner loops. Every boundary side is
/// walked with the marked cell on its left (x right, y up), so outer boundaries run
/// counter-clockwise and holes clockwise. A loop lists, as position indexes, the corners where the
/// boundary turns, starting with the smallest remaining corner (smallest x, then y), and is closed
/// implicitly. Where marked cells touch only at a corner the walk turns left, so each keeps a loop
/// of its own; where a hole touches another boundary only at a corner, both become one loop that
/// lists that corner twice.
///
/// The cells live in a scratch grid over the bounds given to `Begin`, reused from run to run.
#include <cstdint>
#include <vector>

#include "territory/rect.h"

namespace Korvane::Territory {

using CornerLoop = std::vector<int32_t>;

class BoundaryTracer {
public:
    /// Side e of a cell: 0 upper, 1 left, 2 lower, 3 right; the tables give position-index
    /// differences.
    static constexpr int32_t ConstEdgeEnum[4] = {0, 1, 2, 3};
    static constexpr int32_t NeighbourGridOffset[4] = {1, -10000, -1, 10000};  // the cell across side e
    static constexpr int32_t AddPointOffset[4] = {10001, 1, 0, 10000};         // corner where side e starts
    static constexpr int32_t EndPosOffset[4] = {-10000, -1, 10000, 1};         // step along side e

    /// Starts an empty set; only cells inside `bounds` can be marked.
    void Begin(const RectInt& bounds);
    void Mark(int32_t x, int32_t y) { cells_[Cell(x, y)] = 1; }
    bool IsMarked(int32_t x, int32_t y) const { return cells_[Cell(x, y)] != 0; }
    /// Appends the loops of the marked cells and empties the set.
    void Trace(std::vector<CornerLoop>& loops);

private:
    size_t Cell(int32_t x, int32_t y) const { return static_cast<size_t>(x - x0_) * h_ + (y - y0_); }
    size_t Corner(int32_t x, int32_t y) const { return static_cast<size_t>(x - x0_) * (h_ + 1) + (y - y0_); }
    CornerLoop MergeLine(int32_t startX, int32_t startY);

    int32_t x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
    std::vector<uint8_t> cells_;    // 1 for a marked cell, w x h, column by column
    std::vector<uint8_t> corners_;  // per corner, the sides that start there, (w + 1) x (h + 1)
};

}  // namespace Korvane::Territory
