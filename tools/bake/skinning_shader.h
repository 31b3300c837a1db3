#pragma once
/// The GPU skinning shader of baked models: the vertex stage reads each of the vertex's bones'
/// matrices for the unit's frame out of the half-float bone texture (three pixels a bone, one
/// row of the matrix each), removes the root's own movement when root motion moves the unit
/// instead, and blends towards the previous clip's frame while cross-fading. Every state is a
/// keyword variant, and units of one state draw instanced.
namespace Korvane::Bake {

inline constexpr const char* kSkinningShader = R"(#pragma cull off
#pragma keywords ROOTON_BLENDOFF ROOTON_BLENDON_CROSSFADEROOTON ROOTON_BLENDON_CROSSFADEROOTOFF ROOTOFF_BLENDOFF ROOTOFF_BLENDON_CROSSFADEROOTON ROOTOFF_BLENDON_CROSSFADEROOTOFF INSTANCING_ON
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform highp sampler2D _Ossivar_TextureMatrix;
uniform vec4 _Ossivar_TextureSize_NumPixelsPerFrame;
KORVANE_INSTANCED(vec4, _Color);
KORVANE_INSTANCED(vec4, _Ossivar_FrameIndex_PixelSegmentation);
KORVANE_INSTANCED(vec4, _Ossivar_FrameIndex_PixelSegmentation_Blend_CrossFade);
KORVANE_INSTANCED(mat4, _Ossivar_RootMotion);
KORVANE_INSTANCED(mat4, _Ossivar_RootMotion_CrossFade);
#if defined(ROOTON_BLENDOFF) || defined(ROOTON_BLENDON_CROSSFADEROOTON) || defined(ROOTON_BLENDON_CROSSFADEROOTOFF)
#define OSSIVAR_ROOT 1
#endif
#if defined(ROOTON_BLENDON_CROSSFADEROOTON) || defined(ROOTON_BLENDON_CROSSFADEROOTOFF) || defined(ROOTOFF_BLENDON_CROSSFADEROOTON) || defined(ROOTOFF_BLENDON_CROSSFADEROOTOFF)
#define OSSIVAR_BLEND 1
#endif
#if defined(ROOTON_BLENDON_CROSSFADEROOTON) || defined(ROOTOFF_BLENDON_CROSSFADEROOTON)
#define OSSIVAR_BLEND_ROOT 1
#endif
#ifdef VERTEX
out vec2 uv;
out vec4 tint;
vec4 ossivarPixel(int index) {
    int width = max(int(_Ossivar_TextureSize_NumPixelsPerFrame.x), 1);
    return texelFetch(_Ossivar_TextureMatrix, ivec2(index % width, index / width), 0);
}
// The matrix of one bone in one frame: rows 0 to 2 of the bone's three pixels.
mat4 ossivarBone(vec4 frame, float bone) {
    int first = int(frame.y + frame.x * _Ossivar_TextureSize_NumPixelsPerFrame.z + bone * 3.0 + 0.5);
    vec4 r0 = ossivarPixel(first);
    vec4 r1 = ossivarPixel(first + 1);
    vec4 r2 = ossivarPixel(first + 2);
    return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0), vec4(r0.z, r1.z, r2.z, 0.0),
                vec4(r0.w, r1.w, r2.w, 1.0));
}
mat4 ossivarSkin(vec4 frame) {
    return ossivarBone(frame, k_BoneIndices.x) * k_BoneWeights.x + ossivarBone(frame, k_BoneIndices.y) * k_BoneWeights.y +
           ossivarBone(frame, k_BoneIndices.z) * k_BoneWeights.z + ossivarBone(frame, k_BoneIndices.w) * k_BoneWeights.w;
}
void main() {
    mat4 skin = ossivarSkin(KORVANE_PROP(_Ossivar_FrameIndex_PixelSegmentation));
#ifdef OSSIVAR_ROOT
    skin = KORVANE_PROP(_Ossivar_RootMotion) * skin;
#endif
#ifdef OSSIVAR_BLEND
    vec4 fade = KORVANE_PROP(_Ossivar_FrameIndex_PixelSegmentation_Blend_CrossFade);
    mat4 previous = ossivarSkin(fade);
#ifdef OSSIVAR_BLEND_ROOT
    previous = KORVANE_PROP(_Ossivar_RootMotion_CrossFade) * previous;
#endif
    skin = previous * (1.0 - fade.z) + skin * fade.z;
#endif
    uv = k_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    tint = k_Color * KORVANE_PROP(_Color);
    gl_Position = k_MatrixVP * k_ObjectToWorld * skin * vec4(k_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
in vec4 tint;
void main() { k_Target = texture(_MainTex, uv) * tint; }
#endif
)";

}  // namespace Korvane::Bake
