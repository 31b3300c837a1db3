/*
 * Issues single draws at once: full-target blits, meshes, lines and textured screen rectangles.
 * Each function picks a material, has its shader set up a pass through Shader::Use, and then draws
 * and adds to the draw call count. Blits, lines and rectangles put their vertices in the immediate
 * streams, replacing what was there, while meshes draw from their own buffers. The materials made
 * here are kept in statics and rebuilt when the graphics context's generation changes.
 */
#include "engine/render/draw.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <span>
#include "core/math/frustum.h"
#include "engine/device/gpu_context.h"
#include "engine/render/camera.h"
#include "engine/render/cubemap.h"
#include "engine/render/debug_draw.h"
#include "engine/render/draw_streams.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace Draw {

void BlitNow(const std::shared_ptr<Texture>& source, RenderTexture* destination, const Rect* viewport,
             Material* material, int32_t pass) {
    static std::shared_ptr<Material> copy;
    static uint64_t generation = 0;
    if (!material) {
        // The built-in shaders belong to one graphics context, so a material kept from an earlier
        // generation is replaced, not reused.
        if (!copy || generation != GpuContext::Generation()) {
            copy = std::make_shared<Material>(Shader::Find("Hidden/Blit"));
            generation = GpuContext::Generation();
        }
        material = copy.get();
    }
    if (!material->shader()) return;
    RenderTexture::Bind(destination);
    // Without a viewport the one in force after the bind stays. The scissor test is turned off
    // below so that it cannot clip the blit, and it is not turned on again here.
    if (viewport) {
        glViewport(static_cast<GLint>(viewport->x), static_cast<GLint>(viewport->y),
                   static_cast<GLsizei>(viewport->width), static_cast<GLsizei>(viewport->height));
    }
    glDisable(GL_SCISSOR_TEST);
    // The source goes in a block of its own, so the caller's material is not changed by the blit.
    ShaderProperties block;
    block.SetTexture("_MainTex", source);
    Streams& streams = ImmediateStreams();
    // The corners are already in clip space, from -1 to 1, and the matrices below are identity, so
    // the quad fills the viewport. Two triangles share the diagonal from corner 0 to corner 2.
    streams.vertexData = {GpuVertex{{-1, -1, 0}, {0, 0, -1}, {0, 0}, {255, 255, 255, 255}},
                          GpuVertex{{1, -1, 0}, {0, 0, -1}, {1, 0}, {255, 255, 255, 255}},
                          GpuVertex{{1, 1, 0}, {0, 0, -1}, {1, 1}, {255, 255, 255, 255}},
                          GpuVertex{{-1, 1, 0}, {0, 0, -1}, {0, 1}, {255, 255, 255, 255}}};
    streams.indexData = {0, 1, 2, 0, 2, 3};
    const Shader& shader = *material->shader();
    DrawConstants constants;
    constants.objectToWorld = &Matrix4x4::identity;
    constants.view = constants.projection = constants.viewProjection = &Matrix4x4::identity;
    for (int32_t p = 0; p < shader.passCount(); ++p) {
        // A negative pass draws them all in order; otherwise only the matching one runs, and a
        // number past the last draws nothing.
        if (pass >= 0 && p != pass) continue;
        if (!shader.Use(p, material->shaderKeywords(), constants, &block, material)) continue;
        streams.Draw();
        ++DrawCallCount();
    }
}

void MeshNow(Mesh& mesh, int32_t submesh, const Material& material, int32_t pass, const DrawConstants& constants) {
    if (!material.shader()) return;
    const Shader& shader = *material.shader();
    for (int32_t p = 0; p < shader.passCount(); ++p) {
        if (pass >= 0 && p != pass) continue;
        // A pass that the shader cannot set up is skipped and not counted, and the remaining
        // passes are still tried.
        if (!shader.Use(p, material.shaderKeywords(), constants, nullptr, &material)) continue;
        mesh.Bind();
        mesh.DrawSubmesh(submesh);
        ++DrawCallCount();
    }
}

void LinesNow(const std::vector<GpuVertex>& vertices, const DrawConstants& view) {
    static std::shared_ptr<Material> lines;
    static uint64_t generation = 0;
    if (!lines || generation != GpuContext::Generation()) {
        lines = std::make_shared<Material>(Shader::Find("Hidden/Lines"));
        generation = GpuContext::Generation();
    }
    if (!lines->shader() || vertices.empty()) return;
    Streams& streams = ImmediateStreams();
    streams.vertexData = vertices;
    // Indices simply count up, so vertices 0 and 1 make the first line, 2 and 3 the second;
    // callers pass two vertices per line.
    streams.indexData.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        streams.indexData[i] = static_cast<uint32_t>(i);
    // The vertices are already in world space, so the object matrix is identity while the camera's
    // view and projection are kept.
    DrawConstants constants = view;
    constants.objectToWorld = &Matrix4x4::identity;
    if (!lines->shader()->Use(0, {}, constants, nullptr, lines.get())) return;
    streams.Upload();
    streams.DrawRange(0, streams.indexData.size(), true);
    ++DrawCallCount();
}

}  // namespace Draw

void Graphics::DrawTexture(const Rect& screenRect, const std::shared_ptr<Texture>& texture) {
    static std::shared_ptr<Material> overlay;
    static uint64_t generation = 0;
    if (!overlay || generation != GpuContext::Generation()) {
        overlay = std::make_shared<Material>(Shader::Find("Hidden/Overlay"));
        generation = GpuContext::Generation();
    }
    if (!overlay->shader() || !texture) return;
    GLint viewport[4] = {};
    // Only the viewport's size is used, so the rectangle is measured in pixels from the viewport's
    // own bottom left corner, wherever that lies on the target.
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Maps pixels to clip space: in a viewport 800 wide, x 200 gives 200 / 800 * 2 - 1 = -0.5. The
    // lower bound of 1 avoids dividing by zero when the viewport is empty.
    const auto clipX = [&](float x) { return x / static_cast<float>(std::max(viewport[2], 1)) * 2 - 1; };
    const auto clipY = [&](float y) { return y / static_cast<float>(std::max(viewport[3], 1)) * 2 - 1; };
    const float x0 = clipX(screenRect.x);
    const float x1 = clipX(screenRect.xMax());
    const float y0 = clipY(screenRect.y);
    const float y1 = clipY(screenRect.yMax());
    Streams& streams = ImmediateStreams();
    streams.vertexData = {GpuVertex{{x0, y0, 0}, {0, 0, -1}, {0, 0}, {255, 255, 255, 255}},
                          GpuVertex{{x1, y0, 0}, {0, 0, -1}, {1, 0}, {255, 255, 255, 255}},
                          GpuVertex{{x1, y1, 0}, {0, 0, -1}, {1, 1}, {255, 255, 255, 255}},
                          GpuVertex{{x0, y1, 0}, {0, 0, -1}, {0, 1}, {255, 255, 255, 255}}};
    streams.indexData = {0, 1, 2, 0, 2, 3};
    ShaderProperties block;
    block.SetTexture("_MainTex", texture);
    DrawConstants constants;
    constants.objectToWorld = constants.view = constants.projection = constants.viewProjection = &Matrix4x4::identity;
    // Only pass 0 is drawn; if it cannot be set up, nothing is drawn or counted.
    if (!overlay->shader()->Use(0, {}, constants, &block, overlay.get())) return;
    streams.Draw();
    ++DrawCallCount();
}

}  // namespace Engine
