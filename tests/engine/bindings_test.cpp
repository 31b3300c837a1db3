/*
 * Runs Lua snippets against a live scene and checks, mostly from C++, that they created, moved,
 * called and destroyed real engine objects. The fixture first declares the types to the global
 * registry, then creates a Lua environment for the test. Snippets assign globals rather than
 * locals, so a later Run can use the node or mover that an earlier one made.
 */
#include <gtest/gtest.h>

#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "script/bindings.h"
#include "script/class_builder.h"
#include "script/env.h"
#include "support/declare_types.h"

namespace Engine {
namespace {

// Update moves the object by speed along world x without scaling by frame time, so a position
// follows from the number of frames alone. calls and heard record what reached the two methods.
struct Mover : Component {
    float speed = 1;
    int calls = 0;
    std::string heard;
    void Update() override { GetTransform()->Translate({speed, 0, 0}, Space::World); }
    void Ping() { ++calls; }
    void Hear(const std::string& text) { heard = text; }
};

// The registry is global while the fixture is built anew for each test, so the flag keeps the
// types from being declared again by the next test.
void Declare() {
    static bool done = false;
    if (done) return;
    done = true;
    Testing::DeclareEngineTypes();
    Script::Types& types = Script::Types::Global();
    types.Class<Mover, Component>("Korvane.Mover")
        .Setting("speed", &Mover::speed)
        .Method("Ping", &Mover::Ping)
        .Method("Hear", &Mover::Hear);
}

class SceneBindings : public ::testing::Test {
protected:
    SceneBindings() : player(PlayerOptions{true}) {
        Declare();
        env = Script::LuaEnv::Create();
    }
    // Gives back the first value the snippet returns, or a default Value when it returns none.
    Script::Value Run(const std::string& code) {
        auto results = env->DoString(code);
        return results.empty() ? Script::Value() : results.front();
    }
    Player player;
    std::shared_ptr<Script::LuaEnv> env;
};

TEST_F(SceneBindings, ScriptsBuildObjectsAddComponentsAndMoveThem) {
    Run(R"(
        node = Engine.SceneObject("camp")
        node.transform.position = Engine.Vector3(1, 0, 2)
        mover = node:AddComponent(Korvane.Mover)
        mover.speed = 2
    )");
    player.Frame();
    player.Frame();
    SceneObject* camp = SceneObject::Find("camp");
    ASSERT_NE(camp, nullptr);
    // x starts at 1 and each of the two frames adds a speed of 2: 1 + 2 + 2 = 5.
    EXPECT_EQ(camp->GetTransform()->Position(), Vector3(5, 0, 2));
    EXPECT_TRUE(Run("return node:GetComponent(Korvane.Mover) == mover and mover.gameObject == node").AsBool());
    EXPECT_TRUE(Run("return node:GetComponent(Engine.Transform) == node.transform").AsBool());
}

TEST_F(SceneBindings, CallsByNameReachDeclaredMethods) {
    Run(R"(
        node = Engine.SceneObject("listener")
        mover = node:AddComponent(Korvane.Mover)
        mover:Invoke("Ping", 0)
        node:SendMessage("Hear", "hello")
    )");
    auto* mover = SceneObject::Find("listener")->GetComponent<Mover>();
    EXPECT_EQ(mover->heard, "hello");
    EXPECT_EQ(mover->calls, 0);  // a delayed call never runs inside its caller
    player.Frame();
    EXPECT_EQ(mover->calls, 1);
}

TEST_F(SceneBindings, DestroyedObjectsAreRecognisedAndRefuseUse) {
    Run("node = Engine.SceneObject('gone') Engine.SceneObject.DestroyImmediate(node)");
    EXPECT_FALSE(Run("return Engine.SceneObject.IsAlive(node)").AsBool());
    try {
        Run("return node.name");
        // FAIL returns from the test, so a snippet that raises no error cannot slip through as a
        // pass.
        FAIL();
    } catch (const Script::LuaError& e) {
        EXPECT_NE(e.Message().find("Engine.SceneObject.name: the object has been destroyed"), std::string::npos);
    }
}

TEST_F(SceneBindings, TheAppQuitsFromAScript) {
    Run("Engine.App.Quit()");
    // No frame is run first: the request must be visible as soon as the script returns.
    EXPECT_TRUE(player.QuitRequested());
    EXPECT_EQ(player.ExitCode(), 0);
}

}  // namespace
}  // namespace Engine
