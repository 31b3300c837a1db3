// What one update of the world map's troops costs: 500 marching troops of 30 followers each,
// against a floor that moves and turns 15,000 plain structs toward their targets. The update must
// allocate nothing: a run that does fails.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "allocations.h"
#include "content/pools/obj_wrapper.h"
#include "content/resources/res_mgr.h"
#include "core/math/quaternion.h"
#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "packer.h"
#include "ratio.h"
#include "support/declare_host_types.h"
#include "worldmap/troops/troop.h"
#include "worldmap/troops/troop_detail.h"
#include "worldmap/troops/troop_follow.h"
#include "worldmap/troops/troop_mgr.h"

namespace {

namespace fs = std::filesystem;
using namespace Korvane;

// Writes a small content tree with a formation, an animated soldier and a troop root, packs it,
// and sets 500 troops marching on it. March owns that world: its constructor packs the content,
// configures the manager and runs frames until the models are there, and its destructor takes it
// all down again. The timed loop calls only Step, which advances the clock by hand and updates the
// troop manager. The floor moves as many plain structs as there are followers, and main judges the
// one against the other.
constexpr int kTroops = 500;
constexpr int kFollowers = 30;  // 3 heroes and 3 rows of 9 soldiers
constexpr float kFrame = 1.0f / 30;

void Put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Lists children one unit apart in x, centred on index count / 2, all at the same z. Markers(3, 1)
// gives pos_0 to pos_2 at x = -1, 0 and 1; an even count leans to the negative side, 20 running
// from -10 to 9.
std::string Markers(int count, float z) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += (i ? ", " : "") + std::string(R"({"name": "pos_)") + std::to_string(i) +
               R"(", "transform": {"position": [)" + std::to_string(i - count / 2) + ", 0, " + std::to_string(z) +
               "]}}";
    }
    return out;
}

// Builds the same subtree under march and fire: three hero markers at z = 1 and soldier rows at z
// = -1, -2 and -3. Each row has 20 markers, more than the 9 soldiers a row gets in this benchmark.
std::string Formation() {
    std::string part;
    for (const char* name : {"march", "fire"}) {
        part += (part.empty() ? "" : ", ") + std::string(R"({"name": ")") + name +
                R"(", "children": [{"name": "hero", "children": [)" + Markers(3, 1) +
                R"(]}, {"name": "soldier", "children": [)";
        for (int r = 0; r < 3; ++r)
            part += (r ? ", " : "") + std::string(R"({"name": "row_)") + std::to_string(r) + R"(", "children": [)" +
                    Markers(20, static_cast<float>(-1 - r)) + "]}";
        part += "]}]}";
    }
    return R"({"name": "formation", "children": [)" + part + "]}";
}

/// 500 troops on legs that last far longer than any run, their models loaded.
struct March {
    Engine::Player player{Engine::PlayerOptions{true}};
    fs::path root = fs::temp_directory_path() / ("korvane-bench-troops-" + std::to_string(::getpid()));

    March() {
        Engine::Debug::SetConsole(false);
        Engine::Testing::DeclareWorldMapTypes();
        Put(root / "source/bundles.json", R"([{"Dir": "Assets/BundleResources/Map", "Strategy": 1}])");
        Put(root / "source/BundleResources/Map/Dynamic/Other/Prefab/March/TroopRoot.prefab",
            R"({"name": "TroopRoot", "components": [{"type": "Engine.BoxCollider"}, {"type": "Korvane.MapTroopInfo"}]})");
        Put(root / "source/BundleResources/Map/Formation/Wedge.prefab", Formation());
        Put(root / "source/BundleResources/Map/Unit/still.anim",
            R"({"curves": [{"path": "x", "property": "PositionX", "keys": [[0, 0], [1, 0]]}]})");
        std::string states;
        // The eight states differ only in name: they share one clip, whose two keys both hold 0.
        for (int d = 1; d <= 8; ++d)
            states += (d > 1 ? ", " : "") + std::string(R"({"name": "move_)") + std::to_string(d) +
                      R"(", "clip": "map/unit/still"})";
        Put(root / "source/BundleResources/Map/Unit/soldier.controller",
            R"({"layers": [{"default": "move_1", "states": [)" + states + "]}]}");
        Put(root / "source/BundleResources/Map/Unit/Soldier.prefab",
            R"({"name": "soldier", "components": [{"type": "Korvane.Animator2D"}], "children": [{"name": "body",
                "components": [{"type": "Engine.Animator", "settings": {"runtimeAnimatorController":
                {"asset": "map/unit/soldier", "type": "animcontroller"}}}]}]})");
        // The order matters from here on: the source tree must be complete before it is packed,
        // and the device paths must point at the result before InitResourcePath runs.
        Pack::PackContent({root / "source", root / "out", "Android"});
        Engine::Device::Info().packagePath = (root / "out/package").string();
        Engine::Device::Info().persistentDataPath = (root / "data").string();
        KResourceModule::InitResourcePath();
        ObjWrapperMgr::CreateMgr();

        TroopMgr& mgr = *TroopMgr::Instance();
        mgr.Init();
        mgr.InitFormation(1, "Map/Formation/Wedge");
        // One info object serves both registrations, so heroes and soldiers use the same prefab.
        auto model = std::make_shared<MapTroopSoldierInfo>();
        model->path = "Map/Unit/Soldier";
        mgr.SetSoldierInfoByCfgID(1, model);
        mgr.SetHeroInfoByCfgID(1, model);
        Troop::FollowList heroes, soldiers;
        // Each pass adds one hero and one row of 9, so a troop has 3 * 1 + 3 * 9 = 30 followers.
        // That has to stay equal to kFollowers, or the floor would move a different number of
        // items.
        for (int i = 0; i < 3; ++i) {
            auto hero = std::make_shared<MapTroopFollowInfo>();
            hero->cfgID = 1;
            hero->number = 1;
            heroes.push_back(hero);
            auto row = std::make_shared<MapTroopFollowInfo>();
            row->cfgID = 1;
            row->number = 9;
            soldiers.push_back(row);
        }
        for (int t = 0; t < kTroops; ++t) {
            auto troop = mgr.GetTroop();
            troop->Enable(1, "t" + std::to_string(t), heroes, soldiers);
            // Each troop heads 0.72 degrees further round than the one before, and 500 * 0.72 =
            // 360 spreads them over the full circle; troop 250 heads at 180 degrees. The goal lies
            // 100,000 units out along that heading.
            const auto dir = Engine::Quaternion::Euler(0, static_cast<float>(t) * 0.72f, 0) * Engine::Vector3::forward;
            troop->BeginMove(0, 0, dir.x * 100000, dir.z * 100000, 0, 0, 1000000, 0);
        }
        // Models arrive over several frames. The bound of 1000 keeps a model that never loads from
        // hanging the setup.
        for (int i = 0; i < 1000 && !AllLoaded(); ++i)
            player.Frame();
        // Frames of the scripts' pump: the followers take up their slots and their animations.
        for (int i = 0; i < 3; ++i)
            Step();
    }
    // The managers shut down while player still exists, since members are destroyed only after
    // this body; the files on disk go last.
    ~March() {
        TroopMgr::Instance()->DeInit();
        ObjWrapperMgr::Instance()->DeInit();
        ResMgr::DisposeAll();
        fs::remove_all(root);
    }
    // Stops at the first follower without a model. It is also true when no troop is active, so it
    // means something only after the troops are enabled.
    static bool AllLoaded() {
        const auto& troops = TroopMgr::Instance()->ActiveTroops();
        for (int32_t i = 0; i < troops.Count(); ++i) {
            for (const auto* list : {&troops.Item(i)->Detail()->Heroes(), &troops.Item(i)->Detail()->Soldiers()}) {
                for (const auto& f : *list) {
                    if (!f->Model()) return false;
                }
            }
        }
        return true;
    }
    /// One frame of the clocks the troops read, then their update.
    void Step() {
        // Sets the clock directly rather than through player.Frame(), so that a timed step holds
        // the troops' update and not the rest of a frame.
        auto& clock = player.GetClock();
        clock.deltaTime = kFrame;
        clock.realtimeSinceStartup += kFrame;
        TroopMgr::Instance()->Update();
    }
};

