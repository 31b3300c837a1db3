// The fog mask's blur: nine taps on a square whose half side is _BlurRadius times 20 texels.
#pragma ztest always
#pragma zwrite off
#pragma cull off
uniform sampler2D _MainTex;
uniform float _BlurRadius;
#ifdef VERTEX
out vec2 uv;
void main() { uv = k_UV; gl_Position = vec4(k_Position.xy, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
in vec2 uv;
void main() {
    vec2 step = max(1.0, _BlurRadius * 20.0) / vec2(textureSize(_MainTex, 0));
    vec4 sum = vec4(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(_MainTex, uv + vec2(float(x), float(y)) * step);
    k_Target = sum / 9.0;
}
#endif
