/*
 * Checks the corner loops that a tracer returns for small drawn grids. A trace takes Begin with
 * the bounds, Mark for the cells and then Trace, which fills the list of loops. A corner is
 * written as x * 10000 + y, and cell (x, y) lies between corners (x, y) and (x + 1, y + 1), so two
 * cells in a row end at 20001. Loops are compared as whole lists, so their order and first corner
 * count too.
 */
#include "territory/boundary_tracer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Korvane::Territory {
namespace {

/// Marks the cells drawn as '#', row y = 0 first, and traces them.
std::vector<CornerLoop> TraceRows(const std::vector<std::string>& rows) {
    BoundaryTracer tracer;
    tracer.Begin({0, 0, static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size())});
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#') tracer.Mark(static_cast<int32_t>(x), static_cast<int32_t>(y));
    std::vector<CornerLoop> loops;
    tracer.Trace(loops);
    return loops;
}

// In the diagonal case corner 10001 belongs to two separate loops. Where the hole touches the
// outside, a single loop passes corner 20002 twice instead.
TEST(BoundaryTracer, ListsTheTurningCornersOfEachLoopFromTheSmallest) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<CornerLoop> loops;
    } cases[] = {
        {"two cells side by side", {"##"}, {{0, 20000, 20001, 1}}},
        {"cells touching at a corner", {"#.", ".#"}, {{0, 10000, 10001, 1}, {10001, 20001, 20002, 10002}}},
        {"a ring: outer loop, then the hole clockwise",
         {"###", "#.#", "###"},
         {{0, 30000, 30003, 3}, {10001, 10002, 20002, 20001}}},
        {"a hole touching the outside at a corner",
         {"###", "#.#", "##."},
         {{0, 30000, 30002, 20002, 20001, 10001, 10002, 20002, 20003, 3}}},
        {"nothing marked", {"..."}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TraceRows(c.rows), c.loops) << c.what;
}

TEST(BoundaryTracer, TracesCellsAwayFromTheOriginAndCanBeReused) {
    BoundaryTracer tracer;
    std::vector<CornerLoop> loops;
    tracer.Begin({5, 7, 1, 1});
    tracer.Mark(5, 7);
    tracer.Trace(loops);
    EXPECT_EQ(loops, (std::vector<CornerLoop>{{50007, 60007, 60008, 50008}}));

    loops.clear();
    // A new Begin starts over with other bounds, and the cell marked before must not show up.
    tracer.Begin({0, 0, 1300, 2});
    tracer.Mark(1299, 1);
    tracer.Trace(loops);
    EXPECT_EQ(loops, (std::vector<CornerLoop>{{12990001, 13000001, 13000002, 12990002}}));
}

}  // namespace
}  // namespace Korvane::Territory
