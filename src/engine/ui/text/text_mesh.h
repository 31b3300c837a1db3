#pragma once
/// Puts a layout's quads into a mesh, for drawing text with the scene's renderers: one submesh an
/// atlas page, in the order of the quad groups, one unit a pixel, with y turned up (a layout point
/// (x, y) becomes (x, -y) + origin).
#include <memory>
#include <vector>

#include "core/math/vector.h"

namespace Engine {
class Mesh;
class Texture2D;
}  // namespace Engine

namespace Engine::UI {

class TextLayout;

/// Fills the mesh and returns the texture of each submesh.
std::vector<std::shared_ptr<Texture2D>> FillTextMesh(const TextLayout& layout, Mesh& mesh,
                                                     const Vector3& origin = Vector3());

}  // namespace Engine::UI
