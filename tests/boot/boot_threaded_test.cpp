/*
 * Boots the game inside the test process one frame at a time and checks what that sets up:
 * services, log levels, the data cache, the script environment and a single game object. Most
 * tests get Main from StartMain; player.Frame() then moves it on by one frame, and FramesUntil
 * keeps going until a condition holds, for steps whose frame is not fixed. Results are read from
 * Main's statics, captured log messages, what the gate recorded and Lua scripts run against the
 * same objects. Much of this state is static, so a change made by one test can reach the next
 * unless it is put back.
 */
#include "boot_fixture.h"
#include "content/pools/obj_wrapper.h"
#include "content/pools/object_pool_manager.h"
#include "engine/animation/skeletal_animation.h"
#include "engine/scene/log_viewer.h"
#include "engine/ui/object_factory.h"
#include "engine/ui/root.h"
#include "net/ping_mgr.h"
#include "presentation/ui/custom_gloader.h"

namespace Korvane::Testing {
namespace {

TEST_F(Boot, StartsTheServicesAFrameLaterAndEntersTheGame) {
    StartMain();
    std::vector<std::string> logged;
    const auto listener = Engine::Debug::Listener::From(
        [&](const std::string& message, const std::string&, Engine::LogType) { logged.push_back(message); });
    // Added before the first frame runs, so that frame's messages are caught as well.
    Engine::Debug::AddListener(listener);

    // The first frame pumps before the boot routine has started anything.
    player.Frame();
    EXPECT_EQ(Main::FrameCnt, 1);
    EXPECT_EQ(Main::Instance->GetSceneObject()->Name(), "Main");
    EXPECT_TRUE(Engine::CultureInfo::CurrentCulture().IsInvariant());
    EXPECT_EQ(PingMgr::Instance, nullptr) << "the boot routine waits one frame";
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Thread-Safe: ON"), logged.end());

    ASSERT_TRUE(FramesUntil([&] { return InGame(); }));
    // The listener writes into the local vector, so it has to go before the vector does. The
    // messages gathered so far stay readable for the check further down.
    Engine::Debug::RemoveListener(listener);
    EXPECT_EQ(Count("inits"), 1);
    EXPECT_EQ(Engine::App::targetFrameRate(), 30);
    EXPECT_EQ(Engine::Device::Info().sleepTimeout, Engine::SleepTimeout::NeverSleep);
    EXPECT_NE(PingMgr::Instance, nullptr);
    EXPECT_NE(ObjWrapperMgr::Instance(), nullptr);
    // The factory hands out a base loader; the cast succeeds only if the boot has registered the
    // custom class with it.
    EXPECT_TRUE(std::dynamic_pointer_cast<CustomGLoader>(Engine::UI::UIObjectFactory::NewLoader()));
    EXPECT_NE(Main::Instance->GetSceneObject()->GetComponent<ObjectPoolManager>(), nullptr);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Load lua source : False"), logged.end());
    EXPECT_EQ(gate.Checks().size(), 1u);
    // How many frames the entry took is not fixed, so the counter is compared with its own earlier
    // value.
    const int64_t frames = Main::FrameCnt;
    player.Frame();
    EXPECT_EQ(Main::FrameCnt, frames + 1);
    // The streamed text is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// One row of the log level table: the first four fields are the label and the inputs, the last
// four the levels and settings expected from them.
struct LevelCase {
    const char* name;
    bool production;
    bool forceOpen;
    bool debugBuild;
    KVDebug::KVLogLevel kvLevel;
    LogLevel logLevel;
    Engine::LogType engineFilter;
    int circles;
};

TEST_F(Boot, LogLevelsFollowTheBuildThenTheStageThenTheFlagFile) {
    // Production alone gives Error for both loggers and the engine filter. With the flag file
    // added, all three open up again, yet the viewer still wants 10 circles, because that number
    // follows the stage and not the flag. The last row shows the flag also winning over the debug
    // build, All in place of Trace.
    const LevelCase cases[] = {
        {"release", false, false, false, KVDebug::KVLogLevel::Log, LogLevel::Info, Engine::LogType::Log, 1},
        {"debug build", false, false, true, KVDebug::KVLogLevel::Trace, LogLevel::Debug, Engine::LogType::Log, 1},
        {"production", true, false, false, KVDebug::KVLogLevel::Error, LogLevel::Error, Engine::LogType::Error, 10},
        {"production, forced open", true, true, false, KVDebug::KVLogLevel::All, LogLevel::All, Engine::LogType::Log,
         10},
        {"forced open", false, true, true, KVDebug::KVLogLevel::All, LogLevel::All, Engine::LogType::Log, 1},
    };
    Main& main = StartMain();
    Engine::SceneObject* reporter = Engine::SceneObject::Create("Reporter");
    auto* viewer = reporter->AddComponent<Engine::LogViewer>();
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The viewer and the filter carry over between rows: a production row leaves 10 circles,
        // while the row after the forced one expects 1. Starting from known values keeps the rows
        // independent of their order.
        viewer->numOfCircleToShow = 1;
        Engine::Debug::SetFilter(Engine::LogType::Log);
        Engine::Device::Info().isDebugBuild = c.debugBuild;
        GateConfig::Stage() = c.production ? "Production" : "Develop";
        GateConfig::LoadFromJson();
        // Assigned after the load, so it replaces whatever that left and both stage names have an
        // entry.
        GateConfig::ins() = Engine::Json::Parse(R"({"Develop": {}, "Production": {}})");
        // Removing a missing file only returns false, so the first row can do it too. It keeps the
        // flag of a forced row from reaching a later row without one.
        std::filesystem::remove(folder / "data/force_open_log.txt");
        if (c.forceOpen) folder.Put("data/force_open_log.txt", "");
        // The flags are read first because the levels set next depend on them.
        main.ReadDebugFlags();
        Main::SetLogLevels();
        EXPECT_EQ(KVDebug::KVLog::GetLogLevel(), c.kvLevel);
        EXPECT_EQ(Log::GetLogLevel(), c.logLevel);
        EXPECT_EQ(Engine::Debug::Filter(), c.engineFilter);
        EXPECT_EQ(viewer->numOfCircleToShow, c.circles);
    }
    Engine::DestroyImmediate(reporter);
}

TEST_F(Boot, OnlyTheExistenceOfTheLuaFlagFileCounts) {
    Main& main = StartMain();
    std::vector<std::string> logged;
    const auto listener = Engine::Debug::Listener::From(
        [&](const std::string& message, const std::string&, Engine::LogType) { logged.push_back(message); });
    Engine::Debug::AddListener(listener);
    // The text says "false" on purpose: code that parsed the content would leave the flag off, and
    // the check below would fail.
    folder.Put("data/load_lua.txt", "false");
    main.ReadDebugFlags();
    Engine::Debug::RemoveListener(listener);
    EXPECT_TRUE(Main::LoadLuaSourceFileOnDevice);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Load lua source : True"), logged.end());
    EXPECT_TRUE(ContentPort().loadLuaSourceFileOnDevice()) << "the Lua lookup reads the boot's flag";
}

TEST_F(Boot, TheCacheFromHostAndScripts) {
    Main& main = StartMain();
    // Exactly one frame, since the script below asserts that FrameCnt is 1.
    player.Frame();
    std::vector<std::string> warnings;
    const auto listener = Log::LogCallback::From([&](const std::string& condition, const std::string&, LogLevel level) {
        if (level == LogLevel::Warning) warnings.push_back(condition);
    });
    Log::AddLogCallback(listener, false);
    EXPECT_EQ(main.GetData("absent"), "");
    main.SetData("server", "7");
    main.SetData("server", "8");
    main.DelData("absent");
    Log::RemoveLogCallback(listener);
    EXPECT_EQ(main.GetData("server"), "8");
    // Only the second write of "server" warns, and it still replaces 7 with 8. Reading or deleting
    // an absent key stays silent. The assertion stops the test here if the list is empty, as
    // front() comes next.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("SetDataCache repeat key: server"), std::string::npos);
    EXPECT_EQ(SdkPort().getData("server"), "8") << "the crash agent reads the same cache";

    RunLua(R"(
        local main = Korvane.Main.Instance
        assert(main:GetData("absent") == "", "an absent key reads as empty text")
        assert(Korvane.Main._dataCache.server == "8")
        main:SetData("role", "42")
        assert(Korvane.Main.FrameCnt == 1)
        assert(not pcall(function() Korvane.Main.FrameCnt = 5 end), "FrameCnt is read-only")
        Korvane.Main.NewRestart = false
        assert(not Korvane.Main.Restarted())
    )");
    EXPECT_EQ(main.GetData("role"), "42");
    EXPECT_FALSE(Main::NewRestart);
    // The script's write went to a static that ResetBootState does not touch, so it is set back by
    // hand for the tests that follow.
    Main::NewRestart = true;
}

TEST_F(Boot, ASecondGameEntryAddsNoSecondGame) {
    Main& main = StartMain();
    ASSERT_TRUE(FramesUntil([&] { return InGame(); }));
    const QDGame* first = QDGame::Instance.Get();
    main.GotoGame();
    RunLua("Korvane.Main.Instance:GotoGame()");
    EXPECT_EQ(main.GetSceneObject()->GetComponents<QDGame>().size(), 1u);
    EXPECT_EQ(QDGame::Instance.Get(), first);
    EXPECT_EQ(Count("inits"), 1);
    // Both funnel steps are reported again for each entry.
    const auto reported = [&](const char* step) {
        int n = 0;
        // An event without a key compares unequal to the wrapped step name, so it is not counted.
        for (const auto& e : gate.Events())
            n += e.event == "custom_loss" && e.key == std::optional<std::string>(step) ? 1 : 0;
        return n;
    };
    // Each report is a post of its own, so they may reach the gate in any order.
    EXPECT_TRUE(FramesUntil([&] {
        // Three is the boot's own entry, the direct call and the call from the script. The events
        // are counted anew each time the condition is tried.
        return reported("prepare_first_launch_begin") == 3 && reported("prepare_first_launch_end") == 3;
    })) << reported("prepare_first_launch_begin")
        << " begin, " << reported("prepare_first_launch_end") << " end";
}

TEST_F(Boot, TheGameEntryMakesAFreshEnvironmentAfterADispose) {
    StartMain();
    player.Frame();
    // Disposed after one frame, while the boot has not yet entered the game, so the entry itself
    // has to make the new environment.
    LuaModule::Instance()->Dispose();
    ASSERT_TRUE(FramesUntil([&] { return InGame(); }));
    EXPECT_TRUE(LuaModule::HasLiveEnvironment());
    EXPECT_EQ(Count("inits"), 1) << "the new environment finds Init through the custom loader";
}

TEST_F(Boot, UnnamedSkeletalObjectsAreCleanedUpANamedOneIsOnlyLogged) {
    Engine::SceneObject* stray = Engine::SceneObject::Create();
    stray->AddComponent<Engine::SkeletalAnimation>();
    Engine::SceneObject* hero = Engine::SceneObject::Create("hero");
    hero->AddComponent<Engine::SkeletalAnimation>();
    // These handles turn false once their object is destroyed, where the raw pointers would be
    // left dangling.
    const Engine::Ref<Engine::SceneObject> strayRef(stray);
    const Engine::Ref<Engine::SceneObject> heroRef(hero);
    std::vector<std::string> logged;
    const auto listener = Engine::Debug::Listener::From(
        [&](const std::string& message, const std::string&, Engine::LogType) { logged.push_back(message); });
    Engine::Debug::AddListener(listener);
    Main& main = StartMain();
    // Scripts reach it as a static of the class and hand the routine to a component.
    RunLua("assert(Korvane.Main.CleanUnknownSpineObject())");
    main.StartRoutine(Main::CleanUnknownSpineObject());
    EXPECT_TRUE(strayRef) << "it waits a frame";
    player.Frame();
    player.Frame();
    Engine::Debug::RemoveListener(listener);
    EXPECT_FALSE(strayRef);
    ASSERT_TRUE(heroRef);
    // The search compares whole messages. No asset was given to the component, so the text ends
    // right after the label and its space.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "*** Found Spine Object: hero resName: "), logged.end());
    // The cleanup spares named objects, so this one has to be destroyed here; the stray is already
    // gone.
    Engine::DestroyImmediate(hero);
}

TEST_F(Boot, TheHolderOfTypesRefusesToRunAndKeptObjectsSurviveSceneLoads) {
    Engine::SceneObject* holder = Engine::SceneObject::Create("holder");
    holder->AddComponent<ScriptHolder>();
    Engine::SceneObject* kept = Engine::SceneObject::Create("kept");
    kept->AddComponent<DontDestroy>();
    player.Frame();
    EXPECT_TRUE(log.Has({"never run this script."}));
    EXPECT_TRUE(kept->GetScene()->IsPersistent());
    Engine::DestroyImmediate(holder);
    // A scene load would not remove an object in the persistent scene, so it is destroyed by hand.
    Engine::DestroyImmediate(kept);
}

}  // namespace
}  // namespace Korvane::Testing
