// The colour sweep over a text: left of the sweep line (offset_x + _KtvRate x w_x, in the text's
// pixels) the text turns gold.
uniform sampler2D _MainTex;
uniform float offset_x;
uniform float w_x;
uniform float _KtvRate;
#ifdef VERTEX
out vec2 uv;
out vec4 tint;
out float x;
void main() {
    uv = k_UV;
    tint = k_Color;
    x = (k_ObjectToWorld * vec4(k_Position, 1.0)).x;
    gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
in vec4 tint;
in float x;
void main() {
    vec4 c = texture(_MainTex, uv) * tint;
    float swept = step(x, offset_x + _KtvRate * w_x);
    k_Target = vec4(mix(c.rgb, vec3(1.0, 0.8, 0.2), swept), c.a);
}
#endif
