#include "worldmap/helpers/compute_hieght_offset.h"

#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

void ComputeHieghtOffset::Update() {
    const Engine::Camera* camera = depth_camera.Get();
    auto* renderer = GetSceneObject()->GetComponent<Engine::SkinnedMeshRenderer>();
    if (!camera || !renderer) return;
    const Engine::Matrix4x4 view = camera->worldToCameraMatrix();
    // OpenGL ES draws to the screen with the projection as it stands: no flip or depth remap.
    const Engine::Matrix4x4 viewProjection = camera->projectionMatrix() * view;
    for (const auto& material : renderer->materials()) {
        material->SetMatrix("vp_matrix", viewProjection);
        material->SetMatrix("v_matrix", view);
        material->SetTexture("_ShadowTex", camera->targetTexture);
    }
}

}  // namespace Korvane
