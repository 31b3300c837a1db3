// Drawing meshes the two ways that many units need: equal draws as one instanced draw, and
// meshes that bones move.
#include <gtest/gtest.h>

#include "engine/render/cubemap.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/transform.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

/// The pixel column of a world x for MakeCamera's view: 10 units over 48 pixels, x = 0 in the
/// middle of 64 columns.
int32_t Column(float x) { return static_cast<int32_t>(32 + x * 4.8f); }

TEST_F(RenderTest, EqualDrawsOfAnInstancingMaterialGoAsOneDrawWithTheirOwnValues) {
    MakeCamera();
    auto material = std::make_shared<Material>(Shader::Find("Korvane/Unlit"));
    material->enableInstancing = true;
    const auto mesh = Mesh::Cube();
    const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 4; ++i) {
        SceneObject* cube = SceneObject::Create("cube");
        cube->GetTransform()->SetPosition(Vector3(static_cast<float>(i - 1) * 3 - 1, 0, 0));
        cube->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
        cube->AddComponent<MeshFilter>()->mesh = mesh;
        auto* r = cube->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        if (i < 3) {  // the last one takes the material's own colour
            MaterialPropertyBlock block;
            block.SetColor("_Color", colours[i]);
            r->SetPropertyBlock(block);
        }
        renderers.push_back(r);
    }
    material->SetColorValue(Color(1, 1, 0, 1));
    const auto check = [&] {
        EXPECT_TRUE(Near(Pixel(Column(-4), 24), Color32(255, 0, 0, 255)));
        EXPECT_TRUE(Near(Pixel(Column(-1), 24), Color32(0, 255, 0, 255)));
        EXPECT_TRUE(Near(Pixel(Column(2), 24), Color32(0, 0, 255, 255)));
        EXPECT_TRUE(Near(Pixel(Column(5), 24), Color32(255, 255, 0, 255)));
    };
    player.Frame();
    EXPECT_EQ(Graphics::drawCalls(), 1);
    check();

    // Without the flag, or in a pass without an instanced variant, each draws alone.
    material->enableInstancing = false;
    player.Frame();
    EXPECT_EQ(Graphics::drawCalls(), 4);
    check();
    auto plain = std::make_shared<Material>(Shader::Create("Plain", R"(
uniform vec4 _Color;
#ifdef VERTEX
void main() { gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0); }
#endif
#ifdef FRAGMENT
void main() { k_Target = _Color; }
#endif
)"));
    plain->enableInstancing = true;
    plain->SetColorValue(Color(1, 1, 0, 1));
    for (MeshRenderer* r : renderers)
        r->SetSharedMaterial(plain);
    player.Frame();
    EXPECT_EQ(Graphics::drawCalls(), 4);
    check();
}

/// A strip from x = 0 to 1 whose right edge follows bone 1; bone 0 stands at the origin.
std::shared_ptr<Mesh> Strip() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, -1, 0}, {1, -1, 0}, {1, 1, 0}, {0, 1, 0}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    BoneWeight left;
    BoneWeight right;
    right.boneIndex0 = 1;
    mesh->SetBoneWeights({left, right, right, left});
    mesh->SetBindposes({Matrix4x4::identity, Matrix4x4::Translate(Vector3(-1, 0, 0))});
    return mesh;
}

TEST_F(RenderTest, ASkinnedMeshFollowsItsBonesAndIsCulledByItsBounds) {
    MakeCamera();
    SceneObject* body = SceneObject::Create("body");
    body->GetTransform()->SetPosition(Vector3(-2, 0, 0));
    SceneObject* hip = SceneObject::Create("hip");
    hip->GetTransform()->SetParent(body->GetTransform());
    hip->GetTransform()->SetLocalPosition(Vector3(0, 0, 0));
    SceneObject* hand = SceneObject::Create("hand");
    hand->GetTransform()->SetParent(hip->GetTransform());
    hand->GetTransform()->SetLocalPosition(Vector3(1, 0, 0));
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    skin->sharedMesh = Strip();
    skin->bones = {hip->GetTransform(), hand->GetTransform()};
    skin->rootBone = hip->GetTransform();
    skin->localBounds = Bounds(Vector3(2, 0, 0), Vector3(6, 3, 1));
    auto material = std::make_shared<Material>(Shader::Find("Korvane/Unlit"));
    material->SetColorValue(Color(1, 0, 0, 1));
    skin->SetSharedMaterial(material);

    player.Frame();
    EXPECT_TRUE(Near(Pixel(Column(-1.5f), 24), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(Column(0), 24), Color32(0, 0, 0, 255)));

    hand->GetTransform()->SetLocalPosition(Vector3(3, 0, 0));  // stretches the strip to x = 1
    player.Frame();
    EXPECT_TRUE(Near(Pixel(Column(0), 24), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(Column(1.5f), 24), Color32(0, 0, 0, 255)));
    EXPECT_TRUE(skin->isVisible());

    // Its own copies of its materials are made once and leave the shared one alone.
    const auto own = skin->materials();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_NE(own[0], material);
    EXPECT_EQ(skin->materials()[0], own[0]);
    own[0]->SetColorValue(Color(0, 1, 0, 1));
    player.Frame();
    EXPECT_TRUE(Near(Pixel(Column(0), 24), Color32(0, 255, 0, 255)));
    EXPECT_EQ(material->color(), Color(1, 0, 0, 1));

    // Its box follows the root bone: moved out of view, the mesh is not drawn at all.
    hip->GetTransform()->SetLocalPosition(Vector3(0, 40, 0));
    player.Frame();
    EXPECT_EQ(Graphics::drawCalls(), 0);
}

TEST_F(RenderTest, AShaderSamplesTheReflectionCubeByDirection) {
    MakeCamera();
    auto cube = std::make_shared<Cubemap>(2);
    for (int32_t face = 0; face < 6; ++face) {
        const Color32 colour =
            face == static_cast<int32_t>(CubemapFace::NegativeZ) ? Color32(255, 128, 0, 255) : Color32(0, 0, 255, 255);
        cube->SetPixels32(static_cast<CubemapFace>(face), std::vector<Color32>(4, colour));
    }
    RenderSettings::SetCustomReflection(cube);
    EXPECT_EQ(RenderSettings::customReflection(), cube);
    auto material = std::make_shared<Material>(Shader::Create("Test/Reflect", R"(
uniform samplerCube k_ReflectionCube;
#ifdef VERTEX
void main() { gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0); }
#endif
#ifdef FRAGMENT
void main() { k_Target = texture(k_ReflectionCube, vec3(0.0, 0.0, -1.0)); }
#endif
)"));
    MakeQuad(material);
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 128, 0, 255)));
    RenderSettings::SetCustomReflection(nullptr);
    player.Frame();
    EXPECT_TRUE(Near(Centre(), Color32(255, 255, 255, 255)));  // a white cube stands in for none
}

}  // namespace
}  // namespace Engine::Testing
