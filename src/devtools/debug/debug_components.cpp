/*
 * Each component does its work in Update, on its own object or on the main camera. A missing
 * renderer or camera is not an error: the update then does nothing.
 */
#include "devtools/debug/debug_components.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Korvane {

namespace {

constexpr float kDegreesPerSecond = 100;

}  // namespace

void ShowSortingOrder::Start() {
    // Looked up once, so a renderer added to the object later is not picked up.
    _render = GetSceneObject()->GetComponent<Engine::Renderer>();
    Copy();
}

void ShowSortingOrder::Update() { Copy(); }

void ShowSortingOrder::Copy() {
    if (!_render) return;
    sortingOrder = _render->sortingOrder;
    sortingLayerName = _render->sortingLayerName();
}

void test::Update() {
    auto* renderer = GetSceneObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    Engine::Camera* camera = Engine::Camera::main();
    if (!renderer || !camera) return;
    const Engine::Matrix4x4 view = camera->worldToCameraMatrix();
    // The device draws to the screen with the camera's projection as it is (GL's conventions),
    // so the projection the GPU sees is the camera's own.
    const Engine::Matrix4x4 viewProjection = camera->projectionMatrix() * view;
    for (const auto& material : renderer->materials()) {
        if (!material) continue;
        material->SetMatrix("vp_matrix", viewProjection);
        material->SetMatrix("v_matrix", view);
    }
}

void testcam::Update() {
    // Set anew at each update, so a changed shader or a different main camera takes effect by
    // itself.
    if (Engine::Camera* camera = Engine::Camera::main()) camera->SetReplacementShader(shader);
}

void Rotate::Start() { angle = GetTransform()->EulerAngles(); }

void Rotate::Update() {
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02 s
    // adds 2 degrees.
    angle.y += Engine::Time::deltaTime() * kDegreesPerSecond;
    GetTransform()->SetEulerAngles(angle);
}

}  // namespace Korvane
