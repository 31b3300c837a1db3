#include "engine/render/shader.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "core/error.h"
#include "core/format.h"
#include "engine/device/gpu_context.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/cubemap.h"
#include "engine/render/properties.h"
#include "engine/render/shader_uniforms.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"

namespace Engine {

using namespace ShaderUniforms;

namespace {

// The version directive has to be the very first thing in a GLSL ES source, so the string opens
// with it and Source() starts from this text.
constexpr std::string_view kPreamble = R"(#version 300 es
precision highp float;
precision highp int;
uniform mat4 k_MatrixV;
uniform mat4 k_MatrixP;
uniform mat4 k_MatrixVP;
uniform vec4 k_Time;
uniform vec4 k_ScreenParams;
)";

// A draw of one object reads its values from plain uniforms.
constexpr std::string_view kSingle = R"(uniform mat4 k_ObjectToWorld;
#define KORVANE_TRANSFER_INSTANCE()
)";

// An instanced draw reads the placement and the per-instance values of instance k_InstanceID
// from arrays; the vertex stage hands the index on to the fragment stage.
constexpr std::string_view kInstancedVertex = R"(#define k_InstanceID gl_InstanceID
flat out int k_InstanceIndex;
#define KORVANE_TRANSFER_INSTANCE() k_InstanceIndex = gl_InstanceID
)";
// gl_InstanceID exists only in the vertex stage, so here the index comes from the flat input. The
// transfer macro is defined as nothing, which lets code seen by both stages name it.
constexpr std::string_view kInstancedFragment = R"(flat in int k_InstanceIndex;
#define k_InstanceID k_InstanceIndex
#define KORVANE_TRANSFER_INSTANCE()
)";
// Shader code keeps writing k_ObjectToWorld in both kinds of draw; the macro turns it into an
// array lookup. It needs k_InstanceID, so the stage's own text must come before it.
constexpr std::string_view kInstanced = R"(uniform mat4 k_ObjectToWorld_Array[KORVANE_MAX_INSTANCES];
#define k_ObjectToWorld k_ObjectToWorld_Array[k_InstanceID]
)";

// Fixed locations give every program the same attribute slots, so vertex data need not be bound
// anew for each variant.
constexpr std::string_view kVertexInputs = R"(layout(location = 0) in vec3 k_Position;
layout(location = 1) in vec3 k_Normal;
layout(location = 2) in vec2 k_UV;
layout(location = 3) in vec4 k_Color;
layout(location = 4) in vec4 k_BoneIndices;
layout(location = 5) in vec4 k_BoneWeights;
)";

// Ties two places together: ExpandInstanced() adds this ending to per-instance names and
// ReadUniforms() takes it off again.
constexpr std::string_view kArraySuffix = "_Array";

// k_SkinMatrix() takes a vertex of a skinned mesh from the mesh's space into the renderer's.
constexpr std::string_view kSkinning = R"(#ifdef SKINNED
uniform mat4 k_Bones[KORVANE_MAX_BONES];
mat4 k_Bone(float index) { return k_Bones[clamp(int(index), 0, KORVANE_MAX_BONES - 1)]; }
mat4 k_SkinMatrix() {
    return k_Bone(k_BoneIndices.x) * k_BoneWeights.x + k_Bone(k_BoneIndices.y) * k_BoneWeights.y +
           k_Bone(k_BoneIndices.z) * k_BoneWeights.z + k_Bone(k_BoneIndices.w) * k_BoneWeights.w;
}
#else
mat4 k_SkinMatrix() { return mat4(1.0); }
#endif
)";

constexpr std::string_view kFragmentOutput = "layout(location = 0) out vec4 k_Target;\n";

// An id of 0 without the failed flag means not built yet. The failed flag keeps a broken variant
// from being compiled again at each draw.
struct Program {
    GLuint id = 0;
    uint64_t generation = 0;
    std::vector<Uniform> uniforms;
    bool failed = false;
};

enum class Blend : uint8_t { Off, Alpha, Premultiplied, Additive };

struct State {
    Blend blend = Blend::Off;
    bool zwrite = true;
    GLenum ztest = GL_LEQUAL;
    GLenum cull = GL_BACK;  // 0 for none
};

