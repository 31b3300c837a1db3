// What opening, saving and exporting a tower map cost for each of its cells: a full map of 99 rows
// (4,950 cells, the most the exporters take) against one of 50 rows (1,275 cells). Linear work
// costs the same for each cell at both sizes.
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "devtools/towermap/data_mgr.h"
#include "devtools/towermap/export_data.h"
#include "engine/scene/log.h"
#include "ratio.h"

namespace {

namespace fs = std::filesystem;
using namespace TowerMapEditor;

/// A project folder as the working directory, with a full map of `rows` rows saved as stage 1.
class Project {
public:
    explicit Project(int rows) : previous_(fs::current_path()) {
        Engine::Debug::SetConsole(false);
        root_ = fs::temp_directory_path() / ("korvane-towermap-bench-" + std::to_string(::getpid()));
        fs::create_directories(root_ / Def::DataPath);
        fs::create_directories(root_ / ExportDataToLua::ExportLuaPath);
        fs::current_path(root_);
        DataMgr& store = *DataMgr::Instance();
        store.Clear();
        for (int x = 1; x <= rows; ++x) {
            for (int y = 1; y <= x; ++y) {
                const auto cell = store.SetData({x, y});
                if ((x + y) % 3 == 0) {
                    cell->SetGridType(EGridType::Event);
                    auto& event = static_cast<EventData&>(*cell->Param());
                    event.EventType = static_cast<EEventType>((x * y) % 5);
                    event.Icon = "icon_" + std::to_string(y);
                } else {
                    static_cast<DecorationData&>(*cell->Param()).Bg = "tree_" + std::to_string(x % 4);
                }
            }
        }
        store.Save("1");
        cells_ = static_cast<double>(store.Count());
    }
    ~Project() {
        DataMgr::Instance()->Clear();
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    double Cells() const { return cells_; }

private:
    fs::path previous_;
    fs::path root_;
    double cells_ = 0;
};

/// Times `step` alone and reports it per cell.
template <class Step>
void PerCell(benchmark::State& state, const Project& project, Step step) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count() / project.Cells());
    }
    state.counters["cells"] = project.Cells();
}

void OpenMap(benchmark::State& state) {
    const Project project(static_cast<int>(state.range(0)));
    PerCell(state, project, [] { DataMgr::Instance()->OpenFile("1"); });
}

void SaveMap(benchmark::State& state) {
    const Project project(static_cast<int>(state.range(0)));
    PerCell(state, project, [] { DataMgr::Instance()->Save("1"); });
}

void ExportMap(benchmark::State& state) {
    const Project project(static_cast<int>(state.range(0)));
    ExportDataToLua exporter;
    PerCell(state, project, [&] { exporter.ExportFile(Def::DataPath); });
}

// The reported time is a cell's share, so the iterations are fixed: the library would otherwise
// run until the shares alone added up to its minimum time.
BENCHMARK(OpenMap)->Arg(50)->Arg(99)->UseManualTime()->Iterations(40)->Unit(benchmark::kNanosecond);
BENCHMARK(SaveMap)->Arg(50)->Arg(99)->UseManualTime()->Iterations(40)->Unit(benchmark::kNanosecond);
BENCHMARK(ExportMap)->Arg(50)->Arg(99)->UseManualTime()->Iterations(40)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    return Bench::Main(
        argc, argv,
        {{"OpenMap/99", "OpenMap/50", 1.5}, {"SaveMap/99", "SaveMap/50", 1.5}, {"ExportMap/99", "ExportMap/50", 1.5}},
        {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true"});
}
