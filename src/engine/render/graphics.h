#pragma once
/// Immediate drawing outside cameras, and the frame's drawing: every enabled camera in order of
/// depth, into the frame target when it has no render texture.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/math/color.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "engine/render/command_buffer.h"

namespace Engine {

class Camera;
class Cubemap;
class Material;
class RenderTexture;
class Shader;
class Texture;

class Graphics {
public:
    /// Draws `source` over all of `destination` (none for the screen) with a material, `_MainTex`
    /// set to the source; without a material it copies. A pass of -1 draws every pass.
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     Material* material = nullptr, int32_t pass = -1);
    /// Draws a texture over a rectangle of the bound target, in pixels from its bottom left,
    /// blending by alpha and ignoring depth.
    static void DrawTexture(const Rect& screenRect, const std::shared_ptr<Texture>& texture);
    /// Draws into a region of the bound target, in pixels from its bottom left.
    static void SetViewport(const Rect& region);
    /// Clears the bound target's colour and depth.
    static void Clear(bool depth, bool colour, const Color& background);

    /// Clears the screen to black, then draws every enabled camera, the lowest depth first.
    static void RenderFrame();
    /// Draws one camera, with a shader in place of every material's when one is given. Its image
    /// effects draw the view into a temporary target first, cleared to the background colour, and
    /// blit it through each effect's material into the camera's target.
    static void RenderCamera(Camera& camera, const Shader* replacement);
    /// Waits until the GPU has done all the drawing asked of it, for measuring.
    static void Finish();
    /// The number of draw calls of the last frame, batches counting once.
    static int32_t drawCalls();
};

/// Passes that every camera runs at an event of its drawing, after its own command buffers there:
/// the render pipeline's features. AfterForwardAlpha runs after transparent objects and
/// AfterImageEffects after post-processing.
class RenderPipeline {
public:
    static void AddPass(CameraEvent event, std::shared_ptr<CommandBuffer> pass);
    static void RemovePass(CameraEvent event, const std::shared_ptr<CommandBuffer>& pass);
    static void RemoveAllPasses();
    static const std::vector<std::shared_ptr<CommandBuffer>>& Passes(CameraEvent event);
};

}  // namespace Engine
