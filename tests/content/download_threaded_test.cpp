/*
 * Covers the manager's built-in download of an on-demand bundle, with the Lua route switched off.
 * An HTTP server inside the test serves the packed bundle under one address and answers 404 under
 * another. Each load is steered by setting versionHostUrl before it starts.
 */
#include "content_fixture.h"
#include "engine/assets/text_asset.h"
#include "engine/http_test_server.h"

namespace Korvane::Testing {
namespace {

class BuiltInDownload : public Content {
protected:
    BuiltInDownload() {
        Pack();
        // A static switch, so the destructor turns it on again for the tests that download through
        // Lua.
        AssetBundleInfo::luaLoadDynamicRes() = false;
        // Can be read only after Pack has written it. The handler keeps its own copy, since it
        // runs after this constructor has returned.
        const auto bundle = ReadBytes(folder / "out/server/Bundles/Android/dynamicres/skins/gold");
        http.server.Get("/v/Bundles/Android/dynamicres/skins/gold",
                        [bundle](const httplib::Request&, httplib::Response& r) {
                            r.set_content(std::string(bundle.begin(), bundle.end()), "application/octet-stream");
                        });
        http.server.Get("/broken/.*", [](const httplib::Request&, httplib::Response& r) {
            // The error answer has a body too, which must not end up on disk as the bundle.
            r.status = 404;
            r.set_content("not here", "text/plain");
        });
        http.Start();
    }
    ~BuiltInDownload() override {
        AssetBundleInfo::luaLoadDynamicRes() = true;
        http.Stop();
    }
    std::string Device() const { return folder / "data/Bundles/Android/dynamicres/skins/gold"; }

    ServerThread<httplib::Server> http;
};

TEST_F(BuiltInDownload, AFetchedBundleOpensAndAFailedOneLeavesNoFile) {
    ContentPort().versionHostUrl = [this] { return http.Url("/broken"); };
    auto failed = Mgr().GetTextAssetAsync("dynamicres/skins/gold/coat");
    ASSERT_TRUE(FramesUntil([&] { return failed.IsDone(); }));
    EXPECT_FALSE(failed.Result());
    EXPECT_EQ(Record("dynamicres/skins/gold")->state, BundleState::ErrorPath);
    EXPECT_FALSE(std::filesystem::exists(Device())) << "a failed transfer must not pass for the bundle";
    EXPECT_TRUE(log.Has({"async error"}));

    // Drops the record left in ErrorPath, so the next get starts a new download.
    ResMgr::DisposeAll();
    ContentPort().versionHostUrl = [this] { return http.Url("/v"); };
    auto fetched = Mgr().GetTextAssetAsync("dynamicres/skins/gold/coat");
    ASSERT_TRUE(FramesUntil([&] { return fetched.IsDone(); }));
    ASSERT_TRUE(fetched.Result());
    EXPECT_EQ(fetched.Result()->text(), "gold");
    EXPECT_TRUE(std::filesystem::exists(Device()));
}

}  // namespace
}  // namespace Korvane::Testing
