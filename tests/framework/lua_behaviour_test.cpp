/*
 * Runs script-backed behaviours on scene objects and checks which script functions are called,
 * what the registries hold and when objects are released. Probe scripts append each moment to the
 * global list calls, and Taken hands that list over and empties it, so a check sees only what came
 * since the last look. Frames are advanced by hand through the player. Prefab creation and release
 * go through replaced hooks that record their arguments. The registries are static and outlive a
 * test, so the fixture clears them at the end.
 */
#include <gtest/gtest.h>

#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

#include "engine/device/device.h"
#include "engine/device/input.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_module.h"
#include "framework/ports.h"

namespace Korvane {
namespace {

using Engine::SceneObject;
using Engine::Script::Value;

/// A script class that appends "<name>:<moment>" to the global list `calls` for each moment.
constexpr const char* kProbe = R"(
local Probe = {}
Probe.__index = Probe
function Probe.New(c) return setmetatable({c = c, name = 'probe'}, Probe) end
local function note(t, what) calls[#calls + 1] = t.name .. ':' .. what end
function Probe:Awake(c) note(self, c.LuaPath == 'Probe' and 'Awake' or 'Awake?') end
function Probe:Start() note(self, 'Start') end
function Probe:Update() note(self, 'Update') end
function Probe:LateUpdate() note(self, 'LateUpdate') end
function Probe:FixedUpdate() note(self, 'FixedUpdate') end
function Probe:OnDestroy(c) note(self, 'OnDestroy') end
function Probe:OnApplicationFocus(f) note(self, 'Focus ' .. tostring(f)) end
function Probe:OnApplicationPause(p) note(self, 'Pause ' .. tostring(p)) end
function Probe:KeyEscape() note(self, 'Escape') end
return Probe
)";

// Gives a test its own data folder, player and Lua environment. The script files are written
// before the environment is first used, so require can find them.
class Behaviours : public ::testing::Test {
protected:
    Behaviours() : player(Engine::PlayerOptions{true}) {
        Engine::Testing::DeclareFrameworkTypes();
        Engine::Device::Info().persistentDataPath = folder.Path().string();
        folder.Put("LuaCode/Probe.lua", kProbe);
        folder.Put("LuaCode/Quiet.lua", "return {New = function() return {name = 'quiet'} end}");
        // New returns a number here, which cannot serve as a script object; the bad-module test
        // relies on that.
        folder.Put("LuaCode/Nothing.lua", "return {New = function() return 7 end}");
        LuaModule::Shutdown();
        Run("calls = {}");
        // The hooks capture this fixture, so they must be reset before it is destroyed.
        Ports().instantiatePrefab = [this](const std::string& path) {
            made.push_back(path);
            return SceneObject::Create(path);
        };
        Ports().releasePrefab = [this](const std::string& path, int32_t count) {
            released.push_back(path + " " + std::to_string(count));
        };
    }
    ~Behaviours() override {
        // Script tables are dropped while their environment still exists; the module is shut down
        // last.
        LuaBehaviour::DisposeLuaTable(false);
        LuaBehaviour::PrefabDic().clear();
        Ports().instantiatePrefab = nullptr;
        Ports().releasePrefab = nullptr;
        LuaModule::Shutdown();
    }
    Value Run(const std::string& code) {
        // Only the first result is kept, and code that returns nothing gives a default Value.
        auto results = LuaModule::Instance()->_luaEnv->DoString(code);
        return results.empty() ? Value() : results.front();
    }
    /// The calls noted since the last look.
    std::vector<std::string> Taken() {
        std::vector<std::string> out;
        // The chunk puts a new table in the global before it returns the old one, so a second call
        // straight after gives an empty list. Lua lists start at 1, hence the loop bounds.
        const auto calls = Run("local c = calls calls = {} return c").AsTable();
        for (int64_t i = 1; i <= calls.Length(); ++i)
            out.push_back(calls.Get(i).AsString());
        return out;
    }

