/*
 * Watches the Lua source folder and hands changed modules to the script function "hotfix". The
 * watcher's callback turns each changed path into a module name and collects it; Reload later
 * passes the collected names to the script and empties the set. One lock guards the folder and the
 * set, so the callback and Reload may run on different threads.
 */
#include "framework/lua_file_watcher.h"

#include <filesystem>

#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "framework/log.h"
#include "script/env.h"

namespace Korvane {

namespace {

// `part` must not be empty, or the loop would never advance. The search goes on from the cut, so
// text joined before it is not matched: ".l.luaua" ends as ".lua".
void EraseAll(std::string& text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

}  // namespace

LuaFileWatcher::ReloadDelegate& LuaFileWatcher::ReloadFunction() {
    static ReloadDelegate function;
    return function;
}

std::string& LuaFileWatcher::LuaPath() {
    static std::string path;
    return path;
}

std::unique_ptr<DirectoryWatcher>& LuaFileWatcher::Instance() {
    static std::unique_ptr<DirectoryWatcher> watcher;
    return watcher;
}

std::mutex& LuaFileWatcher::Lock() {
    static std::mutex lock;
    return lock;
}

tsl::ordered_set<std::string>& LuaFileWatcher::_changedFiles() {
    static tsl::ordered_set<std::string> files;
    return files;
}

std::string LuaFileWatcher::SourceFolder() {
    const std::filesystem::path data = Engine::Device::DataPath();
    return (data.parent_path() / "Product/Lua/v2/").string();
}

void LuaFileWatcher::CreateLuaFileWatcher(Engine::Script::LuaEnv& env) {
    // The old watcher goes first, even if the new environment turns out to have no "hotfix"
    // function.
    if (Instance()) DisposeWatcher();
    const Engine::Script::Value hotfix = env.Global("hotfix");
    if (!hotfix.IsFunction()) {
        Log::Info("没有热重载方法");
        return;
    }
    ReloadFunction() = hotfix.AsFunction();
    const std::string folder = SourceFolder();
    Log::Info("开始监听lua文件变化 {0}", LogArgs({Engine::FormatArg(folder)}));
    {
        std::lock_guard guard(Lock());
        LuaPath() = folder;
    }
    // Started last, since its callback needs the folder set above.
    Instance() = std::make_unique<DirectoryWatcher>(folder, &LuaFileWatcher::LuaFileOnChanged);
}

// With the folder "/p/Product/Lua/v2/", the file "/p/Product/Lua/v2/ui/main.lua" becomes
// "ui.main". A path outside the folder keeps its full length, with dots for separators.
void LuaFileWatcher::LuaFileOnChanged(const std::string& fullPath) {
    std::string name = fullPath;
    EraseAll(name, ".lua");
    Engine::Debug::Log("require:" + name);
    std::lock_guard guard(Lock());
    if (const size_t at = name.find(LuaPath()); !LuaPath().empty() && at != std::string::npos)
        name = name.substr(at + LuaPath().size());
    // Either separator: the folder may be named the way of the system that wrote it.
    for (char& c : name) {
        if (c == '\\' || c == '/') c = '.';
    }
    Engine::Debug::Log("require:" + name);
    _changedFiles().insert(name);
}

// A file saved several times between two calls is reloaded once, because the names form a set.
void LuaFileWatcher::Reload() {
    std::lock_guard guard(Lock());
    auto& changed = _changedFiles();
    if (changed.empty()) return;
    for (const std::string& name : changed) {
        ReloadFunction().Call({Engine::Script::Value(name)});
        Engine::Debug::Log("Reload:" + name);
    }
    changed.clear();
}

void LuaFileWatcher::DisposeWatcher() {
    if (!Instance()) return;
    Instance()->Dispose();
    Instance().reset();
}

}  // namespace Korvane
