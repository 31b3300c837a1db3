// What a get and release of a loaded asset costs beside one hash lookup of its path, and what
// taking and parking an object wrapper allocates.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include <absl/container/flat_hash_map.h>

#include "allocations.h"
#include "content/pools/obj_wrapper.h"
#include "content/resources/asset_info.h"
#include "content/resources/res_mgr.h"
#include "engine/assets/text_asset.h"
#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "packer.h"
#include "ratio.h"

namespace {

namespace fs = std::filesystem;

// The loaded name of source/BundleResources/UI/icons/sword.txt: in lower case, from below
// BundleResources and without its extension.
const std::string kPath = "ui/icons/sword";

void Put(const fs::path& file, const std::string& text) {
    // An ofstream does not create missing folders, so they are made first.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

/// A packed package with a few hundred assets, installed as the device's.
struct Content {
    Content() {
        Engine::Debug::SetConsole(false);
        root = fs::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid()));
        Put(root / "source/bundles.json", R"([{"Dir": "Assets/BundleResources/UI", "Strategy": 1}])");
        for (int i = 0; i < 300; ++i)
            Put(root / ("source/BundleResources/UI/icons/a" + std::to_string(i) + ".txt"), "a");
        Put(root / "source/BundleResources/UI/icons/sword.txt", "sword");
        Put(root / "source/BundleResources/UI/prefabs/camp.prefab", R"({"name": "camp"})");
        Korvane::Pack::PackContent({root / "source", root / "out", "Android"});
        // The device must point at the packed output before InitResourcePath runs and the first
        // asset is asked for.
        Engine::Device::Info().packagePath = (root / "out/package").string();
        Engine::Device::Info().persistentDataPath = (root / "data").string();
        Korvane::KResourceModule::InitResourcePath();
        // These 300 assets are fetched and not released here, so the manager holds about as many
        // entries as the table in HashLookupOfPath, and the two lookups are alike in size.
        for (int i = 0; i < 300; ++i)
            Korvane::ResMgr::Instance()->GetTextAsset("ui/icons/a" + std::to_string(i));
    }
    ~Content() {
        // The manager lets go of its assets before the files they came from are removed.
        Korvane::ResMgr::DisposeAll();
        fs::remove_all(root);
    }
    fs::path root;
};

// Call it after the loop, when iterations() is final: 2,000 allocations over 1,000 iterations give
// 2.
void Count(benchmark::State& state, long allocations) {
    state.counters["allocs_per_iteration"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void HashLookupOfPath(benchmark::State& state) {
    absl::flat_hash_map<std::string, std::shared_ptr<int>> table;
    for (int i = 0; i < 300; ++i)
        table.emplace("ui/icons/a" + std::to_string(i), std::make_shared<int>(i));
    table.emplace(kPath, std::make_shared<int>(1));
    for (auto _ : state) {
        // The key is a ready std::string, so this is the bare cost of hashing and comparing, with
        // no string built.
        auto it = table.find(kPath);
        benchmark::DoNotOptimize(it);
    }
}

void GetAndReleaseLoadedAsset(benchmark::State& state) {
    Engine::Player player(Engine::PlayerOptions{true});
    Content content;
    auto& res = *Korvane::ResMgr::Instance();
    auto held = res.GetTextAsset(kPath);  // someone else holds it, as in a running game
    // Made after the content and the held reference, so their allocations stay out of the count.
    Bench::AllocationCounter allocations;
    for (auto _ : state) {
        auto asset = res.GetTextAsset(kPath);
        benchmark::DoNotOptimize(asset);
        // Gives back only the loop's own reference; the one taken for held remains, so the asset
        // never falls to zero references here.
        res.ReleaseTextAsset(kPath);
    }
    Count(state, allocations.Stop());
}

void GetAndReleaseOnlyReference(benchmark::State& state) {
    Engine::Player player(Engine::PlayerOptions{true});
    Content content;
    auto& res = *Korvane::ResMgr::Instance();
    res.GetTextAsset(kPath);
    // Leaves the asset with no reference from this function, its first load already paid for. Each
    // turn of the loop then goes from no reference to one and back, where the benchmark above goes
    // from one to two.
    res.ReleaseTextAsset(kPath);
    Bench::AllocationCounter allocations;
    for (auto _ : state) {
        auto asset = res.GetTextAsset(kPath);  // takes the bundle reference again each time
        benchmark::DoNotOptimize(asset);
        res.ReleaseTextAsset(kPath);
    }
    Count(state, allocations.Stop());
}

void TakeAndParkWrapper(benchmark::State& state) {
    Engine::Player player(Engine::PlayerOptions{true});
    Content content;
    Korvane::ObjWrapperMgr::CreateMgr();
    auto* manager = Korvane::ObjWrapperMgr::Instance();
    // Makes one wrapper and parks it, so the loop measures taking a parked one again and not
    // building the first.
    manager->Release(manager->Create("ui/prefabs/camp"));
    Bench::AllocationCounter allocations;
    for (auto _ : state) {
        auto wrapper = manager->Create("ui/prefabs/camp");
        manager->Release(wrapper);
    }
    // Stopped before DeInit, so the tear-down is not counted; DeInit in turn runs while the
    // content still exists.
    Count(state, allocations.Stop());
    manager->DeInit();
}

BENCHMARK(HashLookupOfPath);
BENCHMARK(GetAndReleaseLoadedAsset);
BENCHMARK(GetAndReleaseOnlyReference);
BENCHMARK(TakeAndParkWrapper);

}  // namespace

int main(int argc, char** argv) {
    // TakeAndParkWrapper has no pair here, since its result is the allocation counter and not a
    // ratio of times.
    return Bench::Main(
        argc, argv,
        {{"GetAndReleaseLoadedAsset", "HashLookupOfPath", 4}, {"GetAndReleaseOnlyReference", "HashLookupOfPath", 4}});
}
