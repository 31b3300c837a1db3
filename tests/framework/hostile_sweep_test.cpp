/*
 * Calls the static script methods in the global type table with nine fixed argument lists each,
 * and fails when an error gets past the pcall around a call. All calls share one Lua environment
 * and a scratch folder, which is both the working directory and the persistent data path, so files
 * written by relative path land there and go away at the end.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <filesystem>
#include <set>

#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "script/env.h"
#include "script/types.h"
#include "support/declare_host_types.h"

namespace Korvane {
namespace {

TEST(HostileSweep, EveryStaticMemberSurvivesBadArguments) {
    Engine::Testing::DeclareFrameworkTypes();
    const auto scratch = std::filesystem::temp_directory_path() / "korvane-hostile";
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);
    Engine::Device::Info().persistentDataPath = scratch.string();
    Engine::Player player(Engine::PlayerOptions{true});
    Engine::Debug::SetConsole(false);
    auto env = Engine::Script::LuaEnv::Create();
    // Compared as whole strings with the class's fullName, a dot and the member name.
    const std::set<std::string> skip = {"Engine.App.Quit", "Korvane.LuaModule.ReCreate"};
    const char* argumentSets[] = {"",
                                  "nil",
                                  "nil, nil, nil",
                                  "1e308, -1e308, 0/0",
                                  "'x', 'y'",
                                  "{}, {}",
                                  "true",
                                  "-1, -2147483649, 9007199254740993",
                                  "Engine.Vector3, Engine.SceneObject"};
    int calls = 0;
    for (const auto& cls : Engine::Script::Types::Global().Classes()) {
        for (const auto& member : cls->members) {
            if (!member.isStatic || member.kind != Engine::Script::MemberKind::Method) continue;
            const std::string name = cls->fullName + "." + member.name;
            if (skip.contains(name)) continue;
            for (const char* args : argumentSets) {
                // The comma appears only when arguments follow: an empty list gives pcall(F),
                // "nil" gives pcall(F, nil).
                const std::string code = "pcall(" + name + (std::string(args).empty() ? "" : ", ") + args + ")";
                try {
                    env->DoString(code);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << code << ": " << e.what();
                }
                ++calls;
            }
        }
    }
    Engine::Debug::SetConsole(true);
    // Guards against an almost empty type table; with nine calls per method, at least 12 methods
    // are needed.
    EXPECT_GT(calls, 100);
    // Moves out first, since some platforms refuse to delete the current directory.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace Korvane
