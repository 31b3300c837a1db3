// The march line: a strip laid along the march, its local y running from the destination
// (v = 0) to the start (v = 1). Only the part still to go, v below _GoRange, is drawn, as dashes
// (_MainTex_ST tiles them along the strip) that flow toward the destination.
#pragma queue Transparent
#pragma blend alpha
#pragma zwrite off
#pragma cull off
uniform vec4 _MainTex_ST;
uniform vec4 _MainColor;
uniform float _GoRange;
#ifdef VERTEX
out float along;
out float dashes;
void main() {
    along = k_UV.y;
    dashes = k_UV.y * _MainTex_ST.y + _MainTex_ST.w;
    gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in float along;
in float dashes;
void main() {
    if (along > _GoRange) discard;
    float dash = step(0.5, fract(dashes + k_Time.z));
    k_Target = vec4(_MainColor.rgb, _MainColor.a * mix(0.35, 1.0, dash));
}
#endif
