#pragma once
/// Development reload of Lua sources: a watcher collects the module names of changed ".lua"
/// files of the project's source folder on its own thread, and a reload pass on the main thread
/// hands each name to the scripts' global function "hotfix". Nothing starts the watcher by
/// itself: scripts or developer tools do. A packaged client has no source folder, so no watcher.
#include <memory>
#include <mutex>
#include <string>

#include <tsl/ordered_set.h>

#include "engine/scene/component.h"
#include "framework/directory_watcher.h"
#include "script/value.h"

namespace Engine::Script {
class LuaEnv;
}

namespace Korvane {

class LuaFileWatcher {
public:
    LuaFileWatcher() = delete;

    /// Replaces any watcher by one over the source folder, when `env` has a global "hotfix".
    static void CreateLuaFileWatcher(Engine::Script::LuaEnv& env);
    /// Records the module of a changed file. Runs on the watcher's thread.
    static void LuaFileOnChanged(const std::string& fullPath);
    /// Calls "hotfix" with each module recorded since the last pass, then forgets them. An error
    /// of "hotfix" ends the pass and keeps every name for the next one.
    static void Reload();
    static void DisposeWatcher();

    /// The source folder: "Product/Lua/v2/" beside the engine's data folder.
    static std::string SourceFolder();

    /// The scripts' "hotfix": one module name in, nothing out.
    using ReloadDelegate = Engine::Script::LuaFunction;
    static ReloadDelegate& ReloadFunction();
    static std::string& LuaPath();
    static std::unique_ptr<DirectoryWatcher>& Instance();

private:
    static std::mutex& Lock();
    static tsl::ordered_set<std::string>& _changedFiles();  // guarded by Lock()
};

/// A scene's switch for development reload; read by nothing but kept in scenes.
class LuaHotReload : public Engine::Component {
public:
    bool IsEnable = false;
};

}  // namespace Korvane