struct Plain {
    Engine::Vector3 position;
    Engine::Vector3 target;
    Engine::Quaternion rotation;
    Engine::Quaternion heading;
};

void Floor(benchmark::State& state) {
    std::vector<Plain> all(kTroops * kFollowers);
    for (size_t i = 0; i < all.size(); ++i) {
        // Spreads the targets over a grid 100 wide: index 250 gets the target (50, 0, 2) and a
        // heading of 250 degrees.
        all[i].target = {static_cast<float>(i % 100), 0, static_cast<float>(i / 100)};
        all[i].heading = Engine::Quaternion::Euler(0, static_cast<float>(i % 360), 0);
    }
    for (auto _ : state) {
        for (Plain& p : all) {
            // The target drifts on each pass, so a struct that has caught up still has a way to go
            // and the loop keeps its work.
            p.target.x += 0.01f;
            const Engine::Vector3 way = p.target - p.position;
            const float d = way.magnitude();
            // Moves at most 0.3 and lands on the target when it is nearer: for d = 0.2 the factor
            // is 0.2 / 0.2 = 1. The check keeps a distance of 0 from being a divisor.
            if (d > 0) p.position = p.position + way * (std::min(0.3f, d) / d);
            p.rotation = Engine::Quaternion::Slerp(p.rotation, p.heading, 0.5f);
        }
        benchmark::DoNotOptimize(all.data());
    }
}

void TroopUpdate(benchmark::State& state) {
    // The whole world is built and torn down on each call of this function, outside the timed
    // loop.
    March march;
    const Engine::Vector3 before = TroopMgr::Instance()->ActiveTroops().Item(0)->GetRootTransform()->Position();
    Bench::AllocationCounter allocations;
    for (auto _ : state)
        march.Step();
    // Counting ends before the results are recorded, as the counter's name and the error text may
    // allocate themselves.
    const long allocated = allocations.Stop();
    state.counters["allocations"] = static_cast<double>(allocated);
    if (allocated != 0) state.SkipWithError("the troops' update allocated");
    // Troops that stood still could look cheap and allocation-free, so the run is rejected unless
    // the first troop has left its starting position.
    if (TroopMgr::Instance()->ActiveTroops().Item(0)->GetRootTransform()->Position() == before)
        state.SkipWithError("the troops did not march");
}

BENCHMARK(Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(TroopUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The floor is a plain loop whose time moves with the machine's load as much as the update's:
    // repetitions in random order, compared pair by pair, keep the ratio steady.
    return Bench::Main(argc, argv, {{"TroopUpdate", "Floor", 6.0}},
                       {"--benchmark_repetitions=7", "--benchmark_enable_random_interleaving=true"});
}
