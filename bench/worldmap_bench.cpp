// The world map's static data and decoration streaming on the sample map, generated from its
// seed and packed as the game's package.
//
// - Reading the layout (`MMapBlockMgr::Init`) against a floor that scans the same bytes and puts
//   the same covered cells into a flat hash map.
// - Panning from corner to corner and back: the worst amount by which a frame's decoration run
//   passes its 3 ms, against the longest single task of the same pan (at most one task over,
//   ratio <= 1), and the heap in use after a second crossing against after the first (it must not
//   grow). Nothing is drawn: the software GL driver keeps growing its own caches while it draws,
//   which would hide the streaming's own memory.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <absl/container/flat_hash_map.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "content/pools/obj_wrapper.h"
#include "content/ports.h"
#include "content/resources/res_mgr.h"
#include "engine/assets/text_asset.h"
#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/transform.h"
#include "generate.h"
#include "input/camera_move_mgr.h"
#include "packer.h"
#include "ratio.h"
#include "support/declare_host_types.h"
#include "worldmap/decorate_mgr.h"
#include "worldmap/map_block_data.h"
#include "worldmap/map_mgr.h"
#include "worldmap/stopwatch.h"

namespace {

using namespace Korvane;
namespace fs = std::filesystem;

/// The sample map packed into a temporary folder and installed as the device's package, its
/// on-demand bundles already downloaded.
struct SampleMap {
    fs::path folder = fs::temp_directory_path() / ("korvane-bench-worldmap-" + std::to_string(::getpid()));
    Engine::Player player{Engine::PlayerOptions{true}};

