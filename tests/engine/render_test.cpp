/*
 * Draws small scenes into a 64 by 48 frame and judges them by pixels, draw counts and thrown or
 * logged errors. A test places cameras and renderers in the scene, runs player.Frame(), then reads
 * the frame through the fixture, whose rows count from the bottom. The usual camera shows 10 units
 * of height, so one unit is 4.8 pixels and the view is about 13.3 units wide. Sorting layers,
 * ambient light and lightmaps are global, so tests that change them put them back at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/debug_draw.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/overlay.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

// Every texel is equal, so the expected colour does not depend on filtering or on where a pixel
// samples the texture.
std::shared_ptr<Texture2D> Solid(const Color32& colour, int32_t size = 4) {
    auto texture = std::make_shared<Texture2D>(size, size);
    texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(size * size), colour));
    return texture;
}

// Shows the whole texture centred on position. Its size in units is pixels divided by
// pixelsPerUnit: a 4 pixel texture is 4 units wide at 1, 8 units at 0.5 and half a unit at 8. The
// scene keeps the object; callers that must remove it early destroy it.
SpriteRenderer* MakeSprite(const std::shared_ptr<Texture2D>& texture, Vector3 position, int32_t order,
                           float pixelsPerUnit = 1) {
    auto* r = SceneObject::Create("sprite")->AddComponent<SpriteRenderer>();
    r->GetTransform()->SetPosition(position);
    r->sprite =
        Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                       Vector2(0.5f, 0.5f), pixelsPerUnit);
    r->sortingOrder = order;
    return r;
}

// Cameras draw in order of depth, so the red one at depth 1 clears the left half after the blue
// one has filled the frame.
TEST_F(RenderTest, AClearedCameraFillsItsViewportWithItsColour) {
    Camera* full = MakeCamera(Color(0, 0, 1, 1));
    Camera* left = MakeCamera(Color(1, 0, 0, 1));
    left->rect = Rect(0, 0, 0.5f, 1);
    left->depth = 1;
    player.Frame();
    EXPECT_TRUE(Near(Pixel(4, 4), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(kWidth - 4, 4), Color32(0, 0, 255, 255)));

    // A camera that clears nothing keeps what the cameras before it drew.
    left->clearFlags = CameraClearFlags::Nothing;
    full->backgroundColor = Color(0, 1, 0, 1);
    player.Frame();
    EXPECT_TRUE(Near(Pixel(4, 4), Color32(0, 255, 0, 255)));
}

TEST_F(RenderTest, AStackedCameraDrawsOverItsBaseInTheBaseViewport) {
    Camera* base = MakeCamera(Color(0, 0, 1, 1));
    base->rect = Rect(0.5f, 0, 0.5f, 1);
    Camera* overlay = MakeCamera(Color(1, 0, 0, 1));  // would clear everything red on its own
    // The overlay sees layer 3 alone, and its depth of -5 would place it before the base if it
    // drew on its own. In the stack it must draw after the base whatever its depth.
    overlay->cullingMask = 1 << 3;
    overlay->depth = -5;
    // At 0.5 pixels per unit the sprite is 8 units, or 38.4 pixels, across. That is wider than the
    // 32 pixel viewport but leaves rows below about 4.8 free, where the base's background is
    // checked.
    SpriteRenderer* marker = MakeSprite(Solid(Color32(0, 255, 0, 255)), Vector3(0, 0, 0), 0, 0.5f);
    marker->GetSceneObject()->SetLayer(3);
    // The base cannot see the marker, so a green pixel can only come from the overlay.
    base->cullingMask = ~(1 << 3);
    base->cameraStack.emplace_back(overlay);
    player.Frame();
    EXPECT_TRUE(Near(Pixel(2, 2), Color32(0, 0, 0, 255)));                           // outside the base viewport
    EXPECT_TRUE(Near(Pixel(kWidth - 2, 2), Color32(0, 0, 255, 255)));                // the base's background
    EXPECT_TRUE(Near(Pixel(kWidth * 3 / 4, kHeight / 2), Color32(0, 255, 0, 255)));  // the overlay's sprite
    // The overlay borrows the base viewport while drawing; its own rect stays as it was.
    EXPECT_EQ(overlay->rect, Rect(0, 0, 1, 1));
}

TEST_F(RenderTest, ATexturedQuadShowsItsTextureInTheMiddleOnly) {
    MakeCamera();
    auto texture = std::make_shared<Texture2D>(2, 2);
    // Bottom row red and green, top row blue and white: the centre samples the mean of all four.
    texture->SetPixels32(
        {Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255), Color32(255, 255, 255, 255)});
    // With point filtering each texel fills a quarter of the quad, 9.6 pixels a side, so a sample
    // 4 pixels from the centre falls well inside one colour.
    texture->SetFilterMode(FilterMode::Point);
    auto material = std::make_shared<Material>(Shader::Find("Korvane/Unlit"));
    material->SetMainTexture(texture);
    SceneObject* quad = MakeQuad(material);
    player.Frame();
    // The quad spans 4 of 10 units of height: 19 of 48 pixels around the centre.
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 4, kHeight / 2 - 4), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(kWidth / 2 + 4, kHeight / 2 - 4), Color32(0, 255, 0, 255)));
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 4, kHeight / 2 + 4), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(Pixel(2, 2), Color32(0, 0, 0, 255)));

    // The material's colour tints it; the renderer's own copy leaves the shared one alone.
    quad->GetComponent<MeshRenderer>()->material()->SetColorValue(Color(0, 1, 1, 1));
    player.Frame();
    // The top right texel is white, so it takes on exactly the tint.
    EXPECT_TRUE(Near(Pixel(kWidth / 2 + 4, kHeight / 2 + 4), Color32(0, 255, 255, 255)));
    EXPECT_EQ(material->color(), Color(1, 1, 1, 1));
}

TEST_F(RenderTest, EachSubmeshDrawsWithItsOwnMaterial) {
    MakeCamera();
    auto mesh = std::make_shared<Mesh>();
    // Two halves of 2 by 4 units share the edge between vertices 1 and 2: the left uses 0 to 3,
    // the right uses 1, 2, 4 and 5.
    mesh->SetVertices({{-2, -2, 0}, {0, -2, 0}, {0, 2, 0}, {-2, 2, 0}, {2, -2, 0}, {2, 2, 0}});
    // The count is set first, because SetTriangles rejects a submesh index outside it.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    mesh->SetTriangles({1, 5, 4, 1, 2, 5}, 1);
    // With six vertices the highest index is 5, two indices are not a triangle, and submesh 2 does
    // not exist when there are two. A rejected call must leave submesh 1 as it was, since its
    // green half is still drawn below.
    EXPECT_THROW(mesh->SetTriangles({0, 1, 6}, 1), ArgumentError);
    EXPECT_THROW(mesh->SetTriangles({0, 1}, 1), ArgumentError);
    EXPECT_THROW(mesh->SetTriangles({0, 1, 2}, 2), ArgumentError);
    EXPECT_EQ(mesh->bounds().size(), Vector3(4, 4, 0));
    auto red = std::make_shared<Material>(Shader::Find("Korvane/Unlit"));
    red->SetColorValue(Color(1, 0, 0, 1));
    // Copying takes over the shader, so only the colour has to be changed.
    auto green = std::make_shared<Material>(*red);
    green->SetColorValue(Color(0, 1, 0, 1));
    SceneObject* object = SceneObject::Create("halves");
    object->AddComponent<MeshFilter>()->mesh = mesh;
    // Materials pair with submeshes by position: red with 0, green with 1.
    object->AddComponent<MeshRenderer>()->SetSharedMaterials({red, green});
    player.Frame();
    // Five pixels is about one unit, the middle of each half.
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 5, kHeight / 2), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(kWidth / 2 + 5, kHeight / 2), Color32(0, 255, 0, 255)));
    EXPECT_EQ(red->color(), Color(1, 0, 0, 1));  // the copy is its own
}

// Both sprites cover the centre, so its colour names the one drawn last. The layer is compared
// first, then the order, then the distance from the camera.
TEST_F(RenderTest, SortingDecidesWhichSpriteIsOnTop) {
    MakeCamera();
    const int32_t front = SortingLayer::Add("Front");
    struct Case {
        // Red stays in the layer a sprite starts with; only green changes layer.
        int32_t redOrder, greenOrder, greenLayer;
        float redZ;
        Color32 expected;
    };
    // In the third case red has order 5 against 1 and still loses, because green is in the layer
    // added later. In the last, z = -1 is 9 units from the camera at z = -10, against 10 for
    // green.
    const Case cases[] = {
        {0, 1, 0, 0, Color32(0, 255, 0, 255)},  // higher order on top
        {2, 1, 0, 0, Color32(255, 0, 0, 255)},
        {5, 1, front, 0, Color32(0, 255, 0, 255)},  // a later layer wins over order
        {0, 0, 0, -1, Color32(255, 0, 0, 255)},     // equal orders: the nearer one
    };
    for (const Case& c : cases) {
        SpriteRenderer* red = MakeSprite(Solid(Color32(255, 0, 0, 255)), Vector3(0, 0, c.redZ), c.redOrder);
        SpriteRenderer* green = MakeSprite(Solid(Color32(0, 255, 0, 255)), Vector3(0, 0, 0), c.greenOrder);
        green->sortingLayerID = c.greenLayer;
        player.Frame();
        EXPECT_TRUE(Near(Centre(), c.expected)) << "red order " << c.redOrder << ", green order " << c.greenOrder;
        // Destroyed at once, or these sprites would still cover the centre in the next case.
        DestroyImmediate(red->GetSceneObject());
        DestroyImmediate(green->GetSceneObject());
    }
    // The added layer is global and would otherwise be seen by later tests.
    SortingLayer::Reset();
}

TEST_F(RenderTest, SpritesOfOneMaterialAndTextureDrawAsOneBatch) {
    MakeCamera();
    auto red = Solid(Color32(255, 0, 0, 255));
    auto blue = Solid(Color32(0, 0, 255, 255));
    // Red and blue are created in turn with equal orders, so drawing in creation order would break
    // the batch at every sprite. The rows lie 2 units, or 9.6 pixels, from the centre, which is
    // why the checks look 10 pixels away.
    for (int i = 0; i < 50; ++i) {
        MakeSprite(red, Vector3(static_cast<float>(i % 10) - 5, -2, 0), 0, 8);
        MakeSprite(blue, Vector3(static_cast<float>(i % 10) - 5, 2, 0), 0, 8);
    }
    player.Frame();
    EXPECT_EQ(Graphics::drawCalls(), 2);
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2 - 10), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2 + 10), Color32(0, 0, 255, 255)));

    // A property block takes a sprite out of its batch.
    SpriteRenderer* odd = MakeSprite(red, Vector3(0, -2, 0), 0, 8);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0, 1, 0, 1));
    odd->SetPropertyBlock(block);
    player.Frame();
    // One batch of red, one of blue, and the sprite with the block by itself.
    EXPECT_EQ(Graphics::drawCalls(), 3);
}

TEST_F(RenderTest, RenderersOutsideTheViewOrTheCullingMaskAreNotDrawn) {
    Camera* camera = MakeCamera();
    // The view reaches 5 * 64 / 48, about 6.7 units, to each side. This sprite spans 38 to 42, so
    // it is culled by its bounds, while the other is in view and is left out by its layer.
    SpriteRenderer* far = MakeSprite(Solid(Color32(255, 0, 0, 255)), Vector3(40, 0, 0), 0);
    SpriteRenderer* hidden = MakeSprite(Solid(Color32(0, 255, 0, 255)), Vector3(0, 0, 0), 0);
    hidden->GetSceneObject()->SetLayer(5);
    camera->cullingMask = ~(1 << 5);
    player.Frame();
    EXPECT_EQ(Graphics::drawCalls(), 0);
    EXPECT_FALSE(far->isVisible());
    EXPECT_TRUE(Near(Centre(), Color32(0, 0, 0, 255)));
    // -1 has every bit set, so layer 5 is drawn again. The far sprite stays out of view.
    camera->cullingMask = -1;
    player.Frame();
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_TRUE(Near(Centre(), Color32(0, 255, 0, 255)));
}

TEST_F(RenderTest, AShaderThatDoesNotCompileIsLoggedByNameAndIsNone) {
    // Created before the shaders, so that it is there to catch their errors.
    ErrorLog log;
    const char* broken = R"(
#ifdef VERTEX
void main() { gl_Position = vec4(k_Position, 1.0) }
#endif
#ifdef FRAGMENT
void main() { k_Target = vec4(1.0); }
#endif
)";
    // The vertex stage lacks a semicolon. The failure is reported through a null result and the
    // log, not by an exception.
    EXPECT_EQ(Shader::Create("Test/Broken", broken), nullptr);
    EXPECT_EQ(Shader::Create("Test/BadPragma", "#pragma blend sideways\n"), nullptr);
    // One error per failed shader; more would mean that a fault is reported twice.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("\"Test/Broken\""), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[1].find("sideways"), std::string::npos) << log.errors[1];
    // A failed shader must not be registered, or a later lookup would hand out something that
    // cannot draw.
    EXPECT_EQ(Shader::Find("Test/Broken"), nullptr);
}

TEST_F(RenderTest, KeywordsChooseAShaderVariant) {
    MakeCamera();
    // The same fragment source gives red or blue depending on whether TINT_RED is defined, so the
    // colour tells which variant ran.
    auto shader = Shader::Create("Test/Keyword", R"(
#pragma pass Main
#pragma keywords TINT_RED
#ifdef VERTEX
void main() { gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0); }
#endif
#ifdef FRAGMENT
void main() {
#ifdef TINT_RED
    k_Target = vec4(1.0, 0.0, 0.0, 1.0);
#else
    k_Target = vec4(0.0, 0.0, 1.0, 1.0);
#endif
}
#endif
)");
    ASSERT_NE(shader, nullptr);
    auto material = std::make_shared<Material>(shader);
    MakeQuad(material);
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(0, 0, 255, 255)));
    // The quad shares this material, so the keyword takes effect in the next frame without
    // touching the renderer.
    material->EnableKeyword("TINT_RED");
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255)));
}

// The camera swaps the shader but keeps the values of each material. The replacement halves
// _Color, so red 1.0 comes out as 0.5, about 128, which neither the plain material nor a missing
// value would give.
TEST_F(RenderTest, AReplacementShaderDrawsInPlaceOfEveryMaterialsWithItsValues) {
    Camera* camera = MakeCamera();
    auto material = std::make_shared<Material>(Shader::Find("Korvane/Unlit"));
    material->SetColorValue(Color(1, 0, 0, 1));
    MakeQuad(material);
    camera->SetReplacementShader(Shader::Create("Test/Halve", R"(
uniform vec4 _Color;
#ifdef VERTEX
void main() { gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0); }
#endif
#ifdef FRAGMENT
void main() { k_Target = vec4(_Color.rgb * 0.5, 1.0); }
#endif
)"));
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(128, 0, 0, 255)));
    // The material itself was never changed, so full red returns.
    camera->ResetReplacementShader();
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 0, 0, 255)));
}

TEST_F(RenderTest, ABlitWithAMaterialReachesTheRenderTexture) {
    // The vertex stage uses the positions as clip coordinates and applies no camera matrix, as a
    // blit has no camera. Depth testing and culling are off so that neither can drop the geometry.
    auto invert = Shader::Create("Test/Invert", R"(
#pragma ztest always
#pragma cull off
uniform sampler2D _MainTex;
uniform float _Amount;
#ifdef VERTEX
out vec2 uv;
void main() { uv = k_UV; gl_Position = vec4(k_Position.xy, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
in vec2 uv;
void main() { vec4 c = texture(_MainTex, uv); k_Target = vec4(mix(c.rgb, 1.0 - c.rgb, _Amount), 1.0); }
#endif
)");
    ASSERT_NE(invert, nullptr);
    Material material(invert);
    // At 1 the mix is fully inverted: (255, 64, 0) becomes (0, 191, 255). At 0 the source would
    // pass unchanged, so the result also shows that the float arrived.
    material.SetFloat("_Amount", 1);
    auto target = RenderTexture::GetTemporary(8, 8);
    Graphics::Blit(Solid(Color32(255, 64, 0, 255)), target, &material);
    // ReadPixels copies from the bound target, so the render texture has to be bound first.
    RenderTexture::Bind(target.get());
    Texture2D readBack(8, 8);
    readBack.ReadPixels(0, 0, 8, 8);
    EXPECT_TRUE(Near(Color32(readBack.GetPixel(4, 4)), Color32(0, 191, 255, 255)));
    RenderTexture::ReleaseTemporary(target);
    // A released texture goes back to a pool, and a request of the same size gets that same
    // object. The local pointer keeps it alive for the comparison.
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), target);
}

TEST_F(RenderTest, ACameraDrawsIntoItsTargetTexture) {
    Camera* camera = MakeCamera(Color(0, 1, 0, 1));
    camera->targetTexture = std::make_shared<RenderTexture>(16, 16);
    Camera* screen = MakeCamera(Color(0, 0, 0, 1));
    screen->depth = 1;
    player.Frame();
    // Only the black camera draws to the display, so green here would mean that the first camera
    // missed its target.
    EXPECT_TRUE(Near(Centre(), Color32(0, 0, 0, 255)));
    // A null destination stands for the display, which makes the texture's content readable
    // through the usual pixel helper.
    Graphics::Blit(camera->targetTexture, nullptr);
    EXPECT_TRUE(Near(Centre(), Color32(0, 255, 0, 255)));

    // A target first made because a draw samples it leaves that draw's own target bound.
    camera->targetTexture.reset();
    // With the second camera gone and the target reset, the green camera draws to the display.
    DestroyImmediate(screen->GetSceneObject());
    auto material = std::make_shared<Material>(Shader::Find("Korvane/Unlit"));
    material->SetMainTexture(std::make_shared<RenderTexture>(4, 4));
    MakeQuad(material);
    player.Frame();
    // The camera clears to green, so zeros at the centre prove that the quad was drawn there,
    // showing a new and empty render texture.
    EXPECT_TRUE(Near(Centre(), Color32(0, 0, 0, 0)));
}

TEST_F(RenderTest, ScreenAndWorldPointsConvertBothWays) {
    Camera* ortho = MakeCamera();
    // The point lies on the top edge of the view, since half its height is 5, and maps to x = 32
    // and y = 48. The z of a screen point is the distance from the camera, 0 - (-10) = 10, not a
    // depth between 0 and 1.
    const Vector3 screen = ortho->WorldToScreenPoint(Vector3(0, 5, 0));
    EXPECT_NEAR(screen.x, kWidth / 2.0f, 1e-3f);
    EXPECT_NEAR(screen.y, kHeight, 1e-3f);
    EXPECT_NEAR(screen.z, 10, 1e-3f);
    // The bottom left corner at distance 10 is y = -5 and x = -5 * 64 / 48, about -6.67.
    const Vector3 back = ortho->ScreenToWorldPoint(Vector3(0, 0, 10));
    EXPECT_NEAR(back.y, -5, 1e-3f);
    EXPECT_NEAR(back.x, -5.0f * kWidth / kHeight, 1e-3f);

    Camera* perspective = MakeCamera();
    perspective->orthographic = false;
    perspective->GetTransform()->SetPosition(Vector3(1, 2, -10));
    // The points lie 10, 15 and 30 units in front of the camera. In perspective the way back needs
    // that distance, which the screen point carries in z.
    for (const Vector3 world : {Vector3(1, 2, 0), Vector3(3, -1, 5), Vector3(-2, 4, 20)}) {
        const Vector3 p = perspective->WorldToScreenPoint(world);
        const Vector3 again = perspective->ScreenToWorldPoint(p);
        EXPECT_NEAR(again.x, world.x, 1e-2f);
        EXPECT_NEAR(again.y, world.y, 1e-2f);
        EXPECT_NEAR(again.z, world.z, 1e-2f);
    }
    // Through the middle of the screen the ray runs straight along +z, and it starts on the near
    // plane, not at the camera.
    const Ray ray = perspective->ScreenPointToRay(Vector3(kWidth / 2.0f, kHeight / 2.0f, 0));
    EXPECT_NEAR(ray.direction.z, 1, 1e-4f);
    EXPECT_NEAR(ray.origin.z, -10 + perspective->nearClipPlane, 1e-3f);
}

TEST_F(RenderTest, ALitCubeIsBrighterOnTheSideFacingTheLight) {
    Camera* camera = MakeCamera();
    camera->orthographic = false;
    RenderSettings::SetAmbientLight(Color(0.1f, 0.1f, 0.1f, 1));
    // Turned by 45 degrees, the cube shows two faces. The left normal points along (-1, 0, -1), in
    // full light, and the right one is at a right angle to it and gets none. The right face is
    // left with ambient light, 0.1 * 255, about 25.
    RenderSettings::SetLight(Vector3(-1, 0, -1), Color(1, 1, 1, 1));
    SceneObject* cube = SceneObject::Create("cube");
    cube->AddComponent<MeshFilter>()->mesh = Mesh::Cube();
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Korvane/Lit")));
    cube->GetTransform()->SetEulerAngles(Vector3(0, 45, 0));
    cube->GetTransform()->SetLocalScale(Vector3(4, 4, 4));
    player.Frame();
    const Color32 left = Pixel(kWidth / 2 - 6, kHeight / 2);
    const Color32 right = Pixel(kWidth / 2 + 6, kHeight / 2);
    EXPECT_GT(left.r, right.r + 40);
    EXPECT_GE(right.r, 20);  // ambient light alone

    // Baked light takes the place of both lights.
    LightmapSettings::lightmaps() = {Solid(Color32(0, 128, 0, 255))};
    // Index 0 selects the one lightmap set above.
    cube->GetComponent<MeshRenderer>()->lightmapIndex = 0;
    player.Frame();
    // Both faces must match the map exactly; any remaining direct light would make the left one
    // brighter.
    for (const Color32 side : {Pixel(kWidth / 2 - 6, kHeight / 2), Pixel(kWidth / 2 + 6, kHeight / 2)})
        EXPECT_TRUE(Near(side, Color32(0, 128, 0, 255)));
    LightmapSettings::lightmaps().clear();
    RenderSettings::SetAmbientLight(Color(0, 0, 0, 1));
}

TEST_F(RenderTest, LabelsDrawLatinAndChineseText) {
    MakeCamera();
    // The label is queued here and drawn by the next frame, over what the camera has drawn.
    Overlay::Label(Vector2(2, 10), "Hi 你好", 24, Color(1, 1, 1, 1));
    player.Frame();
    int lit = 0;
    // Adds 1 for each pixel whose red is above 128. The background is black, so this counts pixels
    // of the text.
    for (const Color32& p : display.ReadFrame())
        lit += p.r > 128;
    EXPECT_GT(lit, 30);
    // Measured at the same size, two Chinese characters must be wider than two Latin letters.
    EXPECT_GT(Overlay::Measure("你好", 24).x, Overlay::Measure("Hi", 24).x);
    player.Frame();  // a label lasts one frame
    lit = 0;
    for (const Color32& p : display.ReadFrame())
        lit += p.r > 128;
    EXPECT_EQ(lit, 0);
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

// The primitive and the debug lines are checked in turn, with the sphere removed before the lines
// are drawn.
TEST_F(RenderTest, PrimitivesAndDebugLinesDraw) {
    MakeCamera()->orthographic = false;
    SceneObject* sphere = Primitives::Create(PrimitiveType::Sphere);
    sphere->GetTransform()->SetLocalScale(Vector3(3, 3, 3));
    // Ambient light of 0.5 alone brings a white surface to about 127, so the check for more than
    // 100 does not depend on the direct light.
    RenderSettings::SetAmbientLight(Color(0.5f, 0.5f, 0.5f, 1));
    player.Frame();
    EXPECT_GT(Centre().r, 100);
    EXPECT_TRUE(Near(Pixel(1, 1), Color32(0, 0, 0, 255)));
    RenderSettings::SetAmbientLight(Color(0, 0, 0, 1));

    DestroyImmediate(sphere);
    DebugDraw::Line(Vector3(-10, 0, 0), Vector3(10, 0, 0), Color(0, 1, 0, 1));
    // The last argument is how long the line stays; the line above leaves it out and lasts a
    // single frame.
    DebugDraw::Line(Vector3(0, -10, 0), Vector3(0, 10, 0), Color(0, 0, 1, 1), 1.0f);
    player.Frame();
    EXPECT_EQ(DebugDraw::Count(), 1u);  // the one-frame line is gone, the timed one stays
    bool green = false;
    // World height 0 falls on the border between rows 23 and 24, and either may be filled, so one
    // green row is enough. Column 2 is far from the vertical blue line.
    for (int y = kHeight / 2 - 1; y <= kHeight / 2; ++y)
        green = green || Pixel(2, y).g > 200;
    EXPECT_TRUE(green);
    player.Frame();
    // Both rows must be dark now, as the line could have been in either.
    for (int y = kHeight / 2 - 1; y <= kHeight / 2; ++y)
        EXPECT_LT(Pixel(2, y).g, 50);
}

}  // namespace
}  // namespace Engine::Testing

namespace Engine::Testing {
namespace {

// Red fills the lower half and blue the upper, so an image saved upside down would swap the two
// colours when read back.
TEST_F(RenderTest, AScreenshotHoldsTheLastFrameTopRowFirst) {
    Camera* bottom = MakeCamera(Color(1, 0, 0, 1));
    bottom->rect = Rect(0, 0, 1, 0.5f);
    Camera* top = MakeCamera(Color(0, 0, 1, 1));
    top->rect = Rect(0, 0.5f, 1, 0.5f);
    player.Frame();
    // The process id keeps test runs at the same time from writing to one file.
    const auto path = std::filesystem::temp_directory_path() / ("korvane-shot-" + std::to_string(getpid()) + ".png");
    display.SaveScreenshot(path.string());
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(path);
    // The starting size does not matter: LoadImage resizes the texture to the image.
    Texture2D shot(1, 1);
    ASSERT_TRUE(shot.LoadImage(png));
    ASSERT_EQ(shot.width(), kWidth);
    ASSERT_EQ(shot.height(), kHeight);
    // GetPixel counts rows from the bottom, so row 2 belongs to the red half.
    EXPECT_TRUE(Near(Color32(shot.GetPixel(2, 2)), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Color32(shot.GetPixel(2, kHeight - 2)), Color32(0, 0, 255, 255)));
    // The folder does not exist, and a failed write must throw, not pass in silence.
    EXPECT_THROW(display.SaveScreenshot("/nonexistent-folder/shot.png"), IoError);
}

}  // namespace
}  // namespace Engine::Testing
