/*
 * Feeds calculators random sequences of reports and checks that the result kept up to date step by
 * step is the one a full calculation gives. BruteForce works out effective states and owners from
 * the records alone, in the plainest way. Check lets the pending runs finish, compares the
 * calculator with that, and then compares its loops with those of a fresh calculator given the
 * same records. Seeds are fixed, and a failure names its seed and step.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "generations.h"

namespace Korvane::Territory {
namespace {

constexpr int32_t kArea = 70;  // every building stands and reaches within these cells

/// What the territory must be, worked out from the scripts' records alone.
template <class Record>
struct Expected {
    // These pointers belong to the calculator's records, so the result is good only until the next
    // report or removal.
    std::map<int64_t, const Record*> counted;  // the record each calculation copy follows, by key
    std::map<int64_t, bool> effective;
    const Record* owner[kArea][kArea] = {};
    std::set<int16_t> builds[kArea][kArea];  // unions whose effective, permanent buildings reach the cell
};

template <class Gen>
int64_t KeyOf(int16_t unionID, int32_t pos) {
    // With a copy for each union, two unions at one position must get different keys; otherwise
    // the position alone is the key and they compete for it.
    return Gen::CopyPerUnion ? UnionLand::Generation::MakeKey(unionID, pos) : pos;
}

template <class Gen, class Calc>
auto BruteForce(const Calc& calc) {
    Expected<typename Calc::Record> e;
    // A position that two unions report counts for the lower one; where one union's temporary
    // and permanent records share a copy, the one reported later decides.
    for (const auto& [unionID, records] : calc.ScriptRecords()) {
        for (const auto& [key, record] : records) {
            const int64_t k = KeyOf<Gen>(unionID, record->PosIndex());
            // Assignment lets the record visited later replace the earlier one. The emplace in the
            // other branch keeps the first, which is the lower union as long as the records are
            // visited in ascending order of union.
            if (Gen::CopyPerUnion) {
                e.counted[k] = record.get();
            } else {
                e.counted.emplace(k, record.get());
            }
        }
    }
    for (const auto& [k, r] : e.counted)
        e.effective[k] = r->IsEffectSrc();
    // Repeats until a pass adds nothing. One pass may not do: if S reaches B and B reaches C, but
    // B comes before S in key order, B is not yet effective when its turn comes and C has to wait
    // for the next pass. It ends because entries only go from false to true.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [wk, w] : e.counted) {
            // A planned building can become effective but passes nothing on.
            if (!e.effective[wk] || w->CreateTime() <= 0) continue;
            for (const auto& [k, r] : e.counted) {
                const auto [x, y] = CellCodec::IndexToPosXY(r->PosIndex());
                if (r->UnionID() != w->UnionID() || e.effective[k] || !w->PosIsInBuild(x, y)) continue;
                e.effective[k] = grew = true;
            }
        }
    }
    for (int32_t x = 0; x < kArea; ++x) {
        for (int32_t y = 0; y < kArea; ++y) {
            for (const auto& [k, r] : e.counted) {
                if (r->CreateTime() <= 0 || !r->PosIsInBuild(x, y)) continue;
                // Temporary buildings are left out of this set, yet they can still own the cell
                // below. Being effective matters here but not for ownership.
                if (e.effective[k] && !r->IsTemp()) e.builds[x][y].insert(r->UnionID());
                if (!r->PosIsInEffect(x, y)) continue;
                // The earliest time wins, then the higher position, then the higher union. With
                // time 3 on both sides, position 200010 beats 100040. The union decides only where
                // two unions have a copy at the same position.
                const auto* best = e.owner[x][y];
                if (!best || r->CreateTime() < best->CreateTime() ||
                    (r->CreateTime() == best->CreateTime() &&
                     (r->PosIndex() > best->PosIndex() ||
                      (r->PosIndex() == best->PosIndex() && r->UnionID() > best->UnionID()))))
                    e.owner[x][y] = r;
            }
        }
    }
    return e;
}

template <class Gen>
class Incremental : public ::testing::Test {
protected:
    using Calc = typename Gen::Calc;
    using Tools = CellCodec;

    Incremental() { calc = Gen::Make("world"); }
    ~Incremental() override {
        Gen::DropAll();
        player.Frame();
    }
    void Run() {
        player.Frame();
        calc->ClearUpdateData();
    }
    const LineMap& Lines(size_t layer) { return calc->GetCalcLineList()[layer]->GetAllLine(); }

    /// Runs until nothing waits, then compares with the brute force and with a fresh calculator.
    void Check(const std::string& where) {
        // Reports that came in during that run leave needCalculate set, so the loop goes on until
        // no run is wanted.
        calc->ClearUpdateData();  // a run may be under way
        while (calc->needCalculate)
            Run();
        const auto e = BruteForce<Gen>(*calc);
        for (const auto& [unionID, records] : calc->ScriptRecords()) {
            for (const auto& [key, record] : records) {
                const int64_t k = KeyOf<Gen>(unionID, record->PosIndex());
                // A record hidden behind another one at its key has no copy that follows it, so it
                // is expected to stay not effective.
                const bool counted = e.counted.at(k) == record.get();
                const bool effective = Gen::RecordsLearnEffect && counted && e.effective.at(k);
                ASSERT_EQ(record->IsEffect(), effective) << where << " at " << key;
            }
        }
        const auto& cells = calc->PublishedGrid();
        for (int32_t x = 0; x < kArea; ++x) {
            for (int32_t y = 0; y < kArea; ++y) {
                const auto* cell = cells.Find(x, y);
                const auto* owner = e.owner[x][y];
                // A cell that is not held and a held cell without an owner both count as -1.
                const int32_t pos = cell ? cell->BelongPosIndex() : -1;
                ASSERT_EQ(pos, owner ? owner->PosIndex() : -1) << where << " cell " << x << "," << y;
                if constexpr (Gen::CopyPerUnion) {
                    for (int16_t u = 1; u <= 4; ++u)
                        ASSERT_EQ(cell && cell->HasBuild(u), e.builds[x][y].contains(u)) << where << " union " << u;
                }
                if (!owner) continue;
                ASSERT_EQ(cell->BelongUnionID(), owner->UnionID()) << where;
                ASSERT_EQ(cell->IsEffect(), e.effective.at(KeyOf<Gen>(owner->UnionID(), pos))) << where;
            }
        }
        // The fresh calculator gets the final records in one go, so any trace that the order of
        // reports left in the loops shows up as a difference.
        Calc* fresh = Gen::Make("fresh");
        for (const auto& [unionID, records] : calc->ScriptRecords()) {
            for (const auto& [key, r] : records) {
                const RectInt& a = r->EffectRect();
                const RectInt& b = r->BuildRect();
                const int32_t pos = r->PosIndex();
                // xMax and yMax lie one past the last cell, while the calls below take the last
                // cell itself: a rectangle over 10 to 14 has xMax 15 and is passed on as 14.
                const auto ax = static_cast<int32_t>(a.xMax() - 1), ay = static_cast<int32_t>(a.yMax() - 1);
                const auto bx = static_cast<int32_t>(b.xMax() - 1), by = static_cast<int32_t>(b.yMax() - 1);
                if constexpr (Gen::CopyPerUnion) {
                    // Temporary records have a call of their own; reporting them as permanent
                    // would change which cells can be built on.
                    if (r->IsTemp()) {
                        fresh->SetTempTerritory(unionID, pos, r->IsEffectSrc(), r->CreateTime(), a.xMin, ax, a.yMin, ay,
                                                b.xMin, bx, b.yMin, by);
                        continue;
                    }
                }
                fresh->AddTerritoryData(unionID, pos, r->IsEffectSrc(), r->CreateTime(), a.xMin, ax, a.yMin, ay, b.xMin,
                                        bx, b.yMin, by);
                fresh->SetSelectTerritory(unionID, pos, r->IsSelect());
            }
        }
        // Some layers depend on the selection and on the shown unions, so these have to be set
        // alike before the loops can match.
        fresh->ShowUnionEffectRect(shownEffect);
        fresh->ShowUnionBuildRect(shownBuild);
        player.Frame();
        fresh->ClearUpdateData();
        for (size_t layer = 0; layer < Calc::LayerCount; ++layer)
            ASSERT_EQ(Lines(layer), fresh->GetCalcLineList()[layer]->GetAllLine()) << where << " layer " << layer;
        Gen::Drop(fresh, "fresh");
    }

    /// A record with random rectangles around a random position; now and then a temporary one
    /// where the generation takes them.
    void AddRandom(std::mt19937& random, int16_t unionID, int32_t x, int32_t y) {
        const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        // Few and repeated times make ties frequent, which brings the position and union rules
        // into play. Two draws in ten give 0, a planned building.
        const int32_t times[] = {0, 0, 1, 2, 3, 3, 4, 5, 6, 7};
        const int32_t pos = Tools::PosXYToIndex(x, y);
        const bool source = pick(0, 9) < 3;
        const int32_t time = times[pick(0, 9)];
        // Braced lists are evaluated from left to right, so a seed gives the same order of draws.
        // The sides are drawn separately for the two rectangles, so the effect rectangle can stick
        // out of the build rectangle.
        const int32_t e[4] = {x - pick(0, 4), x + pick(0, 4), y - pick(0, 4), y + pick(0, 4)};
        const int32_t b[4] = {x - pick(0, 6), x + pick(0, 6), y - pick(0, 6), y + pick(0, 6)};
        if constexpr (Gen::CopyPerUnion) {
            if (pick(0, 3) == 0) {
                calc->SetTempTerritory(unionID, pos, source, time, e[0], e[1], e[2], e[3], b[0], b[1], b[2], b[3]);
                return;
            }
        }
        calc->AddTerritoryData(unionID, pos, source, time, e[0], e[1], e[2], e[3], b[0], b[1], b[2], b[3]);
    }

    Engine::Player player{Engine::PlayerOptions{true}};
    Calc* calc = nullptr;
    int16_t shownEffect = 0;
    int16_t shownBuild = 0;
};

TYPED_TEST_SUITE(Incremental, Generations);

TYPED_TEST(Incremental, AnySequenceOfReportsEndsWhereAFreshCalculatorDoes) {
    auto& calc = this->calc;
    using Tools = CellCodec;
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 random(seed);
        const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        // The ids noted as shown go back to 0 along with the calculator's data; Check passes them
        // to the fresh calculator, so they must agree with what this one shows.
        calc->Clear();
        this->shownEffect = this->shownBuild = 0;
        std::vector<std::pair<int16_t, int32_t>> placed;  // (union, position), possibly gone
        const auto existing = [&]() -> std::pair<int16_t, int32_t> {
            const auto& p = placed[pick(0, static_cast<int>(placed.size()) - 1)];
            return p;
        };
        for (int step = 0; step < 80; ++step) {
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            // Now and then a burst of reports, more than a run repaints region by region.
            for (int op = pick(0, 14) == 0 ? 40 : pick(1, 4); op > 0; --op) {
                // Picking an existing position needs at least one in the list, so the first report
                // is always an addition. After that, four draws in ten add a building.
                const int kind = placed.empty() ? 0 : pick(0, 9);
                if (kind <= 3) {
                    const auto unionID = static_cast<int16_t>(pick(1, 4));
                    // Positions run from 8 to 61 and rectangles reach at most 6 further, so cells
                    // 2 to 67 are touched and the compared area holds them.
                    const int32_t x = pick(8, kArea - 9), y = pick(8, kArea - 9);
                    this->AddRandom(random, unionID, x, y);
                    placed.emplace_back(unionID, Tools::PosXYToIndex(x, y));
                } else if (kind <= 5) {
                    const auto [u, pos] = existing();
                    // The building may be gone already, so removals that find nothing are tried as
                    // well.
                    calc->RemoveTerritory(u, pos, pick(0, 2) == 0);
                } else if (kind == 6) {  // moved or rebuilt: removed and reported again
                    const auto [u, pos] = existing();
                    calc->RemoveTerritory(u, pos, false);
                    const auto [x, y] = Tools::IndexToPosXY(pos);
                    this->AddRandom(random, u, x, y);
                } else if (kind <= 8) {
                    const auto [u, pos] = existing();
                    // at(u) relies on a union keeping its entry after its last record is removed.
                    // A missing record counts as not selected, so selecting a building that is
                    // gone is tried too.
                    const auto& records = calc->ScriptRecords().at(u);
                    const bool selected = records.contains(pos) && records.at(pos)->IsSelect();
                    calc->SetSelectTerritory(u, pos, !selected);
                } else {
                    this->shownEffect = static_cast<int16_t>(pick(0, 2));
                    this->shownBuild = static_cast<int16_t>(pick(0, 2));
                    calc->ShowUnionEffectRect(this->shownEffect);
                    calc->ShowUnionBuildRect(this->shownBuild);
                }
                if (pick(0, 5) == 0) this->player.Frame();  // a run starts with more reports to come
            }
            // Only about one step in three is checked, so the changes of several steps often pile
            // up before a comparison.
            if (pick(0, 2) == 0) this->Check(where);
            // A failed ASSERT inside Check leaves only Check, so the test has to stop itself here.
            if (this->HasFatalFailure()) return;
        }
        this->Check("seed " + std::to_string(seed) + " end");
        if (this->HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace Korvane::Territory
