#include <gtest/gtest.h>

#include <thread>

#include "territory_fixture.h"

namespace Korvane::UnionLand3::Testing {
namespace {

using CalculatorThreads = TerritoryFixture;

/// 400 buildings of 15 x 15 cells on a 20 x 20 lattice from (100 + shift, 100 + shift).
void Lattice(UnionLandLineCalculate& calc, int16_t unionID, int32_t shift, int32_t firstTime) {
    for (int32_t i = 0; i < 20; ++i)
        for (int32_t j = 0; j < 20; ++j)
            TerritoryFixture::Report(
                calc, {unionID, 100 + shift + 30 * i, 100 + shift + 30 * j, firstTime + i * 20 + j, 7, 15, true});
}

TEST_F(CalculatorThreads, QueriesInEveryFrameOfARunSeeTheLastFinishedRunWhole) {
    Lattice(*calc, 1, 0, 1000);
    Run();
    ASSERT_EQ(Owner(100, 100), 1);

    Lattice(*calc, 2, 1, 1);  // earlier: takes nearly every cell from union 1
    int32_t last = 1;
    int switches = 0;
    const auto look = [&](int frame) {
        const int32_t first = Owner(101, 101);
        for (int32_t k = 0; k < 20; ++k)
            ASSERT_EQ(Owner(101 + 30 * k, 101 + 30 * k), first) << "frame " << frame;
        ASSERT_EQ(Lines(0).count(2) == 1, first == 2) << "the loops and the cells come from the same run";
        if (first != last) ++switches;
        last = first;
    };
    int frame = 0;
    for (; frame < 1000000 && (calc->needCalculate || calc->IsCalculating()); ++frame) {
        player.Frame();
        look(frame);
        if (HasFatalFailure()) return;
        std::this_thread::yield();
    }
    look(frame);
    EXPECT_GT(frame, 1) << "queries were made while the worker ran";
    EXPECT_EQ(last, 2);
    EXPECT_EQ(switches, 1);
}

TEST_F(CalculatorThreads, DeletingACalculatorWaitsForItsWorker) {
    Lattice(*calc, 1, 0, 1);
    player.Frame();  // the run starts
    UnionLandLineCalculate::DeleteAllMgr();
    player.Frame();
    UnionLandLineCalculate* next = UnionLandLineCalculate::CreateMgr("world");
    EXPECT_NE(next, nullptr);
    EXPECT_EQ(next->GetBelongUnionID(Tools::PosXYToIndex(100, 100)), -1);
}

}  // namespace
}  // namespace Korvane::UnionLand3::Testing
