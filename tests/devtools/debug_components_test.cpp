/*
 * Runs the small debugging components in a player and checks what they leave behind after whole
 * frames. Each test attaches a component to an object, advances the player and then reads the
 * component's public fields or the state it wrote to renderers, materials and the camera. The
 * fixture supplies the tagged main camera that the matrix and shader test depends on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "devtools/debug/debug_components.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector3;

// The camera stands away from the origin, so its view matrix is not the identity and a matrix that
// was never written would not match by chance.
class DebugComponents : public ::testing::Test {
protected:
    DebugComponents() {
        Engine::SceneObject* object = Engine::SceneObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->GetTransform()->SetPosition(Vector3(0, 5, -10));
        camera = object->AddComponent<Engine::Camera>();
    }

    // Members are built before the constructor body runs, so the player exists by the time the
    // camera object is created.
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Camera* camera = nullptr;
};

TEST_F(DebugComponents, SortingOrderIsMirroredFromTheRendererEveryFrame) {
    Engine::SceneObject* object = Engine::SceneObject::Create("sprite");
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->sortingOrder = 4;
    auto* mirror = object->AddComponent<ShowSortingOrder>();
    player.Frame();
    EXPECT_EQ(mirror->sortingOrder, 4);
    EXPECT_EQ(mirror->sortingLayerName, renderer->sortingLayerName());
    renderer->sortingOrder = 9;
    player.Frame();
    EXPECT_EQ(mirror->sortingOrder, 9);
    // With its renderer gone, the mirror must get through a frame and keep the last value it
    // copied, 9.
    Engine::DestroyImmediate(renderer);
    player.Frame();  // nothing left to copy from
    EXPECT_EQ(mirror->sortingOrder, 9);
}

TEST_F(DebugComponents, RotateTurnsAHundredDegreesASecondAboutY) {
    Engine::SceneObject* object = Engine::SceneObject::Create("spinner");
    object->GetTransform()->SetEulerAngles(Vector3(10, 20, 0));
    auto* spinner = object->AddComponent<Rotate>();
    player.Frame();  // the first frame takes no time
    for (int i = 0; i < 30; ++i)
        player.Frame();
    // 30 frames of 1/60 s make half a second, which is 50 degrees at 100 a second, on top of the
    // yaw of 20 the object started with.
    EXPECT_NEAR(spinner->angle.y, 20 + 50, 1e-3);
    EXPECT_NEAR(spinner->angle.x, 10, 1e-4);
    EXPECT_NEAR(object->GetTransform()->EulerAngles().y, 70, 1e-2);
}

TEST_F(DebugComponents, TheCameraMatricesGoToTheSkinnedMeshesOwnMaterialsAndTheShaderToTheMainCamera) {
    Engine::SceneObject* object = Engine::SceneObject::Create("skinned");
    auto* skinned = object->AddComponent<Engine::SkinnedMeshRenderer>();
    const auto shared = std::make_shared<Engine::Material>(nullptr);
    // Both slots hold the same material, so writing to it directly would show up in shared, which
    // is checked at the end.
    skinned->SetSharedMaterials({shared, shared});
    object->AddComponent<test>();
    auto* replace = object->AddComponent<testcam>();
    replace->shader = std::make_shared<Engine::Shader>();
    player.Frame();
    const auto own = skinned->materials();
    ASSERT_EQ(own.size(), 2u);
    // The camera does not move after the frame, so reading the matrix now gives the one the
    // component saw.
    const Engine::Matrix4x4 view = camera->worldToCameraMatrix();
    for (const auto& material : own) {
        EXPECT_EQ(material->GetMatrix("v_matrix"), view);
        // The view is applied first and the projection second, hence this order of the product.
        EXPECT_EQ(material->GetMatrix("vp_matrix"), camera->projectionMatrix() * view);
    }
    EXPECT_FALSE(shared->Has("vp_matrix"));  // the shared material is left alone
    EXPECT_EQ(camera->replacementShader, replace->shader);
}

}  // namespace
}  // namespace Korvane::Testing
