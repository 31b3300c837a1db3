/*
 * Checks how changed Lua source files become dotted module names and reach the script function
 * "hotfix". Names are collected as changes arrive, either from the watched folder or by calling
 * the change handler directly, and they wait until Reload passes them on. The fixture's hotfix
 * records what it hears, and Fixed returns that record and empties it. The watcher, its path and
 * its reload function are static, so each test tears them down.
 */
#include <gtest/gtest.h>

#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/device/device.h"
#include "framework/lua_file_watcher.h"
#include "framework/lua_module.h"
#include "script/value.h"

namespace Korvane {
namespace {

/// A package beside a "Product/Lua/v2/" source folder, and an environment whose "hotfix" notes
/// each module it is given in the global list `fixed`.
class DevelopmentReload : public ::testing::Test {
protected:
    DevelopmentReload() {
        Engine::Testing::DeclareFrameworkTypes();
        std::filesystem::create_directories(folder.Path() / "package");
        Engine::Device::Info().packagePath = folder / "package";
        Engine::Device::Info().persistentDataPath = folder / "data";
        source = folder.Path() / "Product/Lua/v2";
        std::filesystem::create_directories(source / "Net");
        LuaModule::Shutdown();
        Env().DoString("fixed = {} function hotfix(name) fixed[#fixed + 1] = name end");
    }
    ~DevelopmentReload() override {
        // The watcher stops first, and the stored Lua function is dropped before the environment
        // it belongs to is shut down.
        LuaFileWatcher::DisposeWatcher();
        LuaFileWatcher::ReloadFunction() = {};
        LuaModule::Shutdown();
    }
    Engine::Script::LuaEnv& Env() { return *LuaModule::Instance()->_luaEnv; }
    std::string Fixed() {
        return Env().DoString("local t = table.concat(fixed, ',') fixed = {} return t").front().AsString();
    }
    // The temporary stream closes at the end of the statement, so the file is fully written when
    // Save returns.
    void Save(const std::string& relative) { std::ofstream(source / relative) << "return {}"; }
    /// Passes until "hotfix" has heard something, or two seconds have gone.
    std::string ReloadUntilHeard() {
        // File changes are reported at some later moment, so this polls instead of reloading once.
        // A time-out returns an empty string, which makes the caller's comparison fail.
        for (int i = 0; i < 200; ++i) {
            LuaFileWatcher::Reload();
            std::string heard = Fixed();
            if (!heard.empty()) return heard;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    Engine::Testing::ErrorLog quiet;
    Korvane::Testing::TempFolder folder;
    std::filesystem::path source;
};

TEST_F(DevelopmentReload, AChangedFileReachesHotfixOnceAsADottedModuleName) {
    LuaFileWatcher::CreateLuaFileWatcher(Env());
    ASSERT_TRUE(LuaFileWatcher::Instance() && LuaFileWatcher::Instance()->Watching());
    Save("Net/Network.lua");
    Save("Net/Network.lua");
    Save("Net/Network.lua");
    Save("Net/notes.txt");
    // Lets the reports of all three saves arrive before the first pass; otherwise a late one could
    // name the module again in a second pass. The text file must not show up at all.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(ReloadUntilHeard(), "Net.Network");
    LuaFileWatcher::Reload();
    EXPECT_EQ(Fixed(), "");

    // A folder made while watching is watched too.
    std::filesystem::create_directories(source / "Ui/Main");
    // Gives the watcher time to notice the new folders before a file is saved inside them.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Save("Ui/Main/Panel.lua");
    EXPECT_EQ(ReloadUntilHeard(), "Ui.Main.Panel");
}

TEST_F(DevelopmentReload, NamesAreCutAtTheWatchedFolderAndBackslashesBecomeDots) {
    // No real watcher is needed here. Cutting the prefix leaves "Net\Network.lua", and dropping
    // the extension and turning the backslash into a dot gives "Net.Network".
    LuaFileWatcher::LuaPath() = "C:\\Game\\Product\\Lua\\v2\\";
    LuaFileWatcher::LuaFileOnChanged("C:\\Game\\Product\\Lua\\v2\\Net\\Network.lua");
    LuaFileWatcher::ReloadFunction() = Env().Global("hotfix").AsFunction();
    LuaFileWatcher::Reload();
    EXPECT_EQ(Fixed(), "Net.Network");
}

TEST_F(DevelopmentReload, AFailingHotfixKeepsEveryNameForTheNextPass) {
    LuaFileWatcher::CreateLuaFileWatcher(Env());
    Env().DoString("failing = true function hotfix(name) if failing then error('no') end fixed[#fixed + 1] = name end");
    // The watcher was created with the earlier hotfix, so the redefined function has to be stored
    // by hand.
    LuaFileWatcher::ReloadFunction() = Env().Global("hotfix").AsFunction();
    LuaFileWatcher::LuaFileOnChanged(LuaFileWatcher::LuaPath() + "A.lua");
    LuaFileWatcher::LuaFileOnChanged(LuaFileWatcher::LuaPath() + "B.lua");
    // The error leaves Reload, and both names stay queued. The next pass delivers them in their
    // original order.
    EXPECT_THROW(LuaFileWatcher::Reload(), Engine::Script::LuaError);
    Env().DoString("failing = false");
    LuaFileWatcher::Reload();
    EXPECT_EQ(Fixed(), "A,B");
}

TEST_F(DevelopmentReload, NoHotfixOrNoFolderMakesNoWatcher) {
    std::filesystem::remove_all(source);
    LuaFileWatcher::CreateLuaFileWatcher(Env());
    // A missing folder still gives an instance, just one that is not watching. Without a hotfix
    // function there is no instance at all.
    ASSERT_TRUE(LuaFileWatcher::Instance());
    EXPECT_FALSE(LuaFileWatcher::Instance()->Watching());
    Env().DoString("hotfix = nil");
    LuaFileWatcher::CreateLuaFileWatcher(Env());
    EXPECT_FALSE(LuaFileWatcher::Instance());
    // Reload must be harmless with no watcher, since a Lua error here would fail the test.
    Env().DoString("assert(not Korvane.LuaFileWatcher.Watching) Korvane.LuaFileWatcher.Reload()");
}

TEST_F(DevelopmentReload, ScriptsStartAndStopTheWatcher) {
    // The final true in find asks for a plain search, so no character of the path is read as a
    // pattern.
    Env().DoString(R"(
        Korvane.LuaFileWatcher.CreateLuaFileWatcher(Korvane.LuaModule.Instance._luaEnv)
        assert(Korvane.LuaFileWatcher.Watching)
        assert(Korvane.LuaFileWatcher.LuaPath:find('Product/Lua/v2/', 1, true))
        Korvane.LuaFileWatcher.DisposeWatcher()
        assert(not Korvane.LuaFileWatcher.Watching)
    )");
}

}  // namespace
}  // namespace Korvane