// Sorts names once, when a program is built, so that drawing compares an enum and not strings. The
// placement array is listed as well, which keeps ReadUniforms() from taking its ending for that of
// a per-instance property.
Builtin BuiltinOf(std::string_view name) {
    static const std::map<std::string_view, Builtin> names = {{"k_ObjectToWorld", Builtin::ObjectToWorld},
                                                              {"k_ObjectToWorld_Array", Builtin::ObjectToWorldArray},
                                                              {"k_MatrixV", Builtin::View},
                                                              {"k_MatrixP", Builtin::Projection},
                                                              {"k_MatrixVP", Builtin::ViewProjection},
                                                              {"k_Time", Builtin::Time},
                                                              {"k_ScreenParams", Builtin::ScreenParams}};
    const auto it = names.find(name);
    return it == names.end() ? Builtin::None : it->second;
}

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Weak pointers let a shader die with its last user. An entry can therefore be expired, and Find()
// has to lock it before use.
std::map<std::string, std::weak_ptr<Shader>>& ShadersByName() {
    static std::map<std::string, std::weak_ptr<Shader>> shaders;
    return shaders;
}

std::set<std::string, std::less<>>& GlobalKeywords() {
    static std::set<std::string, std::less<>> keywords;
    return keywords;
}

/// Writes out KORVANE_INSTANCED(type, name) and KORVANE_PROP(name), which GLSL ES's preprocessor
/// cannot (it has no token pasting): plain uniforms for a draw of one object, arrays by instance
/// for an instanced draw.
std::string ExpandInstanced(const std::string& body, bool instanced) {
    // For an instanced draw, "KORVANE_INSTANCED(vec4, _Tint);" becomes "uniform vec4
    // _Tint_Array[KORVANE_MAX_INSTANCES];" and KORVANE_PROP(_Tint) becomes
    // _Tint_Array[k_InstanceID]. For a single draw they become "uniform vec4 _Tint;" and _Tint.
    // The semicolon is the body's own, as only the text up to the closing bracket is replaced.
    std::string out;
    size_t at = 0;
    for (;;) {
        const size_t declaration = body.find("KORVANE_INSTANCED(", at);
        const size_t use = body.find("KORVANE_PROP(", at);
        // npos is the largest size_t, so the minimum picks whichever macro comes first, and is
        // npos only when neither is left.
        const size_t next = std::min(declaration, use);
        if (next == std::string::npos) break;
        const bool declares = next == declaration;
        const size_t open = body.find('(', next);
        const size_t close = body.find(')', open);
        if (close == std::string::npos) break;
        std::string inside = body.substr(open + 1, close - open - 1);
        std::string type;
        if (declares) {
            const size_t comma = inside.find(',');
            if (comma == std::string::npos) break;
            type = inside.substr(0, comma);
            inside = inside.substr(comma + 1);
        }
        const std::vector<std::string> name = Words(inside);
        // A use that cannot be read ends the expansion. Nothing of it has been written out yet, so
        // it and all the text after it are passed on unchanged.
        if (name.size() != 1) break;
        out += body.substr(at, next - at);
        if (declares) {
            out += "uniform " + type + " " + name[0] + (instanced ? "_Array[KORVANE_MAX_INSTANCES]" : "");
        } else {
            out += name[0] + (instanced ? "_Array[k_InstanceID]" : "");
        }
        at = close + 1;
    }
    return out + body.substr(at);
}

}  // namespace

// One pass and the programs built from it. Bit i of a mask stands for keywords[i] throughout, so
// the keyword list must not change once a variant exists.
struct Shader::Pass {
    std::string name;
    std::string body;   // the GLSL of this pass, pragmas blanked
    int firstLine = 1;  // of the body, in the whole source
    std::vector<std::string> keywords;
    State state;
    mutable std::map<uint32_t, Program> variants;  // by the mask of keywords that are on

    ~Pass() {
        for (auto& [mask, program] : variants) {
            // An id means something only in the context that made it; in a later one the same
            // number may name another program.
            if (program.id && GpuContext::Alive(program.generation)) glDeleteProgram(program.id);
        }
    }

    // Combines the caller's keywords with the global ones. Names the pass does not declare are
    // ignored and so cause no extra variants: with the keywords FOG and LIGHTMAP_ON, turning on
    // LIGHTMAP_ON and some other name gives mask 2. Keywords past the 32nd have no bit and never
    // turn on.
    uint32_t MaskOf(const std::vector<std::string>& on) const {
        uint32_t mask = 0;
        for (size_t i = 0; i < keywords.size() && i < 32; ++i) {
            const bool enabled =
                std::find(on.begin(), on.end(), keywords[i]) != on.end() || GlobalKeywords().contains(keywords[i]);
            if (enabled) mask |= 1u << i;
        }
        return mask;
    }

