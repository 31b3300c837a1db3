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
#include "engine/render/material.h"
#include "engine/render/mesh.h"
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
    Texture* batchTexture;
    Mesh* instancedMesh;  // none for a draw that goes alone
    uint32_t sequence;    // the order of collection, which breaks every tie
};

/// Vertices that many draws share: one array, refilled for each batch.
struct Streams {
    uint64_t generation = 0;
    GLuint array = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    std::vector<GpuVertex> vertexData;
    std::vector<uint32_t> indexData;

    void Bind() {
        if (!GpuContext::Alive(generation)) {
            generation = GpuContext::Generation();
            glGenVertexArrays(1, &array);
            glGenBuffers(1, &vertices);
            glGenBuffers(1, &indices);
            glBindVertexArray(array);
            glBindBuffer(GL_ARRAY_BUFFER, vertices);
            BindVertexLayout();
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        }
        glBindVertexArray(array);
    }
    size_t vertexCapacity = 0;  // bytes
    size_t indexCapacity = 0;

    /// Writes into the buffers in place, growing them only when needed: making new storage for
    /// every batch costs page faults in software drivers.
    static void Write(GLenum target, size_t bytes, const void* data, size_t& capacity) {
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    void Upload() {
        if (!GpuContext::Alive(generation)) vertexCapacity = indexCapacity = 0;
        Bind();
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        Write(GL_ARRAY_BUFFER, vertexData.size() * sizeof(GpuVertex), vertexData.data(), vertexCapacity);
        Write(GL_ELEMENT_ARRAY_BUFFER, indexData.size() * sizeof(uint32_t), indexData.data(), indexCapacity);
    }
    /// Draws a range of the uploaded indices, as triangles or as line segments.
    void DrawRange(size_t first, size_t count, GLenum mode = GL_TRIANGLES) const {
        glBindVertexArray(array);
        glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(first * sizeof(uint32_t)));
    }
    void Draw() {
        Upload();
        DrawRange(0, indexData.size());
    }

    /// Uploads only when the data differ from the last upload: a still scene sends nothing.
    void UploadWhenChanged() {
        const bool same =
            GpuContext::Alive(generation) && vertexData == uploadedVertices && indexData == uploadedIndices;
        if (same) return;
        Upload();
        uploadedVertices = vertexData;
        uploadedIndices = indexData;
    }
    std::vector<GpuVertex> uploadedVertices;
    std::vector<uint32_t> uploadedIndices;
};

/// For blits, lines and overlay images.
Streams& TheStreams() {
    static Streams streams;
    return streams;
}

/// For the batches of cameras, which stay the same from frame to frame while nothing moves.
Streams& BatchStreams() {
    static Streams streams;
    return streams;
}

struct Counters {
    int32_t drawCalls = 0;
};

Counters& TheCounters() {
    static Counters counters;
    return counters;
}

bool Transparent(int32_t queue) { return queue > RenderQueue::GeometryLast; }

bool Before(const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (Transparent(a.queue)) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
    } else if (a.material != b.material) {
        return a.material < b.material;
    } else if (a.instancedMesh != b.instancedMesh) {
        return a.instancedMesh < b.instancedMesh;  // equal draws meet, to go as one
    } else if (a.index != b.index) {
        return a.index < b.index;
    } else if (a.depth != b.depth) {
        return a.depth < b.depth;
    }
    if (a.material != b.material) return a.material < b.material;
    if (a.batchTexture != b.batchTexture) return a.batchTexture < b.batchTexture;
    return a.sequence < b.sequence;
}

