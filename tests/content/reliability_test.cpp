/*
 * Drives the resource manager through 1500 random steps and checks after each one that nothing in
 * use was unloaded. A step may get an asset at once or by task, give one back, ask for a release,
 * make or remove a behaviour, restart the manager or run a frame. Finished tasks move from the
 * pending list to the held list, which is the test's own account of the references it still owes.
 * At the end the manager is disposed, and then the open tasks must finish and no bundle may be
 * left.
 */
#include <random>

#include "content_fixture.h"
#include "engine/assets/object_template.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/scene_object.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_module.h"
#include "framework/ports.h"

namespace Korvane::Testing {
namespace {

using Engine::ObjectTemplate;
using Engine::TextAsset;

class Reliability : public Content {
protected:
    Reliability() {
        // New returns an empty table without an Update, so a behaviour made from it matters here
        // just for the template reference it holds.
        folder.Put("data/LuaCode/game/idle.lua", "return {New = function() return {} end}");
        Pack();
        FillResourcePorts();
    }
    ~Reliability() override {
        LuaBehaviour::DisposeLuaTable(true);
        Ports() = FrameworkPorts();
        LuaModule::ReCreate();
    }

    // One entry stands for one reference, so a path fetched three times is listed three times and
    // given back three times.
    struct Held {
        std::string path;
        std::shared_ptr<Engine::Asset> asset;
    };
    struct Pending {
        std::string path;
        int generation = 0;
        Engine::Ref<Engine::SceneObject> camp;
        std::function<bool()> done;
        std::function<std::shared_ptr<Engine::Asset>()> take;  // none when it failed
    };

    static bool IsPrefab(const std::string& path) { return path == "ui/prefabs/camp"; }

    // Hides the asset type behind two closures, so that prefab and text loads share one list. Both
    // closures hold the task by value and outlive this call.
    template <class T>
    static Pending Track(const std::string& path, int generation, Engine::Task<std::shared_ptr<T>> task) {
        Pending pending;
        pending.path = path;
        pending.generation = generation;
        pending.done = [task] { return task.IsDone(); };
        pending.take = [task]() -> std::shared_ptr<Engine::Asset> {
            return task.IsFaulted() ? nullptr : std::shared_ptr<Engine::Asset>(task.Result());
        };
        return pending;
    }

    std::shared_ptr<Engine::Asset> GetSync(const std::string& path) {
        if (IsPrefab(path)) return Mgr().GetPrefab(path);
        return Mgr().GetTextAsset(path);
    }
    Pending GetAsync(const std::string& path, int generation) {
        if (IsPrefab(path)) return Track(path, generation, Mgr().GetPrefabAsync(path));
        return Track(path, generation, Mgr().GetTextAssetAsync(path));
    }
    void Give(const std::string& path) {
        if (IsPrefab(path)) {
            Mgr().ReleasePrefab(path);
        } else {
            Mgr().ReleaseTextAsset(path);
        }
    }
};

TEST_F(Reliability, MixedLoadsReleasesAndDisposalsKeepEveryHeldAssetAndEndEveryTask) {
    std::vector<std::string> paths = {"ui/prefabs/camp", "ui/icons/sword", "ui/icons/sub/shield"};
    for (int i = 1; i <= 12; ++i)
        paths.push_back("many/m" + std::to_string(i));
    // The fixed seed and the plain modulo give the same run on each platform, where a standard
    // distribution could differ between libraries. Adding or removing a draw changes the steps
    // after it.
    std::mt19937 random(20261229);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<Held> held;
    std::vector<Pending> pending;
    int generation = 0;
    Engine::Ref<Engine::SceneObject> camp;
    ResMgr::s_expireTime = 0;  // every bundle not in use counts as idle

    for (int step = 0; step < 1500; ++step) {
        const std::string& path = paths[pick(paths.size())];
        switch (pick(20)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
                if (auto asset = GetSync(path)) held.push_back({path, asset});
                break;
            case 5:
            case 6:
            case 7:
            case 8:
                pending.push_back(GetAsync(path, generation));
                break;
            case 9:
            case 10:
            case 11:
            case 12:
            case 13:
                if (!held.empty()) {
                    const size_t i = pick(held.size());
                    // The release reads the path out of the entry, so it must come before the
                    // erase.
                    Give(held[i].path);
                    held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
                }
                break;
            case 14:
            case 15:
                Mgr().TriggerRelease();
                break;
            case 17:
                // A behaviour's object holds one reference on its template until it is destroyed.
                if (camp) {
                    LuaBehaviour::RemoveBehaviours(camp.Get(), true);
                    camp = nullptr;
                } else {
                    camp = LuaBehaviour::Create("ui/prefabs/camp", "game/idle");
                }
                break;
            case 16:
                // The second draw makes a restart rare: 1/20 times 1/8 is 1 in 160, or about nine
                // in 1500 steps.
                if (pick(8) == 0) {
                    LuaBehaviour::DisposeLuaTable(true);  // the restart gives the objects' templates back first
                    camp = nullptr;
                    ResMgr::DisposeAll();
                    held.clear();  // what was held belonged to the disposed records
                    ++generation;
                }
                break;
            default:
                player.Frame();
                break;
        }
        // Walking from the back keeps the indices still to visit valid when an entry is erased.
        for (size_t i = pending.size(); i-- > 0;) {
            if (!pending[i].done()) continue;
            auto asset = pending[i].take();
            // A load begun in generation 0 that ends after a restart, in generation 1, belongs to
            // a disposed record. Its result is dropped, since giving it back later would upset the
            // new count.
            if (asset && pending[i].generation == generation) held.push_back({pending[i].path, asset});
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        }
        for (const Held& h : held)
            ASSERT_FALSE(h.asset->IsDestroyed()) << h.path << " was unloaded while in use, step " << step;
        if (camp) {
            auto record = ResMgr::GetAssetInfo<ObjectTemplate>("ui/prefabs/camp");
            ASSERT_TRUE(record && record->asset && !record->asset->IsDestroyed())
                << "the behaviour's template was unloaded, step " << step;
        }
    }
    LuaBehaviour::DisposeLuaTable(true);
    ResMgr::DisposeAll();
    // Loads still open at the disposal must end too, whether with a result or a fault, or this
    // wait runs out.
    ASSERT_TRUE(FramesUntil(
        [&] { return std::all_of(pending.begin(), pending.end(), [](const Pending& p) { return p.done(); }); }));
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_TRUE(ResMgr::bundleInfoCaches().empty());
}

}  // namespace
}  // namespace Korvane::Testing
