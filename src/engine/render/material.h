#pragma once
/// A material: a shader with its values and keywords, and the queue it draws in. Copies are
/// independent; a renderer's `material` is its own copy, its `sharedMaterial` the one it shares.
#include <memory>
#include <string>
#include <vector>

#include "core/math/vector.h"
#include "engine/assets/asset.h"
#include "engine/render/properties.h"

namespace Engine {

class Shader;

class Material : public Asset, public ShaderProperties {
public:
    /// A material of the shader; a missing shader draws nothing.
    explicit Material(std::shared_ptr<Shader> shader);
    /// A copy of another's shader, values, keywords and queue.
    Material(const Material& source);

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }

    /// `_Color`, `_MainTex` and its scale and offset (`_MainTex_ST`).
    Color color() const { return Has("_Color") ? GetColor("_Color") : Color(1, 1, 1, 1); }
    void SetColorValue(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureScale() const;
    void SetMainTextureScale(const Vector2& scale);
    Vector2 mainTextureOffset() const;
    void SetMainTextureOffset(const Vector2& offset);

    /// The queue set on the material, else its shader's.
    int32_t renderQueue() const;
    void SetRenderQueue(int32_t queue) { queue_ = queue; }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }
    void SetShaderKeywords(const std::vector<std::string>& keywords);

    /// Whether equal draws of this material (one mesh and submesh) go as one instanced draw, in
    /// passes that have an instanced variant; property blocks give each object its values.
    bool enableInstancing = false;

    int32_t passCount() const;
    /// Takes the values and keywords of another material, keeping the shader.
    void CopyPropertiesFromMaterial(const Material& source);
    /// Sets floats, colours and vectors between those of two materials; t in [0, 1].
    void Lerp(const Material& from, const Material& to, float t);

private:
    std::shared_ptr<Shader> shader_;
    std::vector<std::string> keywords_;
    int32_t queue_ = -1;
};

}  // namespace Engine
