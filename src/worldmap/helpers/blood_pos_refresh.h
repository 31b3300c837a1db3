#pragma once
/// Keeps a health bar over its model: each frame the model's position, seen through the scene
/// camera, becomes the bar's place in the UI root's coordinates.
#include <memory>

#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/component.h"

namespace Korvane {

class BloodPosRefresh : public Engine::Component {
public:
    std::shared_ptr<Engine::UI::Object> BloodUIRoot;
    Engine::Ref<Engine::Camera> SceneCamera;

    void AttachUI(std::shared_ptr<Engine::UI::Component> bar, Engine::Camera* camera);

    void Update() override;
};

}  // namespace Korvane
