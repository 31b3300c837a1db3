#pragma once
/// A texture that cameras and blits draw into, with an optional depth buffer. Temporary ones come
/// from a pool keyed by size and depth, so that passes of a frame share them.
#include <cstdint>
#include <memory>

#include "core/math/rect.h"
#include "engine/render/texture.h"

namespace Engine {

class RenderTexture : public Texture {
public:
    /// A target of a size, in pixels of 1 to 8192 a side; depth is 0 or the depth buffer's bits.
    RenderTexture(int32_t width, int32_t height, int32_t depth = 24);
    ~RenderTexture() override;

    int32_t depth() const { return depth_; }
    /// Makes the GPU objects now; drawing does it too.
    bool Create();
    /// Frees the GPU objects; they are made again when next needed.
    void Release();
    bool IsCreated() const;

    uint32_t NativeTexture() override;
    /// Binds this target for drawing, over all of it.
    void BindTarget();

    /// The target that drawing goes to when no camera says otherwise; none is the screen.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> target);
    /// Binds a target, or the screen for none.
    static void Bind(RenderTexture* target);

    /// A temporary target holding a copy of a region of a target (none for the frame), which is
    /// bound again afterwards: how a pass reads the target that its camera draws into.
    static std::shared_ptr<RenderTexture> CopyOf(RenderTexture* source, const Rect& region);
    static std::shared_ptr<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depth = 0);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& target);
    /// Frees the pooled targets that no one holds.
    static void ReleaseUnusedTemporaries();
    /// Render textures that exist, pooled ones included; for measuring.
    static int64_t LiveCount();

private:
    uint32_t frameBuffer_ = 0;
    uint32_t depthBuffer_ = 0;
    int32_t depth_ = 24;
};

}  // namespace Engine
