/*
 * Draws a frame camera by camera, and each camera's view as a sorted list of draws. RenderFrame
 * clears the screen and renders the base cameras, each followed by its overlay stack. RenderCamera
 * collects the visible draws, sorts them, splits them at the first transparent one and draws both
 * halves, running command buffers, pipeline passes and features at fixed events in between. Each
 * half is cut into runs that go out as one batch, as instances or alone. The batches share one
 * vertex stream, and the events of a camera share one CommandContext, whose target and viewport
 * change when image effects are in use.
 */
#include "engine/render/graphics.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <span>

#include "core/math/frustum.h"
#include "engine/device/gpu_context.h"
#include "engine/render/camera.h"
#include "engine/render/cubemap.h"
#include "engine/render/debug_draw.h"
#include "engine/render/draw.h"
#include "engine/render/draw_streams.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_feature.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_layer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {

/// One draw of one renderer, with what orders it.
struct DrawItem {
    Renderer* renderer;
    Material* material;
    int32_t index;
    int32_t queue;
    int32_t layer;
    int32_t order;
    float depth;  // along the view
    // Null for a draw that cannot be batched, such as one whose renderer has a property block.
    Texture* batchTexture;
    Mesh* instancedMesh;  // none for a draw that goes alone
    uint32_t sequence;    // the order of collection, which breaks every tie
};

bool Transparent(int32_t queue) { return queue > RenderQueue::GeometryLast; }

// Orders by queue first, so every opaque draw comes before every transparent one; RenderCamera
// relies on that to split the list. Within a queue, opaque draws group by state to save changes,
// while transparent ones follow layer, order and distance, because blending depends on what is
// already there.
bool Before(const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (Transparent(a.queue)) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Far before near: of two draws in the same layer and order at depths 3 and 8, the one at
        // 8 goes first and the one at 3 blends over it.
        if (a.depth != b.depth) return a.depth > b.depth;
    } else if (a.material != b.material) {
        // The order of addresses means nothing in itself; it only has to bring equal materials
        // together.
        return a.material < b.material;
    } else if (a.instancedMesh != b.instancedMesh) {
        return a.instancedMesh < b.instancedMesh;  // equal draws meet, to go as one
    } else if (a.index != b.index) {
        return a.index < b.index;
    } else if (a.depth != b.depth) {
        // Near before far, so that the depth test can reject hidden pixels of the later draws.
        return a.depth < b.depth;
    }
    // Opaque draws that get here already share a material. For transparent ones at equal depth
    // this makes neighbours of those that BuildRuns can join.
    if (a.material != b.material) return a.material < b.material;
    if (a.batchTexture != b.batchTexture) return a.batchTexture < b.batchTexture;
    // std::sort does not keep equal elements in place. The sequence differs for every item of a
    // list, so ties fall the same way each time.
    return a.sequence < b.sequence;
}

/// Lists of draws kept from frame to frame, so that a frame allocates none; one is lent to each
/// camera while it draws.
class DrawLists {
public:
    // Takes a returned list if there is one. A camera that draws while another is still drawing
    // gets a list of its own, since the outer one has not been given back.
    DrawLists() {
        if (spare().empty()) {
            items_.reserve(256);
        } else {
            items_ = std::move(spare().back());
            spare().pop_back();
            // Drops the old draws but keeps the capacity, which is the point of the reuse.
            items_.clear();
        }
    }
    ~DrawLists() { spare().push_back(std::move(items_)); }
    DrawLists(const DrawLists&) = delete;
    DrawLists& operator=(const DrawLists&) = delete;
    std::vector<DrawItem>& items() { return items_; }

private:
    static std::vector<std::vector<DrawItem>>& spare() {
        static std::vector<std::vector<DrawItem>> lists;
        return lists;
    }
    std::vector<DrawItem> items_;
};

