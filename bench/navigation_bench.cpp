// What the world map's navigation costs the main thread. A surface of 100 x 100 cells with 200
// obstacles is rebuilt: only the part on the main thread is timed (gathering the colliders and
// handing them to the worker, then taking the result), its median judged against 2 ms. A path
// query across it through the navigation system is judged against the bare Detour calls it makes.
#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "engine/navigation/nav_mesh.h"
#include "engine/scene/player.h"
#include "ratio.h"
#include "worldmap/navigation/nav_mesh_mgr.h"

namespace {

using Engine::Vector3;

constexpr int kCells = 100;
constexpr int kObstacles = 200;
constexpr int kGrid = 10000;

/// The map with its obstacles built, and pairs of points across it.
struct Map {
    Engine::Player player{Engine::PlayerOptions{true}};
    std::vector<std::pair<Vector3, Vector3>> trips;

    Map() {
        Korvane::NavMeshMgr::Init();
        Mgr().InitNavMesh({0, 0, 0}, kCells, kCells, {0, 0, 0}, 1.0f, kGrid, 0);
        std::mt19937 random(5);
        std::uniform_int_distribution<int> cell(2, kCells - 5), size(1, 3);
        for (int id = 0; id < kObstacles; ++id)
            Mgr().AddOrUpdateObstacle(id, cell(random) + cell(random) * kGrid, size(random), size(random));
        Mgr().Surface()->BuildNavMesh();
        std::uniform_real_distribution<float> along(1, kCells - 1);
        for (int i = 0; i < 64; ++i)
            trips.emplace_back(Vector3(-along(random), 0, along(random)), Vector3(-along(random), 0, along(random)));
    }
    ~Map() { Korvane::NavMeshMgr::DeInit(); }
    static Korvane::NavMeshMgr& Mgr() { return *Korvane::NavMeshMgr::Instance; }
};

void UpdateNavMesh(benchmark::State& state) {
    Map map;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        Map::Mgr().UpdateNavMesh();
        double mainThread = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        while (Map::Mgr().Surface()->Building()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            const auto frame = std::chrono::steady_clock::now();
            // The frame takes the finished surface in; nothing else runs in it.
            map.player.Frame();
            mainThread += std::chrono::duration<double>(std::chrono::steady_clock::now() - frame).count();
        }
        state.SetIterationTime(mainThread);
    }
}

void PathQuery(benchmark::State& state) {
    Map map;
    Engine::NavMeshPath path;
    size_t corners = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : map.trips) {
            Engine::NavMesh::CalculatePath(from, to, Engine::NavMeshArea::kAllAreas, path);
            corners += path.Corners().size();
        }
    }
    benchmark::DoNotOptimize(corners);
}

/// The same query straight on Detour, into buffers made once.
void BareDetour(benchmark::State& state) {
    Map map;
    const auto data = Engine::NavMesh::AllData().front();
    dtNavMeshQuery& query = *data->DetourQuery();
    dtQueryFilter filter;
    const float extents[3] = {2, 2, 2};
    std::vector<dtPolyRef> polygons(2048);
    std::vector<float> straight(2048 * 3);
    size_t corners = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : map.trips) {
            dtPolyRef start = 0, end = 0;
            float s[3], e[3];
            query.findNearestPoly(&from.x, extents, &filter, &start, s);
            query.findNearestPoly(&to.x, extents, &filter, &end, e);
            int count = 0, cornerCount = 0;
            query.findPath(start, end, s, e, &filter, polygons.data(), &count, 2048);
            query.findStraightPath(s, e, polygons.data(), count, straight.data(), nullptr, nullptr, &cornerCount, 2048);
            corners += cornerCount;
        }
    }
    benchmark::DoNotOptimize(corners);
}

BENCHMARK(UpdateNavMesh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);
BENCHMARK(BareDetour)->Unit(benchmark::kMicrosecond);
BENCHMARK(PathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return Bench::Main(argc, argv, {{"PathQuery", "BareDetour", 1.5}}); }