    SampleMap() {
        Engine::Testing::DeclareWorldMapTypes();
        Engine::Debug::SetConsole(false);
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The map's part of the sample: its pack rules, templates, catalogue and materials.
        const fs::path sample = KORVANE_SAMPLE_DIR;
        fs::create_directories(folder / "source/BundleResources");
        fs::copy_file(sample / "bundles.json", folder / "source/bundles.json");
        for (const char* part : {"Map", "DynamicRes"})
            fs::copy(sample / "BundleResources" / part, folder / "source/BundleResources" / part,
                     fs::copy_options::recursive);
        MapGen::WriteMap(folder / "source", 1300, 50000);
        Pack::PackContent({folder / "source", folder / "out", "Android"});
        auto& device = Engine::Device::Info();
        device.packagePath = (folder / "out/package").string();
        device.persistentDataPath = (folder / "data").string();
        fs::create_directories(device.persistentDataPath);
        ContentPort() = DefaultContentPorts();
        KResourceModule::InitResourcePath();
        const fs::path bundles = KResourceModule::BundlesPathRelative();
        const fs::path to = fs::path(KResourceModule::GetAppDataPath()) / bundles / "dynamicres";
        fs::create_directories(to);
        fs::copy(folder / "out/server" / bundles / "dynamicres", to, fs::copy_options::recursive);
    }
    ~SampleMap() {
        ResMgr::DisposeAll();
        fs::remove_all(folder);
    }
};

/// Made on first use and ended before the program's statics, which the resource manager uses.
std::unique_ptr<SampleMap>& SampleSlot() {
    static std::unique_ptr<SampleMap>* slot = new std::unique_ptr<SampleMap>();
    return *slot;
}

SampleMap& Sample() {
    if (!SampleSlot()) SampleSlot() = std::make_unique<SampleMap>();
    return *SampleSlot();
}

/// What the floor needs of the catalogue: the footprint of each cfgID.
struct Footprint {
    int32_t x = 0, y = 0;
};

void LayoutFloor(benchmark::State& state) {
    Sample();
    auto asset = ResMgr::Instance()->GetTextAsset(MMapBlockMgr::MapDataPath);
    const Engine::Bytes bytes = asset->bytes();
    ResMgr::Instance()->ReleaseTextAsset(MMapBlockMgr::MapDataPath);
    Footprint sizes[256];
    sizes[1] = sizes[2] = sizes[3] = {1, 1};
    sizes[4] = {2, 2};
    sizes[5] = {3, 3};
    for (auto _ : state) {
        absl::flat_hash_map<int32_t, std::pair<int32_t, int32_t>> cells;
        const uint8_t* at = bytes.data() + 8;
        for (int32_t y = 0; y < 1300; ++y) {
            for (int32_t x = 0; x < 1300; ++x, ++at) {
                if (*at == 0) continue;
                const int32_t origin = x + 10000 * y;
                for (int32_t k = 0; k < sizes[*at].x; ++k) {
                    for (int32_t l = 0; l < sizes[*at].y; ++l)
                        cells[origin + k + 10000 * l] = {origin + k + 10000 * l, origin};
                }
            }
        }
        benchmark::DoNotOptimize(cells.size());
    }
}

void LayoutInit(benchmark::State& state) {
    Sample();
    for (auto _ : state)
        MMapBlockMgr::Instance()->Init();
    state.counters["covered"] = static_cast<double>(MMapBlockMgr::Instance()->CoveredCellCount());
}

/// The decoration run's clock readings: the run's start, then one after every task it carried out.
struct RunClock {
    static inline std::vector<int64_t> reads;
    static int64_t Read() {
        const int64_t now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        reads.push_back(now);
        return now;
    }
};

struct PanResult {
    double worstOverrun = 0;  // seconds past 3 ms of the worst frame
    double longestTask = 0;   // seconds
    long heapGrowth = 0;      // bytes in use after the second crossing less after the first
    int32_t firstCrossingWrappers = 0;
    int32_t wrappersMade = 0;  // by the second crossing
    int32_t mostDecorations = 0;
};

/// Pans the open map from the lower-left corner to the upper-right one in `frames` frames, then
/// lets the queue drain.
void Cross(SampleMap& sample, bool forward, int frames, PanResult& result) {
    constexpr double kBudget = 0.003;
    for (int i = 0; i <= frames + 300; ++i) {
        const float t = std::min(1.0f, static_cast<float>(i) / frames);
        const float at = 10 + 1280 * (forward ? t : 1 - t);
        Engine::Transform* camera = CameraMoveMgr::CameraObj()->GetTransform();
        camera->SetPosition({at, 14, at - 14});
        CameraMoveMgr::MoveCamera(camera->Position(), 3, true);
        RunClock::reads.clear();
        DecorateMgr::Instance()->Update();
        sample.player.Frame();
        result.mostDecorations = std::max(result.mostDecorations, DecorateMgr::Instance()->DecorationCount());
        const auto& r = RunClock::reads;
        if (r.size() < 3) continue;  // the start, a read after each task carried out, the stop
        const double run = static_cast<double>(r.back() - r.front()) / 1e9;
        double longest = 0;
        for (size_t k = 1; k + 1 < r.size(); ++k)
            longest = std::max(longest, static_cast<double>(r[k] - r[k - 1]) / 1e9);
        result.longestTask = std::max(result.longestTask, longest);
        result.worstOverrun = std::max(result.worstOverrun, run - kBudget);
    }
}

PanResult& Pan() {
    static PanResult result = [] {
        SampleMap& sample = Sample();
        Stopwatch::SetSource(&RunClock::Read);
        RunClock::reads.reserve(1 << 20);
        PanResult r;
        MapMgr::Instance()->Init();
        Cross(sample, true, 600, r);
        Cross(sample, false, 600, r);
        const long before = static_cast<long>(mallinfo2().uordblks);
        const int32_t ids = ObjWrapper::UUID();
        r.firstCrossingWrappers = ids;
        Cross(sample, true, 600, r);
        Cross(sample, false, 600, r);
        r.heapGrowth = static_cast<long>(mallinfo2().uordblks) - before;
        r.wrappersMade = ObjWrapper::UUID() - ids;
        MapMgr::Instance()->DeInit();
        Stopwatch::SetSource(nullptr);
        return r;
    }();
    return result;
}

void PanWorstOverrun(benchmark::State& state) {
    const PanResult& r = Pan();
    for (auto _ : state)
        state.SetIterationTime(r.worstOverrun);
    state.counters["heap_growth_bytes"] = static_cast<double>(r.heapGrowth);
    state.counters["objects_first"] = static_cast<double>(r.firstCrossingWrappers);
    state.counters["objects_second"] = static_cast<double>(r.wrappersMade);
    state.counters["most_in_view"] = static_cast<double>(r.mostDecorations);
    if (r.heapGrowth > 0) state.SkipWithError("a second crossing added memory");
}

void PanLongestTask(benchmark::State& state) {
    const PanResult& r = Pan();
    for (auto _ : state)
        state.SetIterationTime(r.longestTask);
}

BENCHMARK(LayoutFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutInit)->Unit(benchmark::kMillisecond);
BENCHMARK(PanWorstOverrun)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(PanLongestTask)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const int code =
        Bench::Main(argc, argv, {{"LayoutInit", "LayoutFloor", 2.0}, {"PanWorstOverrun", "PanLongestTask", 1.0}});
    SampleSlot().reset();
    return code;
}