void Collect(const Camera& camera, const Matrix4x4& view, const Matrix4x4& viewProjection,
             std::vector<DrawItem>& items) {
    // The planes are in world space because they come from the combined matrix, so they can be
    // tested against the renderer's bounds without transforming these.
    const FrustumPlanes planes = CalculateFrustumPlanes(viewProjection);
    const int64_t frame = Player::TryCurrent() ? Time::frameCount() : 0;
    for (Renderer* r : Renderer::All()) {
        if (!r->IsActiveAndEnabled()) continue;
        const int32_t layer = r->GetSceneObject()->Layer();
        // The range check has to come first, as shifting a 32-bit value by 32 or more is
        // undefined. Layer 5 then tests bit 5 of the mask, the value 32.
        if (layer < 0 || layer > 31 || !(static_cast<uint32_t>(camera.cullingMask) & (1u << layer))) continue;
        const int32_t count = r->DrawCount();
        if (count == 0) continue;
        // Both preparations come before PreparedBounds and PreparedMatrix are read. RendererNow
        // keeps the same order.
        r->PrepareView(view);
        r->Prepare();
        const Bounds& box = r->PreparedBounds();
        if (!TestPlanesAABB(planes, box)) continue;
        // Reached only by renderers that passed the mask and the frustum test, so culled ones are
        // not marked for this frame.
        r->MarkVisible(frame);
        // The camera looks along negative z in view space, so the sign is turned: a centre at z =
        // -5 has depth 5, and larger means farther. All draws of a renderer share this depth.
        const float depth = -(view.MultiplyPoint3x4(box.center)).z;
        const int32_t layerValue = SortingLayer::GetLayerValueFromID(r->sortingLayerID);
        for (int32_t i = 0; i < count; ++i) {
            Material* m = r->DrawMaterial(i);
            if (!m || !m->shader()) continue;
            // A batch is drawn with one set of values for all its members, so a renderer with its
            // own property block has to stay out.
            Texture* batch = r->HasPropertyBlock() ? nullptr : r->BatchTexture();
            Mesh* instanced = m->enableInstancing ? r->InstancedMesh() : nullptr;
            // The size before the push is the sequence number: 0 for the first draw, 1 for the
            // next.
            items.push_back({r, m, i, m->renderQueue(), layerValue, r->sortingOrder, depth, batch, instanced,
                             static_cast<uint32_t>(items.size())});
        }
    }
    std::sort(items.begin(), items.end(), Before);
}

/// The material's keywords with those the renderer turns on.
const std::vector<std::string>& KeywordsOf(const Material& material, const Renderer* renderer,
                                           std::vector<std::string>& storage) {
    // The result refers either to the material's own list or to `storage`, so the caller must keep
    // both alive while using it. The common case, with no keyword from the renderer, copies
    // nothing.
    storage.clear();
    if (renderer) renderer->AddKeywords(storage);
    if (storage.empty()) return material.shaderKeywords();
    storage.insert(storage.begin(), material.shaderKeywords().begin(), material.shaderKeywords().end());
    return storage;
}

/// Uses every pass of the material (or the replacement) and runs `draw` after each.
template <class F>
void EachPass(const Material& material, const Shader* replacement, const DrawConstants& constants,
              const ShaderProperties* block, const Renderer* renderer, F&& draw) {
    // A replacement supplies the passes, while keywords and values still come from the material.
    // Without one the material must have a shader; Collect and RendererNow drop the draws that
    // have none.
    const Shader* shader = replacement ? replacement : material.shader().get();
    std::vector<std::string> storage;
    const auto& keywords = KeywordsOf(material, renderer, storage);
    for (int32_t pass = 0; pass < shader->passCount(); ++pass) {
        // A pass that Use turns down is neither drawn nor counted.
        if (!shader->Use(pass, keywords, constants, block, &material)) continue;
        draw();
        ++DrawCallCount();
    }
}

// Gives the values for one draw: the renderer's own, its property block, or both merged. Null
// means that there are neither. The result may point into `merged`, which must therefore outlive
// the draw.
const ShaderProperties* BlockOf(const Renderer& r, int32_t index, ShaderProperties& merged) {
    const ShaderProperties* own = r.OwnValues();
    const MaterialPropertyBlock* block = r.PropertyBlock(index);
    if (!block) return own;
    if (!own) return block;
    merged = *own;
    // The block is written over the copy, so it wins where both set a name: 1 in the renderer's
    // own values and 2 in the block gives 2.
    block->ForEach([&](const std::string& name, const ShaderValue& v) { merged.Set(name, v); });
    return &merged;
}

/// Neighbouring draws that share a material and a texture, and their share of the batch indices;
/// or neighbouring draws of one mesh and instancing material.
struct Run {
    size_t begin;
    // One past the last draw of the run.
    size_t end;
    // Counted in indices, not bytes, and set only for batched runs.
    size_t firstIndex = 0;
    size_t indexCount = 0;
    bool instanced = false;
};

