// The cost of calling a bound method from Lua, against a hand-written C function with
// luaL_checkudata; and what it allocates.
#include <lua.hpp>

#include <atomic>
#include <cstdlib>
#include <new>

#include "allocations.h"
#include "ratio.h"
#include "script/bindings.h"
#include "script/class_builder.h"
#include "script/env.h"

namespace {

// Times the same Lua loop of 1000 method calls on two objects, one a userdata whose method is a
// plain C function and one pushed through the binding layer, and main compares the two. Both sides
// keep the compiled loop and the object in the registry, so an iteration only fetches the two and
// calls. The bound side also swaps in a counting Lua allocator and runs a host allocation counter
// across its timed loop.
std::atomic<long> gAllocations{0};

struct Target {
    double total = 0;
    void Add3(double a, double b, double c) { total += a + b + c; }
};

int HandWrittenAdd3(lua_State* L) {
    auto* t = static_cast<Target*>(luaL_checkudata(L, 1, "Bench.Target"));
    t->Add3(luaL_checknumber(L, 2), luaL_checknumber(L, 3), luaL_checknumber(L, 4));
    return 0;
}

constexpr int kCallsPerLoop = 1000;
// The 1000 in this text has to match kCallsPerLoop, because the item and per-call figures are
// worked out from that constant.
constexpr const char* kLoop = "local t = ... for i = 1, 1000 do t:Add3(1, 2, 3) end";

// Size 0 frees, and any other size goes to realloc and counts as one allocation, resizes included.
// Blocks obtained before the swap arrive here too, so the replaced allocator has to use the same
// malloc heap.
void* CountingAlloc(void*, void* block, size_t, size_t size) {
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(block, size);
}

void HandWritten(benchmark::State& state) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    new (lua_newuserdatauv(L, sizeof(Target), 0)) Target();
    luaL_newmetatable(L, "Bench.Target");
    lua_newtable(L);
    lua_pushcfunction(L, &HandWrittenAdd3);
    lua_setfield(L, -2, "Add3");
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    const int target = luaL_ref(L, LUA_REGISTRYINDEX);
    luaL_loadstring(L, kLoop);
    const int loop = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
        lua_rawgeti(L, LUA_REGISTRYINDEX, target);
        lua_call(L, 1, 0);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
    lua_close(L);
}

void Bound(benchmark::State& state) {
    // The benchmark library may call this function several times to settle its iteration count,
    // while the class goes into a global registry, so it is declared once per process.
    static bool declared = false;
    if (!declared) {
        declared = true;
        Engine::Script::Types::Global().Class<Target>("Bench.Target").Method("Add3", &Target::Add3);
    }
    auto env = Engine::Script::LuaEnv::Create();
    lua_State* L = env->State();
    auto target = std::make_shared<Target>();
    Engine::Script::Convert<std::shared_ptr<Target>>::Push(L, target);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    luaL_loadstring(L, kLoop);
    const int loop = luaL_ref(L, LUA_REGISTRYINDEX);
    void* ud = nullptr;
    lua_Alloc previous = lua_getallocf(L, &ud);
    lua_setallocf(L, &CountingAlloc, nullptr);
    gAllocations = 0;
    Bench::AllocationCounter hostAllocations;
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_call(L, 1, 0);
    }
    const long host = hostAllocations.Stop();
    const double calls = static_cast<double>(state.iterations() * kCallsPerLoop);
    state.counters["lua_allocs_per_call"] = static_cast<double>(gAllocations.load()) / calls;
    state.counters["host_allocs_per_call"] = static_cast<double>(host) / calls;
    // The earlier allocator returns with its own user data before env goes away.
    lua_setallocf(L, previous, ud);
    state.SetItemsProcessed(state.iterations() * kCallsPerLoop);
}

BENCHMARK(HandWritten);
BENCHMARK(Bound);

}  // namespace

int main(int argc, char** argv) { return Bench::Main(argc, argv, {{"Bound", "HandWritten", 1.5}}); }
