#pragma once
/// Puts every renderer and canvas of a city object on one sorting layer at one depth chosen by the
/// scripts, keeping the order the artists gave its parts: each part's authored order is kept once,
/// in a `DepthOffset`, so applying a depth again never accumulates.
#include <cstdint>
#include <string>
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"

namespace Engine {
class Renderer;
namespace UI::Controls {
class Canvas;
}
}  // namespace Engine

namespace Korvane::City {

/// A part's sorting order relative to its object's depth.
class DepthOffset : public Engine::Component {
public:
    int32_t Offset = 0;
};

/// An extra offset, set in the scene, for parts that must stand apart.
class SeparateDepth : public Engine::Component {
public:
    int32_t Offset = 0;
};

class DepthForCamera : public Engine::Component {
public:
    void Awake() override { CollectRenderers(); }
    void Start() override { UpdateSortingOrder(); }
    void OnTransformChildrenChanged() override;

    int32_t Depth() const { return depth; }
    void SetDepth(int32_t value);
    /// The name of the sorting layer `LayerId`.
    std::string Layer() const;
    void SetLayer(const std::string& name);

    void CollectRenderers();
    void UpdateSortingOrder();

    int32_t LayerId = 0;  // writing it does not apply the order
    int32_t depth = 0;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    std::vector<Engine::Ref<Engine::UI::Controls::Canvas>> canvases;  // the main one first
};

}  // namespace Korvane::City
