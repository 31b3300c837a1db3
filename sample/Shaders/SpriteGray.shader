// Greyed sprites: the sprite's colour turned to its luminance, alpha kept.
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
#pragma cull off
uniform sampler2D _MainTex;
uniform vec4 _Color;
#ifdef VERTEX
out vec2 uv;
out vec4 tint;
void main() {
    uv = k_UV;
    tint = k_Color * _Color;
    gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
in vec4 tint;
void main() {
    vec4 c = texture(_MainTex, uv) * tint;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    k_Target = vec4(grey, grey, grey, c.a);
}
#endif
