// The window blur: passes 0 and 1 blur across and up (five taps two texels apart), pass 2
// copies and shrinks the screen image (four taps, so that no pixel of the screen is skipped).
uniform sampler2D _MainTex;
#ifdef VERTEX
out vec2 uv;
void main() { uv = k_UV; gl_Position = vec4(k_Position.xy, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
in vec2 uv;
vec2 Texel() { return 1.0 / vec2(textureSize(_MainTex, 0)); }
vec4 Taps(vec2 step) {
    return (texture(_MainTex, uv - 2.0 * step) + texture(_MainTex, uv - step) + texture(_MainTex, uv) +
            texture(_MainTex, uv + step) + texture(_MainTex, uv + 2.0 * step)) / 5.0;
}
#endif
#pragma pass BlurAcross
#pragma ztest always
#pragma zwrite off
#pragma cull off
#ifdef FRAGMENT
void main() { k_Target = Taps(vec2(2.0 * Texel().x, 0.0)); }
#endif
#pragma pass BlurUp
#pragma ztest always
#pragma zwrite off
#pragma cull off
#ifdef FRAGMENT
void main() { k_Target = Taps(vec2(0.0, 2.0 * Texel().y)); }
#endif
#pragma pass Shrink
#pragma ztest always
#pragma zwrite off
#pragma cull off
#ifdef FRAGMENT
void main() {
    vec2 t = Texel() * 0.5;
    k_Target = (texture(_MainTex, uv - t) + texture(_MainTex, uv + t) + texture(_MainTex, uv + vec2(t.x, -t.y)) +
                texture(_MainTex, uv + vec2(-t.x, t.y))) / 4.0;
}
#endif