    /// The bit of the instancing keyword, or 0 when the pass does not react to it.
    uint32_t InstancingBit() const {
        const auto it = std::find(keywords.begin(), keywords.end(), Shader::kInstancingKeyword);
        const auto i = static_cast<size_t>(it - keywords.begin());
        // The limit of 32 also keeps the shift within the width of the mask, beyond which its
        // result is undefined.
        return it == keywords.end() || i >= 32 ? 0u : 1u << i;
    }

    // Puts together one stage's text. The order matters: the limits come before the arrays they
    // size, and the keyword defines before the skinning code and the body that test them.
    std::string Source(bool vertex, uint32_t mask) const {
        std::string source(kPreamble);
        source += Format("#define KORVANE_MAX_INSTANCES {0}\n#define KORVANE_MAX_BONES {1}\n", Shader::kMaxInstances,
                         Shader::kMaxBones);
        source += vertex ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
        for (size_t i = 0; i < keywords.size() && i < 32; ++i) {
            if (mask & (1u << i)) source += "#define " + keywords[i] + " 1\n";
        }
        const uint32_t instancing = InstancingBit();
        if (instancing && (mask & instancing)) {
            source += vertex ? kInstancedVertex : kInstancedFragment;
            source += kInstanced;
        } else {
            source += kSingle;
        }
        source += vertex ? kVertexInputs : kFragmentOutput;
        if (vertex) source += kSkinning;
        // Line counting restarts here, so compile errors point into the pass's text and not into
        // the text put before it.
        source += "#line 1\n" + ExpandInstanced(body, instancing && (mask & instancing));
        return source;
    }

    // Returns 0 on failure, with the shader object already deleted. The stage name in front makes
    // the message non-empty even if the driver gives no log, and callers rely on that to notice
    // the error.
    GLuint CompileStage(GLenum stage, const std::string& source, std::string& log) const {
        const GLuint id = glCreateShader(stage);
        const char* text = source.c_str();
        glShaderSource(id, 1, &text, nullptr);
        glCompileShader(id);
        GLint ok = 0;
        glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char info[2048] = {};
            glGetShaderInfoLog(id, sizeof(info), nullptr, info);
            log = Format("{0} stage: {1}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info);
            glDeleteShader(id);
            return 0;
        }
        return id;
    }

    // Lists the uniforms once per program, so that a draw only walks the list. The name GL reports
    // is used for the location first and shortened afterwards.
    void ReadUniforms(Program& program) const {
        GLint count = 0;
        glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[256] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(program.id, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
            Uniform u;
            u.location = glGetUniformLocation(program.id, name);
            u.name = name;
            // GL reports an array by its first element: "k_Bones[0]" is kept as "k_Bones".
            if (u.name.ends_with("[0]")) u.name.resize(u.name.size() - 3);
            u.type = type;
            u.size = size;
            u.builtin = BuiltinOf(u.name);
            // An instanced property goes back to the name that materials know: "_Tint_Array" is
            // looked up as "_Tint", with a flag that its values come per instance.
            if (u.builtin == Builtin::None && u.name.ends_with(kArraySuffix) && size > 1) {
                u.name.resize(u.name.size() - kArraySuffix.size());
                u.perInstance = true;
            }
            // Uniforms without a location, such as members of a uniform block, cannot be set one
            // by one and are left out.
            if (u.location >= 0) program.uniforms.push_back(std::move(u));
        }
    }

    /// The program for a keyword mask; empty message when it compiled.
    const Program& Variant(uint32_t mask, std::string& error) const {
        Program& program = variants[mask];
        // A variant that failed before comes back with no message, so callers have to test the id
        // as well. This is also why an error is logged once and not at each draw.
        if (program.failed || (program.id && GpuContext::Alive(program.generation))) return program;
        // Clears the id and uniform locations of a program whose context is gone; otherwise the
        // new uniforms would be added after the old ones.
        program = Program{};
        const GLuint vs = CompileStage(GL_VERTEX_SHADER, Source(true, mask), error);
        const GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, Source(false, mask), error) : 0;
        if (!vs || !fs) {
            if (vs) glDeleteShader(vs);
            program.failed = true;
            return program;
        }
        program.id = glCreateProgram();
        program.generation = GpuContext::Generation();
        glAttachShader(program.id, vs);
        glAttachShader(program.id, fs);
        glLinkProgram(program.id);
        // GL keeps attached shaders until their program is deleted, so they can be released now
        // whether or not the link succeeded.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char info[2048] = {};
            glGetProgramInfoLog(program.id, sizeof(info), nullptr, info);
            error = Format("link: {0}", info);
            glDeleteProgram(program.id);
            program.id = 0;
            program.failed = true;
            return program;
        }
        ReadUniforms(program);
        return program;
    }
};

