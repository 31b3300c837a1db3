// Pooled effects and GPU skinning. Showing and recycling an effect is judged against a floor that
// plays, clears and parks the same template's instance by hand, and must allocate nothing once the pool is warm; a
// frame of 1,000 skinned units of one animation against a frame of the same units drawn with a
// plain instanced material, with the number of bone textures and draws beside it.
#include <benchmark/benchmark.h>

#include <fstream>

#include <unistd.h>
#include "allocations.h"
#include "baker.h"
#include "content/resources/asset_info.h"
#include "content/resources/res_mgr.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/object_template.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "presentation/effects/effect_mgr.h"
#include "presentation/skinning/ossivar_player_mono.h"
#include "presentation/skinning/ossivar_resources.h"
#include "ratio.h"
#include "support/declare_host_types.h"

#include <filesystem>

namespace {

using namespace Korvane;

// With playOnAwake off, the particles start when Play is called and not by themselves on
// instantiation.
constexpr const char* kHit = R"({"name": "hit", "components": [
    {"type": "Engine.ParticleSystem", "settings": {"main": {"playOnAwake": false}}},
    {"type": "Engine.TrailRenderer"}]})";

// The process id keeps two runs at the same time from overwriting each other's bundles. Clean-up
// must pass the same name to find the file again.
std::string BundlePath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("korvane-bench-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

/// A bundle file of the files under the temporary folder, loaded.
std::shared_ptr<Engine::AssetBundle> LoadBundle(const std::vector<Bake::BakedFile>& files, const std::string& name) {
    const std::string path = BundlePath(name);
    Engine::BundleWriter writer;
    for (const auto& f : files)
        writer.Add(f.name, f.type, Engine::ToBytes(f.bytes));
    const Engine::Bytes bytes = writer.Finish();
    // The stream is a temporary that closes at the end of this statement, so the bytes are flushed
    // to disk before LoadFromFile opens the path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return Engine::AssetBundle::LoadFromFile(path);
}

/// The floor: what showing and parking asks of the engine, done by hand on one instance.
void ParkByHand(benchmark::State& state) {
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Testing::DeclarePresentationTypes();
    auto bundle = LoadBundle({{"hit", "template", ".prefab", kHit}}, "floor");
    // Instantiated once, outside the timed loop: the floor measures reuse of an instance and never
    // its creation.
    Engine::SceneObject* object = Engine::Instantiate(*bundle->LoadAsset<Engine::ObjectTemplate>("hit"));
    auto* ps = object->GetComponent<Engine::ParticleSystem>();
    auto* trail = object->GetComponent<Engine::TrailRenderer>();
    for (auto _ : state) {
        object->GetTransform()->SetPosition({1, 2, 3});
        ps->Play(false);
        ps->Stop(false, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        trail->Clear();
        object->GetTransform()->SetPosition({-9999, 0, -9999});
    }
    Engine::AssetBundle::UnloadAllAssetBundles(true);
    std::filesystem::remove(BundlePath("floor"));
}

void ShowAndRecycle(benchmark::State& state) {
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Testing::DeclarePresentationTypes();
    auto bundle = LoadBundle({{"hit", "template", ".prefab", kHit}}, "fx");
    // The record is filled in by hand and marked Loaded before it enters the cache, under the same
    // path by which the effects are requested below. Its bundle reference is left empty, since the
    // local variable holds the bundle.
    auto record = std::make_shared<AssetInfo<Engine::ObjectTemplate>>("fx/hit", std::weak_ptr<AssetBundleInfo>());
    record->asset = bundle->LoadAsset<Engine::ObjectTemplate>("hit");
    record->state = AssetState::Loaded;
    ResMgr::CommitAddAssetCache<Engine::ObjectTemplate>("fx/hit", record);
    EffectMgr::Create();
    EffectMgr* manager = EffectMgr::Instance();
    // Three uncounted rounds of the same calls as the timed loop, so that work done only for the
    // first effects stays out of both the time and the allocation count.
    for (int warm = 0; warm < 3; ++warm) {
        manager->DeleteEffect(manager->AddWorldEffect("fx/hit", 1, 2, 3), 0);
        manager->LateUpdate();
    }
    // Made once out here, so that building the path is not part of the timed and counted work.
    const std::string path = "fx/hit";
    long allocated = 0;
    int64_t shown = 0;
    for (auto _ : state) {
        // A new counter each round spans showing, deleting and the manager's update, and Stop adds
        // that round's figure to the total.
        Bench::AllocationCounter counter;
        auto effect = manager->AddWorldEffect(path, 1, 2, 3);
        manager->DeleteEffect(effect, 0);
        // Running the update in every round charges what a deletion leaves for it to the effect
        // that caused it, and keeps such work from piling up over the iterations.
        manager->LateUpdate();
        allocated += counter.Stop();
        ++shown;
    }
    // Divided as doubles, so a rare allocation still shows: one in 1,000 rounds gives 0.001, where
    // integer division would give 0.
    state.counters["allocs_per_effect"] = static_cast<double>(allocated) / static_cast<double>(shown);
    // The library may call this function several times while it settles on an iteration count, so
    // each call takes down what it set up: first the manager, then the cache, then the bundles and
    // their file.
    manager->DeInit();
    ResMgr::ClearAssetCache();
    Engine::AssetBundle::UnloadAllAssetBundles(true);
    std::filesystem::remove(BundlePath("fx"));
}

/// 1,000 units of the baked soldier, drawn skinned or, for the floor, with a plain instanced material.
void Units(benchmark::State& state, bool skinned) {
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Display display{player, Engine::WindowOptions{256, 256, true}};
    Engine::Testing::DeclarePresentationTypes();
    auto bundle = LoadBundle(Bake::BakeSoldier(), "baked");
    Engine::SceneObject* eye = Engine::SceneObject::Create("camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 20;
    auto unit = bundle->LoadAsset<Engine::ObjectTemplate>("soldier_unit");
    auto plain = std::make_shared<Engine::Material>(Engine::Shader::Find("Korvane/Unlit"));
    // Instancing is turned on for the floor too, so that the comparison is between two instanced
    // ways of drawing and not between instancing and one draw a unit.
    plain->enableInstancing = true;
    for (int i = 0; i < 1000; ++i) {
        Engine::SceneObject* object = Engine::Instantiate(*unit);
        // A grid of 40 columns and 25 rows, one unit apart: i = 999 gives column 39 and row 24,
        // which is (19, 9). The row relies on integer division, before the cast.
        object->GetTransform()->SetPosition({static_cast<float>(i % 40) - 20, static_cast<float>(i / 40) - 15, 0});
        if (!skinned) {
            // The floor removes the skinning component at once, before any frame runs, and then
            // needs its mesh, an enabled renderer and the plain material set by hand. The mesh
            // comes from the same bundle as the unit.
            Engine::DestroyImmediate(object->GetComponent<OssivarPlayerMono>());
            object->GetComponent<Engine::MeshFilter>()->mesh = bundle->LoadAsset<Engine::Mesh>("soldier_mesh");
            object->GetComponent<Engine::MeshRenderer>()->SetEnabled(true);
            object->GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(plain);
        }
    }
    // Three untimed frames absorb the work that only the first frames do.
    for (int warm = 0; warm < 3; ++warm)
        player.Frame();
    for (auto _ : state) {
        player.Frame();
        // Waiting for the GPU inside the loop makes each iteration cover the drawing itself and
        // not only the submission of commands.
        Engine::Graphics::Finish();
    }
    state.counters["draws"] = Engine::Graphics::drawCalls();
    state.counters["draws_per_unit"] = Engine::Graphics::drawCalls() / 1000.0;
    // Reported for the skinned run alone, as the floor has destroyed its player components. It is
    // read before the bundles are unloaded.
    if (skinned) state.counters["bone_textures"] = static_cast<double>(OssivarPlayerMono::playerManager().items.size());
    Engine::AssetBundle::UnloadAllAssetBundles(true);
    std::filesystem::remove(BundlePath("baked"));
}

// These wrappers give each variant a function name of its own, which becomes the benchmark's name
// and the key by which main pairs them.
void PlainUnits(benchmark::State& state) { Units(state, false); }
void SkinnedUnits(benchmark::State& state) { Units(state, true); }

}  // namespace

BENCHMARK(ParkByHand);
BENCHMARK(ShowAndRecycle);
// Both sides of a pair need the same unit, because the reporter divides the times as they are,
// without converting: 2 ms against 1,000,000 ns would come out as 0.000002 instead of 2.
BENCHMARK(PlainUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(SkinnedUnits)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Both limits allow three times the floor's time.
    return Bench::Main(argc, argv, {{"ShowAndRecycle", "ParkByHand", 3}, {"SkinnedUnits", "PlainUnits", 3}});
}
