// What a territory calculation costs: 100 alliances whose buildings of 15 x 15 cells each stand
// within 7 cells of an earlier one of their alliance, completed in shuffled order. The floor
// paints the owners into a reused dense 16-bit grid, latest first, and walks the cell edges; a
// full run (main thread and worker together) and a run after one newest building are judged
// against it. Queries are counted for allocations.
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "allocations.h"
#include "engine/scene/player.h"
#include "ratio.h"
#include "territory/union_land3/union_land_line_calculate.h"

namespace {

using namespace Korvane::UnionLand3;

// Generates a seeded list of building sites and either paints it into a plain grid or reports it
// to one calculator that the whole process shares. Since that calculator outlives each benchmark,
// its users first clear it and report their own sites, and leftovers of an earlier benchmark do
// not count. Results are matched in main by name and argument, so the sizes 200 and 15 are each
// judged against the floor of the same size.
constexpr int kAlliances = 100;
constexpr int kSide = 15;
// 15 / 2 truncates to 7, and 7 cells on each side of the centre give 7 + 1 + 7 = 15.
constexpr int kReach = kSide / 2;

struct Site {
    int16_t unionID;
    int32_t x, y, createAt;
};

/// `perAlliance` buildings for each alliance, times shuffled over all of them.
std::vector<Site> Workload(int perAlliance) {
    // The fixed seed makes each call with the same size return the same sites, so the floor and
    // the calculator work on identical data.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> anywhere(100, 1200), near(-7, 7);
    std::vector<Site> sites;
    for (int a = 0; a < kAlliances; ++a) {
        const size_t first = sites.size();
        sites.push_back({static_cast<int16_t>(a + 1), anywhere(random), anywhere(random), 0});
        for (int i = 1; i < perAlliance; ++i) {
            // Picks one of the i buildings this alliance already has. The reference is last read
            // while the argument of push_back is built, before the vector can grow and leave it
            // dangling.
            const Site& from = sites[first + std::uniform_int_distribution<size_t>(0, i - 1)(random)];
            // Centres are held to 7 through 1292, so that a square's edges stay within cells 0
            // through 1299.
            const int32_t x = std::clamp(from.x + near(random), kReach, 1299 - kReach);
            const int32_t y = std::clamp(from.y + near(random), kReach, 1299 - kReach);
            sites.push_back({from.unionID, x, y, 0});
        }
    }
    // The times are a permutation of 1 to sites.size(), so no two buildings tie and sites.size() +
    // 1 is later than all of them.
    std::vector<int32_t> times(sites.size());
    for (size_t i = 0; i < times.size(); ++i)
        times[i] = static_cast<int32_t>(i + 1);
    std::shuffle(times.begin(), times.end(), random);
    for (size_t i = 0; i < sites.size(); ++i)
        sites[i].createAt = times[i];
    return sites;
}

void Report(UnionLandLineCalculate& calc, const Site& s, bool source) {
    calc.AddTerritoryData(s.unionID, Tools::PosXYToIndex(s.x, s.y), source, s.createAt, s.x - kReach, s.x + kReach,
                          s.y - kReach, s.y + kReach, s.x - kReach, s.x + kReach, s.y - kReach, s.y + kReach);
}

struct World {
    Engine::Player player{Engine::PlayerOptions{true}};
    UnionLandLineCalculate* calc = UnionLandLineCalculate::CreateMgr("bench");