namespace {

// Takes a known name or a plain number, so "2450" gives 2450. An empty word, or one that does not
// start with a number, ends as a FormatError.
int32_t QueueOf(const std::string& word) {
    static const std::map<std::string, int32_t, std::less<>> names = {{"Background", RenderQueue::Background},
                                                                      {"Geometry", RenderQueue::Geometry},
                                                                      {"AlphaTest", RenderQueue::AlphaTest},
                                                                      {"Transparent", RenderQueue::Transparent},
                                                                      {"Overlay", RenderQueue::Overlay}};
    if (const auto it = names.find(word); it != names.end()) return it->second;
    try {
        return std::stoi(word);
    } catch (const std::exception&) {
        throw FormatError("unknown queue \"" + word + "\"");
    }
}

// Changes one setting and leaves the rest. A missing value arrives as an empty string, matches no
// choice and throws like a wrong one.
void SetState(State& state, const std::string& key, const std::string& value) {
    if (key == "blend") {
        static const std::map<std::string, Blend, std::less<>> modes = {{"off", Blend::Off},
                                                                        {"alpha", Blend::Alpha},
                                                                        {"premultiplied", Blend::Premultiplied},
                                                                        {"additive", Blend::Additive}};
        const auto it = modes.find(value);
        if (it == modes.end()) throw FormatError("unknown blend \"" + value + "\"");
        state.blend = it->second;
    } else if (key == "zwrite") {
        if (value != "on" && value != "off") throw FormatError("zwrite takes on or off");
        state.zwrite = value == "on";
    } else if (key == "ztest") {
        static const std::map<std::string, GLenum, std::less<>> tests = {
            {"less", GL_LESS}, {"lequal", GL_LEQUAL}, {"always", GL_ALWAYS}};
        const auto it = tests.find(value);
        if (it == tests.end()) throw FormatError("unknown ztest \"" + value + "\"");
        state.ztest = it->second;
    } else if (key == "cull") {
        // Off is stored as 0, which ApplyState() reads as culling disabled and not as a face.
        static const std::map<std::string, GLenum, std::less<>> faces = {
            {"back", GL_BACK}, {"front", GL_FRONT}, {"off", 0u}};
        const auto it = faces.find(value);
        if (it == faces.end()) throw FormatError("unknown cull \"" + value + "\"");
        state.cull = it->second;
    }
}

/// Splits the source into passes; throws FormatError for a pragma it cannot read.
std::vector<std::unique_ptr<Shader::Pass>> ParsePasses(const std::string& source, int32_t& queue) {
    std::vector<std::unique_ptr<Shader::Pass>> passes;
    std::string shared;  // lines before the first pass belong to every pass
    std::istringstream in(source);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::vector<std::string> words = Words(line);
        const bool pragma = words.size() >= 2 && words[0] == "#pragma";
        const std::string key = pragma ? words[1] : "";
        static const std::set<std::string, std::less<>> known = {"queue", "pass", "blend",   "zwrite",
                                                                 "ztest", "cull", "keywords"};
        if (!pragma || !known.contains(key)) {
            (passes.empty() ? shared : passes.back()->body) += line + "\n";
            continue;
        }
        const std::string value = words.size() > 2 ? words[2] : "";
        if (key == "pass") {
            auto pass = std::make_unique<Shader::Pass>();
            pass->name = value.empty() ? "Main" : value;
            pass->firstLine = lineNumber + 1;
            passes.push_back(std::move(pass));
        } else if (key == "queue") {
            queue = QueueOf(value);
        } else {
            if (passes.empty()) {
                auto pass = std::make_unique<Shader::Pass>();
                pass->name = "Main";
                pass->firstLine = lineNumber;
                passes.push_back(std::move(pass));
            }
            if (key == "keywords") {
                passes.back()->keywords.assign(words.begin() + 2, words.end());
            } else {
                SetState(passes.back()->state, key, value);
            }
        }
        // A blank line in place of the pragma keeps the line numbers of compile errors.
        if (key != "pass") (passes.empty() ? shared : passes.back()->body) += "\n";
    }
    if (passes.empty()) {
        auto pass = std::make_unique<Shader::Pass>();
        pass->name = "Main";
        pass->body = shared;
        passes.push_back(std::move(pass));
        return passes;
    }
    for (auto& pass : passes) {
        pass->body = shared + "#line " + std::to_string(pass->firstLine) + "\n" + pass->body;
    }
    return passes;
}

