/*
 * Drives the renderer and touch input from Lua and checks the outcome in C++, through pixels, draw
 * counts and values the script returns. A script builds the scene, player.Frame() draws it and
 * takes in the input, and a second script call may read the new state. The fixture declares the
 * engine types before it creates the Lua environment, and both scripts and C++ act on the same
 * player.
 */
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
    // A member of the derived fixture, so it is released before the player and display of the base
    // class.
    std::shared_ptr<Script::LuaEnv> env;
};

TEST_F(RenderBindings, AScriptBuildsACameraAndASpriteAndReadsTouches) {
    // The texture is 2 by 2 pixels at 1 pixel per unit with its pivot in the middle, so the sprite
    // covers 2 by 2 units around the origin, which the camera shows at the centre.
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
    // Fed before the frame, so that the script sees the touch in its Began phase once the frame
    // has run.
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
    // Touches are indexed by position in the list: finger 2 is the only one down, so it is touch 0
    // but keeps its own id.
    EXPECT_EQ(result[1].AsString(), "2");
    EXPECT_EQ(result[2].AsNumber(), 9.0);
    EXPECT_TRUE(result[3].AsBool());
    EXPECT_EQ(result[4].AsString(), std::to_string(kWidth));
}

TEST_F(RenderBindings, AScriptDrawsEqualCubesAsOneInstancedDrawWithBlocksPerMaterialSlot) {
    // The cubes stand at x = 1 * 4 - 6 = -2 and 2 * 4 - 6 = 2, and are 3 units wide, so a gap of
    // one unit separates them. They share mesh and material; the colour of each comes from a
    // property block on material slot 0.
    env->DoString(R"(
        local camera = Engine.SceneObject("camera"):AddComponent(Engine.Camera)
        camera.transform.position = Engine.Vector3(0, 0, -10)
        camera.orthographic = true
        camera.orthographicSize = 5
        camera.backgroundColor = Engine.Color(0, 0, 0, 1)
        local material = Engine.Material(Engine.Shader.Find("Korvane/Unlit"))
        material.enableInstancing = true
        local mesh = Engine.Mesh.Cube()
        for i, colour in ipairs({Engine.Color(1, 0, 0, 1), Engine.Color(0, 0, 1, 1)}) do
            local cube = Engine.SceneObject("cube")
            cube.transform.position = Engine.Vector3(i * 4 - 6, 0, 0)
            cube.transform.localScale = Engine.Vector3(3, 3, 3)
            cube:AddComponent(Engine.MeshFilter).sharedMesh = mesh
            local renderer = cube:AddComponent(Engine.MeshRenderer)
            renderer.sharedMaterial = material
            local block = Engine.MaterialPropertyBlock()
            block:SetColor("_Color", colour)
            renderer:SetPropertyBlock(block, 0)
        end
    )");
    player.Frame();
    // One draw call for two colours: the block values must travel per instance and not split the
    // draw.
    EXPECT_EQ(env->DoString("return Engine.Graphics.drawCalls")[0].AsString(), "1");
    // The view is 10 units over 48 pixels, or 4.8 pixels per unit, so 10 pixels is about 2.1
    // units, well inside either cube.
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 10, kHeight / 2), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(kWidth / 2 + 10, kHeight / 2), Color32(0, 0, 255, 255)));
}

}  // namespace
}  // namespace Engine::Testing
