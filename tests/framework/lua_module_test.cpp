/*
 * Exercises the Lua module from both sides: C++ loads modules and creates script objects, and
 * scripts call back into the loader, utilities and events. Each test writes small modules into its
 * own LuaCode folder and runs them in an environment that is new to that test. Load failures and
 * bad arguments must surface as exceptions with a telling message. Later tests cover replacing the
 * environment during a call, named events and notifications. Event registrations are static, so
 * the fixture clears them.
 */
#include <gtest/gtest.h>

#include "support/declare_host_types.h"

#include <lua.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "framework/lua_module.h"
#include "framework/notify_mgr.h"
#include "framework/xlua_event.h"
#include "script/types.h"

namespace Korvane {
namespace {

namespace fs = std::filesystem;
using Engine::Script::LuaError;
using Engine::Script::Value;

/// A data folder with a "LuaCode/" of the test's own modules, and a fresh Lua module.
class LuaHost : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side out of each
    // other's files.
    LuaHost() : folder(fs::temp_directory_path() / ("korvane-lua-" + std::to_string(::getpid()))) {
        Engine::Testing::DeclareFrameworkTypes();
        fs::create_directories(folder / "LuaCode");
        Engine::Device::Info().persistentDataPath = folder.string();
        LuaModule::Shutdown();
    }
    ~LuaHost() override {
        LuaModule::Shutdown();
        XLuaEvent::Clear();
        fs::remove_all(folder);
    }
    // Binary mode writes the bytes unchanged, which the byte order mark tests depend on.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / "LuaCode" / name, std::ios::binary) << text;
    }
    Value Run(const std::string& code) {
        auto results = LuaModule::Instance()->_luaEnv->DoString(code);
        return results.empty() ? Value() : results.front();
    }
    fs::path folder;
};

TEST_F(LuaHost, CallScriptRequiresAModuleOncePerEnvironment) {
    Write("Counter.lua", "count = (count or 0) + 1 return {n = count}");
    Write("Nothing.lua", "local x = 1");
    // This is a reference to the module handle, so it stays current when ReCreate below replaces
    // what is behind it.
    auto& module = LuaModule::Instance();
    EXPECT_EQ(module->CallScript("Counter").AsTable().Get("n").AsInteger(), 1);
    // The count is a global of the environment, so running the file twice would give 2. Getting 1
    // again shows the file ran once.
    EXPECT_EQ(module->CallScript("Counter").AsTable().Get("n").AsInteger(), 1);  // the cached module
    // A module that returns nothing counts as loaded, and require then reports true.
    EXPECT_EQ(module->CallScript("Nothing"), Value(true));
    LuaModule::ReCreate();
    EXPECT_EQ(module->CallScript("Counter").AsTable().Get("n").AsInteger(), 1);  // a new environment runs it again
}

TEST_F(LuaHost, EmptyFilesAndAByteOrderMarkAloneCountAsMissing) {
    Write("Empty.lua", "");
    Write("Mark.lua", "\xEF\xBB\xBF");
    // The three mark bytes are removed before the code is compiled. Nothing remains of Mark.lua
    // after that, so it fails like the empty file.
    Write("Marked.lua", "\xEF\xBB\xBFreturn 'clean'");
    auto& module = LuaModule::Instance();
    EXPECT_THROW(module->CallScript("Empty"), LuaError);
    EXPECT_THROW(module->CallScript("Mark"), LuaError);
    EXPECT_EQ(module->CallScript("Marked").AsString(), "clean");
}

TEST_F(LuaHost, ScriptsCallTheLoaderWithANameAndGetTheFileNameBack) {
    Write("Counter.lua", "return 1");
    // The file name comes back even for an absent module, with nil in place of the bytes.
    EXPECT_TRUE(Run("local bytes, name = Korvane.LuaModule.CustomLoader('Counter')\n"
                    "local missing, other = Korvane.LuaModule.CustomLoader('Absent')\n"
                    "return bytes == 'return 1' and name == 'Counter.lua' and missing == nil and other == 'Absent.lua'")
                    .AsBool());
}

