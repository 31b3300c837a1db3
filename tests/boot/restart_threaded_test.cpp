/*
 * Enters the game once, asks for a restart in one of several ways, then steps frames and compares
 * what was torn down with what came back. The counts of "inits" and "disposals" run on from the
 * first entry, so one restart brings inits from 1 to 2. Main.Restart waits for a delayed-call
 * pass, while executeRestart is called directly from running script or routine code.
 */
#include "boot_fixture.h"
#include "engine/ui/graph.h"
#include "engine/ui/object_factory.h"
#include "engine/ui/root.h"
#include "engine/ui/tween.h"
#include "presentation/ui/custom_gloader.h"

namespace Korvane::Testing {
namespace {

/// A game that has been entered once.
class Restart : public Boot {
protected:
    Main& Entered() {
        Main& main = StartMain();
        EXPECT_TRUE(FramesUntil([&] { return InGame(); }));
        return main;
    }
    /// Runs frames until the game has been entered `inits` times in all.
    bool Reentered(int inits) {
        // InGame alone could hold at once, while the old game still stands waiting for the delayed
        // call; the count tells the new entry from the old.
        return FramesUntil([&] { return Count("inits") == inits && InGame(); });
    }
};

TEST_F(Restart, AScriptsRestartTearsDownTheOldContentAndEntersAgain) {
    Main& main = Entered();
    const QDGame* first = QDGame::Instance.Get();
    // The panel, the tween, the Lua event and the halved time scale are all state of the old game,
    // planted here to be found gone or reset afterwards.
    auto panel = std::make_shared<Engine::UI::Graph>();
    Engine::UI::Root::Instance()->AddChild(panel);
    auto tween = Engine::UI::TweenManager::To(0.0f, 1.0f, 10.0f);
    RunLua(R"(
        Korvane.XLuaEvent.AddEvent("Old", function() end)
        Engine.Time.timeScale = 0.5
        assert(not Korvane.Main.Restarted())
        Korvane.Main.Instance:Restart()
    )");
    EXPECT_EQ(Count("disposals"), 0) << "the restart waits for the next delayed-call pass";

    ASSERT_TRUE(Reentered(2));
    EXPECT_TRUE(Main::Restarted());
    EXPECT_EQ(Count("disposals"), 1);
    EXPECT_NE(QDGame::Instance.Get(), first);
    // Main's scene object outlives the restart, so an old QDGame left on it would make this 2.
    EXPECT_EQ(main.GetSceneObject()->GetComponents<QDGame>().size(), 1u);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_TRUE(tween->killed());
    EXPECT_FALSE(XLuaEvent::HasEvent("Old"));
    EXPECT_FALSE(main.isRestart);
    EXPECT_EQ(gate.Checks().size(), 2u) << "the version check runs again";
    EXPECT_TRUE(std::dynamic_pointer_cast<CustomGLoader>(Engine::UI::UIObjectFactory::NewLoader()))
        << "the loader type is registered again";
}

TEST_F(Restart, TheRestartAfterAHotUpdateSkipsTheLoginModel) {
    Main& main = Entered();
    main.FinishHotUpdate();
    ASSERT_TRUE(Reentered(2));
    // This path enters again too, but without the mark and the disposal that Main.Restart leaves.
    EXPECT_FALSE(Main::Restarted());
    EXPECT_EQ(Count("disposals"), 0);
    EXPECT_FALSE(main.isFinishHotUpdate);
}

TEST_F(Restart, TwoCallsGiveTwoCompleteRestartsOneAfterTheOther) {
    Main& main = Entered();
    main.Restart();
    main.Restart();
    // Both run in one delayed-call pass: the second stops the version check that the first began.
    ASSERT_TRUE(Reentered(2));
    EXPECT_EQ(Count("disposals"), 2);
    // Twenty more frames let a leftover entry of the first restart show itself, which would bring
    // inits to 3.
    for (int i = 0; i < 20; ++i)
        player.Frame();
    EXPECT_EQ(Count("inits"), 2);
    EXPECT_EQ(main.GetSceneObject()->GetComponents<QDGame>().size(), 1u);
}

TEST_F(Restart, TheRecreationAloneDoesNothing) {
    Main& main = Entered();
    const auto env = LuaModule::Instance()->_luaEnv;
    main.doStartGame();
    EXPECT_EQ(LuaModule::Instance()->_luaEnv, env);
    EXPECT_EQ(gate.Checks().size(), 1u);
}

TEST_F(Restart, AFailingDisposalEndsTheRestartBeforeAnythingGoes) {
    folder.Put("source/Lua/Model/LoginModel.lua", "return {DisposeAll = function() error('still saving') end}");
    Main& main = Entered();
    const QDGame* game = QDGame::Instance.Get();
    main.Restart();
    // No new entry will come to wait for, so fixed frames give the delayed call its pass.
    player.Frame();
    player.Frame();
    EXPECT_TRUE(log.Has({"still saving"}));
    EXPECT_EQ(QDGame::Instance.Get(), game);
    EXPECT_FALSE(Main::Restarted());
    EXPECT_FALSE(main.isRestart);
}

TEST_F(Restart, IsSafeStraightFromAScript) {
    Entered();
    // The environment that runs the call is replaced under it.
    RunLua("Korvane.Main.Instance:executeRestart() assert(true, 'the script goes on')");
    ASSERT_TRUE(Reentered(2));
    EXPECT_EQ(Count("disposals"), 1);
    // The streamed front() is evaluated only when the check fails, so never on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(Restart, IsSafeFromInsideARoutineThatItStops) {
    Entered();
    // The lambda captures nothing, so the coroutine can outlive it. The first wait puts the
    // restart inside a later resumption; the second is where the stopped routine must stay
    // suspended.
    Main::Instance->StartRoutine([]() -> Engine::Routine {
        co_await Engine::NextFrame();
        Main::Instance->executeRestart();
        co_await Engine::NextFrame();
        ADD_FAILURE() << "a stopped routine runs no further";
    }());
    ASSERT_TRUE(Reentered(2));
    EXPECT_EQ(Count("disposals"), 1);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace Korvane::Testing
