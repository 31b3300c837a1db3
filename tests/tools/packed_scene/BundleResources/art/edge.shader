// Marks the left tenth of the frame in magenta and passes the rest through: shows that a pass
// after post-processing ran over the whole frame.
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
void main() { k_Target = uv.x < 0.1 ? vec4(1.0, 0.0, 1.0, 1.0) : texture(_MainTex, uv); }
#endif
