/*
 * Checks calculators whose runs go on in a worker while frames pass. Lattice reports enough
 * buildings for a run to last over several frames, and the tests query between those frames.
 * Answers have to come from one finished run as a whole, and destroying a calculator in the middle
 * of a run has to leave nothing behind for the next one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "generations.h"

namespace Korvane::Territory {
namespace {

template <class Gen>
class CalculatorThreads : public ::testing::Test {
protected:
    using Calc = typename Gen::Calc;

    CalculatorThreads() { calc = Gen::Make("world"); }
    ~CalculatorThreads() override {
        Gen::DropAll();
        player.Frame();
    }
    /// 400 buildings of 15 x 15 cells on a 20 x 20 lattice from (100 + shift, 100 + shift).
    void Lattice(int16_t unionID, int32_t shift, int32_t firstTime) {
        for (int32_t i = 0; i < 20; ++i) {
            for (int32_t j = 0; j < 20; ++j) {
                const int32_t x = 100 + shift + 30 * i, y = 100 + shift + 30 * j;
                calc->AddTerritoryData(unionID, CellCodec::PosXYToIndex(x, y), true, firstTime + i * 20 + j, x - 7,
                                       x + 7, y - 7, y + 7, x - 15, x + 15, y - 15, y + 15);
            }
        }
    }
    int32_t Owner(int32_t x, int32_t y) { return calc->GetBelongUnionID(CellCodec::PosXYToIndex(x, y)); }

    Engine::Player player{Engine::PlayerOptions{true}};
    Calc* calc = nullptr;
};

TYPED_TEST_SUITE(CalculatorThreads, PackedGenerations);

TYPED_TEST(CalculatorThreads, QueriesInEveryFrameOfARunSeeTheLastFinishedRunWhole) {
    auto* calc = this->calc;
    this->Lattice(1, 0, 1000);
    this->player.Frame();
    calc->ClearUpdateData();
    ASSERT_EQ(this->Owner(100, 100), 1);

    // Times 1 to 400 all beat union 1's 1000 to 1399. Around the first pair union 1 covers 94 to
    // 107 as well as union 2, so a centre such as (101, 101) changes hands.
    this->Lattice(2, 1, 1);  // earlier: takes nearly every cell from union 1
    int32_t last = 1;
    int switches = 0;
    const auto look = [&](int frame) {
        const int32_t first = this->Owner(101, 101);
        // Samples the centres along the diagonal; if cells were published piece by piece, some
        // would still name the old owner.
        for (int32_t k = 0; k < 20; ++k)
            ASSERT_EQ(this->Owner(101 + 30 * k, 101 + 30 * k), first) << "frame " << frame;
        const bool traced = calc->GetCalcLineList()[0]->GetAllLine().count(2) == 1;
        ASSERT_EQ(traced, first == 2) << "the loops and the cells come from the same run";
        // Union 2's build rectangles reach cells that no building owns: the build query falls
        // back on the records, or on the last finished run's copies.
        const bool mayBuild = calc->IsInBuildTerritory(2, CellCodec::PosXYToIndex(86, 86), false);
        // Cell (86, 86) is the corner of union 2's first build rectangle, 86 to 116, and outside
        // its effect rectangle, 94 to 108. Where records learn their effect the answer is not tied
        // to the published cells, so it is left unchecked.
        if (!TypeParam::RecordsLearnEffect) {
            ASSERT_EQ(mayBuild, first == 2) << "frame " << frame;
        }
        if (first != last) ++switches;
        last = first;
    };
    int frame = 0;
    // The limit turns a run that never ends into a failed check of the last owner instead of a
    // hanging test.
    for (; frame < 1000000 && (calc->needCalculate || calc->IsCalculating()); ++frame) {
        this->player.Frame();
        look(frame);
        if (this->HasFatalFailure()) return;
        std::this_thread::yield();
    }
    look(frame);
    EXPECT_GT(frame, 1) << "queries were made while the worker ran";
    EXPECT_EQ(last, 2);
    // One switch means that the owner went from 1 to 2 and never back.
    EXPECT_EQ(switches, 1);
}

TYPED_TEST(CalculatorThreads, DestroyingACalculatorWaitsForItsWorker) {
    this->Lattice(1, 0, 1);
    this->player.Frame();  // the run starts
    TypeParam::DropAll();
    this->player.Frame();
    auto* next = TypeParam::Make("world");
    ASSERT_NE(next, nullptr);
    // The old pointer is compared by address only, since its calculator is gone.
    EXPECT_NE(next, this->calc);
    EXPECT_EQ(next->GetBelongUnionID(CellCodec::PosXYToIndex(100, 100)), -1);
}

}  // namespace
}  // namespace Korvane::Territory