/// The end of the draws from `begin` that are equal to it: one mesh, submesh and material, as
/// many as one instanced draw holds.
size_t EqualDrawsEnd(std::span<const DrawItem> items, size_t begin) {
    const DrawItem& first = items[begin];
    // Starting one past `begin` makes every run hold at least one draw, which keeps the loop in
    // BuildRuns moving.
    size_t end = begin + 1;
    if (!first.instancedMesh) return end;
    // Sorting has put equal opaque draws side by side, so looking at neighbours is enough. Draws
    // beyond the limit start another run.
    while (end < items.size() && end - begin < static_cast<size_t>(Shader::kMaxInstances) &&
           items[end].instancedMesh == first.instancedMesh && items[end].material == first.material &&
           items[end].index == first.index) {
        ++end;
    }
    return end;
}

/// Splits the sorted draws into runs and writes the vertices of every batched run into the streams,
/// so that one upload serves the whole camera.
std::vector<Run> BuildRuns(std::span<const DrawItem> items, Streams& streams) {
    std::vector<Run> runs;
    streams.vertexData.clear();
    streams.indexData.clear();
    for (size_t i = 0; i < items.size();) {
        Run run{i, i + 1};
        // Batching is tried first, so a draw with a batch texture never becomes part of an
        // instanced run.
        if (items[i].batchTexture) {
            // Where this run starts in the shared stream: if the first batch adds 6 indices, the
            // next one starts at 6.
            run.firstIndex = streams.indexData.size();
            while (run.end < items.size() && items[run.end].batchTexture == items[i].batchTexture &&
                   items[run.end].material == items[i].material) {
                ++run.end;
            }
            // Appends in sorted order, so transparent members of a batch still blend in the right
            // order within the single draw.
            for (size_t k = run.begin; k < run.end; ++k)
                items[k].renderer->AppendBatch(streams.vertexData, streams.indexData);
            run.indexCount = streams.indexData.size() - run.firstIndex;
        } else {
            run.end = EqualDrawsEnd(items, i);
            // A single draw gains nothing from instancing and takes the ordinary path in
            // DrawItems.
            run.instanced = run.end - run.begin > 1;
        }
        runs.push_back(run);
        i = run.end;
    }
    return runs;
}

/// Draws equal draws: as one instanced draw in passes that have an instanced variant, one by one
/// in the others.
void DrawInstanced(std::span<const DrawItem> run, const DrawConstants& view, const Shader* replacement) {
    const DrawItem& first = run.front();
    const Shader* shader = replacement ? replacement : first.material->shader().get();
    std::vector<DrawInstance> instances;
    instances.reserve(run.size());
    // Holds pointers to the prepared matrices, so the renderers must stay alive and prepared until
    // the last pass is drawn.
    for (const DrawItem& item : run)
        instances.push_back({&item.renderer->PreparedMatrix(), item.renderer->PropertyBlock(item.index)});
    const auto& keywords = first.material->shaderKeywords();
    for (int32_t pass = 0; pass < shader->passCount(); ++pass) {
        // A fresh copy for each pass, so the instances set for one pass do not reach a later pass
        // without an instanced variant.
        DrawConstants constants = view;
        if (shader->SupportsInstancing(pass)) {
            constants.instances = instances;
            // No block is passed here because every instance carries its own.
            if (!shader->Use(pass, keywords, constants, nullptr, first.material)) continue;
            first.instancedMesh->Bind();
            first.instancedMesh->DrawSubmesh(first.index, static_cast<int32_t>(instances.size()));
            ++DrawCallCount();
            continue;
        }
        // Without an instanced variant each instance costs a draw: ten equal draws with one pass
        // of each kind make 1 + 10 = 11 draw calls.
        for (const DrawInstance& instance : instances) {
            constants.objectToWorld = instance.objectToWorld;
            if (!shader->Use(pass, keywords, constants, instance.block, first.material)) continue;
            first.instancedMesh->Bind();
            first.instancedMesh->DrawSubmesh(first.index);
            ++DrawCallCount();
        }
    }
}

