#pragma once
/// A shader: GLSL ES 3 source with one or more named passes, each with its render state and the
/// keywords it can be compiled with. One text holds both stages: the engine compiles it once with
/// VERTEX and once with FRAGMENT defined, after a preamble that declares the vertex inputs, the
/// engine's uniforms (k_ObjectToWorld, k_MatrixVP, k_MatrixV, k_MatrixP, k_Time, k_ScreenParams)
/// and the output k_Target. Lines of the form `#pragma name values` set:
///
///   queue N | Background | Geometry | AlphaTest | Transparent | Overlay   (before the first pass)
///   pass NAME        starts a pass; a shader without one has the single pass "Main"
///   blend off | alpha | premultiplied | additive
///   zwrite on | off,  ztest less | lequal | always,  cull back | front | off
///   keywords A B     keywords the pass reacts to; each on one is defined as 1
///
/// A pass that lists INSTANCING_ON can draw many objects in one call. Its per-object values are
/// declared `KORVANE_INSTANCED(vec4, _Color);` and read `KORVANE_PROP(_Color)` (the engine writes
/// these out itself, as GLSL ES cannot paste tokens); in the instanced
/// variant they become arrays of KORVANE_MAX_INSTANCES ("_Color_Array"), as does k_ObjectToWorld,
/// indexed by k_InstanceID. A vertex stage whose fragment stage reads such values calls
/// `KORVANE_TRANSFER_INSTANCE();`. Skinned meshes bring k_BoneIndices and k_BoneWeights, and a
/// skinned draw sets `uniform mat4 k_Bones[KORVANE_MAX_BONES]`, each bone's matrix from the
/// mesh's space into the renderer's.
///
/// Variants are compiled on first use; the one without keywords is compiled at once, so a shader
/// that does not compile is found when it is made.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

class ShaderProperties;
struct Matrix4x4;

/// The queue numbers of the usual groups; opaque objects come before 2500, transparent ones after.
struct RenderQueue {
    static constexpr int32_t Background = 1000;
    static constexpr int32_t Geometry = 2000;
    static constexpr int32_t AlphaTest = 2450;
    static constexpr int32_t GeometryLast = 2500;
    static constexpr int32_t Transparent = 3000;
    static constexpr int32_t Overlay = 4000;
};

/// One object of an instanced draw: its placement and the values laid over the material for it.
struct DrawInstance {
    const Matrix4x4* objectToWorld = nullptr;
    const ShaderProperties* block = nullptr;
};

/// What a draw sets besides the material: the object's placement (or, for an instanced draw, the
/// instances) and the view.
struct DrawConstants {
    const Matrix4x4* objectToWorld = nullptr;
    const Matrix4x4* view = nullptr;
    const Matrix4x4* projection = nullptr;
    const Matrix4x4* viewProjection = nullptr;
    std::span<const DrawInstance> instances;
};

class Shader : public Asset {
public:
    struct Pass;

    static constexpr int32_t kMaxInstances = 128;  // objects of one instanced draw
    /// Bones of one skinned draw: 192 of the 256 uniform vectors that every device has.
    static constexpr int32_t kMaxBones = 48;
    static constexpr std::string_view kInstancingKeyword = "INSTANCING_ON";

    /// Compiles a shader; one that does not is logged, naming it, and gives none. Needs the window.
    static std::shared_ptr<Shader> Create(const std::string& name, const std::string& source);
    /// A shader made earlier by name, the engine's own among them ("Korvane/Unlit",
    /// "Korvane/Lit", "Sprites/Default", "Hidden/Blit"); none for an unknown name.
    static std::shared_ptr<Shader> Find(std::string_view name);

    int32_t renderQueue() const { return queue_; }
    int32_t passCount() const { return static_cast<int32_t>(passes_.size()); }
    /// The index of a pass by name, or -1.
    int32_t FindPass(std::string_view name) const;
    bool isSupported() const { return !passes_.empty(); }
    /// Whether a pass has an instanced variant.
    bool SupportsInstancing(int32_t pass) const;

    /// Makes a pass current with the variant for the keywords, sets its state and its uniforms
    /// from the layers (earlier ones win; any may be none). False when the variant cannot be made.
    bool Use(int32_t pass, const std::vector<std::string>& keywords, const DrawConstants& constants,
             const ShaderProperties* block, const ShaderProperties* material) const;

    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);

    Shader();
    ~Shader() override;

private:
    std::vector<std::unique_ptr<Pass>> passes_;
    int32_t queue_ = RenderQueue::Geometry;
};

}  // namespace Engine
