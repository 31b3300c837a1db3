#pragma once
/// Single-purpose components for looking into a scene while working on the client:
/// - `ShowSortingOrder` mirrors the sorting order and layer of the renderer on its object into
///   two fields, to be watched in a scene editor;
/// - `test` hands the main camera's view and view-projection matrices to the materials of the
///   skinned mesh renderer on its object, as "v_matrix" and "vp_matrix";
/// - `testcam` makes the main camera draw everything with one replacement shader;
/// - `Rotate` turns its object about the y axis at 100 degrees a second.
/// Nothing in the client uses them; scenes place them.
#include <cstdint>
#include <memory>
#include <string>

#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/scene/component.h"

namespace Engine {
class Renderer;
class Shader;
}  // namespace Engine

namespace Korvane {

class ShowSortingOrder : public Engine::Component {
public:
    int32_t sortingOrder = 0;
    std::string sortingLayerName;

    void Start() override;
    void Update() override;

private:
    void Copy();
    Engine::Ref<Engine::Renderer> _render;
};

class test : public Engine::Component {
public:
    void Update() override;
};

class testcam : public Engine::Component {
public:
    std::shared_ptr<Engine::Shader> shader;

    void Update() override;
};

class Rotate : public Engine::Component {
public:
    /// Euler angles, degrees.
    Engine::Vector3 angle;

    void Start() override;
    void Update() override;
};

}  // namespace Korvane