// Sets blending, depth and culling in full each time, so nothing carries over from the pass drawn
// before.
void ApplyState(const State& state) {
    if (state.blend == Blend::Off) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        switch (state.blend) {
            case Blend::Alpha:
                // Alpha has factors of its own so that coverage adds up: 0.5 drawn over 0.5 gives
                // 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would be 0.25 + 0.25 = 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case Blend::Premultiplied:
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            default:
                // Additive: the source is scaled by its alpha and the target is kept whole, so the
                // result does not depend on drawing order.
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                break;
        }
    }
    glDepthMask(state.zwrite ? GL_TRUE : GL_FALSE);
    // The test stays on even for passes that always pass it, because GL writes no depth while the
    // test is disabled.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(state.ztest);
    if (state.cull) {
        glEnable(GL_CULL_FACE);
        glCullFace(state.cull);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

}  // namespace

Shader::Shader() = default;
// Defined here, where Pass is a complete type, as destroying the owned passes requires.
Shader::~Shader() = default;

// Reports every failure in the log and returns null instead of throwing. Only the variant without
// keywords is compiled here; an error that needs a keyword shows at the first Use() with it.
std::shared_ptr<Shader> Shader::Create(const std::string& name, const std::string& source) {
    auto shader = std::make_shared<Shader>();
    shader->SetName(name);
    try {
        if (GpuContext::Generation() == 0) throw InvalidOperationError("shaders need an open window");
        shader->passes_ = ParsePasses(source, shader->queue_);
        for (const auto& pass : shader->passes_) {
            std::string error;
            pass->Variant(0, error);
            if (!error.empty()) throw FormatError(Format("pass \"{0}\", {1}", pass->name, error));
        }
    } catch (const std::exception& e) {
        Debug::LogError(Format("shader \"{0}\" does not compile: {1}", name, e.what()));
        return nullptr;
    }
    // Registered only after every pass has compiled, so a failed attempt leaves an earlier shader
    // of this name in place. A success takes over the name, while holders of the earlier shader
    // keep it.
    ShadersByName()[name] = shader;
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    const auto it = ShadersByName().find(std::string(name));
    if (it != ShadersByName().end())
        if (auto shader = it->second.lock()) return shader;
    return BuiltinShader(name);
}

bool Shader::SupportsInstancing(int32_t pass) const {
    return pass >= 0 && pass < passCount() && passes_[static_cast<size_t>(pass)]->InstancingBit() != 0;
}

// The first match counts if two passes share a name. The -1 for no match can go straight to Use(),
// which then returns false.
int32_t Shader::FindPass(std::string_view name) const {
    for (size_t i = 0; i < passes_.size(); ++i) {
        if (passes_[i]->name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

// Makes a pass current for the next draw. On false no program was set, and the caller should not
// draw.
bool Shader::Use(int32_t passIndex, const std::vector<std::string>& keywords, const DrawConstants& constants,
                 const ShaderProperties* block, const ShaderProperties* material) const {
    if (passIndex < 0 || passIndex >= passCount()) return false;
    const Pass& pass = *passes_[static_cast<size_t>(passIndex)];
    std::string error;
    // The instancing bit follows the draw alone, not the keywords: a single draw with that variant
    // would read its placement from arrays nobody filled.
    uint32_t mask = pass.MaskOf(keywords) & ~pass.InstancingBit();
    if (!constants.instances.empty()) mask |= pass.InstancingBit();
    const Program& program = pass.Variant(mask, error);
    if (!error.empty()) Debug::LogError(Format("shader \"{0}\", pass \"{1}\": {2}", Name(), pass.name, error));
    if (!program.id) return false;
    glUseProgram(program.id);
    ApplyState(pass.state);
    int unit = 0;
    for (const Uniform& u : program.uniforms) {
        if (u.builtin != Builtin::None) {
            SetBuiltin(u, constants);
        } else if (u.perInstance) {
            SetPerInstance(u, constants.instances, block, material);
        } else {
            SetValue(u, Lookup(u.name, block, material), unit);
        }
    }
    return true;
}

// Only changes the set. Passes that declare the keyword pick another variant at their next Use(),
// which may compile it then; programs already built stay cached.
void Shader::EnableKeyword(const std::string& keyword) { GlobalKeywords().insert(keyword); }
void Shader::DisableKeyword(const std::string& keyword) { GlobalKeywords().erase(keyword); }
bool Shader::IsKeywordEnabled(const std::string& keyword) { return GlobalKeywords().contains(keyword); }

}  // namespace Engine
