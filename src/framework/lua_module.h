#pragma once
/// The one Lua environment of the host and its module loader. Scripts run in exactly one
/// environment at a time; the restart replaces it. Host code loads modules through `CallScript`,
/// makes script objects through a module's "New", and takes Lua stack traces.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/bytes.h"
#include "script/env.h"

namespace Korvane {

class LuaModule {
public:
    /// The one instance; its creation creates the first environment.
    static const std::shared_ptr<LuaModule>& Instance();
    /// Whether the instance exists and holds an environment that is not disposed; makes nothing.
    static bool HasLiveEnvironment();

    /// The module loader that `require` consults: the module name in and out (rewritten to the
    /// name of the file it came from); none when the module is not found or its file is empty.
    static std::optional<Engine::Bytes> CustomLoader(std::string& name);

    /// Requires a module and gives back its value; a Lua error comes back as LuaError.
    Engine::Script::Value CallScript(const std::string& path);
    Engine::Script::Value Import(const std::string& path) { return CallScript(path); }
    /// The module's class table's "New" called with `target`; none when New gives no table.
    std::optional<Engine::Script::LuaTable> CreateByNew(const std::string& path, const Engine::Script::Value& target);
    /// The current Lua stack trace; empty with no environment.
    std::string TraceBack() const;
    bool LuaFileExist(const std::string& path) const;

    /// Disposes the current environment (if any), forgets it, clears the cache and makes a new one.
    static void ReCreate();
    /// Disposes the environment and forgets it; a script that calls this keeps running until its
    /// call returns.
    void Dispose();
    void ClearAllCache() { _importCache.clear(); }
    void OpenLuaDebug() {}

    /// A new environment with the custom loader and the built-in modules, when there is none.
    void EnsureEnvironment();
    /// Ends the environment before the process exits, while the objects it holds still exist.
    static void Shutdown();
    /// Puts another module in the instance's place (scripts may write `Instance`); none is refused.
    static void Replace(const std::shared_ptr<LuaModule>& module);

    std::shared_ptr<Engine::Script::LuaEnv> _luaEnv;
    std::unordered_map<std::string, Engine::Script::Value> _importCache;

private:
    static std::shared_ptr<Engine::Script::LuaEnv> NewEnvironment();
};

/// Registers the built-in native modules "pb", "sqlite" and "CJson".
class CustomLuaExtension {
public:
    static void RegisterAll(Engine::Script::LuaEnv& env);
};

}  // namespace Korvane