TEST_F(LuaHost, APathIsHandedToRequireAsAValue) {
    try {
        // Pasted into source text, this path would close the string and end the test process
        // through os.exit. Passed as a value it is only a module name that does not exist, and the
        // message quotes it whole.
        LuaModule::Instance()->CallScript("a') os.exit(3) --");
        FAIL();
    } catch (const LuaError& e) {
        EXPECT_NE(e.Message().find("module 'a') os.exit(3) --' not found"), std::string::npos) << e.Message();
    }
}

TEST_F(LuaHost, TheBuiltInModulesOpenByName) {
    EXPECT_TRUE(Run("return type(require('pb').encode) == 'function' and type(require('sqlite').open_memory) == "
                    "'function' and require('CJson').encode({1}) == '[1]'")
                    .AsBool());
}

TEST_F(LuaHost, BadBytesFromAScriptAreLuaErrorsThatSayWhatWasWrong) {
    // Each expected text names the function that failed. The first case supplies zipped data cut
    // to 12 bytes, the second text that was never zipped, the third a negative limit and the
    // fourth a file that does not exist.
    const std::pair<const char*, const char*> cases[] = {
        {"Korvane.Util.UnzipBytes(string.sub(Korvane.Util.Zip('hello world'), 1, 12))", "Korvane.Util.UnzipBytes:"},
        {"Korvane.Util.Unzip('not gzip at all')", "Korvane.Util.Unzip:"},
        {"Korvane.Util.GetStringByLimit('abc', -1)", "Korvane.Util.GetStringByLimit:"},
        {"Korvane.Util.md5file('/nonexistent/file')", "md5file() fail, error:"},
    };
    for (const auto& [code, expected] : cases) {
        try {
            Run(code);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << code;
        } catch (const LuaError& e) {
            EXPECT_NE(e.Message().find(expected), std::string::npos) << code << ": " << e.Message();
        }
    }
    // Zipping and unzipping must return multi-byte text unchanged.
    EXPECT_EQ(Run("return Korvane.Util.Unzip(Korvane.Util.Zip('\xE4\xB8\xAD text'))").AsString(), "\xE4\xB8\xAD text");
}

