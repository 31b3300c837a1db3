// The city fog on its plane: _Color where the blurred mask (_fogMask, laid over the city
// camera's view by cammvp) is dark, clear where it is bright. _MainTex tints the fog.
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
#pragma cull off
uniform sampler2D _fogMask;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform mat4 cammvp;
uniform vec4 _Color;
#ifdef VERTEX
out vec2 uv;
out vec4 view;
void main() {
    uv = k_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    view = cammvp * vec4(k_Position, 1.0);
    gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
in vec4 view;
void main() {
    vec2 screen = view.xy / view.w * 0.5 + 0.5;
    float cleared = texture(_fogMask, screen).r;
    vec4 fog = _Color * texture(_MainTex, uv);
    k_Target = vec4(fog.rgb, fog.a * (1.0 - cleared));
}
#endif
