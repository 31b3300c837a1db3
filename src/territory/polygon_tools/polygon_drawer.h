#pragma once
/// Fills the polygon spanned by a list of transforms when it starts: their local positions, in
/// order, are the corners, and the fill lies where they are. A polygon wound clockwise in the
/// (x, z) plane draws with the mask material, any other with the plain one.
#include <memory>
#include <vector>

#include "core/handle.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Korvane {

class PolygonDrawer : public Engine::Component {
public:
    void Start() override { Draw(); }

    /// Builds the fill again from the transforms as they are now.
    void Draw();

    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Material> maskMaterial;
    std::vector<Engine::Ref<Engine::Transform>> vertices;

    Engine::MeshRenderer* Renderer() const { return mRenderer.Get(); }
    Engine::MeshFilter* Filter() const { return mFilter.Get(); }

private:
    Engine::Ref<Engine::MeshRenderer> mRenderer;
    Engine::Ref<Engine::MeshFilter> mFilter;
};

}  // namespace Korvane
