/*
 * Runs a Lua test component inside a temporary package and data folder and checks what its start
 * does, through the Lua global "ran" and the engine log. The fixture writes the scripts first,
 * then StartScene attaches the component and runs the frame that starts it. Device info, ports,
 * the Lua module, loaded bundles and the frame counter are shared by the whole process, so the
 * fixture resets them on the way in or out. The last test also drives a bundle load that needs
 * several frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "debug_fixture.h"
#include "devtools/debug/lua_test.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_format.h"
#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "framework/lua_module.h"
#include "framework/ports.h"
#include "framework/util.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {
namespace {

/// A package folder, a data folder whose "LuaCode/" holds the test scene's scripts, and no Lua
/// environment yet. The entry module and the second one write what ran into the global "ran".
class TestScene : public ::testing::Test {
protected:
    // The whole device record is copied before the paths are changed, so a test may set further
    // fields, such as isDebugBuild, without undoing them itself.
    TestScene() : saved_(Engine::Device::Info()) {
        DeclareDebugToolTypes();
        auto& device = Engine::Device::Info();
        device.packagePath = folder / "package";
        device.persistentDataPath = folder / "data";
        Ports() = {};
        LuaModule::Shutdown();
        Code("app/init/init", "ran = (ran or '') .. 'init;'");
        Code("app/test/second", "ran = ran .. 'second;'");
    }
    ~TestScene() override {
        // A Ref yields null once its object is gone, so objects that a test has already destroyed
        // are skipped. The fixture's members, the player among them, outlive this body, which is
        // why a frame can still run here.
        for (const auto& object : objects_) {
            if (Engine::SceneObject* live = object.Get()) Engine::DestroyImmediate(live);
        }
        player.Frame();
        LuaModule::Shutdown();
        Engine::AssetBundle::UnloadAllAssetBundles(true);
        // The counter is static: a value left by another test would break the check for 0 in the
        // first test.
        Main::FrameCnt = 0;
        Engine::Device::Info() = saved_;
    }
    // Has to run before StartScene to have an effect on that start. Writing a module again
    // replaces the constructor's text: "app/init/init" becomes data/LuaCode/app/init/init.lua.
    void Code(const std::string& module, const std::string& text) {
        folder.Put("data/LuaCode/" + module + ".lua", text);
    }
    /// A started test component on a new object.
    LuaTest* StartScene(const std::string& second = "") {
        Engine::SceneObject* object = Engine::SceneObject::Create("LuaTest");
        objects_.emplace_back(object);
        auto* scene = object->AddComponent<LuaTest>();
        // Set after AddComponent and before the frame, so the second module can only be picked up
        // by what that frame runs.
        scene->secondInitLua = second;
        player.Frame();
        return scene;
    }
    /// Frames until `done` holds, for at most two seconds of real time: the bundle's index is read
    /// on a worker thread.
    template <class F>
    void FramesUntil(F done) {
        // Running out of time raises no failure here, so callers check the awaited result again
        // afterwards.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done() && std::chrono::steady_clock::now() < end) {
            player.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static std::string Global(const std::string& name) {
        // tostring turns any result into text, so a boolean comes back as "true" and an unset
        // global as "nil". Needs a live environment.
        const auto results = LuaModule::Instance()->_luaEnv->DoString("return tostring(" + name + ")");
        return results.front().AsString();
    }

    TempFolder folder;
    Engine::Player player{Engine::PlayerOptions{true}};
    LogRecord log;

private:
    Engine::DeviceInfo saved_;
    std::vector<Engine::Ref<Engine::SceneObject>> objects_;
};

TEST_F(TestScene, ItsStartRunsTheEntryModuleThenTheSecondAndNothingOfTheBoot) {
    LuaTest* scene = StartScene("app/test/second");
    EXPECT_EQ(Global("ran"), "init;second;");
    EXPECT_EQ(LuaTest::Instance.Get(), scene);
    EXPECT_EQ(Main::Instance.Get(), scene);
    EXPECT_EQ(Global("Korvane.LuaTest.Instance == Korvane.Main.Instance"), "true");
    // A few more frames give a pump or a boot routine the chance to show itself before the checks.
    for (int i = 0; i < 3; ++i)
        player.Frame();
    EXPECT_EQ(Main::FrameCnt, 0);          // no frame pump
    EXPECT_EQ(scene->RoutineCount(), 0u);  // no boot routine
    EXPECT_EQ(log.Find("Thread-Safe: ON"), -1);
}

TEST_F(TestScene, AFailingEntryModuleEndsTheStartBeforeTheSecond) {
    // The assignment comes before the error, so "ran" shows how far the start got: had the second
    // module run too, it would read "init;second;".
    Code("app/init/init", "ran = 'init;' error('the entry broke')");
    StartScene("app/test/second");
    EXPECT_EQ(Global("ran"), "init;");
    EXPECT_GE(log.Find("the entry broke"), 0);
}

// The entry module appends to (ran or ''), so an environment that survived the disposal would give
// "init;init;" after the second start.
TEST_F(TestScene, AfterTheEnvironmentIsDisposedTheNextStartMakesOneWithTheModuleLoader) {
    StartScene();
    LuaTest::DestroyLuaEnv();
    EXPECT_FALSE(LuaModule::HasLiveEnvironment());
    StartScene();
    // A fresh environment: the entry module ran once more in it, found by the host's loader, and
    // the built-in modules are there.
    EXPECT_EQ(Global("ran"), "init;");
    EXPECT_EQ(Global("type(require('pb').encode)"), "function");
}

TEST_F(TestScene, DebugBuildsLogTheDeviceFirst) {
    Engine::Device::Info().isDebugBuild = true;
    StartScene();
    const std::string separator(84, '=');
    const int first = log.Find(separator);
    ASSERT_GE(first, 0);
    const char* labels[] = {"App.platform = Android",
                            "App.dataPath = ",
                            "App.engineVersion = ",
                            "Device.deviceModel = ",
                            "Device.deviceUniqueIdentifier = ",
                            "Device.graphicsDeviceVersion = "};
    // Six labels follow the first separator without gaps, at first + 1 to first + 6, which puts
    // the closing separator at first + 7.
    for (size_t i = 0; i < std::size(labels); ++i)
        EXPECT_EQ(log.Find(labels[i]), first + 1 + static_cast<int>(i)) << labels[i];
    EXPECT_EQ(log.Find(separator, first), first + 7);
}

TEST_F(TestScene, TheTaskTestWaitsForTheBundleLoadAndLogsAFailedOne) {
    EXPECT_TRUE(LuaTest::testAsync().IsDone());
    LuaTest* scene = StartScene();
    EXPECT_EQ(scene->deviceName, "jar:file://" + folder / "package" +
                                     "!/assets/Bundles/Android/puzzle/texture/2b749ff370252f9db28daf9432465882");
    scene->TaskAsync();
    const int begin = log.Find("Begin Task Async");
    ASSERT_GE(begin, 0);
    EXPECT_EQ(log.Find("Begin Async"), begin + 1);
    EXPECT_EQ(log.Find("End Task Async"), -1);  // the load is under way
    FramesUntil([&] { return log.Find("End Task Async") >= 0; });
    const int failed = log.Find("failed to load");
    EXPECT_GT(failed, begin);
    // The order begin, failure, end shows that the task runs on to its end after a failed load.
    EXPECT_GT(log.Find("End Task Async"), failed);

    // The bundle in its place, behind the leading bytes its name gives.
    Engine::BundleWriter writer;
    writer.Add("note", "text", Engine::Bytes{'h', 'i'});
    const std::string name = scene->bundleName;
    folder.Put("package/Bundles/Android/" + name, [&] {
        const Engine::Bytes bytes = writer.Finish(Util::NameBytes(name));
        return std::string(bytes.begin(), bytes.end());
    }());
    // Without this the failure logged by the first load would still be found by the last check.
    log.Clear();
    scene->StartRoutine(scene->AsyncStart());
    FramesUntil([] { return !Engine::AssetBundle::GetAllLoadedAssetBundles().empty(); });
    // The wait may also end by timeout, so the list must be known to hold a bundle before front()
    // is used.
    ASSERT_EQ(Engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
    EXPECT_EQ(Engine::AssetBundle::GetAllLoadedAssetBundles().front()->Name(), scene->deviceName);
    EXPECT_EQ(log.Find("failed to load"), -1);
}

}  // namespace
}  // namespace Korvane::Testing
