/*
 * Holds what a drawable component needs between draws: its materials and property blocks, its
 * lightmap values, and the matrix and world box its draws use. Enabled renderers sit in one shared
 * list. Prepare has to run before the prepared matrix, version or box is read, since sprite
 * batches are built from them. Mesh renderers draw submesh by submesh, while sprite renderers
 * append four world-space corners to a caller's vertex list. Cached placement and sprite corners
 * are found stale by comparing versions and inputs, not by being told of a change.
 */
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

// Being a function's static, the list exists before the first renderer enables itself, whatever
// the order of static initialisation. It holds bare pointers in order of enabling and owns none of
// them.
std::vector<Renderer*>& EnabledRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

// Gets the box without moving eight corners: each world extent is the sum of the local extents
// weighted by the absolute values of that matrix row. A quarter turn about z has the rows (0, -1,
// 0) and (1, 0, 0), so extents (2, 1, 0) become (1, 2, 0). Without the absolute value, the -1
// would give a negative extent.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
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

Matrix4x4 LocalToWorld(const Transform& transform) {
    const Transform* t = &transform;
    Matrix4x4 m = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    // Each parent goes on the left, so a point passes through the child's placement first and the
    // root's last.
    for (t = t->Parent(); t; t = t->Parent())
        m = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale()) * m;
    return m;
}

namespace {

const std::shared_ptr<Material>& SpriteMaterial() {
    static std::shared_ptr<Material> material;
    static uint64_t generation = 0;
    // The material is shared by the sprites that have none of their own, and is made again once
    // the GPU context has a new generation.
    if (!material || generation != GpuContext::Generation()) {
        material = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        material->SetName("Sprites-Default");
        generation = GpuContext::Generation();
    }
    return material;
}

}  // namespace

// ---- Renderer ----------------------------------------------------------------------------------

void Renderer::OnEnable() { EnabledRenderers().push_back(this); }

void Renderer::OnDisable() { std::erase(EnabledRenderers(), this); }

const std::vector<Renderer*>& Renderer::All() { return EnabledRenderers(); }

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    // Gives the empty case something to refer to that outlives the call, as the method returns a
    // reference.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.resize(1);
    materials_.front() = std::move(material);
    // The slot now holds a shared material again; with the flag left on, material() would hand out
    // the shared one as if it were a private copy.
    if (!ownSlots_.empty()) ownSlots_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // No flag may outlive the list it described, so each slot is copied afresh when next asked
    // for.
    ownSlots_.clear();
}

// Copies on first request and puts the copy in the slot, so later draws use it and later calls
// return the same one.
std::shared_ptr<Material> Renderer::OwnMaterial(size_t slot) {
    if (ownSlots_.size() <= slot) ownSlots_.resize(slot + 1, false);
    if (!ownSlots_[slot]) {
        // Goes through the virtual call, so a sprite without a material gets a copy of the default
        // sprite material. With no source the slot stays unowned, and the next call tries again.
        Material* source = DrawMaterial(static_cast<int32_t>(slot));
        if (!source) return nullptr;
        auto copy = std::make_shared<Material>(*source);
        copy->SetName(source->Name() + " (Instance)");
        if (materials_.size() <= slot) materials_.resize(slot + 1);
        materials_[slot] = std::move(copy);
        ownSlots_[slot] = true;
    }
    return materials_[slot];
}

std::shared_ptr<Material> Renderer::material() { return OwnMaterial(0); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> own;
    for (size_t slot = 0; slot < materials_.size(); ++slot)
        own.push_back(OwnMaterial(slot));
    return own;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    // An empty block is dropped instead of stored, so that HasPropertyBlock() reports only blocks
    // that hold values.
    if (block.IsEmpty()) {
        block_.reset();
    } else {
        block_ = block;
    }
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block = block_ ? *block_ : MaterialPropertyBlock();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int32_t materialIndex) {
    if (block.IsEmpty()) {
        slotBlocks_.erase(materialIndex);
    } else {
        slotBlocks_[materialIndex] = block;
    }
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int32_t materialIndex) const {
    // Looks at the slot's own block only; the fall back to the renderer's block belongs to
    // PropertyBlock().
    const auto it = slotBlocks_.find(materialIndex);
    block = it == slotBlocks_.end() ? MaterialPropertyBlock() : it->second;
}

