#pragma once
/// Small scene pieces of the UI: an engine-UI image that leaves a touch to the UI toolkit when the
/// toolkit already took it, a renderer's sorting layer and order set from the scene, and the
/// colour sweep fed to an engine-UI text's material.
#include <cstdint>
#include <memory>
#include <string>

#include "core/handle.h"
#include "core/task.h"
#include "engine/ui/controls/image.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

namespace Korvane {

namespace UI {

class Image : public Engine::UI::Controls::Image {
public:
    bool IsRaycastLocationValid(const Engine::Vector2& screenPoint, Engine::Camera* eventCamera) const override;
};

}  // namespace UI

class SortingLayerModify : public Engine::Component {
public:
    void Awake() override;
    void ChangeOrder();

    Engine::Ref<Engine::Renderer> mr;
    std::string name;
    int32_t layerOrder = 0;
};

/// Sets "offset_x", "w_x" (and for several lines "_LineCount", "_Line2YPos") one frame after it
/// starts, then "_KtvRate" from `ktv` every frame.
class UguiColorText : public Engine::Component {
public:
    void Start() override;
    void Update() override;

    float ktv = 0;  // the sweep rate, driven from outside
    std::shared_ptr<Engine::Material> mat;
    bool play = false;

private:
    Engine::Routine init();

    std::shared_ptr<Engine::Material> own_;
};

}  // namespace Korvane
