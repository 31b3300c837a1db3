#pragma once
/// A command buffer: drawing recorded once and run later, by a camera at one of its events or at
/// once through Graphics::ExecuteCommandBuffer. Temporary targets are named by integers
/// (Shader::PropertyToID) and live from GetTemporaryRT to ReleaseTemporaryRT or the end of the run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/math/color.h"
#include "core/math/matrix.h"

namespace Engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class RenderTexture;
class Texture;

/// Where a command buffer runs in a camera's drawing.
KORVANE_ENUM(CameraEvent, int32_t, BeforeForwardOpaque = 0, AfterForwardOpaque = 1, AfterForwardAlpha = 2,
             BeforeImageEffects = 3, AfterImageEffects = 4, AfterEverything = 5);

/// A target of a command: the camera's own, a render texture or a temporary one by id.
struct RenderTarget {
    enum class Kind : uint8_t { CameraTarget, Texture, Temporary };
    Kind kind = Kind::CameraTarget;
    std::shared_ptr<RenderTexture> texture;
    int32_t id = 0;

    static RenderTarget Camera() { return {}; }
    static RenderTarget Of(std::shared_ptr<RenderTexture> t) { return {Kind::Texture, std::move(t), 0}; }
    static RenderTarget Temporary(int32_t id) { return {Kind::Temporary, nullptr, id}; }
};

struct CommandContext;

class CommandBuffer {
public:
    std::string name;

    void Clear() { commands_.clear(); }
    int32_t sizeInCommands() const { return static_cast<int32_t>(commands_.size()); }

    void GetTemporaryRT(int32_t id, int32_t width, int32_t height, int32_t depth = 0);
    void ReleaseTemporaryRT(int32_t id);
    void SetRenderTarget(const RenderTarget& target);
    void ClearRenderTarget(bool depth, bool colour, const Color& background);
    /// A pass of -1 draws every pass.
    void DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix, const std::shared_ptr<Material>& material,
                  int32_t submesh = 0, int32_t pass = -1);
    /// Draws a renderer with its own materials, or all its draws with one material.
    void DrawRenderer(Renderer* renderer, const std::shared_ptr<Material>& material = nullptr);
    /// Blits a texture or a target into a target.
    void Blit(const RenderTarget& source, const RenderTarget& destination,
              const std::shared_ptr<Material>& material = nullptr, int32_t pass = -1);
    void Blit(const std::shared_ptr<Texture>& source, const RenderTarget& destination,
              const std::shared_ptr<Material>& material = nullptr, int32_t pass = -1);
    void SetGlobalFloat(const std::string& name, float value);
    void SetGlobalColor(const std::string& name, const Color& value);
    void SetGlobalTexture(const std::string& name, const RenderTarget& texture);

    /// Runs the commands outside any camera: the camera target is the screen.
    void Execute() const;
    /// Runs the commands inside a camera's drawing.
    void Run(CommandContext& context) const;

private:
    using Command = std::function<void(CommandContext&)>;
    std::vector<Command> commands_;
};

}  // namespace Engine
