#pragma once
/// The material of a view that holds its own, as the second generation's views do: each build
/// takes one reference to the material at a path through the resource manager and gives the
/// view's renderer its own copy of it, which carries the view's colour. Releasing gives the
/// reference back and destroys the copy. Main thread only.
#include <memory>
#include <string>

#include "core/math/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace Korvane::Territory {

class ViewMaterial {
public:
    ViewMaterial() = default;
    ViewMaterial(const ViewMaterial&) = delete;
    ViewMaterial& operator=(const ViewMaterial&) = delete;

    /// Releases what is held, then takes the material at `path` (none for an empty path or a
    /// missing asset) and sets the renderer's own copy of it.
    void Take(const std::string& path, Engine::MeshRenderer& renderer);
    /// Gives back the reference and destroys the copy; the renderer is left without a material.
    void Release(Engine::MeshRenderer* renderer);
    /// Writes "_Color" into the copy, when there is one.
    void SetColor(const Engine::Color& color);

    /// The path of the held reference, empty when none is held.
    const std::string& Path() const { return _lineMatPath; }
    const std::shared_ptr<Engine::Material>& Copy() const { return copy_; }

private:
    std::string _lineMatPath;
    std::shared_ptr<Engine::Material> copy_;
};

}  // namespace Korvane::Territory
