#pragma once
/// What a compiled pass knows of each of its uniforms, and how a draw sets their values: the
/// engine's own (placement, view, time, screen), per-instance arrays, and the layered values of a
/// property block, the material and the globals. For the shader's own use.
#include <GLES3/gl3.h>

#include <cstdint>
#include <span>
#include <string>

#include "engine/render/properties.h"
#include "engine/render/shader.h"

namespace Engine::ShaderUniforms {

enum class Builtin : uint8_t {
    None,
    ObjectToWorld,
    ObjectToWorldArray,
    View,
    Projection,
    ViewProjection,
    Time,
    ScreenParams
};

struct Uniform {
    std::string name;  // without the "[0]" of an array
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1;  // elements of an array
    Builtin builtin = Builtin::None;
    bool perInstance = false;  // an array "<name>_Array" filled from every instance of a draw
};

const ShaderValue* Lookup(const std::string& name, const ShaderProperties* block, const ShaderProperties* material);
void SetBuiltin(const Uniform& u, const DrawConstants& c);
/// Fills an array of per-instance values, each instance's from its block, then the draw's layers.
void SetPerInstance(const Uniform& u, std::span<const DrawInstance> instances, const ShaderProperties* block,
                    const ShaderProperties* material);
/// Sets one uniform from a value, or to its default when no layer holds one; textures take the
/// next unit.
void SetValue(const Uniform& u, const ShaderValue* value, int& unit);

}  // namespace Engine::ShaderUniforms
