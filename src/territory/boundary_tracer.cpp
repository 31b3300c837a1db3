/*
 * Turns marked cells into loops in two passes: Trace first records, at each corner, which boundary
 * sides start there, then MergeLine walks from corner to corner and clears each side as it uses
 * it. Begin has to size the grids before cells are marked. Finished walks leave the corner grid
 * all zero.
 */
#include "territory/boundary_tracer.h"

#include <algorithm>

namespace Korvane::Territory {

namespace {
constexpr int32_t kStepX[4] = {-1, 0, 1, 0};  // EndPosOffset split into x and y
constexpr int32_t kStepY[4] = {0, -1, 0, 1};
constexpr int32_t kStartX[4] = {1, 0, 0, 1};  // AddPointOffset split into x and y
constexpr int32_t kStartY[4] = {1, 1, 0, 0};
constexpr int32_t kAcrossX[4] = {0, -1, 0, 1};  // NeighbourGridOffset split into x and y
constexpr int32_t kAcrossY[4] = {1, 0, -1, 0};

// Checks at compile time that the split tables match the header's index differences; side 0 steps
// by -1 * 10000 + 0 = -10000.
constexpr bool Agree(const int32_t (&index)[4], const int32_t (&x)[4], const int32_t (&y)[4]) {
    for (int e = 0; e < 4; ++e)
        if (index[e] != x[e] * 10000 + y[e]) return false;
    return true;
}
static_assert(Agree(BoundaryTracer::EndPosOffset, kStepX, kStepY));
static_assert(Agree(BoundaryTracer::AddPointOffset, kStartX, kStartY));
static_assert(Agree(BoundaryTracer::NeighbourGridOffset, kAcrossX, kAcrossY));
}  // namespace

void BoundaryTracer::Begin(const RectInt& bounds) {
    // One empty ring around the bounds lets the neighbour test skip range checks.
    x0_ = bounds.xMin - 1;
    y0_ = bounds.yMin - 1;
    // With xMin 10 and width 3, x0_ is 9 and the five columns run from 9 to 13, with six columns
    // of corners. A negative size counts as 0.
    w_ = std::max(bounds.width, 0) + 2;
    h_ = std::max(bounds.height, 0) + 2;
    cells_.assign(static_cast<size_t>(w_) * h_, 0);
    corners_.assign(static_cast<size_t>(w_ + 1) * (h_ + 1), 0);
}

void BoundaryTracer::Trace(std::vector<CornerLoop>& loops) {
    bool any = false;
    for (int32_t x = x0_ + 1; x < x0_ + w_ - 1; ++x) {
        for (int32_t y = y0_ + 1; y < y0_ + h_ - 1; ++y) {
            if (!IsMarked(x, y)) continue;
            for (const int e : ConstEdgeEnum) {
                if (IsMarked(x + kAcrossX[e], y + kAcrossY[e])) continue;
                corners_[Corner(x + kStartX[e], y + kStartY[e])] |= static_cast<uint8_t>(1u << e);
                any = true;
            }
        }
    }
    // Clearing before the early return empties the set on both ways out.
    std::fill(cells_.begin(), cells_.end(), 0);
    if (!any) return;
    // Walks only consume sides, so the smallest remaining corner never moves backwards.
    for (int32_t x = x0_; x <= x0_ + w_; ++x)
        for (int32_t y = y0_; y <= y0_ + h_; ++y)
            while (corners_[Corner(x, y)])
                loops.push_back(MergeLine(x, y));
}

CornerLoop BoundaryTracer::MergeLine(int32_t startX, int32_t startY) {
    CornerLoop loop{startX * 10000 + startY};
    int32_t x = startX, y = startY;
    uint8_t m = corners_[Corner(x, y)];
    // Sides 0 and 1 lead to smaller corners, which Trace has already used up, so a walk starts
    // along side 2 or 3.
    int d = 0;
    while (d < 4 && !(m & (1u << d)))
        ++d;
    d &= 3;
    while (m) {
        int e = d;
        // Cells (0,0) and (1,1) share corner (1,1), where sides 0 and 2 both start. Arriving along
        // side 3, the walk tests 1, then takes 0, and so stays on the first cell.
        for (const int turn : {2, 1, 0, 3}) {  // reversal, left, straight on, right
            e = (d + turn) & 3;
            if (m & (1u << e)) break;
        }
        m = static_cast<uint8_t>(m & ~(1u << e));
        corners_[Corner(x, y)] = m;
        // Straight steps add nothing. The single cell (0,0) gives 0, 10000, 10001, 1, and the walk
        // ends on returning to its used-up start.
        if (e != d) loop.push_back(x * 10000 + y);
        x += kStepX[e];
        y += kStepY[e];
        m = corners_[Corner(x, y)];
        d = e;
    }
    return loop;
}

}  // namespace Korvane::Territory
