// Util: calls into script modules, the Lua heap snapshot and the other diagnostics, the store page.
#include <lua.hpp>

#include <chrono>
#include <cstdio>
#include <unordered_set>

#include "core/format.h"
#include "engine/device/device.h"
#include "engine/device/system.h"
#include "engine/scene/log.h"
#include "framework/debuger.h"
#include "framework/lua_module.h"
#include "framework/port_calls.h"
#include "framework/util.h"
#include "framework/xlua_event.h"
#include "script/env.h"

namespace Korvane {

using Engine::Script::LuaTable;
using Engine::Script::Value;

namespace {

// Wall time of one run, on a steady clock that a change of the system time cannot distort. An
// exception from the work passes through and no time is returned.
double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Every table, function and userdata reachable from the registry, each once: a table's keys,
/// values and metatable, a function's upvalues, a userdata's metatable and user values. The queue
/// is a Lua table of its own, so a deep heap needs no deep C stack.
class HeapWalk {
public:
    explicit HeapWalk(lua_State* L) : L_(L) {}

    // Breadth-first: the registry is entry 1, every visit appends what it finds, and the walk ends
    // once head passes count_. The Lua stack returns to its former height.
    void Run(Util::HeapSnapshot& snapshot) {
        const int top = lua_gettop(L_);
        lua_newtable(L_);
        queue_ = lua_gettop(L_);
        lua_pushvalue(L_, LUA_REGISTRYINDEX);
        Enqueue(-1);
        lua_pop(L_, 1);
        for (lua_Integer head = 1; head <= count_; ++head) {
            lua_rawgeti(L_, queue_, head);
            Visit(lua_gettop(L_), snapshot);
            // Cutting the stack back to the queue drops the visited value, so the stack does not
            // grow with the number of objects.
            lua_settop(L_, queue_);
        }
        lua_settop(L_, top);
    }

private:
    void Enqueue(int index) {
        const int type = lua_type(L_, index);
        if (type != LUA_TTABLE && type != LUA_TFUNCTION && type != LUA_TUSERDATA && type != LUA_TTHREAD) return;
        // The address marks an object as seen, which also ends cycles such as a table that holds
        // itself. The queue keeps a strong reference to each entry, so the collector cannot free
        // an address for reuse during the walk.
        if (!seen_.insert(lua_topointer(L_, index)).second) return;
        // lua_rawseti pops the value it stores; the copy leaves the caller's value in place.
        lua_pushvalue(L_, index);
        lua_rawseti(L_, queue_, ++count_);
    }

    void EnqueueMetatable(int at) {
        // Without a metatable nothing is pushed, so the pop belongs inside the branch.
        if (lua_getmetatable(L_, at)) {
            Enqueue(-1);
            lua_pop(L_, 1);
        }
    }

    // `at` must be an absolute index: the pushes below would shift a negative one.
    void Visit(int at, Util::HeapSnapshot& snapshot) {
        switch (lua_type(L_, at)) {
            case LUA_TTABLE: {
                int64_t entries = 0;
                lua_pushnil(L_);
                while (lua_next(L_, at)) {
                    ++entries;
                    Enqueue(-2);
                    Enqueue(-1);
                    // Drops the value alone; lua_next needs the key on the stack to find the next
                    // pair.
                    lua_pop(L_, 1);
                }
                EnqueueMetatable(at);
                // Counts array and keyed entries together: {1, 2, x = 3} gives 3.
                snapshot.TableSizes[lua_topointer(L_, at)] = entries;
                break;
            }
            case LUA_TFUNCTION:
                // Past the last upvalue lua_getupvalue pushes nothing, so no pop follows this
                // loop, unlike the one for user values.
                for (int i = 1; lua_getupvalue(L_, at, i); ++i) {
                    Enqueue(-1);
                    lua_pop(L_, 1);
                }
                break;
            case LUA_TUSERDATA:
                EnqueueMetatable(at);
                for (int i = 1; lua_getiuservalue(L_, at, i) != LUA_TNONE; ++i) {
                    Enqueue(-1);
                    lua_pop(L_, 1);
                }
                lua_pop(L_, 1);  // the LUA_TNONE that ended the loop
                break;
            default:
                break;
        }
    }

