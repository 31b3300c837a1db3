// Every script-visible member of every class the program declares, called by a hostile script:
// with no arguments, nil, wrong types and extreme numbers; instance members on a live object and
// again on the same object once it is destroyed. Each call must return or raise a Lua error; a crash ends
// the test program. Members whose job is to quit, restart or delete are left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "devtools_types.h"
#include "engine/device/device.h"
#include "engine/scene/player.h"
#include "script/env.h"
#include "script/types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {
namespace {

using Engine::Script::ClassInfo;
using Engine::Script::MemberKind;

constexpr const char* kArgumentSets[] = {"",
                                         "nil",
                                         "nil, nil, nil",
                                         "1e308, -1e308, 0/0",
                                         "'x', 'y'",
                                         "{}, {}",
                                         "true",
                                         "-1, -2147483649, 9007199254740993",
                                         "Engine.Vector3, Engine.SceneObject"};

/// Members that end the program, restart the game or wipe the data folder: not what this sweep is
/// about.
bool LeftOut(const std::string& member) {
    static const std::set<std::string> names = {"Quit", "Restart", "ReCreate", "ReStart", "Exit"};
    return names.contains(member) || member.starts_with("Delete") || member.starts_with("Clear");
}

/// The Lua that makes an instance of the class into the global `sweep` (nil when it has no way to
/// be made from nothing), and the object to destroy afterwards into `sweepObject`.
std::string Make(const ClassInfo& c, const ClassInfo* component) {
    if (component && c.IsA(component)) {
        return "sweepObject = Engine.SceneObject('sweep'); sweep = sweepObject:AddComponent(" + c.fullName + ")";
    }
    if (!c.constructors.empty()) return "sweepObject = nil; sweep = " + c.fullName + "()";
    return "sweep = nil";
}

/// Calls every static member of the class with every argument set.
std::string CallStatics(const ClassInfo& c) {
    std::string code;
    for (const auto& m : c.members) {
        if (!m.isStatic || LeftOut(m.name)) continue;
        const std::string member = c.fullName + "['" + m.name + "']";
        if (m.kind == MemberKind::Method) {
            for (const char* args : kArgumentSets)
                code += "pcall(function() return " + member + "(" + args + ") end)\n";
        } else {
            code += "pcall(function() return " + member + " end)\n";
        }
    }
    return code;
}

/// Calls every instance member of the object in `sweep` with every argument set.
std::string CallAll(const ClassInfo& c) {
    std::string code;
    for (const ClassInfo* k = &c; k; k = k->base) {
        for (const auto& m : k->members) {
            if (m.isStatic || LeftOut(m.name)) continue;
            const std::string member = "sweep['" + m.name + "']";
            if (m.kind == MemberKind::Method) {
                for (const char* args : kArgumentSets) {
                    code += "pcall(function() return " + member + "(sweep" + (*args ? ", " : "") + args + ") end)\n";
                }
            } else {
                code += "pcall(function() return " + member + " end)\n";
                for (const char* value : {"nil", "1e308", "'x'", "{}", "true", "Engine.SceneObject"})
                    code += "pcall(function() " + member + " = " + value + " end)\n";
            }
        }
    }
    return code;
}

TEST(HostileScripts, EveryMemberSurvivesBadArgumentsAndADestroyedObject) {
    DeclareDevtoolsTypes();
    TempFolder scratch;
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(scratch.Path());
    Engine::Device::Info().persistentDataPath = scratch.Path().string();
    Engine::Player player(Engine::PlayerOptions{true});
    Engine::Testing::LogRecord quiet;
    auto env = Engine::Script::LuaEnv::Create();
    const auto& types = Engine::Script::Types::Global();
    const ClassInfo* component = types.Find("Engine.Component");
    // The boot and the game entry start the whole game when they wake; the network manager's
    // connection reaches outside. The boot tests drive them.
    const std::set<std::string> classes = {"Korvane.Main", "Korvane.QDGame", "Korvane.NetworkManager"};
    int made = 0;
    for (const auto& c : types.Classes()) {
        if (classes.contains(c->fullName)) continue;
        SCOPED_TRACE(c->fullName);
        try {
            env->DoString(CallStatics(*c));
            const auto madeIt =
                env->DoString("return pcall(function() " + Make(*c, component) + " end) and sweep ~= nil");
            if (madeIt.empty() || !madeIt[0].AsBool()) continue;
            ++made;
            env->DoString(CallAll(*c));
            env->DoString("if sweepObject then Engine.SceneObject.DestroyImmediate(sweepObject) end");
            env->DoString(CallAll(*c));
            env->DoString("sweep = nil; sweepObject = nil; collectgarbage()");
            player.Frame();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c->fullName << ": " << e.what();
        }
    }
    EXPECT_GT(made, 100);
    std::filesystem::current_path(saved);
}

}  // namespace
}  // namespace Korvane::Testing
