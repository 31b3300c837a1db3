#pragma once
/// Feeds the projected-shadow material of a skinned model: each frame every material of its
/// skinned renderer gets the depth camera's view-projection ("vp_matrix") and view ("v_matrix")
/// matrices and its target texture ("_ShadowTex").
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace Korvane {

class ComputeHieghtOffset : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> depth_camera;

    void Update() override;
};

}  // namespace Korvane
