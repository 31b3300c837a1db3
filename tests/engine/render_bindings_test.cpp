#include <gtest/gtest.h>

#include "engine/device/input.h"
#include "render_fixture.h"
#include "script/env.h"
#include "script/types.h"
#include "support/declare_types.h"

namespace Engine::Testing {
namespace {

class RenderBindings : public RenderTest {
protected:
    RenderBindings() {
        DeclareEngineTypes();
        env = Script::LuaEnv::Create();
    }
    std::shared_ptr<Script::LuaEnv> env;
};

TEST_F(RenderBindings, AScriptBuildsACameraAndASpriteAndReadsTouches) {
    env->DoString(R"(
        local camera = Engine.SceneObject("camera"):AddComponent(Engine.Camera)
        camera.transform.position = Engine.Vector3(0, 0, -10)
        camera.orthographic = true
        camera.backgroundColor = Engine.Color(0, 0, 0, 1)
        local texture = Engine.Texture2D(2, 2)
        for x = 0, 1 do for y = 0, 1 do texture:SetPixel(x, y, Engine.Color(1, 0, 0, 1)) end end
        local renderer = Engine.SceneObject("sprite"):AddComponent(Engine.SpriteRenderer)
        renderer.sprite = Engine.Sprite.Create(texture, Engine.Rect(0, 0, 2, 2), Engine.Vector2(0.5, 0.5), 1)
        renderer.sortingOrder = 3
    )");
    Input::FeedTouch(InputEvent::Kind::FingerDown, 2, Vector2(7, 9));
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255)));
    const auto result = env->DoString(R"(
        local touch = Engine.Input.GetTouch(0)
        return Engine.Input.touchCount, touch.fingerId, touch.position.y, touch.phase == Engine.TouchPhase.Began,
               Engine.Screen.width
    )");
    ASSERT_EQ(result.size(), 5u);
    EXPECT_EQ(result[0].AsString(), "1");
    EXPECT_EQ(result[1].AsString(), "2");
    EXPECT_EQ(result[2].AsNumber(), 9.0);
    EXPECT_TRUE(result[3].AsBool());
    EXPECT_EQ(result[4].AsString(), std::to_string(kWidth));
}

}  // namespace
}  // namespace Engine::Testing
