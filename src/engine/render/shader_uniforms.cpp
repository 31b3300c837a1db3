/*
 * Sends one draw's values to the uniforms of a compiled pass. The glUniform calls act on whichever
 * program is current, so the pass must be in use before they run. SetBuiltin reads the draw
 * constants, the clock and the viewport, SetPerInstance packs one element per instance into a flat
 * list of floats, and SetValue sends the single value it is handed, or a default. Both
 * SetPerInstance and SetArray go through AppendElement, which fits a value to the uniform's
 * layout, and UploadFloats, which works out the element count from the list's length.
 */
#include "engine/render/shader_uniforms.h"

#include <vector>

#include "engine/render/cubemap.h"
#include "engine/render/properties.h"
#include "engine/render/texture.h"
#include "engine/scene/player.h"

namespace Engine::ShaderUniforms {

namespace {

// Gives the time at four rates, so a shader can pick a speed without multiplying: at 10 seconds
// the vector is (0.5, 10, 20, 30). With no current player the time stands at 0.
Vector4 TimeValue() {
    const auto t = static_cast<float>(Player::TryCurrent() ? Time::time() : 0.0);
    return Vector4(t / 20, t, t * 2, t * 3);
}

/// A program keeps the values of its last draw, so a value that no layer holds is set to its
/// default: white for `_Color`, no scale or offset for `*_ST`, else zero.
void SetDefault(const Uniform& u) {
    const bool scaleOffset = u.name.size() > 3 && u.name.ends_with("_ST");
    switch (u.type) {
        case GL_FLOAT:
            glUniform1f(u.location, 0);
            break;
        case GL_INT:
        case GL_BOOL:
            glUniform1i(u.location, 0);
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(u.location, 0, 0);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(u.location, 0, 0, 0);
            break;
        case GL_FLOAT_VEC4:
            if (u.name == "_Color") {
                glUniform4f(u.location, 1, 1, 1, 1);
            } else if (scaleOffset) {
                glUniform4f(u.location, 1, 1, 0, 0);
            } else {
                glUniform4f(u.location, 0, 0, 0, 0);
            }
            break;
        case GL_FLOAT_MAT4:
            // A matrix falls back to identity, since a zero matrix would collapse every point it
            // transforms.
            glUniformMatrix4fv(u.location, 1, GL_FALSE, Matrix4x4::identity.ToArray().data());
            break;
        default:
            break;
    }
}

// Gives the sampler a texture in every case, a white one if need be. `unit` is the caller's
// running counter and moves on by one per call, so samplers set with the same counter never share
// a unit.
void SetTexture(const Uniform& u, const ShaderValue* value, int& unit) {
    const bool cube = u.type == GL_SAMPLER_CUBE;
    std::shared_ptr<Texture> texture;
    if (value)
        if (const auto* t = std::get_if<std::shared_ptr<Texture>>(value)) texture = *t;
    // A sampler can only read a texture of its own kind, so a flat texture handed to a cube
    // sampler, or the reverse, is replaced by white just as a missing one is.
    if (!texture || texture->IsCube() != cube) {
        texture = cube ? std::shared_ptr<Texture>(Cubemap::whiteCube()) : Texture2D::whiteTexture();
    }
    // The unit has to be active before the bind, which acts on the active unit. The sampler itself
    // takes the plain index (0, 1, 2), not the GL_TEXTURE0 enum.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    texture->NativeTexture();  // binds it to its target on this unit
    glUniform1i(u.location, unit++);
}

/// The components of a vector or matrix uniform type, or 0 for another type.
int ComponentsOf(GLenum type) {
    switch (type) {
        case GL_FLOAT:
            return 1;
        case GL_FLOAT_VEC2:
            return 2;
        case GL_FLOAT_VEC3:
            return 3;
        case GL_FLOAT_VEC4:
            return 4;
        case GL_FLOAT_MAT4:
            return 16;
        // Integers, booleans and samplers land here; the 0 makes UploadFloats return early and
        // AppendElement add nothing.
        default:
            return 0;
    }
}

// Sends a flat list as consecutive array elements from the first on. The list must hold whole
// elements, as the count is a plain division: 12 floats for a vec4 uniform give 3. An empty list
// sends nothing.
void UploadFloats(const Uniform& u, const std::vector<float>& values) {
    const int components = ComponentsOf(u.type);
    if (components == 0 || values.empty()) return;
    const auto count = static_cast<GLsizei>(values.size() / static_cast<size_t>(components));
    switch (u.type) {
        case GL_FLOAT:
            glUniform1fv(u.location, count, values.data());
            break;
        case GL_FLOAT_VEC2:
            glUniform2fv(u.location, count, values.data());
            break;
        case GL_FLOAT_VEC3:
            glUniform3fv(u.location, count, values.data());
            break;
        case GL_FLOAT_VEC4:
            glUniform4fv(u.location, count, values.data());
            break;
        // Only the 4x4 matrix gets this far, because other unlisted types have 0 components and
        // returned above.
        default:
            glUniformMatrix4fv(u.location, count, GL_FALSE, values.data());
            break;
    }
}

/// Appends one element's value in the uniform's layout: the default of a missing or mismatched one.
void AppendElement(const Uniform& u, const ShaderValue* value, std::vector<float>& out) {
    // Each branch adds exactly `components` floats, whatever the value holds; a shorter or longer
    // element would shift all those packed after it.
    const int components = ComponentsOf(u.type);
    if (const auto* f = value ? std::get_if<float>(value) : nullptr; f && components == 1) {
        out.push_back(*f);
    } else if (const auto* v = value ? std::get_if<Vector4>(value) : nullptr; v && components >= 2 && components <= 4) {
        // A narrower uniform takes the leading components: a vec3 gets x, y and z, and w is
        // dropped.
        const float all[4] = {v->x, v->y, v->z, v->w};
        out.insert(out.end(), all, all + components);
    } else if (const auto* m = value ? std::get_if<Matrix4x4>(value) : nullptr; m && components == 16) {
        const auto all = m->ToArray();
        out.insert(out.end(), all.begin(), all.end());
    } else if (components == 4 && u.name == "_Color") {
        out.insert(out.end(), {1, 1, 1, 1});
    } else if (components == 4 && u.name.ends_with("_ST")) {
        out.insert(out.end(), {1, 1, 0, 0});
    } else if (components == 16) {
        const auto identity = Matrix4x4::identity.ToArray();
        out.insert(out.end(), identity.begin(), identity.end());
    } else {
        out.insert(out.end(), static_cast<size_t>(components), 0.0f);
    }
}

/// Sets an array uniform from a list of vectors or matrices; elements past the list keep theirs.
template <class T>
void SetArray(const Uniform& u, const std::vector<T>& list) {
    std::vector<float> values;
    // Cut to the declared array size: a list of 6 for an array of 4 sends the first 4.
    for (const T& item : std::span(list).first(std::min<size_t>(list.size(), u.size))) {
        const ShaderValue one = item;
        AppendElement(u, &one, values);
    }
    UploadFloats(u, values);
}

}  // namespace

// Searches from the most specific layer to the most general and stops at the first that holds the
// name, even if its value does not fit the uniform's type. The result is null when the globals do
// not hold it either.
const ShaderValue* Lookup(const std::string& name, const ShaderProperties* block, const ShaderProperties* material) {
    if (block)
        if (const ShaderValue* v = block->Find(name)) return v;
    if (material)
        if (const ShaderValue* v = material->Find(name)) return v;
    return ShaderGlobals::Values().Find(name);
}

void SetBuiltin(const Uniform& u, const DrawConstants& c) {
    const auto matrix = [&](const Matrix4x4* m) {
        // A matrix that the draw leaves null is not sent, so the program keeps the one it has.
        if (!m) return;
        const auto values = m->ToArray();
        // GL_FALSE makes GL read the 16 floats column by column, so ToArray has to deliver them in
        // that order.
        glUniformMatrix4fv(u.location, 1, GL_FALSE, values.data());
    };
    switch (u.builtin) {
        case Builtin::ObjectToWorld:
            matrix(c.objectToWorld);
            break;
        case Builtin::ObjectToWorldArray: {
            // Element i belongs to instance i, the same order that SetPerInstance packs in, so one
            // instance index fits all the arrays. Each instance must have its objectToWorld set,
            // as it is read without a test.
            std::vector<float> values;
            for (const DrawInstance& instance : c.instances.first(std::min<size_t>(c.instances.size(), u.size))) {
                const auto m = instance.objectToWorld->ToArray();
                values.insert(values.end(), m.begin(), m.end());
            }
            if (!values.empty())
                glUniformMatrix4fv(u.location, static_cast<GLsizei>(values.size() / 16), GL_FALSE, values.data());
            break;
        }
        case Builtin::View:
            matrix(c.view);
            break;
        case Builtin::Projection:
            matrix(c.projection);
            break;
        case Builtin::ViewProjection:
            matrix(c.viewProjection);
            break;
        case Builtin::Time: {
            const Vector4 t = TimeValue();
            glUniform4f(u.location, t.x, t.y, t.z, t.w);
            break;
        }
        case Builtin::ScreenParams: {
            // Takes the size from the viewport in force, which therefore has to be set before the
            // uniforms are.
            GLint viewport[4] = {};
            glGetIntegerv(GL_VIEWPORT, viewport);
            const auto w = static_cast<float>(viewport[2]);
            const auto h = static_cast<float>(viewport[3]);
            // An 800 by 600 viewport gives (800, 600, 1.00125, about 1.00167). The max keeps an
            // empty viewport from dividing by zero.
            glUniform4f(u.location, w, h, 1 + 1 / std::max(w, 1.0f), 1 + 1 / std::max(h, 1.0f));
            break;
        }
        case Builtin::None:
            break;
    }
}

// Every instance adds an element, even one whose block lacks the value, so that elements and
// instances stay in step. With red in the second block alone and white in the material, three
// instances send white, red, white.
void SetPerInstance(const Uniform& u, std::span<const DrawInstance> instances, const ShaderProperties* block,
                    const ShaderProperties* material) {
    std::vector<float> values;
    for (const DrawInstance& instance : instances.first(std::min<size_t>(instances.size(), u.size))) {
        const ShaderValue* value = instance.block ? instance.block->Find(u.name) : nullptr;
        AppendElement(u, value ? value : Lookup(u.name, block, material), values);
    }
    UploadFloats(u, values);
}

void SetValue(const Uniform& u, const ShaderValue* value, int& unit) {
    // Samplers are handled before the null test, because even one without a value must bind a
    // texture and take a unit.
    if (u.type == GL_SAMPLER_2D || u.type == GL_SAMPLER_CUBE) {
        SetTexture(u, value, unit);
        return;
    }
    if (!value) {
        SetDefault(u);
        return;
    }
    if (const auto* vectors = std::get_if<std::vector<Vector4>>(value)) {
        SetArray(u, *vectors);
    } else if (const auto* matrices = std::get_if<std::vector<Matrix4x4>>(value)) {
        SetArray(u, *matrices);
    } else if (const auto* f = std::get_if<float>(value)) {
        if (u.type == GL_FLOAT) glUniform1f(u.location, *f);
        // The cast drops the fraction, so 2.7 arrives as 2.
        if (u.type == GL_INT || u.type == GL_BOOL) glUniform1i(u.location, static_cast<GLint>(*f));
    } else if (const auto* v = std::get_if<Vector4>(value)) {
        // GL rejects a call whose size differs from the declared type, so the uniform's type picks
        // the call; a vec2 takes x and y alone.
        if (u.type == GL_FLOAT_VEC4) glUniform4f(u.location, v->x, v->y, v->z, v->w);
        if (u.type == GL_FLOAT_VEC3) glUniform3f(u.location, v->x, v->y, v->z);
        if (u.type == GL_FLOAT_VEC2) glUniform2f(u.location, v->x, v->y);
    } else if (const auto* m = std::get_if<Matrix4x4>(value)) {
        if (u.type == GL_FLOAT_MAT4) glUniformMatrix4fv(u.location, 1, GL_FALSE, m->ToArray().data());
    }
}

}  // namespace Engine::ShaderUniforms
