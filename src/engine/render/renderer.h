#pragma once
/// Renderers: components that draw something with materials. A renderer draws when it is enabled
/// on an active object whose layer its camera's culling mask holds and whose world box meets the
/// camera's view. Opaque queues draw front to back; transparent ones by sorting layer, then sorting
/// order, then back to front. Neighbours in that order that share a material and texture and hold
/// no property block draw as one batch.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/math/bounds.h"
#include "core/math/color.h"
#include "core/math/matrix.h"
#include "engine/render/mesh.h"
#include "engine/render/properties.h"
#include "engine/scene/component.h"

namespace Engine {

class Material;
class Mesh;
class Sprite;
class Texture;
class Transform;
struct GpuVertex;

/// The world box of a local box under a matrix: the box around its eight moved corners.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);
/// The matrix from a transform's space into the world's.
Matrix4x4 LocalToWorld(const Transform& transform);

class Renderer : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// This renderer's own copy of its first material, made on first use.
    std::shared_ptr<Material> material();
    /// Its own copies of every material, made on first use.
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    void SetPropertyBlock(const MaterialPropertyBlock& block);
    /// A block for the draws of one material slot only, in place of the renderer's block.
    void SetPropertyBlock(const MaterialPropertyBlock& block, int32_t materialIndex);
    /// Copies the block in use into `block`, or clears it when there is none.
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    void GetPropertyBlock(MaterialPropertyBlock& block, int32_t materialIndex) const;
    bool HasPropertyBlock() const { return block_.has_value() || !slotBlocks_.empty(); }
    /// The block of a material slot's draws: its own, else the renderer's, else none.
    const MaterialPropertyBlock* PropertyBlock(int32_t materialIndex = -1) const;

    /// The baked light of the renderer: an index into LightmapSettings' maps (-1 for none) and the
    /// scale (xy) and offset (zw) of its texture coordinates in that map.
    int32_t lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    /// Whether it draws with a lightmap now: its index names one of the maps.
    bool Lightmapped() const;

    int32_t sortingLayerID = 0;
    int32_t sortingOrder = 0;
    std::string sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);

    /// The world box of what this renderer draws.
    Bounds bounds() const;
    /// Whether some camera drew it in the last frame.
    bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ + 1 >= currentFrame_; }

    Matrix4x4 localToWorldMatrix() const;

    // Drawing, for the pipeline.
    virtual Bounds LocalBounds() const = 0;
    virtual int32_t DrawCount() const { return static_cast<int32_t>(materials_.size()); }
    /// The material of a draw; the shared material of its index by default.
    virtual Material* DrawMaterial(int32_t index) const;
    /// The texture a batch shares, for renderers that batch; none for the others.
    virtual Texture* BatchTexture() const { return nullptr; }
    /// Adds the world-space vertices of a batchable draw.
    virtual void AppendBatch(std::vector<GpuVertex>& /*vertices*/, std::vector<uint32_t>& /*indices*/) const {}
    /// Draws one draw's geometry with its material already in use.
    virtual void DrawGeometry(int32_t /*index*/) {}
    /// The mesh of a draw that may join others of the same mesh and material in one instanced
    /// draw, or none.
    virtual Mesh* InstancedMesh() const { return nullptr; }
    /// Keywords that the renderer turns on for its draws, beside its material's.
    virtual void AddKeywords(std::vector<std::string>& keywords) const;
    /// Values that the renderer itself sets for its draws (its lightmap, a sprite's texture),
    /// under its block.
    virtual const ShaderProperties* OwnValues() const;

    /// Called before the draws of each camera that may see the renderer, with that camera's world
    /// to view matrix: renderers whose geometry faces the camera build it here.
    virtual void PrepareView(const Matrix4x4& /*worldToView*/) {}
    /// Whether the geometry is already in world space (drawn without the object's placement, and
    /// LocalBounds is then a world box).
    virtual bool WorldSpaceGeometry() const { return false; }
    /// Computes the placement and world box that the draws of one camera use, once for all of them.
    void Prepare();
    const Matrix4x4& PreparedMatrix() const { return world_; }
    /// The placement version of the transform when the matrix was computed.
    uint64_t PreparedVersion() const { return preparedVersion_; }
    const Bounds& PreparedBounds() const { return worldBounds_; }

    void MarkVisible(int64_t frame) { visibleFrame_ = frame; }
    static void SetCurrentFrame(int64_t frame) { currentFrame_ = frame; }
    static const std::vector<Renderer*>& All();

protected:
    std::vector<std::shared_ptr<Material>> materials_;

private:
    std::optional<MaterialPropertyBlock> block_;
    std::map<int32_t, MaterialPropertyBlock> slotBlocks_;
    mutable ShaderProperties lightmap_;
    Matrix4x4 world_;
    uint64_t preparedVersion_ = UINT64_MAX;
    Bounds preparedLocalBounds_;
    Bounds worldBounds_;
    std::shared_ptr<Material> OwnMaterial(size_t slot);
    std::vector<bool> ownSlots_;  // per slot, whether it holds a copy of its own
    int64_t visibleFrame_ = -1;
    static inline int64_t currentFrame_ = 0;
};

/// The baked lightmaps of the scene, which renderers name by index.
class LightmapSettings {
public:
    static std::vector<std::shared_ptr<Texture>>& lightmaps();
};

/// Holds the mesh that a MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Mesh> sharedMesh() const { return mesh; }
};

/// Draws the mesh of its object's MeshFilter, one submesh per material.
class MeshRenderer : public Renderer {
public:
    Bounds LocalBounds() const override;
    int32_t DrawCount() const override;
    void DrawGeometry(int32_t index) override;
    Mesh* InstancedMesh() const override;

private:
    Mesh* FindMesh() const;
};

/// Draws a sprite, tinted, optionally mirrored; by default with "Sprites/Default".
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer();

    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;

    Bounds LocalBounds() const override;
    int32_t DrawCount() const override;
    Material* DrawMaterial(int32_t index) const override;
    Texture* BatchTexture() const override;
    void AppendBatch(std::vector<GpuVertex>& vertices, std::vector<uint32_t>& indices) const override;
    const ShaderProperties* OwnValues() const override;

private:
    /// What the world corners of the sprite were made from; a still sprite keeps them.
    struct Quad {
        uint64_t sprite = 0;  // its version
        uint64_t placement = UINT64_MAX;
        Color32 tint;
        bool flipX = false;
        bool flipY = false;
        friend bool operator==(const Quad&, const Quad&) = default;
    };
    mutable ShaderProperties own_;
    mutable Quad quadKey_;
    mutable GpuVertex quad_[4];
};

}  // namespace Engine