    Korvane::Testing::TempFolder folder;
    Engine::Player player;
    std::vector<std::string> made;
    std::vector<std::string> released;
};

using Calls = std::vector<std::string>;

TEST_F(Behaviours, ForwardEveryMomentToTheScriptObject) {
    auto* object = SceneObject::Create("camp");
    LuaBehaviour* b = LuaBehaviour::AddLuaComponent(object, "Probe");
    EXPECT_EQ(Taken(), Calls{"probe:Awake"});
    player.GetClock().fixedDeltaTime = 1.0 / 120;  // fixed steps in every frame
    player.Frame();
    player.Frame();
    const Calls first = Taken();
    EXPECT_EQ(first.front(), "probe:Start");
    EXPECT_NE(std::find(first.begin(), first.end(), "probe:FixedUpdate"), first.end());
    // The last two notes belong to the second frame, which shows that LateUpdate follows Update.
    // Start is the very first note, ahead of any fixed step.
    EXPECT_EQ(Calls(first.end() - 2, first.end()), (Calls{"probe:Update", "probe:LateUpdate"}));
    EXPECT_EQ(std::count(first.begin(), first.end(), "probe:Update"), 2);

    // The engine's focus callback, then the next frame's poll, both with the same value.
    player.SetFocus(false);
    // The script hears the focus change at once, before another frame runs.
    EXPECT_EQ(Taken(), Calls{"probe:Focus false"});
    player.Frame();
    auto polled = Taken();
    EXPECT_NE(std::find(polled.begin(), polled.end(), "probe:Focus false"), polled.end());
    EXPECT_FALSE(b->isFocused);

    player.SetPaused(true);
    EXPECT_EQ(Taken(), Calls{"probe:Pause true"});

    Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
    Engine::Input::Process(player);
    player.Frame();
    polled = Taken();
    EXPECT_NE(std::find(polled.begin(), polled.end(), "probe:Escape"), polled.end());
    // Input state is static, so the fed key is cleared here rather than left for later tests.
    Engine::Input::Reset();

    Engine::Destroy(object);
    player.Frame();
    // The check comes after a frame has passed since Destroy, and no other moment may follow
    // OnDestroy.
    EXPECT_EQ(Taken().back(), "probe:OnDestroy");
}

TEST_F(Behaviours, AddingTheSamePathTwiceGivesTheFirstBehaviourBack) {
    auto* object = SceneObject::Create("camp");
    LuaBehaviour* first = LuaBehaviour::AddLuaComponent(object, "Probe");
    const auto other = Run("return {name = 'other'}").AsTable();
    // The path is already registered on this object, so the given table is ignored: no second
    // component is made and Awake is not called again.
    EXPECT_EQ(LuaBehaviour::AddLuaComponentWithLuaTable(object, "Probe", other), first);
    EXPECT_EQ(Taken(), Calls{"probe:Awake"});
    EXPECT_EQ(LuaBehaviour::GetBehaviour(object, "Probe"), first);
    EXPECT_EQ(object->GetComponents<LuaBehaviour>().size(), 1u);
}

TEST_F(Behaviours, AGivenTableIsTheScriptObjectAndItsMetatableCounts) {
    auto* object = SceneObject::Create("camp");
    // The table has no Awake of its own. Lookup goes through its metatable, whose __index is
    // Probe, and the note reads the table's own name, giving "given:Awake". New is not used, since
    // it would have set the name to "probe".
    const auto table = Run("local t = setmetatable({name = 'given'}, require('Probe')) return t").AsTable();
    LuaBehaviour* b = LuaBehaviour::AddLuaComponentWithLuaTable(object, "Probe", table);
    EXPECT_EQ(Taken(), Calls{"given:Awake"});
    EXPECT_EQ(b->LuaTable()->Get("name").AsString(), "given");
}

TEST_F(Behaviours, AnInactiveObjectWakesItsBehaviourAgainWhenActivated) {
    auto* object = SceneObject::Create("camp");
    object->SetActive(false);
    // Adding to an inactive object still calls Awake at once, so the activation below produces a
    // second call.
    LuaBehaviour::AddLuaComponent(object, "Probe");
    EXPECT_EQ(Taken(), Calls{"probe:Awake"});
    Run("require('Probe').marker = true");
    object->SetActive(true);
    EXPECT_EQ(Taken(), Calls{"probe:Awake"});  // the same script object, a second Awake
}

TEST_F(Behaviours, AnEmptyPathCallsNothingAndABadModuleIsNotRegistered) {
    auto* object = SceneObject::Create("camp");
    // An empty path still makes a component and registers it under the empty key, but no script
    // object is created for it.
    LuaBehaviour* empty = LuaBehaviour::AddLuaComponent(object, "");
    player.Frame();
    EXPECT_TRUE(Taken().empty());
    EXPECT_FALSE(empty->LuaTable());
    EXPECT_EQ(LuaBehaviour::GetBehaviour(object, ""), empty);

    // Both calls throw after the component has been added: "Nothing" yields a number instead of a
    // table, and "Missing" has no file. With the empty one that makes 1 + 2 = 3 components, though
    // neither failure is found by its path.
    EXPECT_THROW(LuaBehaviour::AddLuaComponent(object, "Nothing"), Engine::Error);
    EXPECT_THROW(LuaBehaviour::AddLuaComponent(object, "Missing"), Engine::Error);
    EXPECT_EQ(LuaBehaviour::GetBehaviour(object, "Nothing"), nullptr);
    EXPECT_EQ(object->GetComponents<LuaBehaviour>().size(), 3u);  // the failed ones stay on the object
}

TEST_F(Behaviours, AScriptErrorEndsThatMomentOnlyAndIsLogged) {
    Engine::Testing::ErrorLog log;
    folder.Put("LuaCode/Faulty.lua", "return {New = function() return {Update = function() error('boom') end} end}");
    auto* object = SceneObject::Create("camp");
    LuaBehaviour::AddLuaComponent(object, "Faulty");
    LuaBehaviour::AddLuaComponent(object, "Probe");
    player.Frame();
    player.Frame();
    EXPECT_TRUE(log.Has({"boom"}));
    // Faulty raises once per frame, so two frames log two errors. It was added before Probe, and
    // Probe still gets both of its updates.
    EXPECT_EQ(log.errors.size(), 2u);
    const Calls calls = Taken();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "probe:Update"), 2);
}

