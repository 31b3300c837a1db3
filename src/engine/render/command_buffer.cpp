/*
 * Records drawing commands as closures and plays them back in order. Each recording method
 * captures its arguments by value, so the caller's objects may change or go before the run.
 * Whatever depends on the camera, such as its target, viewport, view constants and the temporaries
 * by id, comes from the CommandContext passed to Run. Ids are therefore looked up only at run
 * time, and a command that uses a temporary must follow the GetTemporaryRT that makes it. Running
 * leaves the recorded list as it is, so a buffer can be run again.
 */
#include "engine/render/command_buffer.h"

#include <cstdint>

#include "core/error.h"
#include "core/format.h"
#include "engine/device/device.h"
#include "engine/render/draw.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/properties.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"

namespace Engine {

namespace {

// A null result is a valid answer: it stands for the screen, when the camera has no render
// texture. The pointer is borrowed, and for a temporary it holds only until that id is released or
// requested again.
RenderTexture* Resolve(const RenderTarget& target, CommandContext& c) {
    switch (target.kind) {
        case RenderTarget::Kind::CameraTarget:
            return c.cameraTarget;
        case RenderTarget::Kind::Texture:
            return target.texture.get();
        case RenderTarget::Kind::Temporary: {
            const auto it = c.temporaries.find(target.id);
            if (it == c.temporaries.end()) throw ArgumentError(Format("no temporary target {0}", target.id));
            return it->second.get();
        }
    }
    return nullptr;
}

/// The temporary that holds the copy of the camera's target read last; no command's id is this low.
constexpr int32_t kCameraCopy = INT32_MIN;

/// A target as a texture to read. The camera's own target is copied first, as it is being drawn
/// into (and may be the frame, which is no texture).
std::shared_ptr<Texture> Shared(const RenderTarget& target, CommandContext& c) {
    if (target.kind == RenderTarget::Kind::Texture) return target.texture;
    if (target.kind == RenderTarget::Kind::Temporary) {
        const auto it = c.temporaries.find(target.id);
        if (it != c.temporaries.end()) return it->second;
        throw ArgumentError(Format("no temporary target {0}", target.id));
    }
    // Earlier commands may have drawn since the last read, so an old copy cannot be reused; it is
    // released before the new one takes its slot. Keeping it among the temporaries lets Run
    // release the last one.
    auto& copy = c.temporaries[kCameraCopy];
    if (copy) RenderTexture::ReleaseTemporary(copy);
    copy = RenderTexture::CopyOf(c.cameraTarget, c.viewport);
    return copy;
}

/// The region of a target that commands draw over: the camera's viewport on its own target.
Rect RegionOf(const RenderTarget& target, RenderTexture* resolved, const CommandContext& c) {
    // The camera's target is handled first because its resolved pointer may be null; for the other
    // kinds the pointer is read and must not be null.
    if (target.kind == RenderTarget::Kind::CameraTarget) return c.viewport;
    return Rect(0, 0, static_cast<float>(resolved->width()), static_cast<float>(resolved->height()));
}

}  // namespace

void CommandBuffer::GetTemporaryRT(int32_t id, int32_t width, int32_t height, int32_t depth) {
    commands_.emplace_back([=](CommandContext& c) {
        auto& slot = c.temporaries[id];
        // Asking again for an id in use gives the old target back first; overwriting the slot
        // would lose it without a release.
        if (slot) RenderTexture::ReleaseTemporary(slot);
        slot = RenderTexture::GetTemporary(width, height, depth);
    });
}

void CommandBuffer::ReleaseTemporaryRT(int32_t id) {
    commands_.emplace_back([=](CommandContext& c) {
        const auto it = c.temporaries.find(id);
        if (it == c.temporaries.end()) return;
        RenderTexture::ReleaseTemporary(it->second);
        // Erased as well as released, so that Run does not release it a second time at the end. An
        // id that is not held is ignored here, whereas drawing to one throws.
        c.temporaries.erase(it);
    });
}

void CommandBuffer::SetRenderTarget(const RenderTarget& target) {
    commands_.emplace_back([target](CommandContext& c) {
        RenderTexture* resolved = Resolve(target, c);
        RenderTexture::Bind(resolved);
        // A null target means the screen, which has no size to ask for here, so the camera's
        // viewport is used.
        const Rect region =
            target.kind == RenderTarget::Kind::CameraTarget || !resolved ? c.viewport : RegionOf(target, resolved, c);
        Graphics::SetViewport(region);
    });
}

void CommandBuffer::ClearRenderTarget(bool depth, bool colour, const Color& background) {
    commands_.emplace_back([=](CommandContext&) { Graphics::Clear(depth, colour, background); });
}

void CommandBuffer::DrawMesh(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix,
                             const std::shared_ptr<Material>& material, int32_t submesh, int32_t pass) {
    // Checked while recording, so the error reaches the code that made the mistake and not a later
    // frame.
    if (!mesh || !material) throw NullValueError("DrawMesh needs a mesh and a material");
    commands_.emplace_back([=](CommandContext& c) {
        // Works on a copy of the view's constants, so this object matrix does not carry over to
        // later commands. The pointer set below is to the closure's own copy of the matrix, which
        // lives as long as the command.
        DrawConstants constants = c.view;
        constants.objectToWorld = &matrix;
        Draw::MeshNow(*mesh, submesh, *material, pass, constants);
    });
}

void CommandBuffer::DrawRenderer(Renderer* renderer, const std::shared_ptr<Material>& material) {
    if (!renderer) throw NullValueError("DrawRenderer needs a renderer");
    // The command keeps a Ref in place of the raw pointer and tests it when it runs; if it is
    // empty by then, the draw is skipped.
    const Ref<Renderer> ref(renderer);
    commands_.emplace_back([ref, material](CommandContext& c) {
        if (ref) Draw::RendererNow(*ref.Get(), material.get(), c.view, nullptr);
    });
}

void CommandBuffer::Blit(const RenderTarget& source, const RenderTarget& destination,
                         const std::shared_ptr<Material>& material, int32_t pass) {
    commands_.emplace_back([=](CommandContext& c) {
        // The destination may be the camera's target while the source is too: Shared then reads
        // from a copy, so the blit does not sample what it draws into.
        RenderTexture* to = Resolve(destination, c);
        const Rect region = to ? RegionOf(destination, to, c) : c.viewport;
        Draw::BlitNow(Shared(source, c), to, &region, material.get(), pass);
    });
}

void CommandBuffer::Blit(const std::shared_ptr<Texture>& source, const RenderTarget& destination,
                         const std::shared_ptr<Material>& material, int32_t pass) {
    // The closure shares ownership of the texture, so it stays alive until the command is cleared.
    if (!source) throw NullValueError("Blit needs a source");
    commands_.emplace_back([=](CommandContext& c) {
        RenderTexture* to = Resolve(destination, c);
        const Rect region = to ? RegionOf(destination, to, c) : c.viewport;
        Draw::BlitNow(source, to, &region, material.get(), pass);
    });
}

void CommandBuffer::SetGlobalFloat(const std::string& name, float value) {
    // The global changes when the command runs, not when it is recorded, and Run does not put the
    // former value back.
    commands_.emplace_back([=](CommandContext&) { ShaderGlobals::Values().SetFloat(name, value); });
}

void CommandBuffer::SetGlobalColor(const std::string& name, const Color& value) {
    commands_.emplace_back([=](CommandContext&) { ShaderGlobals::Values().SetColor(name, value); });
}

void CommandBuffer::SetGlobalTexture(const std::string& name, const RenderTarget& texture) {
    commands_.emplace_back([=](CommandContext& c) { ShaderGlobals::Values().SetTexture(name, Shared(texture, c)); });
}

void CommandBuffer::Execute() const {
    CommandContext context;
    context.viewport =
        Rect(0, 0, static_cast<float>(Device::Info().screenWidth), static_cast<float>(Device::Info().screenHeight));
    // With identity matrices for view and projection, the matrix given to DrawMesh is the only
    // transform left.
    context.view.objectToWorld = context.view.view = context.view.projection = context.view.viewProjection =
        &Matrix4x4::identity;
    Run(context);
}

void CommandBuffer::Run(CommandContext& context) const {
    for (const Command& command : commands_)
        command(context);
    // Gives back the temporaries that no command released, the camera copy included. The list is
    // then cleared so that the context holds no released targets.
    for (auto& [id, target] : context.temporaries)
        RenderTexture::ReleaseTemporary(target);
    context.temporaries.clear();
    // Commands may have switched target and viewport, so both are put back for whatever the camera
    // draws next.
    RenderTexture::Bind(context.cameraTarget);
    Graphics::SetViewport(context.viewport);
}

}  // namespace Engine
