// One cleared-ground mask of the city fog: red is how far it has faded in. Masks that overlap
// during a fade add up, capped at 1 by the target.
#pragma queue Transparent
#pragma blend additive
#pragma zwrite off
#pragma ztest always
#pragma cull off
uniform vec4 _Color;
#ifdef VERTEX
void main() { gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0); }
#endif
#ifdef FRAGMENT
void main() { k_Target = vec4(_Color.r, 0.0, 0.0, 1.0); }
#endif
