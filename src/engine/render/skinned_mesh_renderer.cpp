/*
 * Turns the current bone poses into matrices for the vertex shader, and the mesh's submeshes into
 * draws. AddKeywords asks for skinning only when the mesh has bone weights. OwnValues computes the
 * matrices anew at each call, so the bones must be in their final pose by then.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>

#include "engine/render/mesh.h"
#include "engine/render/shader.h"
#include "engine/scene/transform.h"

namespace Engine {

Bounds SkinnedMeshRenderer::LocalBounds() const {
    // Zero extents count as no box, even if a centre is set.
    const bool ownBox = localBounds.extents != Vector3();
    const Bounds box = ownBox ? localBounds : (sharedMesh ? sharedMesh->bounds() : Bounds());
    if (!rootBone) return box;
    return TransformBounds(box, localToWorldMatrix().inverse() * LocalToWorld(*rootBone.Get()));
}

int32_t SkinnedMeshRenderer::DrawCount() const {
    // Three materials on a mesh of two submeshes give 2 draws.
    return sharedMesh ? std::min(static_cast<int32_t>(materials_.size()), sharedMesh->subMeshCount()) : 0;
}

void SkinnedMeshRenderer::DrawGeometry(int32_t index) {
    if (!sharedMesh) return;
    sharedMesh->Bind();
    sharedMesh->DrawSubmesh(index);
}

void SkinnedMeshRenderer::AddKeywords(std::vector<std::string>& keywords) const {
    Renderer::AddKeywords(keywords);
    if (sharedMesh && !sharedMesh->boneWeights().empty()) keywords.emplace_back("SKINNED");
}

std::vector<Matrix4x4> SkinnedMeshRenderer::BoneMatrices() const {
    std::vector<Matrix4x4> matrices;
    if (!sharedMesh) return matrices;
    const auto& bindposes = sharedMesh->bindposes();
    const size_t count = std::min(bindposes.size(), static_cast<size_t>(Shader::kMaxBones));
    const Matrix4x4 toRenderer = localToWorldMatrix().inverse();
    matrices.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const Transform* bone = i < bones.size() && bones[i] ? bones[i].Get() : nullptr;
        // Read from the right: mesh to resting bone, bone to world, world to renderer.
        matrices.push_back(bone ? toRenderer * LocalToWorld(*bone) * bindposes[i] : Matrix4x4::identity);
    }
    return matrices;
}

const ShaderProperties* SkinnedMeshRenderer::OwnValues() const {
    if (const ShaderProperties* lightmap = Renderer::OwnValues()) own_ = *lightmap;
    // Comes after the copy, which replaces the whole set of values.
    own_.SetMatrixArray("k_Bones", BoneMatrices());
    return &own_;
}

}  // namespace Engine
