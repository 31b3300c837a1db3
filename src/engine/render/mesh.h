#pragma once
/// A mesh built at run time: vertices with normals, texture coordinates and colours, and triangle
/// lists in submeshes; a skinned mesh adds up to four bone weights a vertex and the bind pose of
/// each bone. Changes reach the GPU at the next draw.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/math/bounds.h"
#include "core/math/color.h"
#include "core/math/matrix.h"
#include "core/math/vector.h"
#include "engine/assets/asset.h"

namespace Engine {

/// Up to four bones that move a vertex, with weights that add up to one.
struct BoneWeight {
    int32_t boneIndex0 = 0;
    int32_t boneIndex1 = 0;
    int32_t boneIndex2 = 0;
    int32_t boneIndex3 = 0;
    float weight0 = 1;
    float weight1 = 0;
    float weight2 = 0;
    float weight3 = 0;
};

class Mesh : public Asset {
public:
    Mesh();
    ~Mesh() override;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    /// Also sets the vertex count; other channels of another length are dropped at upload.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUVs(std::vector<Vector2> uv);
    const std::vector<Color32>& colors32() const { return colours_; }
    void SetColors32(std::vector<Color32> colours);
    void SetColors(const std::vector<Color>& colours);

    /// One a vertex, or none for a mesh that no bones move.
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    void SetBoneWeights(std::vector<BoneWeight> weights);
    /// Per bone, the matrix from the mesh's space into the bone's space at rest.
    const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
    void SetBindposes(std::vector<Matrix4x4> bindposes) { bindposes_ = std::move(bindposes); }

    int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size()); }
    int32_t subMeshCount() const { return static_cast<int32_t>(submeshes_.size()); }
    void SetSubMeshCount(int32_t count);
    /// All triangles, submesh after submesh.
    std::vector<int32_t> triangles() const;
    /// Sets submesh 0 to these and drops the others.
    void SetTriangles(std::vector<int32_t> triangles);
    /// Throws ArgumentError for an index outside the vertices or a count not divisible by three.
    void SetTriangles(std::vector<int32_t> triangles, int32_t submesh);
    const std::vector<int32_t>& GetTriangles(int32_t submesh) const;

    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    /// Smooth normals: each vertex takes the mean of its triangles' faces.
    void RecalculateNormals();
    void Clear();

    /// Binds the mesh's vertex array for drawing, uploading it first when it changed.
    void Bind();
    /// Draws a submesh of the bound mesh, `instances` times in one call.
    void DrawSubmesh(int32_t submesh, int32_t instances = 1) const;

    /// A unit cube and a sphere of radius 0.5, centred on the origin.
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere(int32_t segments = 24);
    /// A quad of one unit, facing -z, centred on the origin.
    static std::shared_ptr<Mesh> Quad();

private:
    void Upload();
    void UploadSkin();
    void FreeBuffers();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color32> colours_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<Matrix4x4> bindposes_;
    std::vector<std::vector<int32_t>> submeshes_;
    Bounds bounds_;
    uint32_t vertexArray_ = 0;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    uint32_t skinBuffer_ = 0;
    uint64_t generation_ = 0;
    std::vector<size_t> submeshStart_;  // first index of each submesh in the index buffer
    bool dirty_ = true;
};

/// The layout of one vertex as the GPU reads it; shared by meshes and batches.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t colour[4];
    friend bool operator==(const GpuVertex&, const GpuVertex&) = default;
};

/// Points the vertex attributes of the bound array buffer at GpuVertex fields.
void BindVertexLayout();

}  // namespace Engine