TEST_F(LuaHost, CreateByNewMakesScriptObjects) {
    Write("Hero.lua", "local Hero = {} function Hero.New(target) return {target = target} end return Hero");
    Write("Odd.lua", "return {New = function() return 5 end}");
    Write("Silent.lua", "return {New = function() end}");
    Write("Plain.lua", "return {}");
    auto& module = LuaModule::Instance();
    auto hero = module->CreateByNew("Hero", Value("me"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->Get("target").AsString(), "me");
    // Three outcomes are kept apart: New returning a value that is not a table gives an empty
    // result, while New returning nothing and a module without New both throw.
    EXPECT_FALSE(module->CreateByNew("Odd", Value()));
    EXPECT_THROW(module->CreateByNew("Silent", Value()), Engine::InvalidOperationError);
    EXPECT_THROW(module->CreateByNew("Plain", Value()), Engine::InvalidOperationError);
}

TEST_F(LuaHost, TraceBackLeavesTheStackAsItFoundIt) {
    auto& module = LuaModule::Instance();
    lua_State* L = module->_luaEnv->State();
    const int top = lua_gettop(L);
    EXPECT_NE(module->TraceBack().find("stack traceback"), std::string::npos);
    // TraceBack may push values while it works but must pop them again, or repeated calls would
    // grow the Lua stack.
    EXPECT_EQ(lua_gettop(L), top);
    module->Dispose();
    // After Dispose there is no state to inspect, and the answer is an empty string instead of an
    // error.
    EXPECT_EQ(module->TraceBack(), "");
}

TEST_F(LuaHost, AScriptThatReplacesItsOwnEnvironmentFinishesItsCall) {
    Write("Restart.lua", "Korvane.LuaModule.ReCreate() local after = 'still running' return after");
    auto& module = LuaModule::Instance();
    // A separate handle to the environment, so it can still be examined after the module has moved
    // on to another one.
    auto old = module->_luaEnv;
    // The script replaces the environment it is running in. The old Lua state has to stay open
    // until this call has returned, or the rest of the script would run on a closed state.
    EXPECT_EQ(module->CallScript("Restart").AsString(), "still running");
    EXPECT_TRUE(old->Disposed());
    EXPECT_EQ(old->State(), nullptr);  // closed once the call returned
    EXPECT_NE(module->_luaEnv, old);
    EXPECT_EQ(Run("return 1 + 1").AsInteger(), 2);
}

TEST_F(LuaHost, NamedEventsCallTheLastRegisteredFunction) {
    Run("calls = {} Korvane.XLuaEvent.AddEvent('Login', function(a) calls[#calls + 1] = 'first ' .. a end) "
        "Korvane.XLuaEvent.AddEvent('Login', function(a, b) calls[#calls + 1] = a .. tostring(b) end)");
    XLuaEvent::Raise("Login", std::string("ok"), true);
    // The second registration replaced the first, so one call was noted: the count "1" joined to
    // "ok" and "true" gives "1oktrue".
    EXPECT_EQ(Run("return #calls .. calls[1]").AsString(), "1oktrue");
    // Deleting a name that was never registered must do nothing.
    XLuaEvent::DelEvent("nothing");
    std::vector<std::string> warnings;
    Engine::Debug::SetConsole(false);
    auto listener = Engine::Debug::Listener::From(
        [&](const std::string& m, const std::string&, Engine::LogType) { warnings.push_back(m); });
    Engine::Debug::AddListener(listener);
    XLuaEvent::Clear();
    XLuaEvent::Raise("Login", std::string("late"));
    // The listener writes into a local vector, so it is removed before the assertion, which could
    // leave the test early.
    Engine::Debug::RemoveListener(listener);
    Engine::Debug::SetConsole(true);
    // Raising an event with no handler gives a single warning and does not throw.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("XLuaEvent.CallEvent not found: Login"), std::string::npos);
}

TEST_F(LuaHost, NotificationsBecomeEventsAndTheTokenStaysOutOfTheLog) {
    Engine::Player player(Engine::PlayerOptions{true});
    auto* notify = Engine::SceneObject::Create("Notify")->AddComponent<NotifyMgr>();
    // The instance pointer is checked only after one frame has run.
    player.Frame();
    EXPECT_EQ(NotifyMgr::Instance, notify);
    Run("Korvane.XLuaEvent.AddEvent('SetToken', function(t) token = t end) "
        "Korvane.XLuaEvent.AddEvent('ClickNotify', function(i) info = i end)");
    std::vector<std::string> logged;
    Engine::Debug::SetConsole(false);
    auto listener = Engine::Debug::Listener::From(
        [&](const std::string& m, const std::string&, Engine::LogType) { logged.push_back(m); });
    Engine::Debug::AddListener(listener);
    // Messages arrive by object name and method name; each is turned into the script event that
    // the handlers above record.
    Engine::SceneObject::Find("Notify")->SendMessage("SetToken", "secret-token");
    Engine::SceneObject::Find("Notify")->SendMessage("OnAction", "opened");
    Engine::Debug::RemoveListener(listener);
    Engine::Debug::SetConsole(true);
    EXPECT_EQ(Run("return token .. '|' .. info").AsString(), "secret-token|opened");
    for (const auto& line : logged)
        EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
    ASSERT_FALSE(logged.empty());
    // SetToken was sent first, yet the first logged line belongs to OnAction, so handling the
    // token logged nothing.
    EXPECT_EQ(logged[0], "==============================OnAction  opened");
}

}  // namespace
}  // namespace Korvane