TEST_F(Behaviours, RemovingOneLeavesTheObjectsMapAndTheScriptObject) {
    auto* object = SceneObject::Create("camp");
    LuaBehaviour* b = LuaBehaviour::AddLuaComponent(object, "Probe");
    // This copy of the table handle lets the test check that the script object outlives its
    // behaviour.
    const auto table = *b->LuaTable();
    LuaBehaviour::RemoveBehaviour(object, "Probe");
    player.Frame();
    EXPECT_EQ(Taken().back(), "probe:OnDestroy");
    // A Ref to a destroyed behaviour tests false, so this checks that the component itself is
    // gone.
    EXPECT_FALSE(Engine::Ref<LuaBehaviour>(b));
    EXPECT_TRUE(table.Valid());
    const auto left = LuaBehaviour::GetBehaviours(object);
    // Removing the last behaviour leaves an empty map registered for the object, which differs
    // from having no map at all.
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->empty());
}

TEST_F(Behaviours, TemplatesGiveOneInstanceUntilRemovedWithTheirObject) {
    SceneObject* camp = LuaBehaviour::Create("prefabs/camp", "Probe");
    // The template path already has an instance, so the second script is added to it and the
    // prefab hook is not called again.
    EXPECT_EQ(LuaBehaviour::Create("prefabs/camp", "Quiet"), camp);
    EXPECT_EQ(made, std::vector<std::string>{"prefabs/camp"});
    EXPECT_EQ(LuaBehaviour::GetBehaviours("prefabs/camp")->size(), 2u);
    EXPECT_TRUE(LuaBehaviour::GetBehaviour("prefabs/camp", "Quiet"));
    EXPECT_FALSE(LuaBehaviour::GetBehaviours("prefabs/none"));

    LuaBehaviour::RemoveBehaviours("prefabs/camp", false);
    // With false the object loses its map of behaviours, but it stays alive as the instance of its
    // template.
    EXPECT_FALSE(LuaBehaviour::GetBehaviours(camp));
    EXPECT_EQ(LuaBehaviour::Create("prefabs/camp", "Probe"), camp);  // kept without the flag

    // With true the instance is released with a count of 1 and destroyed. The next Create must
    // therefore call the prefab hook again, which brings made to 2.
    LuaBehaviour::RemoveBehaviours(camp, true);
    player.Frame();
    EXPECT_EQ(released, std::vector<std::string>{"prefabs/camp 1"});
    EXPECT_FALSE(Engine::Ref<SceneObject>(camp));
    EXPECT_NE(LuaBehaviour::Create("prefabs/camp", "Probe"), nullptr);
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(Behaviours, DisposingDropsEveryScriptObjectAndCallsNoOnDestroy) {
    SceneObject* camp = LuaBehaviour::Create("prefabs/camp", "Probe");
    SceneObject* gate = LuaBehaviour::Create("prefabs/gate", "Probe");
    auto* plain = SceneObject::Create("plain");
    LuaBehaviour* b = LuaBehaviour::AddLuaComponent(plain, "Probe");
    // Discards the three Awake notes, so the empty list below proves that no OnDestroy was called.
    Taken();
    LuaBehaviour::DisposeLuaTable(true);
    EXPECT_FALSE(b->LuaTable());
    player.Frame();
    EXPECT_TRUE(Taken().empty());
    // Only the two objects made from templates reach the release hook; the plain one is destroyed
    // without it.
    EXPECT_EQ(released, (std::vector<std::string>{"prefabs/camp 1", "prefabs/gate 1"}));
    EXPECT_FALSE(Engine::Ref<SceneObject>(camp));
    EXPECT_FALSE(Engine::Ref<SceneObject>(gate));
    EXPECT_FALSE(Engine::Ref<SceneObject>(plain));  // destroyed with the flag, though no template made it
    EXPECT_FALSE(LuaBehaviour::GetBehaviours(plain));
    EXPECT_TRUE(LuaBehaviour::PrefabDic().empty());
}

TEST_F(Behaviours, ADestroyedObjectStaysRegisteredAsADestroyedEntry) {
    auto* first = SceneObject::Create("a");
    LuaBehaviour::AddLuaComponent(first, "Quiet");
    Engine::Destroy(first);
    player.Frame();
    auto* second = SceneObject::Create("b");
    LuaBehaviour::AddLuaComponent(second, "Quiet");
    // The entry of the destroyed object is still counted, so code that walks this list must expect
    // dead keys.
    EXPECT_EQ(LuaBehaviour::BehaviourList().size(), 2u);
    EXPECT_EQ(LuaBehaviour::GetBehaviours(second)->size(), 1u);
}

TEST_F(Behaviours, ScriptsReachTheRegistriesAndTheComponent) {
    // A failed assert raises a Lua error out of Run, so reaching the end of the chunk means the
    // checks inside it held.
    Run(R"(
        local node = Engine.SceneObject('camp')
        local b = Korvane.LuaBehaviour.AddLuaComponent(node, 'Probe')
        assert(b.LuaPath == 'Probe' and b.LuaTable.name == 'probe' and b.isFocused)
        b.isFocused = false
        assert(Korvane.LuaBehaviour.GetBehaviour(node, 'Probe') == b)
        assert(Korvane.LuaBehaviour.GetBehaviours(node)[1] == b)
        assert(Korvane.LuaBehaviour.BehaviourList[node]['Probe'] == b)
        local t = Korvane.LuaBehaviour.AddLuaComponentWithLuaTable(node, 'Other', {name = 'mine'})
        assert(t.LuaTable.name == 'mine')
        Korvane.LuaBehaviour.Behaviours['group'] = {Probe = b}
        assert(Korvane.LuaBehaviour.Behaviours['group'].Probe == b)
        local made = Korvane.LuaBehaviour.Create('prefabs/hall', 'Quiet')
        assert(Korvane.LuaBehaviour.GetBehaviour('prefabs/hall', 'Quiet').LuaTable.name == 'quiet')
        Korvane.LuaBehaviour.RemoveBehaviour(node, 'Other')
        Korvane.LuaBehaviour.RemoveBehaviour('prefabs/hall', 'Quiet')
        Korvane.LuaBehaviour.RemoveBehaviours('prefabs/hall', true)
        Korvane.LuaBehaviour.RemoveBehaviours(node, false)
        assert(Korvane.LuaBehaviour.GetBehaviours(node) == nil)
        Korvane.LuaBehaviour.DisposeLuaTable(false)
    )");
    // One release is recorded: removing the single behaviour from the hall did not release it, and
    // removing all of them with true did.
    EXPECT_EQ(released, std::vector<std::string>{"prefabs/hall 1"});
    // The script stored an entry under 'group', and the fixture's destructor does not clear this
    // registry.
    LuaBehaviour::Behaviours().clear();
}

TEST_F(Behaviours, ThePurgePacerWaitsForFastFramesOrTheLongInterval) {
    int purges = 0;
    Ports().unloadUnusedAssets = [&] { ++purges; };
    auto* b = SceneObject::Create("camp")->AddComponent<LuaBehaviour>();
    b->intervalTimer = 1;
    b->intervalTimerForce = 3;
    player.GetClock().targetFrameRate = 30;
    for (int i = 0; i < 11; ++i) {
        player.Frame();
        b->GCHandle();
    }
    EXPECT_EQ(purges, 0);  // fast, but not yet a second
    // The loop stops at the first purge, so the fields checked below are as that purge left them:
    // the timer is back at 0, while the frame count still stands at 10.
    for (int i = 0; i < 30 && purges == 0; ++i) {
        player.Frame();
        b->GCHandle();
    }
    EXPECT_EQ(purges, 1);
    EXPECT_EQ(b->continuefullFrameCount, 10);
    EXPECT_EQ(b->lastGcTimer, 0);
    // The hook captures the local counter by reference and the fixture does not reset it, so it
    // must be cleared before the test returns.
    Ports().unloadUnusedAssets = nullptr;
}

}  // namespace
}  // namespace Korvane
