/*
 * Loads scenes through GameSceneMgr from a bundle built on the spot, and checks the order of
 * callbacks, what is refused, and what an unload releases. The fixture writes three tiny scenes,
 * loads them as a bundle, and routes callbacks and bundle ports into one list of notes, so order
 * across all of them can be compared. Tests take the notes after a step, and for async loads run
 * frames until a condition holds. GameSceneMgr and the ports are static, so the fixture resets
 * them around every test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_format.h"
#include "engine/scene/player.h"
#include "engine/scene/scene.h"
#include "framework/game_scene_mgr.h"
#include "framework/lua_module.h"
#include "framework/ports.h"

namespace Korvane {
namespace {

using Engine::SceneManager;

/// A loaded scene bundle with the scenes "camp", "hall" and "port", and a record of every
/// callback and bundle call.
class SceneLoader : public ::testing::Test {
protected:
    SceneLoader() : player(Engine::PlayerOptions{true}) {
        Engine::Testing::DeclareFrameworkTypes();
        Engine::BundleWriter writer;
        // Marks the bundle's entries as scenes, which is what lets the tests load them by name.
        writer.SetFlags(Engine::BundleFormat::kStreamedScenes);
        for (const char* name : {"camp", "hall", "port"}) {
            // For "camp" this gives {"objects": [{"name": "camp-root"}]}, a scene with a single
            // object.
            const std::string scene = std::string(R"({"objects": [{"name": ")") + name + R"(-root"}]})";
            writer.Add(name, "scene", Engine::ToBytes(scene));
        }
        folder.Put("scenes.bundle", Engine::AsText(writer.Finish()));
        // The real bundle stays loaded for the whole test. The port set further down merely notes
        // a request and agrees, so the paths passed in tests need not exist.
        bundle = Engine::AssetBundle::LoadFromFile(folder / "scenes.bundle");
        // State left by an earlier test would make loads be refused, so it is cleared before the
        // callbacks are set.
        GameSceneMgr::Reset();
        // These three helpers return the real callbacks. The prefix "main" or "add" tells which
        // set of callbacks was called.
        const auto begin = [this](const char* kind) {
            return [this, kind](const std::string& name) { notes.push_back(std::string(kind) + " begin " + name); };
        };
        const auto progress = [this](const char* kind) {
            return [this, kind](const std::string& name, float p) {
                // std::to_string gives "0.900000", and three characters keep "0.9". This cuts and
                // does not round.
                notes.push_back(std::string(kind) + " " + name + " " + std::to_string(p).substr(0, 3));
            };
        };
        const auto loaded = [this](const char* kind) {
            return [this, kind](const std::string& name) { notes.push_back(std::string(kind) + " loaded " + name); };
        };
        GameSceneMgr::SetLoadSceneCallback(begin("main"), progress("main"), loaded("main"));
        GameSceneMgr::SetLoadAddSceneCallback(begin("add"), progress("add"), loaded("add"));
        Ports().getAssetBundle = [this](const std::string& path) {
            notes.push_back("bundle " + path);
            return true;
        };
        Ports().releaseBundle = [this](const std::string& path, bool unload) {
            notes.push_back("release " + path + (unload ? " unload" : ""));
        };
    }
    // The callbacks and ports capture this, so they are dropped before the members go. Bundles are
    // unloaded and the script module is shut down for the next test.
    ~SceneLoader() override {
        GameSceneMgr::Reset();
        Ports().getAssetBundle = nullptr;
        Ports().releaseBundle = nullptr;
        Engine::AssetBundle::UnloadAllAssetBundles(true);
        LuaModule::Shutdown();
    }
    // Hands over the notes and leaves the list empty, so the next call returns what happened since
    // this one.
    std::vector<std::string> Take() { return std::exchange(notes, {}); }
    /// Frames until `done` holds, for at most two seconds: scenes are read on a worker thread.
    template <class F>
    void FramesUntil(F done) {
        // Nothing is reported when the limit is reached, so a test has to check its result after
        // the wait.
        for (int i = 0; i < 2000 && !done(); ++i) {
            player.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared first and so destroyed last, after the bundle that was loaded from a file in it.
    Korvane::Testing::TempFolder folder;
    Engine::Player player;
    std::shared_ptr<Engine::AssetBundle> bundle;
    std::vector<std::string> notes;
};

using Notes = std::vector<std::string>;

TEST_F(SceneLoader, SyncLoadsReportZeroThenOneAndLoaded) {
    GameSceneMgr::LoadSceneSync("camp", "scenes/camp");
    // There is no bundle note here: a main load does not ask the port for its bundle, while the
    // additive load below does so between 0.0 and 1.0.
    EXPECT_EQ(Take(), (Notes{"main begin camp", "main camp 0.0", "main camp 1.0", "main loaded camp"}));
    EXPECT_TRUE(SceneManager::GetSceneByName("camp"));
    EXPECT_TRUE(GameSceneMgr::LoadAdditiveSceneSync("hall", "scenes/hall"));
    EXPECT_EQ(Take(),
              (Notes{"add begin hall", "add hall 0.0", "bundle scenes/hall", "add hall 1.0", "add loaded hall"}));
    EXPECT_TRUE(SceneManager::GetSceneByName("camp"));
    EXPECT_TRUE(SceneManager::GetSceneByName("hall"));
}

TEST_F(SceneLoader, AnAsyncLoadReportsEachChangedProgressAndEndsAFrameAfterTheEngine) {
    GameSceneMgr::LoadSceneAsync("camp", "scenes/camp");
    EXPECT_TRUE(GameSceneMgr::IsLoading());
    // The beginning and the zero progress are reported inside the call, before any frame has run.
    EXPECT_EQ(Take(), (Notes{"main begin camp", "main camp 0.0"}));
    FramesUntil([] { return !GameSceneMgr::IsLoading(); });
    const Notes notes = Take();
    // The next line steps back two entries from the end, so this has to be an ASSERT.
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(Notes(notes.end() - 2, notes.end()), (Notes{"main camp 1.0", "main loaded camp"}));
    // How often 0.9 appears depends on timing, and it may be missing. Writing i + 2 on the left
    // avoids an unsigned subtraction.
    for (size_t i = 0; i + 2 < notes.size(); ++i)
        EXPECT_EQ(notes[i], "main camp 0.9");  // the engine's one step between 0 and 1
    EXPECT_TRUE(SceneManager::GetSceneByName("camp"));
    EXPECT_FALSE(GameSceneMgr::IsLoading());
}

TEST_F(SceneLoader, RefusesWhatIsLoadedAndEverythingDuringAnAsyncMainLoad) {
    Engine::Testing::ErrorLog log;
    GameSceneMgr::LoadSceneSync("camp", "scenes/camp");
    GameSceneMgr::LoadAdditiveSceneSync("hall", "scenes/hall");
    // Drops the notes of the set-up loads.
    Take();
    // The path "x" is never needed, as these calls are refused for scenes that are already loaded.
    GameSceneMgr::LoadSceneSync("camp", "x");
    EXPECT_FALSE(GameSceneMgr::LoadAdditiveSceneSync("hall", "x"));
    GameSceneMgr::LoadAdditiveSceneAsync("hall", "x");
    EXPECT_TRUE(log.Has({"场景已加载camp，不需要加载了。"}));
    EXPECT_TRUE(log.Has({"场景已加载hall，不需要加载了。"}));
    EXPECT_TRUE(log.Has({"当前场景已经是hall了，不需要加载了。"}));

    GameSceneMgr::LoadSceneAsync("port", "scenes/port");
    // Drops the begin notes of port, so the empty list below proves that a refused load calls no
    // callback and requests no bundle.
    Take();
    GameSceneMgr::LoadAdditiveSceneAsync("other", "x");
    EXPECT_FALSE(GameSceneMgr::LoadAdditiveSceneSync("other", "x"));
    EXPECT_TRUE(log.Has({"已经有场景(port)在加载了。新场景(other)加载失败"}));
    EXPECT_TRUE(Take().empty());
    // The path is set when the load starts, not when it ends, and the refused loads with "x" leave
    // it alone.
    EXPECT_EQ(GameSceneMgr::CurrentScenePath(), "scenes/port");
    FramesUntil([] { return !GameSceneMgr::IsLoading(); });
    // The single load replaced every scene, but the additive set still names hall.
    EXPECT_FALSE(SceneManager::GetSceneByName("hall"));
    // Refused on the strength of the additive set alone. Unloading takes the name out of the set
    // and releases the path given at load time, after which hall can be loaded again.
    EXPECT_FALSE(GameSceneMgr::LoadAdditiveSceneSync("hall", "x"));
    GameSceneMgr::UnLoadAdditiveSceneAsync("hall");
    // The earlier notes belong to port's finished load, so only the last one is compared.
    EXPECT_EQ(Take().back(), "release scenes/hall unload");
    EXPECT_TRUE(GameSceneMgr::LoadAdditiveSceneSync("hall", "scenes/hall"));
}

TEST_F(SceneLoader, TwoAdditiveLoadsRunAtOnceAndEachUnloadReleasesItsOwnBundle) {
    GameSceneMgr::LoadAdditiveSceneAsync("hall", "scenes/hall");
    GameSceneMgr::LoadAdditiveSceneAsync("port", "scenes/port");
    // Counts the loaded callbacks, as the two loads may finish in either order.
    FramesUntil([this] {
        return std::count(notes.begin(), notes.end(), "add loaded hall") +
                   std::count(notes.begin(), notes.end(), "add loaded port") ==
               2;
    });
    const Notes notes = Take();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "add loaded hall"), notes.end());
    EXPECT_NE(std::find(notes.begin(), notes.end(), "add loaded port"), notes.end());
    EXPECT_TRUE(SceneManager::GetSceneByName("hall") && SceneManager::GetSceneByName("port"));
    GameSceneMgr::UnLoadAdditiveSceneAsync("hall");
    // The path belongs to hall alone, so port's bundle is not released. Scene and name are gone at
    // once, without a frame in between.
    EXPECT_EQ(Take(), Notes{"release scenes/hall unload"});
    EXPECT_FALSE(SceneManager::GetSceneByName("hall"));
    EXPECT_FALSE(GameSceneMgr::HasAdditiveScene("hall"));
}

TEST_F(SceneLoader, AFailedAsyncLoadEndsWithoutLoadedAndAcceptsTheNextLoad) {
    Engine::Testing::ErrorLog log;
    GameSceneMgr::LoadSceneAsync("nowhere", "scenes/nowhere");
    FramesUntil([] { return !GameSceneMgr::IsLoading(); });
    EXPECT_FALSE(GameSceneMgr::IsLoading());
    // No scene of this name is in the bundle, so neither 1.0 nor the loaded callback follows, but
    // loading still ends and the next load is accepted.
    EXPECT_EQ(Take(), (Notes{"main begin nowhere", "main nowhere 0.0"}));
    EXPECT_TRUE(log.Has({"nowhere"}));
    GameSceneMgr::LoadSceneSync("camp", "scenes/camp");
    EXPECT_TRUE(SceneManager::GetSceneByName("camp"));
}

TEST_F(SceneLoader, ScriptsLoadAndHearTheCallbacks) {
    // The table heard is global so that later chunks can read it, while M ends with this chunk.
    // The load of camp adds nothing to heard, as the script has set only the additive callbacks by
    // then. Later nil is passed for two main callbacks, so a script may leave some out.
    LuaModule::Instance()->_luaEnv->DoString(R"(
        heard = {}
        local M = Korvane.GameSceneMgr
        M.SetLoadAddSceneCallback(function(n) heard[#heard + 1] = 'begin ' .. n end,
                                  function(n, p) heard[#heard + 1] = n .. ' ' .. p end,
                                  function(n) heard[#heard + 1] = 'loaded ' .. n end)
        assert(M.LoadAdditiveSceneSync('hall', 'scenes/hall'))
        assert(M.HasAdditiveScene('hall') and M.CurrentScenePath == 'scenes/hall' and not M.IsLoading)
        M.LoadSceneSync('camp', 'scenes/camp')
        assert(M.CurrentSceneName == 'camp')
        M.UnLoadAdditiveSceneAsync('hall')
        assert(table.concat(heard, ',') == 'begin hall,hall 0.0,hall 1.0,loaded hall', table.concat(heard, ','))
        heard = {}
        M.SetLoadSceneCallback(nil, nil, function(n) heard[#heard + 1] = 'main ' .. n end)
        M.LoadAdditiveSceneAsync('port', 'scenes/port')
    )");
    // The additive load has to finish first, since the main load started next replaces the loaded
    // scenes.
    FramesUntil([] { return SceneManager::GetSceneByName("port") != nullptr; });
    LuaModule::Instance()->_luaEnv->DoString("Korvane.GameSceneMgr.LoadSceneAsync('hall', 'scenes/hall')");
    EXPECT_TRUE(GameSceneMgr::IsLoading());
    FramesUntil([] { return !GameSceneMgr::IsLoading(); });
    const auto heard = LuaModule::Instance()->_luaEnv->DoString("return table.concat(heard, ',')");
    // Searched rather than compared whole, because the number of progress entries varies with
    // timing.
    EXPECT_NE(heard.front().AsString().find("main hall"), std::string::npos) << heard.front().AsString();
    EXPECT_NE(heard.front().AsString().find("loaded port"), std::string::npos) << heard.front().AsString();
}

}  // namespace
}  // namespace Korvane
