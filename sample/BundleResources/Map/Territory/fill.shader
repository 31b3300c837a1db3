// Territory fills: flat areas just above the ground in the alliance's colour at _Opacity times
// its alpha. Each writes its depth, so that where two fills meet the first one drawn keeps its
// place, and a hole (the same shader, drawn before the fills with a clear colour) keeps the fill
// around it out of its place. _DepthBias (in clip-space depth) draws a hole a little nearer than
// the fill in its plane, so that the fill fails the depth test there everywhere.
#pragma queue 3000
#pragma blend alpha
#pragma zwrite on
#pragma ztest less
#pragma cull off
uniform float _Opacity;
uniform float _DepthBias;
KORVANE_INSTANCED(vec4, _Color);
#ifdef VERTEX
void main() {
    gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0);
    gl_Position.z -= _DepthBias * gl_Position.w;
}
#endif
#ifdef FRAGMENT
void main() {
    vec4 colour = KORVANE_PROP(_Color);
    k_Target = vec4(colour.rgb, colour.a * _Opacity);
}
#endif