void DrawItems(std::span<const DrawItem> items, const DrawConstants& view, const Shader* replacement) {
    Streams& streams = BatchStreams();
    const std::vector<Run> runs = BuildRuns(items, streams);
    // All batches are uploaded together before the first draw. With no batch in the list the
    // streams are left as they are, since no run will read them.
    if (!streams.indexData.empty()) streams.UploadWhenChanged();
    // Lives outside the loop because BlockOf may return a pointer to it; each merge overwrites the
    // last.
    ShaderProperties merged;
    for (const Run& run : runs) {
        const DrawItem& first = items[run.begin];
        DrawConstants constants = view;
        if (first.batchTexture) {
            // A batch mixes renderers, so no single object matrix fits; the identity leaves the
            // vertices where AppendBatch put them.
            constants.objectToWorld = &Matrix4x4::identity;
            EachPass(*first.material, replacement, constants, first.renderer->OwnValues(), nullptr,
                     [&] { streams.DrawRange(run.firstIndex, run.indexCount); });
            continue;
        }
        if (run.instanced) {
            DrawInstanced(items.subspan(run.begin, run.end - run.begin), view, replacement);
            continue;
        }
        constants.objectToWorld = &first.renderer->PreparedMatrix();
        EachPass(*first.material, replacement, constants, BlockOf(*first.renderer, first.index, merged), first.renderer,
                 [&] { first.renderer->DrawGeometry(first.index); });
    }
}

}  // namespace

