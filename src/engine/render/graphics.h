#pragma once
/// Immediate drawing outside cameras, and the frame's drawing: every enabled camera in order of
/// depth, into the frame target when it has no render texture.
#include <cstdint>
#include <memory>

#include "core/math/color.h"
#include "core/math/rect.h"
#include "core/math/vector.h"

namespace Engine {

class Camera;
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
    /// Clears the bound target's colour and depth.
    static void Clear(bool depth, bool colour, const Color& background);

    /// Draws every enabled camera, the lowest depth first; with none, clears the screen to black.
    static void RenderFrame();
    /// Draws one camera, with a shader in place of every material's when one is given.
    static void RenderCamera(Camera& camera, const Shader* replacement);
    /// Waits until the GPU has done all the drawing asked of it, for measuring.
    static void Finish();
    /// The number of draw calls of the last frame, batches counting once.
    static int32_t drawCalls();
};

/// Scene-wide lighting and fog, read by the engine's lit shader (and any other) as globals.
class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(const Color& colour);
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(const Color& colour);
    /// Where linear fog begins and where it is full, as depth along the view.
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    /// The main light: the direction it shines from and its colour.
    static void SetLight(const Vector3& towardsLight, const Color& colour);
};

}  // namespace Engine
