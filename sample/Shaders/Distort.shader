// The full-screen distortion: inside the ring between the two radii (fractions of the screen
// height) around the centre, the image is pushed outwards and its colours inverted.
#pragma ztest always
#pragma zwrite off
#pragma cull off
uniform sampler2D Texture2D_880a89a351c9471ca5333255387842f5;
uniform vec4 Vector2_bf5a27e4a035438ca6503316ed1a6ede;
uniform float Vector1_cd161a3847f443a6b2e8ee0934a940bb;
uniform float Vector1_275b1e3edc644828ada360f8b8986f4c;
#ifdef VERTEX
out vec2 uv;
void main() { uv = k_UV; gl_Position = vec4(k_Position.xy, 0.0, 1.0); }
#endif
#ifdef FRAGMENT
in vec2 uv;
void main() {
    vec2 centre = Vector2_bf5a27e4a035438ca6503316ed1a6ede.xy;
    vec2 d = (uv - centre) * vec2(k_ScreenParams.x / k_ScreenParams.y, 1.0);
    float r = length(d);
    float inner = Vector1_cd161a3847f443a6b2e8ee0934a940bb;
    float outer = Vector1_275b1e3edc644828ada360f8b8986f4c;
    bool ring = r >= inner && r <= outer;
    vec2 from = ring ? centre + (uv - centre) * 0.9 : uv;
    vec4 c = texture(Texture2D_880a89a351c9471ca5333255387842f5, from);
    k_Target = ring ? vec4(1.0 - c.rgb, c.a) : c;
}
#endif