void Graphics::Clear(bool depth, bool colour, const Color& background) {
    GLbitfield bits = 0;
    if (colour) {
        glClearColor(background.r, background.g, background.b, background.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask, so a pass that turned depth writes off would otherwise
        // leave the old depth standing.
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void Graphics::SetViewport(const Rect& region) {
    // The casts drop fractions: an x of 10.7 becomes 10.
    glViewport(static_cast<GLint>(region.x), static_cast<GLint>(region.y), static_cast<GLsizei>(region.width),
               static_cast<GLsizei>(region.height));
}

namespace {

std::vector<std::shared_ptr<CommandBuffer>>& PipelinePasses(CameraEvent event) {
    // One list for each event, indexed by its value, which must lie between 0 and 5.
    // RemoveAllPasses counts to the same 6.
    static std::vector<std::shared_ptr<CommandBuffer>> passes[6];
    return passes[static_cast<int>(event)];
}

/// Runs the camera's command buffers of an event, then the pipeline's passes.
void RunEvent(Camera& camera, CameraEvent event, CommandContext& context) {
    for (const auto& buffer : camera.GetCommandBuffers(event))
        buffer->Run(context);
    for (const auto& pass : PipelinePasses(event))
        pass->Run(context);
    // Copied: a feature's pass may add or remove features.
    const std::vector<std::shared_ptr<RenderFeature>> features = RenderFeature::All();
    for (const auto& feature : features) {
        if (feature->event != event) continue;
        // Each feature records into a new buffer on every call, so nothing it recorded for an
        // earlier frame or camera runs again.
        CommandBuffer buffer;
        feature->Execute(camera, buffer);
        buffer.Run(context);
    }
}

void ClearView(const Camera& camera, const Rect& region, bool forceColour) {
    const auto x = static_cast<GLint>(region.x);
    const auto y = static_cast<GLint>(region.y);
    const auto w = static_cast<GLsizei>(region.width);
    const auto h = static_cast<GLsizei>(region.height);
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box. Without it, a camera that covers
    // half the target would wipe the other half too.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // Depth clears no colour and Nothing clears neither, so what earlier cameras drew stays. A
    // temporary target for effects has no such picture to keep and is always cleared in full.
    const bool colour = forceColour || camera.clearFlags == CameraClearFlags::SolidColor ||
                        camera.clearFlags == CameraClearFlags::Skybox;
    Graphics::Clear(forceColour || camera.clearFlags != CameraClearFlags::Nothing, colour, camera.backgroundColor);
    // Left on, the box would also clip later draws and clears.
    glDisable(GL_SCISSOR_TEST);
}

/// Blits the drawn view through each effect, the last one into the camera's target.
void ApplyImageEffects(Camera& camera, std::shared_ptr<RenderTexture> view, const Rect& viewport) {
    const auto& effects = camera.imageEffects;
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        // With three effects the view passes through two further temporaries and the third effect
        // writes to the camera's target.
        std::shared_ptr<RenderTexture> next =
            last ? nullptr : RenderTexture::GetTemporary(view->width(), view->height(), 0);
        const Rect whole(0, 0, static_cast<float>(view->width()), static_cast<float>(view->height()));
        Draw::BlitNow(view, last ? camera.targetTexture.get() : next.get(), last ? &viewport : &whole, effects[i].get(),
                      -1);
        // Given back only once the blit has read it, so no more than two temporaries are held at a
        // time. This includes the view the caller passed in, which the caller must not use
        // afterwards.
        RenderTexture::ReleaseTemporary(view);
        view = next;
    }
}

}  // namespace

void RenderPipeline::AddPass(CameraEvent event, std::shared_ptr<CommandBuffer> pass) {
    // A null pass is ignored, so RunEvent can call each entry without a check.
    if (pass) PipelinePasses(event).push_back(std::move(pass));
}

void RenderPipeline::RemovePass(CameraEvent event, const std::shared_ptr<CommandBuffer>& pass) {
    // Removes every entry of this pass at the event, so one added twice goes in a single call.
    std::erase(PipelinePasses(event), pass);
}

void RenderPipeline::RemoveAllPasses() {
    for (int e = 0; e < 6; ++e)
        PipelinePasses(static_cast<CameraEvent>(e)).clear();
}

const std::vector<std::shared_ptr<CommandBuffer>>& RenderPipeline::Passes(CameraEvent event) {
    return PipelinePasses(event);
}

void Graphics::RenderCamera(Camera& camera, const Shader* replacement) {
    // A copy, since SetupCamera may change the list of features.
    const std::vector<std::shared_ptr<RenderFeature>> features = RenderFeature::All();
    for (const auto& feature : features)
        feature->SetupCamera(camera);
    // Read after the features have set up the camera, so their changes to it count for this view.
    // A region under one pixel wide or high draws nothing.
    const Rect viewport = camera.pixelRect();
    if (viewport.width < 1 || viewport.height < 1) return;
    // The context keeps pointers to these three matrices, so they must stay in scope until the
    // last event has run.
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    const Matrix4x4 viewProjection = projection * view;

    CommandContext context;
    context.camera = &camera;
    context.cameraTarget = camera.targetTexture.get();
    context.viewport = viewport;
    context.view.view = &view;
    context.view.projection = &projection;
    context.view.viewProjection = &viewProjection;
    std::shared_ptr<RenderTexture> effectsView;
    if (!camera.imageEffects.empty()) {
        effectsView = RenderTexture::GetTemporary(static_cast<int32_t>(viewport.width),
                                                  static_cast<int32_t>(viewport.height), 24);
        context.cameraTarget = effectsView.get();
        // The temporary target is only as large as the viewport, so drawing moves to its corner: a
        // viewport of 400 by 300 at (100, 50) becomes 400 by 300 at (0, 0).
        context.viewport = Rect(0, 0, viewport.width, viewport.height);
    }
    RenderTexture::Bind(context.cameraTarget);
    ClearView(camera, context.viewport, effectsView != nullptr);
    glFrontFace(GL_CW);  // the scene's space is left-handed: clockwise faces the camera

    DrawLists lists;
    std::vector<DrawItem>& items = lists.items();
    Collect(camera, view, viewProjection, items);
    const auto firstTransparent =
        std::find_if(items.begin(), items.end(), [](const DrawItem& d) { return Transparent(d.queue); });
    const std::span<const DrawItem> all(items);
    // The list is ordered by queue, so all draws from here on are transparent. With none, the
    // split equals the size and the second half is empty. Both spans look into the list, which
    // must not change until they are drawn.
    const auto split = static_cast<size_t>(firstTransparent - items.begin());
    RunEvent(camera, CameraEvent::BeforeForwardOpaque, context);
    DrawItems(all.first(split), context.view, replacement);
    RunEvent(camera, CameraEvent::AfterForwardOpaque, context);
    DrawItems(all.subspan(split), context.view, replacement);
    // Drawn before the image effects, which therefore apply to these lines as well.
    DebugDraw::DrawAll(context.view);
    RunEvent(camera, CameraEvent::AfterForwardAlpha, context);
    RunEvent(camera, CameraEvent::BeforeImageEffects, context);
    if (effectsView) {
        ApplyImageEffects(camera, effectsView, viewport);
        // From here the events draw straight into the camera's own target, over the finished
        // effects, at the real viewport instead of the one moved to (0, 0).
        context.cameraTarget = camera.targetTexture.get();
        context.viewport = viewport;
        RenderTexture::Bind(context.cameraTarget);
        SetViewport(viewport);
    }
    RunEvent(camera, CameraEvent::AfterImageEffects, context);
    RunEvent(camera, CameraEvent::AfterEverything, context);
}

namespace {

/// Draws an overlay camera as its base camera's stack does: into the base's target and viewport,
/// over what the base drew.
void RenderStacked(Camera& overlay, const Camera& base) {
    // Saves the three settings that are lent from the base camera, so that they can be put back
    // whether or not the drawing succeeds.
    const auto target = overlay.targetTexture;
    const Rect rect = overlay.rect;
    const CameraClearFlags clear = overlay.clearFlags;
    overlay.targetTexture = base.targetTexture;
    overlay.rect = base.rect;
    // Keeps the base's colours but drops its depth, so nothing the base drew can hide the
    // overlay's objects.
    overlay.clearFlags = CameraClearFlags::Depth;
    try {
        overlay.Render();
    } catch (...) {
        overlay.targetTexture = target;
        overlay.rect = rect;
        overlay.clearFlags = clear;
        throw;
    }
    overlay.targetTexture = target;
    overlay.rect = rect;
    overlay.clearFlags = clear;
}

}  // namespace

void Graphics::RenderFrame() {
    DrawCallCount() = 0;
    if (Player::TryCurrent()) Renderer::SetCurrentFrame(Time::frameCount());
    const std::vector<Camera*> cameras = Camera::allCameras();
    // Gathered from all stacks before anything is drawn, because an overlay may come earlier in
    // the list than its base.
    std::vector<const Camera*> stacked;
    for (const Camera* camera : cameras) {
        for (const Ref<Camera>& overlay : camera->cameraStack)
            if (overlay) stacked.push_back(overlay.Get());
    }
    RenderTexture::Bind(nullptr);
    // Every frame starts black, so a region that no camera covers never shows an earlier frame.
    Clear(true, true, Color(0, 0, 0, 1));
    for (Camera* camera : cameras) {
        // A stacked camera is drawn only with its base. An overlay camera that is in no stack is
        // not drawn at all.
        if (std::find(stacked.begin(), stacked.end(), camera) != stacked.end()) continue;
        if (camera->renderType == CameraRenderType::Overlay) continue;
        camera->Render();
        for (const Ref<Camera>& overlay : camera->cameraStack) {
            // Runs once for each stack entry, so an overlay in the stacks of two bases is drawn
            // over both.
            if (overlay && overlay->IsActiveAndEnabled()) RenderStacked(*overlay.Get(), *camera);
        }
    }
    // Comes after the last camera, because each of them draws the debug shapes in RenderCamera.
    DebugDraw::EndFrame();
    RenderTexture::Bind(nullptr);
}

void Graphics::Finish() { glFinish(); }

int32_t Graphics::drawCalls() { return DrawCallCount(); }

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    Material* material, int32_t pass) {
    // The null viewport stands for the whole destination.
    Draw::BlitNow(source, destination.get(), nullptr, material, pass);
}

namespace Draw {

void RendererNow(Renderer& renderer, Material* material, const DrawConstants& view, const Shader* replacement) {
    // Without a view matrix the step that depends on it is left out.
    if (view.view) renderer.PrepareView(*view.view);
    renderer.Prepare();
    std::vector<DrawItem> items;
    for (int32_t i = 0; i < renderer.DrawCount(); ++i) {
        Material* m = material ? material : renderer.DrawMaterial(i);
        if (!m || !m->shader()) continue;
        Texture* batch = renderer.HasPropertyBlock() ? nullptr : renderer.BatchTexture();
        // The list is not sorted, so layer, order and depth stay 0 and the draws keep the order of
        // their indices. Having no instanced mesh, none of them is drawn as an instance.
        items.push_back({&renderer, m, i, m->renderQueue(), 0, 0, 0, batch, nullptr, static_cast<uint32_t>(i)});
    }
    DrawItems(items, view, replacement);
}

}  // namespace Draw

}  // namespace Engine
