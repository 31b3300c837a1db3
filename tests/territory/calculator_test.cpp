/*
 * Reports buildings to a calculator, runs it, and checks cell owners, effective states, traced
 * loops and the build and attack queries. An Add lists union, x, y, completion time, the
 * half-widths of the effect and build rectangles, and whether the building is a source of the
 * effect; time 0 means planned. Most checks read what a run has worked out, so Run stands between
 * a report and its check. Positions and loop corners are both written as x * 10000 + y.
 */
#include <gtest/gtest.h>

#include "support/log_record.h"
#include "territory_fixture.h"

namespace Korvane::UnionLand3::Testing {
namespace {

using Calculator = TerritoryFixture;

// S builds over x 6 to 14, which just takes in B at 14; B builds over x 10 to 18, which just takes
// in C at 18. C therefore depends on B alone, and with B planned the chain stops after B itself
// turns effective.
TEST_F(Calculator, TheEffectSpreadsInWavesThroughBuiltBuildingsOnly) {
    // S's build rectangle holds B, B's holds C; D stands beyond everyone's reach.
    for (const int32_t bTime : {20, 0}) {
        // The second pass reports the same positions with another time for B, so the records of
        // the first pass have to go.
        calc->Clear();
        Add({1, 10, 10, 10, 1, 4, true});  // S
        Add({1, 14, 10, bTime, 1, 4});     // B
        Add({1, 18, 10, 30, 1, 4});        // C
        Add({1, 40, 10, 40, 1, 4});        // D
        Add({2, 14, 12, 5, 1, 4});         // another alliance's building in S's reach
        Run();
        EXPECT_TRUE(Effective(1, 10, 10));
        EXPECT_TRUE(Effective(1, 14, 10)) << bTime;
        EXPECT_EQ(Effective(1, 18, 10), bTime > 0) << "a planned building passes the effect on to nobody";
        EXPECT_FALSE(Effective(1, 40, 10));
        // Lying inside S's build rectangle is not enough: the effect stays within one union.
        EXPECT_FALSE(Effective(2, 14, 12));
    }
}

// Union 1 covers x 7 to 13 and union 2 covers x 11 to 17. Cell 12 goes to union 2, whose time 50
// is earlier than 100. After the removal cell 12 falls to union 1, and cell 16, which union 1 does
// not reach, has no owner.
TEST_F(Calculator, TheEarliestBuildingOwnsAnOverlapAndDroppingItFreesTheCells) {
    Add({1, 10, 10, 100, 3, 3, true});
    Add({2, 14, 10, 50, 3, 3, true});  // overlaps x 11 to 13
    Run();
    EXPECT_EQ(Owner(12, 10), 2);
    EXPECT_EQ(Owner(8, 10), 1);
    EXPECT_EQ(Owner(16, 10), 2);

    Add({1, 30, 30, 200, 1, 1, true});  // a newer building elsewhere changes nothing here
    Run();
    EXPECT_EQ(Owner(12, 10), 2);

    Remove(2, 14, 10);
    Run();
    EXPECT_EQ(Owner(12, 10), 1);
    EXPECT_EQ(Owner(16, 10), -1);
    EXPECT_TRUE(calc->IsInEffectTerritory(1, Tools::PosXYToIndex(12, 10)));
}

TEST_F(Calculator, EqualCompletionTimesGoToTheHigherPosition) {
    Add({3, 10, 10, 70, 2, 2, true});
    Add({1, 12, 10, 70, 2, 2, true});  // position 120010 is above 100010
    Run();
    EXPECT_EQ(Owner(11, 10), 1);
}

// The first building has effect over x 6 to 14 but builds over x 9 to 11, so x 13 stays without an
// owner.
TEST_F(Calculator, ABuildingOwnsOnlyWhereItsTwoRectanglesOverlap) {
    Add({1, 10, 10, 10, 4, 1, true});
    Run();
    EXPECT_EQ(Owner(10, 10), 1);
    EXPECT_EQ(Owner(13, 10), -1) << "in the effect rectangle only";
    // A held cell that no building owns is active territory of "no alliance".
    Add({2, 30, 30, 10, 0, 2, true});
    Run();
    // Union 2 builds over x 28 to 32 but has effect on cell (30, 30) alone. Cell (31, 31) is thus
    // held without an owner, whereas (500, 500) is not held at all; both give owner -1, and the
    // activity query tells them apart.
    EXPECT_EQ(Owner(31, 31), -1);
    EXPECT_TRUE(calc->IsActivityTerritory(-1, Tools::PosXYToIndex(31, 31)));
    EXPECT_FALSE(calc->IsActivityTerritory(-1, Tools::PosXYToIndex(500, 500)));
    EXPECT_TRUE(calc->IsActivityTerritory(2, Tools::PosXYToIndex(30, 30)));
}

// Union 1 would reach from -2 to 2 and keeps 0 to 2, which is 9 cells. Union 2 would reach from
// 1298 to 1300 and keeps two cells each way, which is 4. Corners still go up to 1300, because the
// last cell ends there.
TEST_F(Calculator, RectanglesBeyondTheMapAreClampedToItsCells) {
    Add({1, 0, 0, 10, 2, 2, true});
    Add({2, 1299, 1299, 10, 1, 1, true});
    Run();
    EXPECT_EQ(Lines(0).at(1), (std::vector<CornerLoop>{{0, 30000, 30003, 3}}));
    EXPECT_EQ(Lines(0).at(2), (std::vector<CornerLoop>{{12981298, 13001298, 13001300, 12981300}}));
    EXPECT_EQ(calc->PublishedGrid().Count(), 9 + 4);
}

// Both built records cover cell (10, 10), and time 300 beats 500. Time 0 is the smallest number
// but must not be taken for the earliest building.
TEST_F(Calculator, BeforeAnyRunTheOwnerComesFromTheEarliestRecord) {
    Add({7, 10, 10, 500, 3, 3});
    Add({9, 11, 11, 300, 3, 3});
    Add({4, 40, 40, 0, 3, 3});
    EXPECT_EQ(Owner(10, 10), 9);
    EXPECT_EQ(Owner(40, 40), -1) << "planned records own nothing";
    EXPECT_EQ(Owner(100, 100), -1);
}

TEST_F(Calculator, BuildingIsAllowedOnEffectiveTerritoryOrInAnEffectiveBuildRectangle) {
    // With the last argument true the answer is yes even though no building has been reported.
    EXPECT_TRUE(calc->IsInBuildTerritory(5, Tools::PosXYToIndex(900, 900), true));
    Add({1, 10, 10, 10, 1, 3, true});
    EXPECT_FALSE(calc->IsInBuildTerritory(1, Tools::PosXYToIndex(10, 10), false)) << "not effective before a run";
    Run();
    EXPECT_TRUE(calc->IsInBuildTerritory(1, Tools::PosXYToIndex(10, 10), false));
    EXPECT_TRUE(calc->IsInBuildTerritory(1, Tools::PosXYToIndex(13, 13), false))
        << "through the record's build rectangle";
    // The build rectangle ends at x 13, so one cell further is refused.
    EXPECT_FALSE(calc->IsInBuildTerritory(1, Tools::PosXYToIndex(14, 13), false));
    EXPECT_FALSE(calc->IsInBuildTerritory(2, Tools::PosXYToIndex(10, 10), false));

    // Reported again as it was, the building keeps its copy, which does not change; the new record
    // still learns that it is effective.
    Remove(1, 10, 10);
    Add({1, 10, 10, 10, 1, 3, true});
    Run();
    EXPECT_TRUE(Effective(1, 10, 10));
    EXPECT_TRUE(calc->IsInBuildTerritory(1, Tools::PosXYToIndex(13, 13), false));
}

TEST_F(Calculator, AnAttackNeedsTheAttackersTerritoryNextToTheTargetsEffectRectangle) {
    // The target's effect rectangle covers x 10 to 14, y 20 to 24; its reach is x 9 to 16, y 19 to 26.
    calc->AddTerritoryData(2, Tools::PosXYToIndex(12, 22), true, 5, 10, 14, 20, 24, 12, 12, 22, 22);
    Add({1, 16, 22, 10, 0, 0, true});
    Add({3, 17, 22, 10, 0, 0, true});
    Run();
    // Union 1 stands at x 16, the last column of the reach, and union 3 at x 17, just outside it.
    // The reach goes one cell below the effect rectangle but two cells above it.
    EXPECT_TRUE(calc->CanAttack(1, 2, Tools::PosXYToIndex(12, 22)));
    EXPECT_FALSE(calc->CanAttack(3, 2, Tools::PosXYToIndex(12, 22)));
    EXPECT_FALSE(calc->CanAttack(2, 2, Tools::PosXYToIndex(12, 22))) << "its own cell does not count";
    // The target must have a record at that very position: a known union with no building there
    // throws, and so does an unknown union.
    EXPECT_THROW(calc->CanAttack(1, 2, Tools::PosXYToIndex(50, 50)), KeyNotFoundError);
    EXPECT_THROW(calc->CanAttack(1, 8, Tools::PosXYToIndex(12, 22)), KeyNotFoundError);
}

TEST_F(Calculator, ChangesAreMergedIntoOneRunWhileRunsAreAllowed) {
    Add({1, 10, 10, 10, 1, 1, true});
    Remove(1, 10, 10);
    // Removing the last record leaves the union's entry in place but empty, so at() still finds
    // it.
    EXPECT_TRUE(calc->ScriptRecords().at(1).empty());
    player.Frame();
    EXPECT_FALSE(calc->needCalculate);
    // The worker may or may not have finished by now, so either state is accepted. After
    // ClearUpdateData the run is over and new line data is certain.
    EXPECT_TRUE(calc->IsCalculating() || calc->HasNewLineData());
    calc->ClearUpdateData();
    EXPECT_TRUE(calc->HasNewLineData());
    calc->SetHasNewLineData(false);

    // A colour change raises its own flag and asks for no run. A union without a colour of its
    // own, such as 5, gets the default.
    calc->SetUnionColor(4, Engine::Color(0, 1, 0, 1));
    EXPECT_FALSE(calc->needCalculate);
    EXPECT_TRUE(calc->hasColorUpdate);
    EXPECT_EQ(calc->GetUnionColor(4), Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(calc->GetUnionColor(5), Engine::Color(1, 0, 0, 1));

    // Showing the same id again still asks for a run.
    calc->ShowUnionEffectRect(0);  // the id already shown
    EXPECT_TRUE(calc->needCalculate);
    // While updateFlg is false frames start no run, and the report waits until the flag is set
    // again.
    calc->updateFlg = false;
    Add({1, 10, 10, 10, 1, 1, true});
    for (int i = 0; i < 3; ++i)
        player.Frame();
    EXPECT_FALSE(calc->IsCalculating());
    EXPECT_FALSE(calc->HasNewLineData());
    calc->updateFlg = true;
    Run();
    EXPECT_TRUE(calc->HasNewLineData());
    EXPECT_FALSE(Lines(0).empty());
    // The loops are found under a layer; the calculator's own line map stays empty.
    EXPECT_TRUE(calc->GetAllLine().empty());
}

TEST_F(Calculator, ClearingTheDataKeepsTheLastLoopsUntilARunDropsThem) {
    Add({1, 10, 10, 10, 1, 1, true});
    Run();
    ASSERT_EQ(Lines(0).size(), 1u);
    // ClearData leaves needCalculate false, so the next Run has nothing to do and the old loop
    // stays. Raising the flag by hand starts the run that drops it.
    calc->ClearData();
    EXPECT_FALSE(calc->needCalculate);
    Run();
    EXPECT_EQ(Lines(0).size(), 1u);
    calc->needCalculate = true;
    Run();
    EXPECT_TRUE(Lines(0).empty());
}

// Two union ids, 8192 and -3, and two positions one step off the map, x 1300 and y -1, log an
// error each. Nothing is stored and no run is asked for.
TEST_F(Calculator, RefusesUnionsAndPositionsThatACellCannotHold) {
    Engine::Testing::ErrorLog log;
    Add({8192, 10, 10, 10, 1, 1, true});
    Add({-3, 10, 10, 10, 1, 1, true});
    Add({1, 1300, 10, 10, 1, 1, true});
    calc->AddTerritoryData(1, Tools::PosXYToIndex(10, -1), true, 10, 9, 11, 0, 1, 9, 11, 0, 1);
    EXPECT_EQ(log.errors.size(), 4u);
    EXPECT_TRUE(log.Has({"8192"}));
    EXPECT_TRUE(calc->ScriptRecords().empty());
    EXPECT_FALSE(calc->needCalculate);
}

TEST_F(Calculator, APositionCountsForItsLowestUnionAndMovesWhenThatOneLeaves) {
    Add({5, 10, 10, 10, 2, 2, true});
    Run();
    EXPECT_EQ(Owner(10, 10), 5);
    Add({3, 10, 10, 10, 2, 2, true});
    Run();
    EXPECT_EQ(Owner(10, 10), 3);
    EXPECT_TRUE(Effective(3, 10, 10));
    EXPECT_FALSE(Effective(5, 10, 10));
    EXPECT_EQ(Lines(0).count(5), 0u);
    // Union 5 was never reported again: its record stayed behind union 3's and takes over once
    // that one is gone.
    Remove(3, 10, 10);
    Run();
    EXPECT_EQ(Owner(10, 10), 5);
    EXPECT_TRUE(Effective(5, 10, 10));
    EXPECT_EQ(Lines(0).count(3), 0u);
    EXPECT_EQ(Lines(0).count(5), 1u);
}

TEST_F(Calculator, ARemovedPlannedBuildingLeavesTheCalculation) {
    Add({1, 10, 10, 0, 1, 1, true});
    Run();
    EXPECT_EQ(Lines(2).count(1), 1u);
    // Counted while the record and its copy are both in use, so that the two objects coming back
    // show up as a difference of two.
    const size_t pooled = ObjectPool<BuildTerritory>::Instance().Count();
    Remove(1, 10, 10);
    Run();
    EXPECT_TRUE(Lines(2).empty());
    EXPECT_EQ(ObjectPool<BuildTerritory>::Instance().Count(), pooled + 2) << "the record and its copy";
}

TEST_F(Calculator, EachLayerMarksTheCellsOfItsRule) {
    // Union 1's building covers x and y 8 to 12 (shown, selected); union 2's older one takes x 12
    // to 14, y 9 to 11 from it.
    Add({1, 10, 10, 20, 2, 2, true});
    Add({2, 13, 10, 10, 1, 1, true});
    Add({1, 30, 10, 0, 0, 0});  // planned, out of reach: not effective
    calc->ShowUnionBuildRect(1);
    calc->SetSelectTerritory(1, Tools::PosXYToIndex(10, 10), true);
    Run();
    // Corners of the square from 8 to 13 with a notch at x 12 to 13, y 9 to 12, where the older
    // building of union 2 owns the cells. The selected and shown layers below have the same notch.
    const CornerLoop self{80008, 130008, 130009, 120009, 120012, 130012, 130013, 80013};
    EXPECT_EQ(Lines(0).at(1), std::vector<CornerLoop>{self});
    EXPECT_EQ(Lines(0).at(2), (std::vector<CornerLoop>{{120009, 150009, 150012, 120012}}));
    EXPECT_TRUE(Lines(1).empty());
    EXPECT_TRUE(Lines(2).empty());
    EXPECT_EQ(Lines(3).at(1), (std::vector<CornerLoop>{{300010, 310010, 310011, 300011}}));
    EXPECT_TRUE(Lines(4).empty()) << "union 0's effect rectangles are shown: it has none";
    EXPECT_EQ(Lines(5).at(1), std::vector<CornerLoop>{self});
    EXPECT_EQ(Lines(6).at(1), std::vector<CornerLoop>{self});
    EXPECT_EQ(Lines(7).at(1), std::vector<CornerLoop>{self});

    // Layers 5 to 7 depend on the selection and on the union whose build rectangles are shown, so
    // both are taken back before they can be empty. Layer 0 does not change.
    calc->SetSelectTerritory(1, Tools::PosXYToIndex(10, 10), false);
    calc->ShowUnionBuildRect(0);
    Run();
    EXPECT_TRUE(Lines(5).empty());
    EXPECT_TRUE(Lines(6).empty());
    EXPECT_TRUE(Lines(7).empty());
    EXPECT_EQ(Lines(0).at(1), std::vector<CornerLoop>{self});
}

}  // namespace
}  // namespace Korvane::UnionLand3::Testing
