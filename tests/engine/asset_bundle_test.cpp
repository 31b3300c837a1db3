/*
 * Writes small bundles into a temporary folder and opens them directly, in the background, from
 * Lua and through package addresses. Opening checks the header and the index; the data of an entry
 * is checked when that entry is loaded, and a loader chosen by the entry's tag then turns it into
 * an asset. Failures come back as null and, for damaged files, leave an error in the log, so many
 * tests check both. The list of open bundles and the device's package path belong to the process,
 * not to a test, so the fixture sets up the path and closes the bundles each time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_loaders.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/bundle_files.h"
#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "script/env.h"
#include "support/declare_types.h"

namespace Engine {
namespace {

using Testing::EntrySpec;
using Testing::MakeBundle;
using Testing::WriteFile;

std::string Text(const std::shared_ptr<Asset>& asset) {
    auto text = std::dynamic_pointer_cast<TextAsset>(asset);
    return text ? text->text() : "<none>";
}

class Bundles : public ::testing::Test {
protected:
    // Makes the temporary folder the package, so that package addresses and Resources lead into
    // it.
    Bundles() : player(PlayerOptions{true}) { Device::Info().packagePath = folder.Path().string(); }
    // Runs before the members are destroyed, so the player and the folder still exist. Without it,
    // bundles left open would appear in the counts of the next test.
    ~Bundles() override { AssetBundle::UnloadAllAssetBundles(true); }

    /// Writes a bundle and gives its path.
    std::string Put(const std::string& name, const Bytes& bytes) {
        const std::string path = folder / name;
        WriteFile(path, bytes);
        return path;
    }

    /// Runs frames until the operation is done; the worker needs real time.
    void FramesUntilDone(const AsyncOperation& operation) {
        // Bounded, so an operation that never finishes ends the wait after 2000 frames and fails
        // the check that follows instead of hanging the run.
        for (int i = 0; i < 2000 && !operation.isDone(); ++i) {
            player.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared first and so destroyed last: the files stay until the player and the log are gone.
    Korvane::Testing::TempFolder folder;
    Testing::ErrorLog log;
    Player player;
};

TEST_F(Bundles, OpensAtAnOffsetAndLoadsAssetsByNameAndType) {
    // The text begins with a UTF-8 byte order mark, which must not reach the asset. The 37 bytes
    // in front make the bundle start in the middle of the file.
    const std::string path = Put("ui", MakeBundle({{"hello", "text", "\xEF\xBB\xBFhi"}, {"data", "text", "{}"}}, 37));
    // The second argument is the expected CRC, where 0 asks for no check; the third is the offset.
    auto bundle = AssetBundle::LoadFromFile(path, 0, 37);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"hello", "data"}));
    EXPECT_TRUE(bundle->Contains("data"));
    // Names are compared with their case.
    EXPECT_FALSE(bundle->Contains("Data"));
    auto hello = bundle->LoadAsset("hello");
    EXPECT_EQ(Text(hello), "hi");
    EXPECT_EQ(hello->Name(), "hello");
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("hello"), hello);  // loaded once, then kept
    EXPECT_EQ(bundle->LoadAsset("hello", "texture"), nullptr);
    EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);
    EXPECT_EQ(bundle->LoadAllAssets().size(), 2u);
    // A wrong type or a missing name is an ordinary answer of null and logs nothing.
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(Bundles, OpeningReadsTheIndexOnlyAndAnEntryIsCheckedWhenLoaded) {
    Bytes bytes = MakeBundle({{"good", "text", "fine"}, {"bad", "text", "spoilt"}});
    // The last byte of the file belongs to the last entry, so the index and the other entry stay
    // whole.
    bytes.back() ^= 0xFF;  // inside "bad", past the index
    auto bundle = AssetBundle::LoadFromFile(Put("b", bytes));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(Text(bundle->LoadAsset("good")), "fine");
    EXPECT_EQ(bundle->LoadAsset("bad"), nullptr);
    EXPECT_TRUE(log.Has({"bad", "corrupt"}));
}

TEST_F(Bundles, BadFilesLogAnErrorNamingTheBundleAndLoadAsNone) {
    // Eight bytes in front, so a position in the header or index below is written as 8 plus its
    // place in the bundle.
    const Bytes good = MakeBundle({{"a", "text", "aaaa"}, {"b", "text", "bbbb"}}, 8);
    BundleWriter writer;
    writer.Add("a", "text", ToBytes("aaaa"));
    // The CRC of a bundle with only one of the two entries: a real value, but for other contents,
    // used for the mismatch.
    const uint32_t crc = writer.Crc();
    // Changes a copy, so every case starts from the same intact bytes.
    auto with = [&](auto change) {
        Bytes b = good;
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        uint64_t offset;
        uint32_t crc;
        const char* reason;
    };
    // The header takes 32 bytes, with the version at 4 and the index size at 16; the index follows
    // it. Cutting the file to 20 bytes therefore leaves only 12 of the header. The huge index size
    // fills all four bytes, so the bounds check must also hold for the largest value.
    const std::vector<Case> cases = {
        {"wrong offset", good, 3, 0, "not a bundle"},
        {"offset past the end", good, good.size() + 5, 0, "offset beyond"},
        {"truncated header", with([](Bytes& b) { b.resize(20); }), 8, 0, "truncated header"},
        {"truncated data", with([](Bytes& b) { b.pop_back(); }), 8, 0, "beyond the end"},
        {"corrupt index", with([](Bytes& b) { b[8 + 32 + 3] ^= 1; }), 8, 0, "corrupt index"},
        {"CRC mismatch", good, 8, crc, "CRC mismatch"},
        {"huge index size", with([](Bytes& b) { b[8 + 16] = b[8 + 17] = b[8 + 18] = b[8 + 19] = 0xFF; }), 8, 0,
         "beyond the end"},
        {"other version", with([](Bytes& b) { b[8 + 4] = 9; }), 8, 0, "version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same path, so an error kept from the one before could satisfy the
        // check for this one.
        log.errors.clear();
        const std::string path = Put("bad", c.bytes);
        // The CRC comes before the offset here, the other way round from the fields of Case.
        EXPECT_EQ(AssetBundle::LoadFromFile(path, c.crc, c.offset), nullptr);
        EXPECT_TRUE(log.Has({path, c.reason})) << (log.errors.empty() ? "" : log.errors.front());
    }
    EXPECT_EQ(AssetBundle::LoadFromFile(folder / "absent"), nullptr);
    EXPECT_TRUE(log.Has({"absent", "not found"}));
    // None of the failed attempts may leave a bundle in the list of open ones.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(Bundles, TheRightCrcOpensAndEntriesLyingOutsideTheDataAreRefused) {
    BundleWriter writer;
    writer.Add("a", "text", ToBytes("aaaa"));
    EXPECT_TRUE(AssetBundle::LoadFromFile(Put("a", writer.Finish()), writer.Crc()));
    // An index whose entry points past the data, with a CRC that vouches for it.
    Bytes forged = writer.Finish();
    // Steps over the header, two length fields of 2 bytes with the name "a" and the tag "text",
    // and 8 more bytes, to the low byte of the entry's size at 49.
    const size_t sizeField = 32 + 2 + 1 + 2 + 4 + 8;
    // Claims 64 bytes, where the data holds only 4.
    forged[sizeField] = 0x40;
    // What remains after the header and the 4 bytes of data is the index.
    const uint32_t indexSize = static_cast<uint32_t>(forged.size() - 32 - 4);
    // Has to be worked out after the size is changed. With the old value the bundle would already
    // be refused as having a corrupt index, and the bounds check would not be reached.
    const uint32_t indexCrc = Crc32(ByteSpan(forged).subspan(32, indexSize));
    // Stores the new CRC lowest byte first, right after the index size in the header.
    for (int i = 0; i < 4; ++i)
        forged[20 + i] = static_cast<uint8_t>(indexCrc >> (8 * i));
    EXPECT_EQ(AssetBundle::LoadFromFile(Put("forged", forged)), nullptr);
    EXPECT_TRUE(log.Has({"forged", "beyond the data"}));
}

TEST_F(Bundles, AsyncOpenCompletesInALaterFrameOrAtOnceWhenRead) {
    const std::string path = Put("async", MakeBundle({{"x", "text", "ex"}}, 5));
    auto request = AssetBundle::LoadFromFileAsync(path, 0, 5);
    int completions = 0;
    // Added before any frame runs, so it cannot miss the completion; it must then be called
    // exactly once.
    request->completed().Add(Delegate<void(AsyncOperation*)>::From([&](AsyncOperation*) { ++completions; }));
    FramesUntilDone(*request);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(request->progress(), 1);
    ASSERT_TRUE(request->assetBundle());
    EXPECT_EQ(Text(request->assetBundle()->LoadAsset("x")), "ex");

    auto pending = AssetBundle::LoadFromFileAsync(Put("other", MakeBundle({{"y", "text", "why"}})));
    auto bundle = pending->assetBundle();  // finishes it here
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(pending->isDone());
    // The result of the worker arrives after the request was already finished by hand. It must be
    // dropped: the same bundle stays, and the count below is 2, not 3.
    player.Frame();  // the worker's own completion finds it done
    EXPECT_EQ(pending->assetBundle(), bundle);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);

    // Ten bytes are fewer than the header needs.
    auto broken = AssetBundle::LoadFromFileAsync(Put("broken", Bytes(10, 1)));
    EXPECT_EQ(broken->assetBundle(), nullptr);
    EXPECT_TRUE(log.Has({"broken", "truncated"}));
}

TEST_F(Bundles, AsyncAssetLoadsDecodeOnTheMainThread) {
    auto bundle = AssetBundle::LoadFromFile(Put("a", MakeBundle({{"one", "text", "1"}, {"two", "text", "2"}})));
    ASSERT_TRUE(bundle);
    auto one = bundle->LoadAssetAsync("one");
    FramesUntilDone(*one);
    EXPECT_EQ(Text(one->asset()), "1");
    // Both ways of loading share one kept asset, so this is the same object and not an equal copy.
    EXPECT_EQ(bundle->LoadAsset("one"), one->asset());

    auto all = bundle->LoadAllAssetsAsync();
    auto assets = all->allAssets();  // finishes it here
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0], one->asset());
    EXPECT_EQ(Text(assets[1]), "2");
    // The request itself always exists here; a missing name shows only in its empty asset.
    EXPECT_EQ(bundle->LoadAssetAsync("nothing")->asset(), nullptr);
}

TEST_F(Bundles, UnloadingWithObjectsDestroysThemForScriptsToo) {
    Testing::DeclareEngineTypes();
    auto env = Script::LuaEnv::Create();
    const std::string path = Put("s", MakeBundle({{"kept", "text", "k"}, {"gone", "text", "g"}}));
    // Leaves bundle and gone as Lua globals for the check after unloading. The type may be given
    // as a class or as a tag, and one that does not fit gives nil.
    env->DoString("bundle = Engine.AssetBundle.LoadFromFile('" + path +
                  "') gone = bundle:LoadAsset('gone') assert(gone.text == 'g')"
                  " assert(bundle:LoadAsset('gone', Engine.TextAsset) == gone)"
                  " assert(bundle:LoadAsset('gone', 'text') == gone and not bundle:LoadAsset('gone', 'mesh'))"
                  " assert(not bundle:LoadAsset('gone', Engine.AssetBundleManifest))");
    // The script opened the only bundle, so the first in the list is the one Lua holds.
    auto bundle = AssetBundle::GetAllLoadedAssetBundles().at(0);
    // This pointer keeps the memory alive, so the asset can still be asked after unloading whether
    // it is destroyed.
    auto gone = bundle->LoadAsset("gone");
    bundle->Unload(true);
    EXPECT_TRUE(gone->IsDestroyed());
    EXPECT_FALSE(env->DoString("return Engine.SceneObject.IsAlive(gone)").front().AsBool());
    EXPECT_FALSE(bundle->Contains("kept"));
    // The bundle object may still be called after Unload, but it no longer has any entries.
    EXPECT_EQ(bundle->LoadAsset("kept"), nullptr);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

    auto again = AssetBundle::LoadFromFile(path);
    auto kept = again->LoadAsset("kept");
    // With false only the bundles are closed: assets already loaded stay alive and keep their
    // contents.
    AssetBundle::UnloadAllAssetBundles(false);
    EXPECT_FALSE(kept->IsDestroyed());
    EXPECT_EQ(Text(kept), "k");
    env->Dispose();
}

TEST_F(Bundles, TheManifestListsDirectAndIndirectDependenciesOnce) {
    // The dependencies form a ring: scene needs d1, d1 needs d3, and d3 needs scene. The search
    // must end all the same, list d2 once although two bundles name it, and leave out the bundle
    // that was asked about.
    const char* manifest = R"({"bundles": {
        "scene": {"dependencies": ["d1", "d2"], "crc": 7},
        "d1": {"dependencies": ["d2", "d3"]},
        "d2": {}, "d3": {"dependencies": ["scene"]}}})";
    auto bundle =
        AssetBundle::LoadFromFile(Put("Android", MakeBundle({{"AssetBundleManifest", "manifest", manifest}})));
    auto deps = bundle->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(deps);
    EXPECT_EQ(deps->GetAllDependencies("scene"), (std::vector<std::string>{"d1", "d2", "d3"}));
    EXPECT_EQ(deps->GetAllDependencies("d1"), (std::vector<std::string>{"d2", "d3", "scene"}));
    EXPECT_TRUE(deps->GetAllDependencies("unknown").empty());
    // In the order of the source, not sorted.
    EXPECT_EQ(deps->GetAllAssetBundles(), (std::vector<std::string>{"scene", "d1", "d2", "d3"}));
    EXPECT_EQ(deps->GetAssetBundleCrc("scene"), 7u);

    // An array where an object is needed; the error must name both the asset and the key.
    auto broken = AssetBundle::LoadFromFile(Put("x", MakeBundle({{"m", "manifest", R"({"bundles": []})"}})));
    EXPECT_EQ(broken->LoadAsset("m"), nullptr);
    EXPECT_TRUE(log.Has({"m", "bundles"}));
}

TEST_F(Bundles, PackageAddressesNameFilesOfThePackage) {
    Put("Bundles/Android/ui/icons", MakeBundle({{"sword", "text", "s"}}));
    auto bundle = AssetBundle::LoadFromFile(Device::StreamingAssetsPath() + "/Bundles/Android/ui/icons");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(Text(bundle->LoadAsset("sword")), "s");
    // The scheme and the "!/assets" part are dropped, leaving the package path and the path inside
    // it.
    EXPECT_EQ(ResolvePackagePath("jar:file:///p/app.apk!/assets/Bundles/x"), "/p/app.apk/Bundles/x");
    EXPECT_EQ(ResolvePackagePath("file:///data/x"), "/data/x");
    // Only a whole folder named assets counts, so this path stays as it is.
    EXPECT_EQ(ResolvePackagePath("/p/app!/assetsX"), "/p/app!/assetsX");
}

TEST_F(Bundles, LoadersAreFoundByTagAndAnUnknownTagLoadsAsNone) {
    struct Counter : Asset {
        size_t size = 0;
    };
    AssetLoaders::Register("counter", [](ByteSpan bytes, const AssetLoadContext& context) {
        auto asset = std::make_shared<Counter>();
        // Adds 5 bytes of data and the 3 letters of "abc", so the 8 below shows that both the data
        // and the name reached the loader.
        asset->size = bytes.size() + context.name.size();
        return asset;
    });
    auto bundle = AssetBundle::LoadFromFile(Put("c", MakeBundle({{"abc", "counter", "12345"}, {"odd", "mesh?", ""}})));
    auto counter = bundle->LoadAsset<Counter>("abc");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->size, 8u);
    EXPECT_EQ(bundle->LoadAsset("odd"), nullptr);
    // Unlike a missing name, an entry that no loader can read is logged, with its name and tag.
    EXPECT_TRUE(log.Has({"odd", "mesh?"}));
}

TEST_F(Bundles, SceneBundlesHoldScenesOnly) {
    auto bundle = AssetBundle::LoadFromFile(
        Put("scenes", MakeBundle({{"camp", "scene", "{}"}}, 0, BundleFormat::kStreamedScenes)));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->isStreamedSceneAssetBundle());
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"camp"});
    // A scene is not an asset: it is missing from the asset names and cannot be loaded as one, but
    // its raw entry can be read.
    EXPECT_EQ(bundle->LoadAsset("camp"), nullptr);
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    EXPECT_TRUE(bundle->ReadEntry("camp", "scene"));
}

TEST_F(Bundles, ResourcesComeFromThePackageFolderByPathWithoutExtension) {
    // Two files share one path once the extension is gone; a load without a type finds the text.
    folder.Put("Resources/ui/loading.txt", "wait");
    folder.Put("Resources/ui/loading.png", "not text");
    auto text = Resources::Load("ui/loading");
    EXPECT_EQ(Text(text), "wait");
    // The same object again, so a loaded resource is kept.
    EXPECT_EQ(Resources::Load<TextAsset>("ui/loading"), text);
    EXPECT_EQ(Resources::Load("ui/loading", "texture"), nullptr);
    EXPECT_EQ(Resources::Load("ui/absent"), nullptr);
    // Lies in the package but beside the Resources folder, so a path that climbs out with ".."
    // must find nothing.
    folder.Put("secret.txt", "no");
    EXPECT_EQ(Resources::Load("../secret"), nullptr);
}

}  // namespace
}  // namespace Engine
