/*
 * Mirrors a draw list as meshes and recorded draws. Upload goes through the batches in order, uses
 * Same to compare each with the copy kept from the previous upload, refills the mesh at that index
 * only when they differ, and asks MaterialFor what to draw it with. One command buffer is made in
 * the constructor and refilled in place, so whoever holds it gets the new draws without fetching
 * it again. Batches, meshes_ and kept_ are matched by index.
 */
#include "engine/ui/painter.h"

#include <cstring>

#include "core/math/matrix.h"
#include "engine/device/gpu_context.h"
#include "engine/render/command_buffer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace Engine::UI {

namespace {

// Depth is neither tested nor written, so batch order alone decides what covers what. Culling is
// off because Upload mirrors y, which reverses the winding of the triangles. The GRAYED weights
// add up to 1, so white stays white, and alpha is left alone.
constexpr const char* kUIShader = R"(
#pragma queue Overlay
#pragma blend alpha
#pragma zwrite off
#pragma ztest always
#pragma cull off
#pragma keywords GRAYED
uniform sampler2D _MainTex;
#ifdef VERTEX
out vec2 uv;
out vec4 tint;
void main() {
    uv = k_UV;
    tint = k_Color;
    gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
in vec4 tint;
void main() {
    vec4 colour = texture(_MainTex, uv) * tint;
#ifdef GRAYED
    float grey = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    colour.rgb = vec3(grey);
#endif
    k_Target = colour;
}
#endif
)";

}  // namespace

// Gives none while the context's generation is 0. The shader is shared until the generation
// differs from the one it was made under, and is then made anew.
std::shared_ptr<Shader> UIShader() {
    static std::shared_ptr<Shader> shader;
    static uint64_t generation = 0;
    if (GpuContext::Generation() == 0) return nullptr;
    if (!shader || generation != GpuContext::Generation()) {
        shader = Shader::Create("UI/Default", kUIShader);
        generation = GpuContext::Generation();
    }
    return shader;
}

namespace {

// Textures and materials compare by pointer, so a change inside one is not seen here. The sizes
// are compared before memcmp, which would otherwise read past the shorter array.
bool Same(const DrawList::Batch& a, const DrawList::Batch& b) {
    // Padding bytes could differ between equal vertices; the fixed size makes a change of layout
    // stop the build here.
    static_assert(sizeof(UIVertex) == 20, "vertices compare as bytes");
    return a.texture == b.texture && a.grayed == b.grayed && a.material == b.material && a.indices == b.indices &&
           a.vertices.size() == b.vertices.size() &&
           std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(UIVertex)) == 0;
}

}  // namespace

Painter::Painter() : commands_(std::make_shared<CommandBuffer>()) { commands_->name = "UI"; }

Painter::~Painter() = default;

std::shared_ptr<Material> Painter::MaterialFor(const DrawList::Batch& batch) {
    const std::shared_ptr<Texture>& texture = batch.texture;
    const bool grayed = batch.grayed;
    // Without a texture the batch samples white, which leaves the vertex colour as it is when
    // multiplied.
    const std::shared_ptr<Texture> sampled =
        texture ? texture : std::static_pointer_cast<Texture>(Texture2D::whiteTexture());
    if (batch.material) {
        // A game's material (a text's colour sweep): it samples what the batch draws.
        if (batch.material->mainTexture() != sampled) batch.material->SetMainTexture(sampled);
        return batch.material;
    }
    // The key is a bare address, which a new texture can get after the old one is freed. The weak
    // reference tells the two apart, so the slot then gets a new material, as a slot just made
    // does.
    auto& slot = materials_[{sampled.get(), grayed}];
    if (!slot.second || slot.first.lock() != sampled) {
        slot.first = sampled;
        slot.second = std::make_shared<Material>(UIShader());
        slot.second->SetMainTexture(sampled);
        if (grayed) slot.second->EnableKeyword("GRAYED");
    }
    return slot.second;
}

void Painter::Upload(const DrawList& list) {
    std::erase_if(materials_, [](const auto& entry) { return entry.second.first.expired(); });
    commands_->Clear();
    const auto& batches = list.Batches();
    batches_ = static_cast<int32_t>(batches.size());
    // The draws are cleared by now, so nothing is drawn without a shader; meshes_ and kept_ stay
    // untouched and still match each other.
    if (!UIShader()) return;
    while (meshes_.size() < batches.size())
        meshes_.push_back(std::make_shared<Mesh>());
    for (size_t i = 0; i < batches.size(); ++i) {
        const DrawList::Batch& batch = batches[i];
        // The draw is recorded again even for an unchanged batch, because the command buffer was
        // cleared: with one of five batches changed, one mesh is refilled and five draws are
        // recorded.
        if (i < kept_.size() && Same(kept_[i], batch)) {
            commands_->DrawMesh(meshes_[i], Matrix4x4::identity, MaterialFor(batch));
            continue;  // its mesh holds these vertices already
        }
        std::vector<Vector3> positions;
        std::vector<Vector2> uv;
        std::vector<Color32> colours;
        positions.reserve(batch.vertices.size());
        uv.reserve(batch.vertices.size());
        colours.reserve(batch.vertices.size());
        for (const UIVertex& v : batch.vertices) {
            positions.emplace_back(v.position.x, -v.position.y, 0.0f);  // the scene's y points up
            uv.push_back(v.uv);
            colours.push_back(v.colour);
        }
        Mesh& mesh = *meshes_[i];
        mesh.Clear();
        mesh.SetVertices(std::move(positions));
        mesh.SetUVs(std::move(uv));
        mesh.SetColors32(std::move(colours));
        mesh.SetTriangles(std::vector<int32_t>(batch.indices.begin(), batch.indices.end()));
        ++uploads_;
        commands_->DrawMesh(meshes_[i], Matrix4x4::identity, MaterialFor(batch));
    }
    // Meshes beyond the new batch count are dropped. kept_ is replaced last, since the loop above
    // still compares against the previous list.
    meshes_.resize(batches.size());
    kept_ = batches;
}

}  // namespace Engine::UI