const MaterialPropertyBlock* Renderer::PropertyBlock(int32_t materialIndex) const {
    // A slot's block replaces the renderer's block whole; the two are not merged. The pointer
    // leads into this renderer's storage and lasts only until that block is replaced or removed.
    if (const auto it = slotBlocks_.find(materialIndex); it != slotBlocks_.end()) return &it->second;
    return block_ ? &*block_ : nullptr;
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

void Renderer::SetSortingLayerName(const std::string& name) { sortingLayerID = SortingLayer::NameToID(name); }

Bounds Renderer::bounds() const { return TransformBounds(LocalBounds(), localToWorldMatrix()); }

Matrix4x4 Renderer::localToWorldMatrix() const { return LocalToWorld(*GetTransform()); }

void Renderer::Prepare() {
    const Bounds local = LocalBounds();
    if (WorldSpaceGeometry()) {
        // The geometry is in world units already: no placement applies, and nothing is cached.
        world_ = Matrix4x4::identity;
        worldBounds_ = local;
        // Marks the matrix as not cached, so a renderer that returns to object space computes it
        // anew.
        preparedVersion_ = UINT64_MAX;
        return;
    }
    const uint64_t version = GetTransform()->PlacementVersion();
    // Both inputs of the world box must be unchanged. If only the local box differs, the matrix is
    // kept and just the box is computed again.
    if (version == preparedVersion_ && local == preparedLocalBounds_) return;
    if (version != preparedVersion_) {
        world_ = localToWorldMatrix();
        preparedVersion_ = version;
    }
    worldBounds_ = TransformBounds(local, world_);
    preparedLocalBounds_ = local;
}

Material* Renderer::DrawMaterial(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(materials_.size())) return nullptr;
    return materials_[static_cast<size_t>(index)].get();
}

// An index within range still counts as unlit when its map is null, so callers may use the entry
// without a check of their own.
bool Renderer::Lightmapped() const {
    return lightmapIndex >= 0 && lightmapIndex < static_cast<int32_t>(LightmapSettings::lightmaps().size()) &&
           LightmapSettings::lightmaps()[static_cast<size_t>(lightmapIndex)];
}

void Renderer::AddKeywords(std::vector<std::string>& keywords) const {
    if (Lightmapped()) keywords.emplace_back("LIGHTMAP_ON");
}

// Refills the member at each call, so a changed index or offset takes effect at the next draw. The
// returned pointer belongs to the renderer.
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
    // Draws pair material i with submesh i, so the shorter list decides: three materials on a mesh
    // of two submeshes give two draws.
    return mesh ? std::min(static_cast<int32_t>(materials_.size()), mesh->subMeshCount()) : 0;
}

// The lightmap and its offsets are values of this one renderer, so a lightmapped one offers no
// mesh for sharing a draw.
Mesh* MeshRenderer::InstancedMesh() const { return Lightmapped() ? nullptr : FindMesh(); }

void MeshRenderer::DrawGeometry(int32_t index) {
    Mesh* mesh = FindMesh();
    if (!mesh) return;
    mesh->Bind();
    mesh->DrawSubmesh(index);
}

// ---- SpriteRenderer ----------------------------------------------------------------------------

SpriteRenderer::SpriteRenderer() = default;

int32_t SpriteRenderer::DrawCount() const { return sprite && sprite->IsBound() ? 1 : 0; }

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
    const Color32 tint(color);
    const Quad key{sprite->version(), PreparedVersion(), tint, flipX, flipY};
    // Corners are worked out again only when the sprite, placement, tint or mirroring differs from
    // last time.
    if (!(key == quadKey_)) {
        Vector2 corners[4];
        Vector2 uv[4];
        sprite->Corners(corners, uv);
        const Matrix4x4& m = PreparedMatrix();
        for (int i = 0; i < 4; ++i) {
            // Mirroring happens in the sprite's own space, about its origin and before the matrix,
            // so it turns and scales with the object.
            const Vector2 c(flipX ? -corners[i].x : corners[i].x, flipY ? -corners[i].y : corners[i].y);
            const Vector3 p = m.MultiplyPoint3x4(Vector3(c.x, c.y, 0));
            quad_[i] = GpuVertex{{p.x, p.y, p.z}, {0, 0, -1}, {uv[i].x, uv[i].y}, {tint.r, tint.g, tint.b, tint.a}};
        }
        quadKey_ = key;
    }
    // Indices count from the vertices already in the list: with 8 there, this quad's are 8, 10, 9
    // and 8, 11, 10.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), std::begin(quad_), std::end(quad_));
    for (const uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})
        indices.push_back(base + i);
}

}  // namespace Engine
