/*
 * Drives the UI toolkit and its tweens from Lua and checks the outcome from both sides: pixels and
 * fed touches in C++, and values the script returns. Each test runs one chunk that builds objects
 * and leaves what it needs in Lua globals, then advances the player, then runs a second chunk that
 * returns those globals for checking. The fixture keeps one Lua environment for the whole test,
 * which is what lets the later chunk see the earlier one's state.
 */
#include <gtest/gtest.h>

#include "script/env.h"
#include "support/declare_types.h"
#include "ui_fixture.h"

namespace Engine::Testing {
namespace {

class UIBindings : public UITest {
protected:
    UIBindings() {
        // The engine types are declared before the environment is created, and the scripts reach
        // them through the Engine table.
        DeclareEngineTypes();
        MakeCamera(Color(0, 0, 0, 1));
        env = Script::LuaEnv::Create();
    }
    ~UIBindings() override {
        // Tweens and UI objects can hold functions a script gave them, so they are cleared while
        // the Lua environment is still alive.
        UI::TweenManager::Clean();
        UI::Stage::Dispose();
        env->Dispose();
    }
    std::shared_ptr<Script::LuaEnv> env;
};

TEST_F(UIBindings, AScriptBuildsAUIAndAFedTouchClicksItsButton) {
    // The button covers pixels 8 to 24 both ways on a 64 x 48 blue back. Its red face is not
    // touchable, so a touch there belongs to the button itself.
    env->DoString(R"(
        local UI = Engine.UI
        panel = UI.Component()
        panel:SetSize(64, 48)
        UI.Root.inst:AddChild(panel)
        local back = UI.Graph()
        back:SetSize(64, 48)
        back:DrawRect(0, Engine.Color(0, 0, 0, 0), Engine.Color(0, 0, 1, 1))
        panel:AddChild(back)
        button = UI.Button()
        button.name = "ok"
        button:SetXY(8, 8)
        button:SetSize(16, 16)
        local face = UI.Graph()
        face:SetSize(16, 16)
        face:DrawRect(0, Engine.Color(0, 0, 0, 0), Engine.Color(1, 0, 0, 1))
        face.touchable = false
        button:AddChild(face)
        panel:AddChild(button)
        clicks, sender, sounds = 0, nil, {}
        button.onClick:Add(function(context)
            clicks = clicks + 1
            sender = context.sender.name
        end)
        UI.Button.onPlayDefaultSound:Add(function() sounds[#sounds + 1] = "default" end)
        UI.Button.onPlaySound:Add(function(name) sounds[#sounds + 1] = name end)
        panel._peerTable = {role = "main"}
    )");
    Tap(12, 12);
    Tap(40, 40);  // the blue back: no click
    player.Frame();
    EXPECT_TRUE(Near(At(12, 12), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(At(40, 40), Color32(0, 0, 255, 255)));
    // Child indices count from 0: the back is 0 and the button 1. Finger 7 never touched, so it
    // has no target, and the role read back shows that a table stored on the object from Lua stays
    // with it.
    const auto result = env->DoString(R"(
        return clicks, sender, sounds[1], panel:GetChildAt(1) == button, panel:GetChild("ok").name,
               Engine.UI.Stage.touchTarget(7) == nil, panel.numChildren, panel._peerTable.role
    )");
    // Stops the test here if values are missing, since the lines below index all eight.
    ASSERT_EQ(result.size(), 8u);
    EXPECT_EQ(result[0].AsInteger(), 1);
    EXPECT_EQ(result[1].AsString(), "ok");
    EXPECT_EQ(result[2].AsString(), "default");
    EXPECT_TRUE(result[3].AsBool());  // one object is always the same Lua value, typed as it is
    EXPECT_EQ(result[4].AsString(), "ok");
    EXPECT_TRUE(result[5].AsBool());
    EXPECT_EQ(result[6].AsInteger(), 2);
    EXPECT_EQ(result[7].AsString(), "main");

    // A wrong index is a Lua error that names the member, not a crash.
    EXPECT_THROW(env->DoString("panel:GetChildAt(9)"), Script::LuaError);
}

TEST_F(UIBindings, ScriptsTweenObjectsAndKillTweensByTarget) {
    env->DoString(R"(
        local UI = Engine.UI
        box = UI.Graph()
        box:SetSize(4, 4)
        UI.Root.inst:AddChild(box)
        steps, done = 0, false
        UI.TweenManager.Move(box, Engine.Vector2(40, 0), 1):SetEase(Engine.Ease.Linear)
            :OnUpdate(function(t) steps = steps + 1 end)
            :OnComplete(function(t) done = true end)
        other = UI.Graph()
        UI.TweenManager.Fade(other, 0, 1)
        UI.TweenManager.Kill(other)
    )");
    // The first step starts the tween; every later one adds a fixed frame of 1/30 s.
    App::SetTargetFrameRate(30);
    player.Frame();
    const int half = 15;
    // Fifteen frames of 1/30 s are half of the 1 s move, so x is 40 * 0.5 = 20.
    for (int i = 0; i < half; ++i)
        player.Frame();
    auto result = env->DoString("return box.x, done, Engine.UI.TweenManager.IsTweening(box), other.alpha");
    EXPECT_NEAR(result[0].AsNumber(), 20.0, 0.01);
    EXPECT_FALSE(result[1].AsBool());
    EXPECT_TRUE(result[2].AsBool());
    // The fade was killed before a frame ran, so the alpha is still at its initial 1.
    EXPECT_EQ(result[3].AsNumber(), 1.0);
    for (int i = 0; i < half; ++i)
        player.Frame();
    result = env->DoString("return box.x, done, steps, Engine.UI.TweenManager.runningCount");
    // The starting step reports an update too: 2 * 15 + 1 = 31.
    EXPECT_EQ(result[2].AsInteger(), 2 * half + 1);
    EXPECT_FLOAT_EQ(static_cast<float>(result[0].AsNumber()), 40);
    EXPECT_TRUE(result[1].AsBool());
    EXPECT_EQ(result[3].AsInteger(), 0);
}

}  // namespace
}  // namespace Engine::Testing
