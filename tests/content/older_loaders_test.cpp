/*
 * Tests the older resource loaders: the AsyncLoader queue that limits how many bundles open at
 * once, the reference counts in LoadedSAssets, and how long BundleCollecter lives. The fixture's
 * helpers turn a number into the bundle name, file path and start offset of a packed sample, so
 * that a test can hand bundles straight to the loader. Queued loads start when a frame runs.
 */
#include "content/resources/async_loader.h"
#include "content/resources/bundle_collecter.h"
#include "content/resources/loaded_s_assets.h"
#include "content_fixture.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/scene_object.h"
#include "framework/util.h"

namespace Korvane::Testing {
namespace {

class OlderLoaders : public Content {
protected:
    OlderLoaders() { Pack(); }
    // The number must belong to a packed sample, because the optional name is taken as present.
    static std::string Name(int i) { return *ResMgr::TryGetBundleName("many/m" + std::to_string(i)); }
    std::string Bundle(int i) const { return folder / ("out/package/Bundles/Android/" + Name(i)); }
    // Going through uint32_t keeps a value with its top bit set from being sign-extended on its
    // way to 64 bits.
    static uint64_t Offset(int i) { return static_cast<uint32_t>(Util::Offset(Name(i))); }
};

TEST_F(OlderLoaders, TheLoaderKeepsOneOpenPerProcessorInFlight) {
    Engine::Device::Info().processorCount = 4;
    auto* loader = Engine::SceneObject::Create("loader")->AddComponent<AsyncLoader>();
    std::vector<Engine::Task<std::shared_ptr<Engine::AssetBundle>>> tasks;
    for (int i = 1; i <= 10; ++i)
        tasks.push_back(loader->Load(Bundle(i), 0, Offset(i)));
    // Requests are matched by path, so the eleventh call leaves the queue at ten and later gets
    // the first call's bundle.
    auto shared = loader->Load(Bundle(1), 0, 999);  // joins the first entry, offset and all
    EXPECT_EQ(loader->toLoad.size(), 10u);
    player.Frame();
    EXPECT_EQ(loader->loading.size(), 4u);
    size_t peak = 0;
    FramesUntil([&] {
        // Sampled all through the run, since the limit must also hold when finished loads are
        // replaced by waiting ones.
        peak = std::max(peak, loader->loading.size());
        return std::all_of(tasks.begin(), tasks.end(), [](const auto& t) { return t.IsDone(); });
    });
    EXPECT_LE(peak, 4u);
    ASSERT_TRUE(shared.IsDone());
    EXPECT_EQ(shared.Result(), tasks[0].Result());
    EXPECT_TRUE(tasks[9].Result()) << (log.errors.empty() ? "" : log.errors.front());

    // No frame runs before ClearAll, so this load is still queued and ends cancelled.
    auto queued = loader->Load(Bundle(12), 0, Offset(12));
    loader->ClearAll();
    EXPECT_TRUE(queued.IsCanceled());
    EXPECT_TRUE(loader->toLoad.empty());
}

TEST_F(OlderLoaders, TheTypedCacheCountsAndForgetsAtZero) {
    auto text = std::make_shared<Engine::TextAsset>(std::string_view("t"));
    // Adding counts as one use and the two Gets make it three, so three releases empty the entry
    // and a fourth throws.
    LoadedSAssets::Add<Engine::TextAsset>("a/b", text);
    EXPECT_EQ(LoadedSAssets::Get<Engine::TextAsset>("a/b"), text);
    LoadedSAssets::Get<Engine::TextAsset>("a/b");
    EXPECT_EQ(LoadedSAssets::Of<Engine::TextAsset>().Loaded.at("a/b")->BundlePath, "a/b");
    // An asset already held cannot be added under a second path, and the failed attempt leaves its
    // count alone.
    EXPECT_THROW(LoadedSAssets::Add<Engine::TextAsset>("c", text), Engine::ArgumentError);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(LoadedSAssets::Release(text));
    EXPECT_FALSE(LoadedSAssets::Contains<Engine::TextAsset>("a/b"));
    EXPECT_THROW(LoadedSAssets::Release(text), Engine::ArgumentError);
}

TEST_F(OlderLoaders, TheCollectorOutlivesEveryDispose) {
    BundleCollecter::CreateMgr();  // the manager made it in the first test's world
    ASSERT_TRUE(BundleCollecter::Instance());
    // A marker entry: its disappearance shows that DisposeAll cleared the list while keeping the
    // collector.
    BundleCollecter::Instance()->_assetBundlePathlist.push_back("x");
    ResMgr::DisposeAll();
    ASSERT_TRUE(BundleCollecter::Instance());
    EXPECT_TRUE(BundleCollecter::Instance()->_assetBundlePathlist.empty());
}

}  // namespace
}  // namespace Korvane::Testing
