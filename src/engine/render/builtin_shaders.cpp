#include "engine/render/builtin_shaders.h"

#include <map>
#include <string>

#include "engine/device/gpu_context.h"
#include "engine/render/shader.h"

namespace Engine {

namespace {

// Textured and tinted: the texture through _MainTex_ST, its scale (xy) and offset (zw), times
// the vertex colour and _Color. Unlit meshes and sprites share it.
constexpr const char* kTinted = R"(
#pragma keywords SKINNED INSTANCING_ON
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
KORVANE_INSTANCED(vec4, _Color);
#ifdef VERTEX
out vec2 uv;
out vec4 tint;
void main() {
    uv = k_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    tint = k_Color * KORVANE_PROP(_Color);
    gl_Position = k_MatrixVP * k_ObjectToWorld * k_SkinMatrix() * vec4(k_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
in vec4 tint;
void main() { k_Target = texture(_MainTex, uv) * tint; }
#endif
)";

// Goes in front of kTinted to form the sprite shader, so both share one program text. Sprites
// blend by alpha and leave depth unwritten, so the clear parts of one do not hide what is drawn
// later. With culling off, a sprite mirrored by a negative scale still shows.
constexpr const char* kSpriteState = R"(
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
#pragma cull off
)";

// One directional light, ambient light and linear fog, all from the globals; with a lightmap, the
// baked light takes the place of both lights.
constexpr const char* kLit = R"(
#pragma pass Main
#pragma keywords LIGHTMAP_ON SKINNED INSTANCING_ON
uniform sampler2D _MainTex;
uniform sampler2D k_Lightmap;
uniform vec4 k_LightmapST;
uniform vec4 _MainTex_ST;
KORVANE_INSTANCED(vec4, _Color);
uniform vec4 k_LightDirection;  // towards the light, world space
uniform vec4 k_LightColor;
uniform vec4 k_AmbientLight;
uniform vec4 k_FogColor;
uniform vec4 k_FogParams;       // x start, y end, in view depth; z 1 when fog is on
#ifdef VERTEX
out vec2 uv;
out vec4 tint;
out vec3 normal;
out float depth;
out vec2 lightmapUV;
void main() {
    uv = k_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    lightmapUV = k_UV * k_LightmapST.xy + k_LightmapST.zw;
    tint = k_Color * KORVANE_PROP(_Color);
    mat4 toWorld = k_ObjectToWorld * k_SkinMatrix();
    normal = mat3(toWorld) * k_Normal;
    vec4 world = toWorld * vec4(k_Position, 1.0);
    depth = -(k_MatrixV * world).z;
    gl_Position = k_MatrixVP * world;
}
#endif
#ifdef FRAGMENT
in vec2 uv;
in vec4 tint;
in vec3 normal;
in float depth;
in vec2 lightmapUV;
void main() {
    vec4 albedo = texture(_MainTex, uv) * tint;
#ifdef LIGHTMAP_ON
    vec3 lit = albedo.rgb * texture(k_Lightmap, lightmapUV).rgb;
#else
    float diffuse = max(dot(normalize(normal), normalize(k_LightDirection.xyz)), 0.0);
    vec3 lit = albedo.rgb * (k_AmbientLight.rgb + k_LightColor.rgb * diffuse);
#endif
    float fog = k_FogParams.z > 0.5 ? clamp((depth - k_FogParams.x) / max(k_FogParams.y - k_FogParams.x, 1e-4), 0.0, 1.0) : 0.0;
    k_Target = vec4(mix(lit, k_FogColor.rgb, fog), albedo.a);
}
#endif
)";

// Blits draw a quad whose positions are already in clip space.
constexpr const char* kBlit = R"(
#pragma ztest always
#pragma zwrite off
#pragma cull off
uniform sampler2D _MainTex;
#ifdef VERTEX
out vec2 uv;
void main() {
    uv = k_UV;
    gl_Position = vec4(k_Position.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
void main() { k_Target = texture(_MainTex, uv); }
#endif
)";

// Overlay images: clip-space quads blended over the frame.
constexpr const char* kOverlay = R"(
#pragma blend alpha
#pragma ztest always
#pragma zwrite off
#pragma cull off
uniform sampler2D _MainTex;
#ifdef VERTEX
out vec2 uv;
out vec4 tint;
void main() {
    uv = k_UV;
    tint = k_Color;
    gl_Position = vec4(k_Position.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
in vec4 tint;
void main() { k_Target = texture(_MainTex, uv) * tint; }
#endif
)";

// Debug lines: vertex colours in world space, over everything.
constexpr const char* kLines = R"(
#pragma blend alpha
#pragma ztest always
#pragma zwrite off
#pragma cull off
#ifdef VERTEX
out vec4 tint;
void main() {
    tint = k_Color;
    gl_Position = k_MatrixVP * vec4(k_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 tint;
void main() { k_Target = tint; }
#endif
)";

// A cached shader with the generation it was made in. The initial 0 matches no usable context,
// since BuiltinShader returns early at generation 0.
struct Made {
    uint64_t generation = 0;
    std::shared_ptr<Shader> shader;
};

}  // namespace

std::shared_ptr<Shader> BuiltinShader(std::string_view name) {
    // Built once, on the first call. The keys view string literals, which last as long as the
    // program; the values are strings because the sprite source is joined from two parts.
    static const std::map<std::string_view, std::string> sources = {
        {"Korvane/Unlit", kTinted},
        {"Korvane/Lit", kLit},
        {"Sprites/Default", std::string(kSpriteState) + kTinted},
        {"Hidden/Blit", kBlit},
        {"Hidden/Overlay", kOverlay},
        {"Hidden/Lines", kLines}};
    static std::map<std::string_view, Made> made;
    const auto source = sources.find(name);
    // An unknown name and a missing context both give null, so callers must test the result.
    if (source == sources.end() || GpuContext::Generation() == 0) return nullptr;
    // The key comes from the table and not from the argument: name may view a temporary string,
    // and the map would keep that view after the string is gone.
    Made& entry = made[source->first];
    // A shader made in generation 1 is returned until the generation becomes 2, then replaced
    // once. A null result from Create is not kept as final: the next call tries again.
    if (!entry.shader || entry.generation != GpuContext::Generation()) {
        entry.shader = Shader::Create(std::string(name), source->second);
        // Stored after Create, so if that throws, the entry keeps its old generation and is not
        // taken for current.
        entry.generation = GpuContext::Generation();
    }
    return entry.shader;
}

}  // namespace Engine
