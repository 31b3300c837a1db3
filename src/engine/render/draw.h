#pragma once
/// The drawing steps that cameras, blits and command buffers share.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/math/rect.h"
#include "engine/render/shader.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Texture;
struct GpuVertex;

/// What a run of commands works with: the camera, the target it draws into now (none for the
/// screen) over which region, its view, and the temporary targets by id.
struct CommandContext {
    Camera* camera = nullptr;
    RenderTexture* cameraTarget = nullptr;
    Rect viewport;
    DrawConstants view;
    std::map<int32_t, std::shared_ptr<RenderTexture>> temporaries;
};

namespace Draw {

/// Draws every draw of a renderer, with `material` in place of its own when given.
void RendererNow(Renderer& renderer, Material* material, const DrawConstants& view, const Shader* replacement);
/// Draws a submesh with one pass of a material, or every pass for -1.
void MeshNow(Mesh& mesh, int32_t submesh, const Material& material, int32_t pass, const DrawConstants& constants);
/// Draws a texture over a region of a target (none for the screen), through a material's passes.
void BlitNow(const std::shared_ptr<Texture>& source, RenderTexture* destination, const Rect* viewport,
             Material* material, int32_t pass);

/// Draws line segments, two vertices each, in world space with the engine's line shader.
void LinesNow(const std::vector<GpuVertex>& vertices, const DrawConstants& view);

}  // namespace Draw
}  // namespace Engine
