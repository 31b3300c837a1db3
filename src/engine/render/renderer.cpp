#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/device/gpu_context.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Engine {

namespace {

std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

/// The world box of a local box under a matrix: the box around its eight moved corners.
Bounds Transformed(const Bounds& local, const Matrix4x4& m) {
    const Vector3 centre = m.MultiplyPoint3x4(local.center);
    Vector3 extents;
    for (int row = 0; row < 3; ++row) {
        float e = 0;
        for (int column = 0; column < 3; ++column)
            e += std::abs(m(row, column)) * local.extents[column];
        extents[row] = e;
    }
    Bounds b;
    b.center = centre;
    b.extents = extents;
    return b;
}

const std::shared_ptr<Material>& SpriteMaterial() {
    static std::shared_ptr<Material> material;
    static uint64_t generation = 0;
    if (!material || generation != GpuContext::Generation()) {
        material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        material->SetName("Sprites-Default");
        generation = GpuContext::Generation();
    }
    return material;
}

}  // namespace

// ---- Renderer ----------------------------------------------------------------------------------

void Renderer::OnEnable() { Registry().push_back(this); }

void Renderer::OnDisable() { std::erase(Registry(), this); }

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.resize(1);
    materials_.front() = std::move(material);
    ownMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (!ownMaterial_) {
        Material* source = DrawMaterial(0);
        if (!source) return nullptr;
        auto copy = std::make_shared<Material>(*source);
        copy->SetName(source->Name() + " (Instance)");
        if (materials_.empty()) materials_.resize(1);
        materials_.front() = std::move(copy);
        ownMaterial_ = true;
    }
    return materials_.front();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    if (block.IsEmpty()) {
        block_.reset();
    } else {
        block_ = block;
    }
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block = block_ ? *block_ : MaterialPropertyBlock();
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

void Renderer::SetSortingLayerName(const std::string& name) { sortingLayerID = SortingLayer::NameToID(name); }

Bounds Renderer::bounds() const { return Transformed(LocalBounds(), localToWorldMatrix()); }

Matrix4x4 Renderer::localToWorldMatrix() const {
    const Transform* t = GetTransform();
    Matrix4x4 m = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    for (t = t->Parent(); t; t = t->Parent())
        m = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale()) * m;
    return m;
}

void Renderer::Prepare() {
    world_ = WorldSpaceGeometry() ? Matrix4x4::identity : localToWorldMatrix();
    worldBounds_ = Transformed(LocalBounds(), world_);
}

Material* Renderer::DrawMaterial(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(materials_.size())) return nullptr;
    return materials_[static_cast<size_t>(index)].get();
}

bool Renderer::Lightmapped() const {
    return lightmapIndex >= 0 && lightmapIndex < static_cast<int32_t>(LightmapSettings::lightmaps().size()) &&
           LightmapSettings::lightmaps()[static_cast<size_t>(lightmapIndex)];
}

const ShaderProperties* Renderer::OwnValues() const {
    if (!Lightmapped()) return nullptr;
    lightmap_.SetTexture("k_Lightmap", LightmapSettings::lightmaps()[static_cast<size_t>(lightmapIndex)]);
    lightmap_.SetVector("k_LightmapST", lightmapScaleOffset);
    return &lightmap_;
}

std::vector<std::shared_ptr<Texture>>& LightmapSettings::lightmaps() {
    static std::vector<std::shared_ptr<Texture>> maps;
    return maps;
}

// ---- MeshRenderer ------------------------------------------------------------------------------

Mesh* MeshRenderer::FindMesh() const {
    const MeshFilter* filter = GetSceneObject()->GetComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::LocalBounds() const {
    const Mesh* mesh = FindMesh();
    return mesh ? mesh->bounds() : Bounds();
}

int32_t MeshRenderer::DrawCount() const {
    const Mesh* mesh = FindMesh();
    return mesh ? std::min(static_cast<int32_t>(materials_.size()), mesh->subMeshCount()) : 0;
}

void MeshRenderer::DrawGeometry(int32_t index) {
    Mesh* mesh = FindMesh();
    if (!mesh) return;
    mesh->Bind();
    mesh->DrawSubmesh(index);
}

// ---- SpriteRenderer ----------------------------------------------------------------------------

SpriteRenderer::SpriteRenderer() = default;

Bounds SpriteRenderer::LocalBounds() const { return sprite ? sprite->bounds() : Bounds(); }

Material* SpriteRenderer::DrawMaterial(int32_t index) const {
    if (index != 0) return nullptr;
    const auto& shared = sharedMaterial();
    return shared ? shared.get() : SpriteMaterial().get();
}

Texture* SpriteRenderer::BatchTexture() const { return sprite ? sprite->texture().get() : nullptr; }

const ShaderProperties* SpriteRenderer::OwnValues() const {
    if (sprite) own_.SetTexture("_MainTex", sprite->texture());
    return &own_;
}

void SpriteRenderer::AppendBatch(std::vector<GpuVertex>& vertices, std::vector<uint32_t>& indices) const {
    if (!sprite) return;
    Vector2 corners[4];
    Vector2 uv[4];
    sprite->Corners(corners, uv);
    const Matrix4x4& m = PreparedMatrix();
    const Color32 tint(color);
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        const Vector2 c(flipX ? -corners[i].x : corners[i].x, flipY ? -corners[i].y : corners[i].y);
        const Vector3 p = m.MultiplyPoint3x4(Vector3(c.x, c.y, 0));
        vertices.push_back(
            GpuVertex{{p.x, p.y, p.z}, {0, 0, -1}, {uv[i].x, uv[i].y}, {tint.r, tint.g, tint.b, tint.a}});
    }
    for (const uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})
        indices.push_back(base + i);
}

}  // namespace Engine
