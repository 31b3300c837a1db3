/*
 * Follows bundle records through loading, sharing, failure and unloading, by synchronous and
 * asynchronous calls and by the two mixed. The camp template in ui/prefabs refers to the sword in
 * ui/icons, so one load involves two bundles and the tests can watch both counts. Between starting
 * an asynchronous load and running frames the load is half done, and several tests step in at that
 * point. The engine's list of open bundles shows whether a file was opened twice or left open.
 */
#include "content_fixture.h"
#include "engine/assets/object_template.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/scene_object.h"
#include "framework/lua_module.h"

namespace Korvane::Testing {
namespace {

using Engine::TextAsset;

class BundleRecords : public Content {
protected:
    BundleRecords() { Pack(); }
};

TEST_F(BundleRecords, CountsOneReferencePerLoadAndOpensTheFileOnce) {
    auto first = Mgr().LoadBundle("ui/icons/sword");
    // Bundle lookup ignores letter case, so both spellings reach the one record kept under
    // ui/icons.
    auto second = Mgr().LoadBundle("UI/Icons/sword");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_TRUE(first->Loaded());
    EXPECT_EQ(first->realPath, "ui/icons");
    EXPECT_EQ(Engine::AssetBundle::GetAllLoadedAssetBundles().size(), 3u);  // with the catalogues and the manifest
    EXPECT_EQ(Mgr().LoadBundle("ui/icons", true)->refCount, 4);             // loading all assets counts again
}

TEST_F(BundleRecords, ATemplateLoadsItsDependencyFirstAndReleasesItWithItself) {
    auto camp = Mgr().GetPrefab("ui/prefabs/camp");
    ASSERT_TRUE(camp);
    auto prefabs = Record("ui/prefabs");
    auto icons = Record("ui/icons");
    ASSERT_TRUE(prefabs && icons);
    EXPECT_EQ(prefabs->refCount, 1);
    EXPECT_EQ(icons->refCount, 1);
    EXPECT_TRUE(icons->Loaded());
    // Unloading the template's bundle gives back its reference on ui/icons, destroys the template
    // and drops its asset record. The dependency's own record is only down to 0, not unloaded.
    Mgr().ReleaseBundle("ui/prefabs", true);
    EXPECT_EQ(icons->refCount, 0);
    EXPECT_FALSE(Record("ui/prefabs"));
    EXPECT_TRUE(camp->IsDestroyed());
    EXPECT_FALSE(ResMgr::GetAssetInfo<Engine::ObjectTemplate>("ui/prefabs/camp"));
}

TEST_F(BundleRecords, TwoAsynchronousLoadsShareOneOpen) {
    auto a = Mgr().LoadBundleAsync("ui/prefabs/camp");
    auto b = Mgr().LoadBundleAsync("ui/prefabs/camp");
    ASSERT_TRUE(FramesUntil([&] { return a.IsDone() && b.IsDone(); }));
    auto record = a.Result();
    EXPECT_EQ(record, b.Result());
    EXPECT_TRUE(record->Loaded());
    EXPECT_EQ(record->refCount, 2);
    EXPECT_EQ(Record("ui/icons")->refCount, 1);  // the second load waited for the first one's pass
}

TEST_F(BundleRecords, ASynchronousLoadFinishesAPendingAsynchronousOne) {
    auto pending = Mgr().LoadBundleAsync("ui/prefabs/camp");
    auto record = Record("ui/prefabs");
    // The record is in the table and Loading as soon as the call returns, so the synchronous load
    // below meets an unfinished one.
    ASSERT_EQ(record->state, BundleState::Loading);
    Mgr().LoadBundle("ui/prefabs/camp");
    EXPECT_TRUE(record->Loaded());
    EXPECT_TRUE(Record("ui/icons")->Loaded());
    EXPECT_EQ(record->refCount, 2);
    // Here both loads took a reference on the dependency, unlike two asynchronous loads, which
    // leave 1.
    EXPECT_EQ(Record("ui/icons")->refCount, 2);
    ASSERT_TRUE(FramesUntil([&] { return pending.IsDone(); }));
    EXPECT_FALSE(pending.IsFaulted());
    // Asked again once the pending load has ended, since its late finish must not undo the state
    // that the synchronous load reached.
    EXPECT_TRUE(record->Loaded());
    EXPECT_EQ(Engine::AssetBundle::GetAllLoadedAssetBundles().size(), 4u);  // confs, manifest, two bundles
}

TEST_F(BundleRecords, AnUnloadDuringTheOpenUnloadsWhatTheOpenGives) {
    auto pending = Mgr().LoadBundleAsync("ui/icons/sword");
    auto record = Record("ui/icons");
    // Waits until the file open has been requested, so that the unload falls in the middle of it.
    ASSERT_TRUE(FramesUntil([&] { return record->bundleRequest != nullptr; }));
    Mgr().ReleaseBundle("ui/icons", true);
    EXPECT_EQ(record->state, BundleState::Released);
    ASSERT_TRUE(FramesUntil([&] { return pending.IsDone(); }));
    // The record is already Released and cannot tell whether the file was closed, so the open
    // bundles are searched by path.
    for (const auto& bundle : Engine::AssetBundle::GetAllLoadedAssetBundles())
        EXPECT_EQ(bundle->Path().find("ui/icons"), std::string::npos);
}

TEST_F(BundleRecords, AFailedAsynchronousLoadLeavesLoadingAndItsWaitersFail) {
    auto first = Mgr().GetTextAssetAsync("ui/icons/sword");
    auto second = Mgr().LoadBundleAsync("ui/icons");
    // No frame has run yet, so both loads are unfinished. Disposal has to end them as canceled, or
    // their callers would wait on records that are gone.
    ResMgr::DisposeAll();
    // A limit of 50 frames instead of the default 3000 makes a load that never ends show up
    // quickly.
    ASSERT_TRUE(FramesUntil([&] { return first.IsDone() && second.IsDone(); }, 50));
    EXPECT_TRUE(first.IsCanceled());
    EXPECT_TRUE(second.IsCanceled());
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

/// Disposes everything from the update stage once the open has completed but before the load has
/// seen it, as a restart from a script does.
class DisposeWhenOpened : public Engine::Component {
public:
    std::shared_ptr<AssetBundleInfo> record;
    void Update() override {
        if (record && record->bundleRequest && record->bundleRequest->isDone()) {
            // Cleared first, so later frames find a null record and everything is disposed once
            // only.
            record = nullptr;
            ResMgr::DisposeAll();
        }
    }
};

TEST_F(BundleRecords, AnOpenThatCompletesAsEverythingIsDisposedLeavesNothingOpen) {
    auto load = Mgr().LoadBundleAsync("ui/icons");
    auto* disposer = Engine::SceneObject::Create("restart")->AddComponent<DisposeWhenOpened>();
    // Set after the load has begun, because that call creates the record. Until then the
    // component's pointer is null and its update does nothing.
    disposer->record = Record("ui/icons");
    ASSERT_TRUE(FramesUntil([&] { return load.IsDone(); }));
    EXPECT_TRUE(load.IsCanceled());
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(BundleRecords, ADependencyCycleIsAFailedLoadNeverAHang) {
    // The camp already refers to the sword in ui/icons. This template in ui/icons refers back to
    // the camp, which closes the circle between the two bundles.
    folder.Put("source/BundleResources/UI/icons/back.prefab", R"({"name": "b", "x": {"asset": "ui/prefabs/camp"}})");
    Pack();
    auto record = Mgr().LoadBundle("ui/prefabs/camp");
    EXPECT_EQ(record->state, BundleState::ErrorPath);
    EXPECT_TRUE(log.Has({"depends on itself"}));
    // Drops the failed records, so the asynchronous load meets the cycle afresh and not an earlier
    // result.
    ResMgr::DisposeAll();
    auto load = Mgr().LoadBundleAsync("ui/icons/sword");
    ASSERT_TRUE(FramesUntil([&] { return load.IsDone(); }));
    EXPECT_TRUE(load.IsFaulted());
    EXPECT_NE(Record("ui/icons")->state, BundleState::Loading);
}

TEST_F(BundleRecords, ABundleNameCannotLeadOutsideTheBundleFolder) {
    // Names that climb with "..", start at the root or carry a drive letter give no path, and the
    // on-demand prefix makes no exception.
    for (const std::string name : {"../../version.txt", "/etc/passwd", "ui/../../x", "C:/x", "dynamicres/../../x"}) {
        EXPECT_FALSE(ResMgr::GetBundleDevicePath(name, name, false, false)) << name;
    }
    EXPECT_TRUE(ResMgr::GetBundleDevicePath("ui/icons", "ui/icons", false, false));
}

TEST_F(BundleRecords, AnOnDemandBundleComesThroughTheScriptsOnce) {
    // A synchronous load cannot wait for a download: it logs the refusal and returns a record that
    // counts the call but has no bundle open.
    auto refused = Mgr().LoadBundle("dynamicres/skins/gold/coat");
    EXPECT_TRUE(log.Has({"动态资源只能使用异步接口"}));
    EXPECT_EQ(refused->refCount, 1);
    EXPECT_FALSE(refused->ab);
    ResMgr::DisposeAll();
    const std::string source = folder / "out/server/Bundles/Android/dynamicres/skins/gold";
    auto env = LuaModule::Instance()->_luaEnv;
    // Stands in for the download scripts: it counts the requests and keeps the record, so the test
    // can finish the download by hand.
    env->DoString(R"(
        calls = 0
        DynamicRes = {PushDownLoadRequest = function(name, record)
            calls = calls + 1
            pending = record
        end})");
    auto first = Mgr().GetTextAssetAsync("dynamicres/skins/gold/coat");
    auto second = Mgr().GetTextAssetAsync("dynamicres/skins/gold/coat");
    // The condition never holds, so this runs exactly three frames.
    FramesUntil([] { return false; }, 3);
    auto record = Record("dynamicres/skins/gold");
    ASSERT_TRUE(record && record->devicePath);
    EXPECT_EQ(record->state, BundleState::Downloading);
    std::filesystem::create_directories(std::filesystem::path(*record->devicePath).parent_path());
    // The file must be in place before the state becomes Downloaded, since that state lets the
    // waiting load go on to open it.
    std::filesystem::copy_file(source, *record->devicePath);
    env->DoString("pending.state = Korvane.BundleState.Downloaded");
    ASSERT_TRUE(FramesUntil([&] { return first.IsDone() && second.IsDone(); }));
    ASSERT_TRUE(first.Result());
    EXPECT_EQ(first.Result()->text(), "gold");
    EXPECT_EQ(second.Result(), first.Result());
    EXPECT_EQ(env->Global("calls").AsInteger(), 1);
}

}  // namespace
}  // namespace Korvane::Testing
