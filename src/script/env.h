#pragma once
/// One Lua environment: a Lua 5.4 state with the standard libraries open, the host's classes
/// reachable under their namespaces (`Korvane`, `Engine`, ...), custom module loaders consulted by
/// `require`, and built-in native modules by name.
///
/// Disposing an environment from inside one of its own calls marks it disposed at once (every
/// reference goes inert) and closes the state when that call has returned to the host.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "script/value.h"

extern "C" {
typedef int (*lua_CFunction)(lua_State* L);
}

namespace Engine::Script {

class Types;

class LuaEnv : public std::enable_shared_from_this<LuaEnv> {
public:
    /// A new environment that reaches the classes of `types` (the process's registry by default).
    static std::shared_ptr<LuaEnv> Create();
    static std::shared_ptr<LuaEnv> Create(const Types& types);

    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;
    ~LuaEnv();

    /// The environment that owns a state (any of its threads); none for a foreign state.
    static LuaEnv* Of(lua_State* L);

    /// A module loader: gets the module name and may rewrite it (the chunk is named after it);
    /// returns the chunk's bytes, or none when it does not have the module.
    using Loader = std::function<std::optional<Bytes>(std::string& name)>;
    void AddLoader(Loader loader);
    /// Asks the loaders in turn; what `require` does for a module that no preload has.
    std::optional<Bytes> FindModule(std::string& name);
    /// A native module that `require(name)` opens.
    void AddBuiltin(const std::string& name, lua_CFunction opener);

    /// Runs a chunk and returns its results. A Lua error comes back as LuaError with its traceback.
    std::vector<Value> DoString(std::string_view chunk, std::string_view chunkName = "chunk");

    LuaTable Globals() const;
    /// A global by dotted path ("a.b.c"); nil when a step is missing.
    Value Global(std::string_view path) const;
    void SetGlobal(std::string_view name, const Value& value);

    /// The main thread's state; null once the environment has closed.
    lua_State* State() const { return core_->L; }
    const Detail::EnvHandle& Core() const { return core_; }
    const Types& GetTypes() const { return *types_; }

    void Dispose();
    bool Disposed() const { return core_->disposed; }

    /// Runs a full garbage collection.
    void FullGc();
    /// Memory in use by the state, in bytes.
    size_t MemoryBytes() const;

    /// Calls the function below its `nargs` arguments with a traceback handler; leaves `nresults`
    /// results (LUA_MULTRET for all) or throws LuaError. Run it inside a CallScope.
    static void ProtectedCall(lua_State* L, int nargs, int nresults);
    /// The same for a hot path: push the handler first (`PushErrorHandler`), then the function and
    /// its arguments; the handler stays below the results. Saves moving it under the function.
    static int PushErrorHandler(lua_State* L);
    static void ProtectedCallWith(lua_State* L, int handler, int nargs, int nresults);

    /// One call of the host into an environment, held while the call runs and its results are
    /// read. A dispose from inside closes the state when the outermost scope ends.
    class CallScope {
    public:
        explicit CallScope(lua_State* L);
        /// For a caller that itself keeps the environment object alive across the call (holds a
        /// shared pointer to it): only counts the call, which spares the hot path an atomic.
        explicit CallScope(LuaEnv& env) : env_(&env) { ++env.core_->depth; }
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;
        ~CallScope();

    private:
        std::shared_ptr<LuaEnv> keep_;
        LuaEnv* env_ = nullptr;
    };

    /// Per-environment state of the bindings (metatables, the object cache).
    struct BindingState;
    BindingState& Bindings() { return *bindings_; }

private:
    explicit LuaEnv(const Types& types);
    void Close();

    Detail::EnvHandle core_;
    const Types* types_;
    std::unique_ptr<BindingState> bindings_;
    std::vector<Loader> loaders_;
};

}  // namespace Engine::Script
