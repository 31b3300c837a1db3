/*
 * Stores shader values by name and reads them back by type. The typed getters go through Read,
 * which falls back to a default for an absent name or another type.
 */
#include "engine/render/properties.h"

#include "engine/render/texture.h"

namespace Engine {

namespace {

// The type must match exactly: a value stored by SetFloat and read as a vector gives the fallback,
// with no conversion.
template <class T>
T Read(const ShaderProperties& properties, std::string_view name, T fallback) {
    const ShaderValue* value = properties.Find(name);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : fallback;
}

}  // namespace

// Replaces a value even of another type. The lookup works on the view itself, so a string is built
// only for a new name.
void ShaderProperties::Set(std::string_view name, ShaderValue value) {
    const auto it = values_.find(name);
    if (it == values_.end()) {
        values_.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

const ShaderValue* ShaderProperties::Find(std::string_view name) const {
    const auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

float ShaderProperties::GetFloat(std::string_view name) const { return Read(*this, name, 0.0f); }
Vector4 ShaderProperties::GetVector(std::string_view name) const { return Read(*this, name, Vector4()); }
// Colours are stored as vectors, so GetVector reads them too; a missing one has alpha 0.
Color ShaderProperties::GetColor(std::string_view name) const {
    const Vector4 v = Read(*this, name, Vector4(0, 0, 0, 0));
    return Color(v.x, v.y, v.z, v.w);
}
Matrix4x4 ShaderProperties::GetMatrix(std::string_view name) const { return Read(*this, name, Matrix4x4::identity); }
std::shared_ptr<Texture> ShaderProperties::GetTexture(std::string_view name) const {
    return Read(*this, name, std::shared_ptr<Texture>());
}

std::vector<Vector4> ShaderProperties::GetVectorArray(std::string_view name) const {
    return Read(*this, name, std::vector<Vector4>());
}
std::vector<Matrix4x4> ShaderProperties::GetMatrixArray(std::string_view name) const {
    return Read(*this, name, std::vector<Matrix4x4>());
}

ShaderProperties& ShaderGlobals::Values() {
    static ShaderProperties globals;
    return globals;
}

}  // namespace Engine