    void ReportAll(const std::vector<Site>& sites) {
        // An alliance's sites must stand next to each other, as Workload leaves them: a change of
        // unionID marks its first building, the one reported as a source. With 200 per alliance
        // these are the indices 0, 200, 400 and so on; sorting the list first would break this.
        for (size_t i = 0; i < sites.size(); ++i)
            Report(*calc, sites[i], i == 0 || sites[i - 1].unionID != sites[i].unionID);
    }
    void Run() {
        calc->Update();
        calc->ClearUpdateData();
    }
};

World& Shared() {
    static World world;
    return world;
}

void Floor(benchmark::State& state) {
    std::vector<Site> sites = Workload(static_cast<int>(state.range(0)));
    std::sort(sites.begin(), sites.end(), [](const Site& a, const Site& b) { return a.createAt > b.createAt; });
    std::vector<uint16_t> grid(1300 * 1300);
    for (auto _ : state) {
        // 0 stands for an unowned cell and cannot clash with an alliance, whose numbers run from 1
        // to 100.
        std::fill(grid.begin(), grid.end(), 0);
        for (const Site& s : sites)  // latest first, so the earliest is painted last and stays
            for (int32_t x = s.x - kReach; x <= s.x + kReach; ++x)
                std::fill_n(&grid[x * 1300 + s.y - kReach], kSide, static_cast<uint16_t>(s.unionID));
        long edges = 0;
        // Each cell is compared with its neighbours at x + 1 and y + 1, so the walk stops one
        // short of the border to stay inside the grid.
        for (int32_t x = 0; x + 1 < 1300; ++x)
            for (int32_t y = 0; y + 1 < 1300; ++y) {
                const uint16_t owner = grid[x * 1300 + y];
                edges += (owner != grid[(x + 1) * 1300 + y]) + (owner != grid[x * 1300 + y + 1]);
            }
        benchmark::DoNotOptimize(edges);
    }
}

void FullRun(benchmark::State& state) {
    World& world = Shared();
    const std::vector<Site> sites = Workload(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        world.calc->Clear();
        world.ReportAll(sites);
        state.ResumeTiming();
        world.Run();
    }
}

void NewestBuilding(benchmark::State& state) {
    World& world = Shared();
    const std::vector<Site> sites = Workload(static_cast<int>(state.range(0)));
    world.calc->Clear();
    world.ReportAll(sites);
    world.Run();
    // Copies a site from the middle of the list and shifts it by 3, so it still shares 12 of its
    // 15 columns with the original. For 20,000 sites its time is 20,001, the latest of all.
    Site newest = sites[sites.size() / 2];
    newest.x += 3;
    newest.createAt = static_cast<int32_t>(sites.size()) + 1;
    for (auto _ : state) {
        Report(*world.calc, newest, false);
        world.Run();
        state.PauseTiming();
        // Takes the added building out again and runs the calculator untimed, so that the next
        // iteration starts without it and the timed part is one report and one run.
        world.calc->RemoveTerritory(newest.unionID, Tools::PosXYToIndex(newest.x, newest.y), false);
        world.Run();
        state.ResumeTiming();
    }
}

void Queries(benchmark::State& state) {
    World& world = Shared();
    const std::vector<Site> sites = Workload(200);
    world.calc->Clear();
    world.ReportAll(sites);
    world.Run();
    long answers = 0, queries = 0;
    Bench::AllocationCounter allocations;
    for (auto _ : state) {
        for (const Site& s : sites) {
            const int32_t pos = Tools::PosXYToIndex(s.x, s.y);
            answers += world.calc->IsInBuildTerritory(s.unionID, pos + 8, false);
            answers += world.calc->IsInEffectTerritory(s.unionID, pos);
            answers += world.calc->GetBelongUnionID(pos);
            answers += world.calc->IsActivityTerritory(s.unionID, pos);
            // Has to equal the number of calls above, since the allocation figure is divided by
            // it.
            queries += 4;
        }
    }
    const long allocated = allocations.Stop();
    benchmark::DoNotOptimize(answers);
    state.counters["allocs_per_query"] = static_cast<double>(allocated) / static_cast<double>(queries);
    state.SetItemsProcessed(queries);
}

BENCHMARK(Floor)->Arg(200)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRun)->Arg(200)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(NewestBuilding)->Arg(200)->Arg(15)->Unit(benchmark::kMillisecond);
BENCHMARK(Queries);

}  // namespace

int main(int argc, char** argv) {
    return Bench::Main(argc, argv,
                       {{"FullRun/200", "Floor/200", 20.0},
                        {"NewestBuilding/200", "Floor/200", 4.0},
                        {"FullRun/15", "Floor/15", 20.0},
                        {"NewestBuilding/15", "Floor/15", 4.0}});
}
