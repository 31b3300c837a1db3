#pragma once
/// Draws a mesh that bones move. Each vertex follows up to four bones by its weights: the mesh's
/// bind poses take it into each bone's space at rest, and the bones' transforms, as they stand
/// now, take it out again. The matrices reach the vertex shader as k_Bones, with the keyword
/// SKINNED on; a mesh moves by at most Shader::kMaxBones bones.
#include <memory>
#include <vector>

#include "core/handle.h"
#include "engine/render/renderer.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    /// The bones in the order of the mesh's bind poses and bone indices.
    std::vector<Ref<Transform>> bones;
    /// The bone that `localBounds` is measured from; none for the renderer's own transform.
    Ref<Transform> rootBone;
    /// The box that the moving mesh stays in, in the root bone's space; an empty one takes the
    /// mesh's own box.
    Bounds localBounds;

    Bounds LocalBounds() const override;
    int32_t DrawCount() const override;
    void DrawGeometry(int32_t index) override;
    void AddKeywords(std::vector<std::string>& keywords) const override;
    const ShaderProperties* OwnValues() const override;

    /// Per bone, the matrix from the mesh's space into the renderer's as the bones stand now; a
    /// missing bone holds still at its bind pose.
    std::vector<Matrix4x4> BoneMatrices() const;

private:
    mutable ShaderProperties own_;
};

}  // namespace Engine