    lua_State* L_;
    int queue_ = 0;
    lua_Integer count_ = 0;
    std::unordered_set<const void*> seen_;
};

void LogSnapshot(const char* memory, const char* leaks, const Util::HeapSnapshot& snapshot) {
    Engine::Debug::Log(memory + std::to_string(snapshot.Memory) + leaks +
                       std::to_string(snapshot.PotentialLeakCount()));
}

}  // namespace

std::optional<std::vector<Value>> Util::CallScriptMethod(const std::string& luaPath, const std::string& func,
                                                         const std::vector<Value>& args) {
    const Value module = LuaModule::Instance()->Import(luaPath);
    // A failed assertion is logged and raised, so AsTable below is reached with a table.
    if (!module.IsTable()) {
        Debuger::Assert(false, "{0} Script Must Return Lua Table with functions!", {Engine::FormatArg(luaPath)});
    }
    return CallMethod(module.AsTable(), func, args);
}

std::optional<std::vector<Value>> Util::CallMethod(const LuaTable& table, const std::string& func,
                                                   const std::vector<Value>& args) {
    const Value function = table.GetPath(func);
    // An empty optional tells the caller that `func` names no function, as distinct from a call
    // that ran and returned nothing.
    if (!function.IsFunction()) return std::nullopt;
    return function.AsFunction().Call(args);
}

std::string Util::HeapSnapshot::Report() const {
    std::string report =
        "Lua heap: " + std::to_string(Memory) + " bytes, " + std::to_string(PotentialLeakCount()) + " potential leaks";
    for (const auto& [table, size] : TableSizes) {
        char line[64];
        // With a 64-bit address in the usual 0x form, the longest line takes 55 characters and its
        // terminator, which fits the 64.
        std::snprintf(line, sizeof line, "\ntable: %p entries: %lld", table, static_cast<long long>(size));
        report += line;
    }
    return report;
}

Util::HeapSnapshot Util::TakeHeapSnapshot() {
    const auto& module = LuaModule::Instance();
    // Must come before _luaEnv is dereferenced below.
    module->EnsureEnvironment();
    HeapSnapshot snapshot;
    lua_State* L = module->_luaEnv->State();
    HeapWalk(L).Run(snapshot);
    // Read after the walk, so allocations made by the walk's own queue can still be part of the
    // figure.
    snapshot.Memory = static_cast<int64_t>(module->_luaEnv->MemoryBytes());
    return snapshot;
}

// The baseline slot, empty until GetStartMemoryLeakCheck fills it; each later snapshot replaces
// the one before. CurrentData is its counterpart for the second snapshot.
std::optional<Util::HeapSnapshot>& Util::lastData() {
    static std::optional<HeapSnapshot> data;
    return data;
}

std::optional<Util::HeapSnapshot>& Util::CurrentData() {
    static std::optional<HeapSnapshot> data;
    return data;
}

void Util::GetStartMemoryLeakCheck() {
    lastData() = TakeHeapSnapshot();
    LogSnapshot("lastData.Memroy = ", "lastData.PotentialLeakCount = ", *lastData());
}

void Util::GetCurrentMemoryLeakCheck() {
    CurrentData() = TakeHeapSnapshot();
    LogSnapshot("CurrentData.Memroy = ", "CurrentData.PotentialLeakCount = ", *CurrentData());
}

// Reports the tables present in the current snapshot but absent from the baseline, matched by
// address. With A and B before, then B and C with 5 entries, it lists C with 5; B is left out even
// if it has grown.
void Util::GetConpareMemoryLeakCheck() {
    if (!lastData() || !CurrentData())
        throw Engine::InvalidOperationError("GetConpareMemoryLeakCheck needs both snapshots taken first.");
    HeapSnapshot grown;
    // The total of the current snapshot, not the growth since the baseline.
    grown.Memory = CurrentData()->Memory;
    for (const auto& [table, size] : CurrentData()->TableSizes) {
        if (!lastData()->TableSizes.contains(table)) grown.TableSizes[table] = size;
    }
    Engine::Debug::LogWarning(grown.Report());
}

void Util::MonoGc() {
    const double ms = MillisecondsOf([] {
        // Without a live environment there is nothing to collect, and the logged time covers just
        // this check.
        if (LuaModule::HasLiveEnvironment()) LuaModule::Instance()->_luaEnv->FullGc();
    });
    Engine::Debug::Log(Engine::Format("MonoGc! use {0} ms", ms));
}

void Util::ResourcesUnloadUnusedAssets() {
    const double ms = MillisecondsOf([] { PortCalls::UnloadUnusedAssets(); });
    Engine::Debug::Log(Engine::Format("ResourcesUnloadUnusedAssets! use {0} ms", ms));
}

void Util::GetDeviceAdId() {
    // Static, so the callback object still exists however late the answer arrives. It forwards the
    // identifier to the scripts' "SetAdVertisingID" event and ignores the other two arguments.
    static const Engine::System::AdvertisingIdAnswer answer = [](const std::string& id, bool, const std::string&) {
        XLuaEvent::CallEvent("SetAdVertisingID", {Value(id)});
    };
    Engine::System::RequestAdvertisingIdentifierAsync(answer);
}

// Returned by reference, so an assignment to the result changes the host that later OpenAppStore
// calls use.
std::string& Util::StoreHost() {
    static std::string host = "play.google.com";
    return host;
}

void Util::OpenAppStore() {
    PortCalls::OpenBrowser("https://" + StoreHost() + "/store/apps/details?id=" + Engine::Device::Info().appIdentifier);
}

// One shared slot for the whole process; callers read or replace the handler through the
// reference.
Util::ClickEvent& Util::Click() {
    static Value click;
    return click;
}

}  // namespace Korvane
