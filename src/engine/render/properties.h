#pragma once
/// Named shader values: what a material holds, what a property block lays over one renderer, and
/// the globals every shader can read. A draw takes each value from the block, then the material,
/// then the globals.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/math/color.h"
#include "core/math/matrix.h"
#include "core/math/vector.h"

namespace Engine {

class Texture;

/// Arrays fill uniform arrays from their first element; a shorter list leaves the rest as they were.
using ShaderValue =
    std::variant<float, Vector4, Matrix4x4, std::shared_ptr<Texture>, std::vector<Vector4>, std::vector<Matrix4x4>>;

class ShaderProperties {
public:
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetInt(std::string_view name, int32_t value) { Set(name, static_cast<float>(value)); }
    void SetVector(std::string_view name, const Vector4& value) { Set(name, value); }
    void SetColor(std::string_view name, const Color& c) { Set(name, Vector4(c.r, c.g, c.b, c.a)); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { Set(name, value); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> value) { Set(name, std::move(value)); }
    void SetVectorArray(std::string_view name, std::vector<Vector4> values) { Set(name, std::move(values)); }
    void SetMatrixArray(std::string_view name, std::vector<Matrix4x4> values) { Set(name, std::move(values)); }

    /// Zero, a zero vector, black, the identity and none for names that hold nothing of the kind.
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    std::vector<Vector4> GetVectorArray(std::string_view name) const;
    std::vector<Matrix4x4> GetMatrixArray(std::string_view name) const;

    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
    const ShaderValue* Find(std::string_view name) const;
    void Clear() { values_.clear(); }
    bool IsEmpty() const { return values_.empty(); }

    void Set(std::string_view name, ShaderValue value);

    template <class F>
    void ForEach(F&& f) const {
        for (const auto& [name, value] : values_)
            f(name, value);
    }

private:
    std::map<std::string, ShaderValue, std::less<>> values_;
};

/// Values laid over a material for one renderer, without copying the material.
class MaterialPropertyBlock : public ShaderProperties {
public:
    bool isEmpty() const { return IsEmpty(); }
};

/// The values that every shader can read, and the keywords that every material has on.
class ShaderGlobals {
public:
    static ShaderProperties& Values();
};

}  // namespace Engine
