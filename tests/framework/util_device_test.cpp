/*
 * Tests the Util functions that face the device and the scripts: platform names, clocks,
 * preferences, number conversion, calls into Lua modules, the heap check and the store link. The
 * fixture points the data path at a temporary folder, from which the modules a test writes there
 * are loaded, and puts the shared device values back afterwards. Tests swap in their own clock or
 * port functions to fix an input or catch an output. Many checks go through Run, which executes a
 * chunk in the module's Lua environment, so the script bindings are covered too.
 */
#include <gtest/gtest.h>

#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

#include "core/time.h"
#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "engine/scene/prefs.h"
#include "engine/scene/scene_object.h"
#include "framework/lua_module.h"
#include "framework/ports.h"
#include "framework/util.h"
#include "framework/xlua_event.h"

namespace Korvane {
namespace {

using Engine::RuntimePlatform;
using Engine::Script::Value;

/// A data folder with the test's modules, a player, and the device's values restored at the end.
class UtilDevice : public ::testing::Test {
protected:
    // Info() returns one shared object, so its values are copied before the body below changes the
    // data path.
    UtilDevice() : saved(Engine::Device::Info()), player(Engine::PlayerOptions{true}) {
        Engine::Testing::DeclareFrameworkTypes();
        Engine::Device::Info().persistentDataPath = folder.Path().string();
        // Ends a module that may be left from before, so that the next Instance() call comes after
        // the data path is set.
        LuaModule::Shutdown();
    }
    ~UtilDevice() override {
        LuaModule::Shutdown();
        XLuaEvent::Clear();
        Engine::Device::Info() = saved;
        // Takes away a clock set by a test, so that later ones do not run on a fixed time.
        Engine::DateTime::SetClockSource(nullptr);
    }
    // Returns the chunk's first result, or a default Value when it returns nothing; further
    // results are dropped.
    Value Run(const std::string& code) {
        auto results = LuaModule::Instance()->_luaEnv->DoString(code);
        return results.empty() ? Value() : results.front();
    }
    // Declared first and so destroyed last, after the player.
    Korvane::Testing::TempFolder folder;
    Engine::DeviceInfo saved;
    Engine::Player player;
};

TEST_F(UtilDevice, PlatformBranchesFollowTheDeviceValues) {
    struct Case {
        RuntimePlatform platform;
        bool editor;
        const char* os;
        const char* playform;
        // The Windows editor counts as win as well as the Windows player, while Linux and the
        // macOS editor set none of the three.
        bool android, win, ios;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, false, "Android", "ANDROID", true, false, false},
        {RuntimePlatform::IPhonePlayer, false, "IOS", "IPHONE", false, false, true},
        {RuntimePlatform::WindowsPlayer, false, "WindowsPlayer", "WINDOWS", false, true, false},
        {RuntimePlatform::WindowsEditor, true, "WindowsEditor", "WINDOWSEDITOR", false, true, false},
        {RuntimePlatform::LinuxPlayer, false, "LinuxPlayer", "", false, false, false},
        {RuntimePlatform::OSXEditor, true, "OSXEditor", "", false, false, false},
    };
    // A reference, so the assignments in the loop change what Util reads.
    auto& device = Engine::Device::Info();
    for (const Case& c : cases) {
        device.platform = c.platform;
        device.isEditor = c.editor;
        EXPECT_EQ(Util::GetDeviceOS(), c.os);
        EXPECT_EQ(Util::GetPlayformStr(), c.playform);
        EXPECT_EQ(Util::IsAndroid(), c.android) << c.os;
        EXPECT_EQ(Util::IsWin(), c.win) << c.os;
        EXPECT_EQ(Util::IsIos(), c.ios) << c.os;
        EXPECT_EQ(Util::IsEditor(), c.editor) << c.os;
    }
    device.systemMemoryMB = 3072;
    device.deviceUniqueIdentifier = "unique";
    EXPECT_EQ(Util::GetDeviceMemory(), "3072");
    EXPECT_EQ(Util::GetDeviceId(), "unique");
    // The port's answer is what GetUdid returns, although the device's own identifier is set to
    // "unique".
    Ports().getDeviceId = [] { return std::string("from-sdk"); };
    EXPECT_EQ(Util::GetUdid(), "from-sdk");
    Ports().getDeviceId = nullptr;
    EXPECT_EQ(Util::GetPlatformUrl(), folder.Path().string());
    EXPECT_EQ(Util::ModeInfo(), "");
    // Stops the test on an empty result, which the next line would otherwise dereference.
    ASSERT_TRUE(Util::GetLocalIP(0));
    EXPECT_FALSE(Util::GetLocalIP(0)->empty());  // the loopback at least
    // A kind without an address gives empty text, not an absent value.
    EXPECT_EQ(Util::GetLocalIP(2), "");
    EXPECT_FALSE(Util::GetCountry().empty());
}

TEST_F(UtilDevice, ClocksCutRoundAndRoundHalvesToEven) {
    // Static, so the lambda needs no capture and stays valid after the test body returns, until
    // the fixture's destructor removes the clock.
    static int64_t now = 0;
    Engine::DateTime::SetClockSource([] { return now; });
    now = 60'000'000 + 12'500'000;  // 12.5 s after a whole minute
    // The clock counts microseconds. 12.5 s goes to the even 12 and 13.5 s to 14, where rounding
    // halves up would give 13 for the first.
    EXPECT_EQ(Util::GetTimestamp() % 60, 12);
    now = 60'000'000 + 13'500'000;
    EXPECT_EQ(Util::GetTimestamp() % 60, 14);
    now = 1'999'999;
    // 1999.999 ms is cut to 1999, not rounded to 2000.
    EXPECT_EQ(Util::GetTime(), 1999);
    EXPECT_EQ(Util::GetNowMS(), 1999);
}

TEST_F(UtilDevice, LanguagesPreferencesAndValues) {
    // "Unknown" has a code of its own, en, whereas a name without an entry gives no value instead
    // of falling back to en.
    const std::pair<const char*, std::optional<std::string>> names[] = {{"ChineseTraditional", "tw"},
                                                                        {"Japanese", "jp"},
                                                                        {"Unknown", "en"},
                                                                        {"Korean", std::nullopt},
                                                                        {"english", std::nullopt}};
    for (const auto& [name, code] : names)
        EXPECT_EQ(Util::GetLanguageShortName(name), code) << name;
    Engine::Device::Info().systemLanguage = Engine::SystemLanguage::ChineseSimplified;
    EXPECT_EQ(Util::GetLocalLanguage(), "ChineseSimplified");

    EXPECT_EQ(Util::GetPlayerData("never"), "");
    Util::SetPlayerData("k", "v");
    EXPECT_EQ(Util::GetPlayerData("k"), "v");
    Util::CleanPlayerData();
    EXPECT_EQ(Util::GetPlayerData("k"), "");

    EXPECT_EQ(Util::Int(Value(2.5)), 2);
    EXPECT_EQ(Util::Int(Value(3.5)), 4);
    EXPECT_EQ(Util::Int(Value()), 0);
    EXPECT_EQ(Util::Int(Value(true)), 1);
    EXPECT_EQ(Util::Int(Value("-17")), -17);
    // A number with a fraction is rounded, but text has to be a whole number.
    EXPECT_THROW(Util::Int(Value("1.5")), Engine::FormatError);
    EXPECT_THROW(Util::Int(Value(int64_t{1} << 40)), Engine::OutOfRangeError);
    EXPECT_EQ(Util::Long(Value(int64_t{1} << 40)), int64_t{1} << 40);
    // 0.125 and 0.375 are exact in binary, so they are true halves at two decimals: 12.5 goes to
    // the even 12 and 37.5 to 38.
    EXPECT_FLOAT_EQ(Util::Float(Value(0.125)), 0.12f);
    EXPECT_FLOAT_EQ(Util::Float(Value(0.375)), 0.38f);
    // The upper limit is excluded for integers, as the loop below checks, yet equal limits give
    // that value back. Reversed limits raise.
    EXPECT_EQ(Util::Random(5, 5), 5);
    EXPECT_THROW(Util::Random(6, 5), Engine::ArgumentError);
    for (int i = 0; i < 50; ++i) {
        const int32_t r = Util::Random(0, 3);
        EXPECT_TRUE(r >= 0 && r < 3);
        const float f = Util::Random(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1 && f <= 2);
    }
    int same = 0;
    // A pair may straddle a tick of the clock and differ, so twenty are tried and one equal pair
    // is enough.
    for (int i = 0; i < 20; ++i)
        same += Util::Random(0, 1'000'000) == Util::Random(0, 1'000'000) ? 1 : 0;
    EXPECT_GT(same, 0);  // the same millisecond gives the same number
}

TEST_F(UtilDevice, ScriptMethodsAreFoundByDottedPathAndAModuleMustBeATable) {
    Engine::Testing::ErrorLog log;
    // The module name Model/Login leads to this file below LuaCode in the data folder.
    folder.Put("LuaCode/Model/Login.lua",
               "local M = {inner = {}} function M.Sum(a, b) return a + b, 'done' end "
               "function M.inner.Twice(x) return x * 2 end return M");
    folder.Put("LuaCode/Plain.lua", "x = 1");
    const auto sum = Util::CallScriptMethod("Model/Login", "Sum", {Value(2), Value(3)});
    ASSERT_TRUE(sum);
    EXPECT_EQ((*sum)[0].AsInteger(), 5);
    EXPECT_EQ((*sum)[1].AsString(), "done");
    EXPECT_EQ((*Util::CallScriptMethod("Model/Login", "inner.Twice", {Value(4)}))[0].AsInteger(), 8);
    // An unknown method gives an empty result, while a module that returns no table is logged and
    // raises.
    EXPECT_FALSE(Util::CallScriptMethod("Model/Login", "Missing", {}));
    EXPECT_THROW(Util::CallScriptMethod("Plain", "Sum", {}), Engine::Error);
    EXPECT_TRUE(log.Has({"Plain Script Must Return Lua Table with functions!"}));
    // Scripts index the results from 1, so [1] here is what C++ reads as [0].
    EXPECT_EQ(Run("return Korvane.Util.CallScriptMethod('Model/Login', 'inner.Twice', {21})[1]").AsInteger(), 42);
    EXPECT_EQ(Run("return Korvane.Util.CallMethod({f = function(a) return a end}, 'f', {'x'})[1]").AsString(), "x");
}

TEST_F(UtilDevice, TheHeapSnapshotFindsTheTablesMadeBetweenTwoChecks) {
    std::vector<std::string> lines;
    const auto listener = Engine::Debug::Listener::From(
        [&](const std::string& m, const std::string&, Engine::LogType) { lines.push_back(m); });
    Engine::Testing::ErrorLog quiet;
    Engine::Debug::AddListener(listener);
    // A global, so whatever is hung on it later stays reachable and is still there at the second
    // check.
    Run("kept = {}");
    Util::GetStartMemoryLeakCheck();
    EXPECT_NE(lines.back().find("lastData.Memroy = "), std::string::npos);
    EXPECT_NE(lines.back().find("lastData.PotentialLeakCount = "), std::string::npos);
    Run("kept.leak = {1, 2, 3, 4, 5} local hidden = {a = 1} kept.f = function() return hidden end");
    Util::GetCurrentMemoryLeakCheck();
    Util::GetConpareMemoryLeakCheck();
    Engine::Debug::RemoveListener(listener);
    // Refers into lines, which can no longer grow and move its strings because the listener has
    // just been removed.
    const std::string& report = lines.back();
    EXPECT_NE(report.find("2 potential leaks"), std::string::npos) << report;  // the list and the upvalue's table
    EXPECT_NE(report.find("entries: 5"), std::string::npos) << report;
    // The table hidden is reachable only as an upvalue of kept.f, so finding it shows that the
    // snapshot walks into functions.
    EXPECT_NE(report.find("entries: 1"), std::string::npos) << report;
    const auto& last = *Util::lastData();
    EXPECT_GT(last.PotentialLeakCount(), 10);  // the globals, the libraries, the loaded modules ...
    // The snapshot is shared state that outlives the call. Without it the comparison raises
    // instead of treating the earlier heap as empty.
    Util::lastData().reset();
    EXPECT_THROW(Util::GetConpareMemoryLeakCheck(), Engine::InvalidOperationError);
}

TEST_F(UtilDevice, TheAdvertisingIdReachesTheScriptEventAndTheStoreOpens) {
    // The fallback text tells an event that brought no id from one that brought an empty string.
    Run("Korvane.XLuaEvent.AddEvent('SetAdVertisingID', function(id) heard = id or 'nil' end)");
    Util::GetDeviceAdId();
    // The event is not expected at once; five frames give it time to arrive.
    for (int i = 0; i < 5; ++i)
        player.Frame();
    EXPECT_EQ(Run("return heard").AsString(), "");  // a desktop has no id
    std::string opened;
    Ports().openBrowser = [&](const std::string& url) { opened = url; };
    Engine::Device::Info().appIdentifier = "com.korvane.test";
    Run("Korvane.Util.OpenAppStore()");
    // The port's lambda refers to the local string, so it is taken out before the test returns.
    Ports().openBrowser = nullptr;
    EXPECT_EQ(opened, "https://play.google.com/store/apps/details?id=com.korvane.test");
}

TEST_F(UtilDevice, ScriptsSeeNullsChildrenAndFields) {
    // Peer looks below the object's parent, so the child finds itself and root, which has no
    // parent, raises. The layer set on root must reach the grandchild. IsAndroid and IsEditor are
    // read as fields, without a call. The global dead keeps the grandchild's handle for the check
    // after the chunk.
    Run(R"(
        local U = Korvane.Util
        local root = Engine.SceneObject('root')
        local child = Engine.SceneObject('a')
        child.transform:SetParent(root.transform)
        local grand = Engine.SceneObject('b')
        grand.transform:SetParent(child.transform)
        assert(U.Child(root, 'a/b') == grand and U.Child(root.transform, 'x') == nil)
        assert(U.Peer(child, 'a') == child)
        assert(not pcall(U.Peer, root, 'a'))
        U.SetObjLayer(root, 4)
        assert(grand.layer == 4)
        assert(U.IsNull(nil) and not U.IsNull(root) and not U.IsNull(5))
        U.ClearChild(root)
        U.LanguageShortNames['Korean'] = 'kr'
        assert(U.GetLanguageShortName('Korean') == 'kr')
        assert(U.Int(2.5) == 2 and math.abs(U.Float(0.375) - 0.38) < 1e-6 and U.Random(5, 5) == 5)
        assert(U.IsAndroid and not U.IsEditor and U.GetLocalIP(7) == '')
        U.Click = function() end
        assert(type(U.Click) == 'function')
        local hit = U.RaycastLine(0, 10, 0, 0, -1, 0)
        assert(hit ~= nil)
        dead = grand
    )");
    // ClearChild took the grandchild along with its parent. Once the frame has passed, the handle
    // is still a value in Lua but IsNull reports it as null.
    player.Frame();
    EXPECT_TRUE(Run("return Korvane.Util.IsNull(dead)").AsBool());
    // The script changed a table shared with C++; left in place, the entry would break the test
    // that expects no code for Korean.
    Util::LanguageShortNames().erase("Korean");
    // Click holds a function of the Lua environment, so it is emptied before the fixture's
    // destructor shuts that down.
    Util::Click() = Value();
}

}  // namespace
}  // namespace Korvane
