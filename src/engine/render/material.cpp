/*
 * Holds what a draw needs besides its mesh: a shader, its property values, keywords and a render
 * queue. The values live in the ShaderProperties base, and texture scale and offset share one
 * vector there, so setting one reads the other first. Queue and pass count fall back to the shader
 * or to a default when the material has none.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "core/math/mathf.h"
#include "engine/render/shader.h"

namespace Engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (shader_) SetName(shader_->Name());
}

// The copy shares the shader but has its own values and keywords. The Asset base starts fresh, and
// only the name is carried over.
Material::Material(const Material& source)
    : Asset(),
      ShaderProperties(source),
      enableInstancing(source.enableInstancing),
      shader_(source.shader_),
      keywords_(source.keywords_),
      queue_(source.queue_) {
    SetName(source.Name());
}

Vector2 Material::mainTextureScale() const {
    // Without the vector the scale is 1, so setting just an offset does not shrink the texture to
    // nothing.
    if (!Has("_MainTex_ST")) return Vector2(1, 1);
    const Vector4 st = GetVector("_MainTex_ST");
    return Vector2(st.x, st.y);
}

void Material::SetMainTextureScale(const Vector2& scale) {
    const Vector2 offset = mainTextureOffset();
    SetVector("_MainTex_ST", Vector4(scale.x, scale.y, offset.x, offset.y));
}

Vector2 Material::mainTextureOffset() const {
    const Vector4 st = GetVector("_MainTex_ST");
    return Vector2(st.z, st.w);
}

void Material::SetMainTextureOffset(const Vector2& offset) {
    const Vector2 scale = mainTextureScale();
    SetVector("_MainTex_ST", Vector4(scale.x, scale.y, offset.x, offset.y));
}

int32_t Material::renderQueue() const {
    // A negative value means that the material sets no queue of its own.
    if (queue_ >= 0) return queue_;
    return shader_ ? shader_->renderQueue() : RenderQueue::Geometry;
}

void Material::EnableKeyword(const std::string& keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.push_back(keyword);
}

void Material::DisableKeyword(const std::string& keyword) { std::erase(keywords_, keyword); }

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords) {
    keywords_.clear();
    // Going through EnableKeyword drops duplicates: A, B, A leaves A, B.
    for (const auto& k : keywords)
        EnableKeyword(k);
}

int32_t Material::passCount() const { return shader_ ? shader_->passCount() : 0; }

void Material::CopyPropertiesFromMaterial(const Material& source) {
    // Assigns only the base part, so shader, queue and instancing stay as they were.
    static_cast<ShaderProperties&>(*this) = static_cast<const ShaderProperties&>(source);
    keywords_ = source.keywords_;
}

void Material::Lerp(const Material& from, const Material& to, float t) {
    t = Mathf::Clamp01(t);
    const auto blend = [&](const std::string& name, const ShaderValue& a, const ShaderValue& b) {
        // Blends only when both sides hold the same type: 2 and 6 at t = 0.25 give 2 + 4 * 0.25 =
        // 3. Other kinds of value keep what this material has.
        if (const auto* fa = std::get_if<float>(&a); fa && std::holds_alternative<float>(b)) {
            SetFloat(name, *fa + (std::get<float>(b) - *fa) * t);
        } else if (const auto* va = std::get_if<Vector4>(&a); va && std::holds_alternative<Vector4>(b)) {
            SetVector(name, *va + (std::get<Vector4>(b) - *va) * t);
        }
    };
    from.ForEach([&](const std::string& name, const ShaderValue& a) {
        // Names that are missing from `to` are left alone.
        if (const ShaderValue* b = to.Find(name)) blend(name, a, *b);
    });
}

}  // namespace Engine
