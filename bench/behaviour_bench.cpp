// The cost of forwarding "Update" to 1,000 script behaviours, against 1,000 bare lua_pcall of the
// same function on the same table in the same environment.
#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/bindings.h"
#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "framework/bindings.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_module.h"
#include "ratio.h"
#include "script/bindings.h"
#include "script/types.h"

namespace {

constexpr int kBehaviours = 1000;
// Setting M.__index to M lets each table from New find Update through its metatable, while n stays
// the table's own.
constexpr const char* kModule =
    "local M = {} M.__index = M function M.New() return setmetatable({n = 0}, M) end "
    "function M:Update() self.n = self.n + 1 end return M";

/// A data folder whose "LuaCode/" holds the module, for the environment's development lookup.
struct Setup {
    Setup() {
        // The types are process-wide and a Setup is made on each run of a benchmark, so the
        // static's initialiser declares them just once.
        static const bool declared = [] {
            auto& types = Engine::Script::Types::Global();
            Engine::Script::BindScriptTypes(types);
            Engine::BindEngine(types);
            Korvane::BindFramework(types);
            return true;
        }();
        (void)declared;
        folder = std::filesystem::temp_directory_path() / ("korvane-bench-behaviour-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "LuaCode");
        std::ofstream(folder / "LuaCode" / "Counter.lua") << kModule;
        // Set before the benchmarks first ask for the LuaModule, whose lookup of "Counter" needs
        // this folder.
        Engine::Device::Info().persistentDataPath = folder.string();
    }
    ~Setup() {
        // Both benchmarks make the Setup before the Player, so the Player is already gone when
        // this runs; the scripts' folder goes last.
        Korvane::LuaModule::Shutdown();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

void BarePcalls(benchmark::State& state) {
    Setup setup;
    Engine::Player player(Engine::PlayerOptions{true});
    lua_State* L = Korvane::LuaModule::Instance()->_luaEnv->State();
    const auto module = Korvane::LuaModule::Instance()->CallScript("Counter").AsTable();
    std::vector<int> tables;
    for (int i = 0; i < kBehaviours; ++i) {
        auto made = Korvane::LuaModule::Instance()->CreateByNew("Counter", {});
        made->Push();
        // luaL_ref pops the pushed table and returns an integer key; the registry entry also keeps
        // the table from being collected.
        tables.push_back(luaL_ref(L, LUA_REGISTRYINDEX));
    }
    // Update is fetched by name once, so the timed loop pays for no name lookup.
    module.Get("Update").AsFunction().Push();
    const int update = luaL_ref(L, LUA_REGISTRYINDEX);
    for (auto _ : state) {
        for (int table : tables) {
            // The function goes below its one argument, as lua_pcall expects. The call takes both
            // off the stack and asks for no results, so the stack does not grow over the 1,000
            // calls.
            lua_rawgeti(L, LUA_REGISTRYINDEX, update);
            lua_rawgeti(L, LUA_REGISTRYINDEX, table);
            lua_pcall(L, 1, 0, 0);
        }
    }
    // One iteration is 1,000 calls, so the items rate reads as calls per second in both
    // benchmarks.
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}

void BehaviourUpdates(benchmark::State& state) {
    Setup setup;
    Engine::Player player(Engine::PlayerOptions{true});
    for (int i = 0; i < kBehaviours; ++i)
        Korvane::LuaBehaviour::AddLuaComponent(Engine::SceneObject::Create("unit"), "Counter");
    player.Frame();  // every Start has run
    Engine::World& world = player.GetWorld();
    for (auto _ : state)
        world.RunStage(Engine::Stage::Update);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    // Runs while the Player and the Lua environment still exist; both are torn down when the
    // function returns.
    Korvane::LuaBehaviour::DisposeLuaTable(true);
}

BENCHMARK(BarePcalls);
BENCHMARK(BehaviourUpdates);

}  // namespace

int main(int argc, char** argv) { return Bench::Main(argc, argv, {{"BehaviourUpdates", "BarePcalls", 2.0}}); }