/// Lists of draws kept from frame to frame, so that a frame allocates none; one is lent to each
/// camera while it draws.
class DrawLists {
public:
    DrawLists() {
        if (spare().empty()) {
            items_.reserve(256);
        } else {
            items_ = std::move(spare().back());
            spare().pop_back();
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
    const FrustumPlanes planes = CalculateFrustumPlanes(viewProjection);
    const int64_t frame = Player::TryCurrent() ? Time::frameCount() : 0;
    for (Renderer* r : Renderer::All()) {
        if (!r->IsActiveAndEnabled()) continue;
        const int32_t layer = r->GetSceneObject()->Layer();
        if (layer < 0 || layer > 31 || !(static_cast<uint32_t>(camera.cullingMask) & (1u << layer))) continue;
        const int32_t count = r->DrawCount();
        if (count == 0) continue;
        r->PrepareView(view);
        r->Prepare();
        const Bounds& box = r->PreparedBounds();
        if (!TestPlanesAABB(planes, box)) continue;
        r->MarkVisible(frame);
        const float depth = -(view.MultiplyPoint3x4(box.center)).z;
        const int32_t layerValue = SortingLayer::GetLayerValueFromID(r->sortingLayerID);
        for (int32_t i = 0; i < count; ++i) {
            Material* m = r->DrawMaterial(i);
            if (!m || !m->shader()) continue;
            Texture* batch = r->HasPropertyBlock() ? nullptr : r->BatchTexture();
            Mesh* instanced = m->enableInstancing ? r->InstancedMesh() : nullptr;
            items.push_back({r, m, i, m->renderQueue(), layerValue, r->sortingOrder, depth, batch, instanced,
                             static_cast<uint32_t>(items.size())});
        }
    }
    std::sort(items.begin(), items.end(), Before);
}

/// The material's keywords with those the renderer turns on.
const std::vector<std::string>& KeywordsOf(const Material& material, const Renderer* renderer,
                                           std::vector<std::string>& storage) {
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
    const Shader* shader = replacement ? replacement : material.shader().get();
    std::vector<std::string> storage;
    const auto& keywords = KeywordsOf(material, renderer, storage);
    for (int32_t pass = 0; pass < shader->passCount(); ++pass) {
        if (!shader->Use(pass, keywords, constants, block, &material)) continue;
        draw();
        ++TheCounters().drawCalls;
    }
}

const ShaderProperties* BlockOf(const Renderer& r, int32_t index, ShaderProperties& merged) {
    const ShaderProperties* own = r.OwnValues();
    const MaterialPropertyBlock* block = r.PropertyBlock(index);
    if (!block) return own;
    if (!own) return block;
    merged = *own;
    block->ForEach([&](const std::string& name, const ShaderValue& v) { merged.Set(name, v); });
    return &merged;
}

/// Neighbouring draws that share a material and a texture, and their share of the batch indices;
/// or neighbouring draws of one mesh and instancing material.
struct Run {
    size_t begin;
    size_t end;
    size_t firstIndex = 0;
    size_t indexCount = 0;
    bool instanced = false;
};

/// The end of the draws from `begin` that are equal to it: one mesh, submesh and material, as
/// many as one instanced draw holds.
size_t EqualDrawsEnd(std::span<const DrawItem> items, size_t begin) {
    const DrawItem& first = items[begin];
    size_t end = begin + 1;
    if (!first.instancedMesh) return end;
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
        if (items[i].batchTexture) {
            run.firstIndex = streams.indexData.size();
            while (run.end < items.size() && items[run.end].batchTexture == items[i].batchTexture &&
                   items[run.end].material == items[i].material) {
                ++run.end;
            }
            for (size_t k = run.begin; k < run.end; ++k)
                items[k].renderer->AppendBatch(streams.vertexData, streams.indexData);
            run.indexCount = streams.indexData.size() - run.firstIndex;
        } else {
            run.end = EqualDrawsEnd(items, i);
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
    for (const DrawItem& item : run)
        instances.push_back({&item.renderer->PreparedMatrix(), item.renderer->PropertyBlock(item.index)});
    const auto& keywords = first.material->shaderKeywords();
    for (int32_t pass = 0; pass < shader->passCount(); ++pass) {
        DrawConstants constants = view;
        if (shader->SupportsInstancing(pass)) {
            constants.instances = instances;
            if (!shader->Use(pass, keywords, constants, nullptr, first.material)) continue;
            first.instancedMesh->Bind();
            first.instancedMesh->DrawSubmesh(first.index, static_cast<int32_t>(instances.size()));
            ++TheCounters().drawCalls;
            continue;
        }
        for (const DrawInstance& instance : instances) {
            constants.objectToWorld = instance.objectToWorld;
            if (!shader->Use(pass, keywords, constants, instance.block, first.material)) continue;
            first.instancedMesh->Bind();
            first.instancedMesh->DrawSubmesh(first.index);
            ++TheCounters().drawCalls;
        }
    }
}

void DrawItems(std::span<const DrawItem> items, const DrawConstants& view, const Shader* replacement) {
    Streams& streams = BatchStreams();
    const std::vector<Run> runs = BuildRuns(items, streams);
    if (!streams.indexData.empty()) streams.UploadWhenChanged();
    ShaderProperties merged;
    for (const Run& run : runs) {
        const DrawItem& first = items[run.begin];
        DrawConstants constants = view;
        if (first.batchTexture) {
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
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

void Graphics::SetViewport(const Rect& region) {
    glViewport(static_cast<GLint>(region.x), static_cast<GLint>(region.y), static_cast<GLsizei>(region.width),
               static_cast<GLsizei>(region.height));
}

namespace {

std::vector<std::shared_ptr<CommandBuffer>>& PipelinePasses(CameraEvent event) {
    static std::vector<std::shared_ptr<CommandBuffer>> passes[6];
    return passes[static_cast<int>(event)];
}

/// Runs the camera's command buffers of an event, then the pipeline's passes.
void RunEvent(Camera& camera, CameraEvent event, CommandContext& context) {
    for (const auto& buffer : camera.GetCommandBuffers(event))
        buffer->Run(context);
    for (const auto& pass : PipelinePasses(event))
        pass->Run(context);
}

void ClearView(const Camera& camera, const Rect& region, bool forceColour) {
    const auto x = static_cast<GLint>(region.x);
    const auto y = static_cast<GLint>(region.y);
    const auto w = static_cast<GLsizei>(region.width);
    const auto h = static_cast<GLsizei>(region.height);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    const bool colour = forceColour || camera.clearFlags == CameraClearFlags::SolidColor ||
                        camera.clearFlags == CameraClearFlags::Skybox;
    Graphics::Clear(forceColour || camera.clearFlags != CameraClearFlags::Nothing, colour, camera.backgroundColor);
    glDisable(GL_SCISSOR_TEST);
}

/// Blits the drawn view through each effect, the last one into the camera's target.
void ApplyImageEffects(Camera& camera, std::shared_ptr<RenderTexture> view, const Rect& viewport) {
    const auto& effects = camera.imageEffects;
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        std::shared_ptr<RenderTexture> next =
            last ? nullptr : RenderTexture::GetTemporary(view->width(), view->height(), 0);
        const Rect whole(0, 0, static_cast<float>(view->width()), static_cast<float>(view->height()));
        Draw::BlitNow(view, last ? camera.targetTexture.get() : next.get(), last ? &viewport : &whole, effects[i].get(),
                      -1);
        RenderTexture::ReleaseTemporary(view);
        view = next;
    }
}

}  // namespace

void RenderPipeline::AddPass(CameraEvent event, std::shared_ptr<CommandBuffer> pass) {
    if (pass) PipelinePasses(event).push_back(std::move(pass));
}

void RenderPipeline::RemovePass(CameraEvent event, const std::shared_ptr<CommandBuffer>& pass) {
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
    const Rect viewport = camera.pixelRect();
    if (viewport.width < 1 || viewport.height < 1) return;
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
    const auto split = static_cast<size_t>(firstTransparent - items.begin());
    RunEvent(camera, CameraEvent::BeforeForwardOpaque, context);
    DrawItems(all.first(split), context.view, replacement);
    RunEvent(camera, CameraEvent::AfterForwardOpaque, context);
    DrawItems(all.subspan(split), context.view, replacement);
    DebugDraw::DrawAll(context.view);
    RunEvent(camera, CameraEvent::AfterForwardAlpha, context);
    RunEvent(camera, CameraEvent::BeforeImageEffects, context);
    if (effectsView) {
        ApplyImageEffects(camera, effectsView, viewport);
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
    const auto target = overlay.targetTexture;
    const Rect rect = overlay.rect;
    const CameraClearFlags clear = overlay.clearFlags;
    overlay.targetTexture = base.targetTexture;
    overlay.rect = base.rect;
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
    auto& counters = TheCounters();
    counters.drawCalls = 0;
    if (Player::TryCurrent()) Renderer::SetCurrentFrame(Time::frameCount());
    const std::vector<Camera*> cameras = Camera::allCameras();
    std::vector<const Camera*> stacked;
    for (const Camera* camera : cameras) {
        for (const Ref<Camera>& overlay : camera->cameraStack)
            if (overlay) stacked.push_back(overlay.Get());
    }
    RenderTexture::Bind(nullptr);
    // Every frame starts black, so a region that no camera covers never shows an earlier frame.
    Clear(true, true, Color(0, 0, 0, 1));
    for (Camera* camera : cameras) {
        if (std::find(stacked.begin(), stacked.end(), camera) != stacked.end()) continue;
        camera->Render();
        for (const Ref<Camera>& overlay : camera->cameraStack) {
            if (overlay && overlay->IsActiveAndEnabled()) RenderStacked(*overlay.Get(), *camera);
        }
    }
    DebugDraw::EndFrame();
    RenderTexture::Bind(nullptr);
}

void Graphics::Finish() { glFinish(); }

int32_t Graphics::drawCalls() { return TheCounters().drawCalls; }

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                    Material* material, int32_t pass) {
    Draw::BlitNow(source, destination.get(), nullptr, material, pass);
}

namespace Draw {

void BlitNow(const std::shared_ptr<Texture>& source, RenderTexture* destination, const Rect* viewport,
             Material* material, int32_t pass) {
    static std::shared_ptr<Material> copy;
    static uint64_t generation = 0;
    if (!material) {
        if (!copy || generation != GpuContext::Generation()) {
            copy = std::make_shared<Material>(Shader::Find("Hidden/Blit"));
            generation = GpuContext::Generation();
        }
        material = copy.get();
    }
    if (!material->shader()) return;
    RenderTexture::Bind(destination);
    if (viewport) {
        glViewport(static_cast<GLint>(viewport->x), static_cast<GLint>(viewport->y),
                   static_cast<GLsizei>(viewport->width), static_cast<GLsizei>(viewport->height));
    }
    glDisable(GL_SCISSOR_TEST);
    ShaderProperties block;
    block.SetTexture("_MainTex", source);
    Streams& streams = TheStreams();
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
        if (pass >= 0 && p != pass) continue;
        if (!shader.Use(p, material->shaderKeywords(), constants, &block, material)) continue;
        streams.Draw();
        ++TheCounters().drawCalls;
    }
}

void MeshNow(Mesh& mesh, int32_t submesh, const Material& material, int32_t pass, const DrawConstants& constants) {
    if (!material.shader()) return;
    const Shader& shader = *material.shader();
    for (int32_t p = 0; p < shader.passCount(); ++p) {
        if (pass >= 0 && p != pass) continue;
        if (!shader.Use(p, material.shaderKeywords(), constants, nullptr, &material)) continue;
        mesh.Bind();
        mesh.DrawSubmesh(submesh);
        ++TheCounters().drawCalls;
    }
}

void RendererNow(Renderer& renderer, Material* material, const DrawConstants& view, const Shader* replacement) {
    if (view.view) renderer.PrepareView(*view.view);
    renderer.Prepare();
    std::vector<DrawItem> items;
    for (int32_t i = 0; i < renderer.DrawCount(); ++i) {
        Material* m = material ? material : renderer.DrawMaterial(i);
        if (!m || !m->shader()) continue;
        Texture* batch = renderer.HasPropertyBlock() ? nullptr : renderer.BatchTexture();
        items.push_back({&renderer, m, i, m->renderQueue(), 0, 0, 0, batch, nullptr, static_cast<uint32_t>(i)});
    }
    DrawItems(items, view, replacement);
}

void LinesNow(const std::vector<GpuVertex>& vertices, const DrawConstants& view) {
    static std::shared_ptr<Material> lines;
    static uint64_t generation = 0;
    if (!lines || generation != GpuContext::Generation()) {
        lines = std::make_shared<Material>(Shader::Find("Hidden/Lines"));
        generation = GpuContext::Generation();
    }
    if (!lines->shader() || vertices.empty()) return;
    Streams& streams = TheStreams();
    streams.vertexData = vertices;
    streams.indexData.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        streams.indexData[i] = static_cast<uint32_t>(i);
    DrawConstants constants = view;
    constants.objectToWorld = &Matrix4x4::identity;
    if (!lines->shader()->Use(0, {}, constants, nullptr, lines.get())) return;
    streams.Upload();
    streams.DrawRange(0, streams.indexData.size(), GL_LINES);
    ++TheCounters().drawCalls;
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
    glGetIntegerv(GL_VIEWPORT, viewport);
    const auto clipX = [&](float x) { return x / static_cast<float>(std::max(viewport[2], 1)) * 2 - 1; };
    const auto clipY = [&](float y) { return y / static_cast<float>(std::max(viewport[3], 1)) * 2 - 1; };
    const float x0 = clipX(screenRect.x);
    const float x1 = clipX(screenRect.xMax());
    const float y0 = clipY(screenRect.y);
    const float y1 = clipY(screenRect.yMax());
    Streams& streams = TheStreams();
    streams.vertexData = {GpuVertex{{x0, y0, 0}, {0, 0, -1}, {0, 0}, {255, 255, 255, 255}},
                          GpuVertex{{x1, y0, 0}, {0, 0, -1}, {1, 0}, {255, 255, 255, 255}},
                          GpuVertex{{x1, y1, 0}, {0, 0, -1}, {1, 1}, {255, 255, 255, 255}},
                          GpuVertex{{x0, y1, 0}, {0, 0, -1}, {0, 1}, {255, 255, 255, 255}}};
    streams.indexData = {0, 1, 2, 0, 2, 3};
    ShaderProperties block;
    block.SetTexture("_MainTex", texture);
    DrawConstants constants;
    constants.objectToWorld = constants.view = constants.projection = constants.viewProjection = &Matrix4x4::identity;
    if (!overlay->shader()->Use(0, {}, constants, &block, overlay.get())) return;
    streams.Draw();
    ++TheCounters().drawCalls;
}

// ---- RenderSettings ------------------------------------------------------------------------------

namespace {

ShaderProperties& Globals() { return ShaderGlobals::Values(); }

}  // namespace

Color RenderSettings::ambientLight() { return Globals().GetColor("k_AmbientLight"); }
void RenderSettings::SetAmbientLight(const Color& colour) { Globals().SetColor("k_AmbientLight", colour); }
bool RenderSettings::fog() { return Globals().GetVector("k_FogParams").z > 0.5f; }
void RenderSettings::SetFog(bool on) {
    Vector4 p = Globals().GetVector("k_FogParams");
    p.z = on ? 1.0f : 0.0f;
    Globals().SetVector("k_FogParams", p);
}
Color RenderSettings::fogColor() { return Globals().GetColor("k_FogColor"); }
void RenderSettings::SetFogColor(const Color& colour) { Globals().SetColor("k_FogColor", colour); }
float RenderSettings::fogStartDistance() { return Globals().GetVector("k_FogParams").x; }
void RenderSettings::SetFogStartDistance(float distance) {
    Vector4 p = Globals().GetVector("k_FogParams");
    p.x = distance;
    Globals().SetVector("k_FogParams", p);
}
float RenderSettings::fogEndDistance() { return Globals().GetVector("k_FogParams").y; }
void RenderSettings::SetFogEndDistance(float distance) {
    Vector4 p = Globals().GetVector("k_FogParams");
    p.y = distance;
    Globals().SetVector("k_FogParams", p);
}
std::shared_ptr<Cubemap> RenderSettings::customReflection() {
    return std::dynamic_pointer_cast<Cubemap>(Globals().GetTexture("k_ReflectionCube"));
}
void RenderSettings::SetCustomReflection(std::shared_ptr<Cubemap> cube) {
    Globals().SetTexture("k_ReflectionCube", std::move(cube));
}
void RenderSettings::SetLight(const Vector3& towardsLight, const Color& colour) {
    Globals().SetVector("k_LightDirection", Vector4(towardsLight.normalized(), 0));
    Globals().SetColor("k_LightColor", colour);
}

}  // namespace Engine
