// A city building: its colour, tinted red while it stands where it may not, and pulsing once a
// second since _StartTime while it blinks.
uniform vec4 _Color;
uniform float _IsBlink;
uniform float _IsInvalidPos;
uniform float _StartTime;
#ifdef VERTEX
void main() { gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0); }
#endif
#ifdef FRAGMENT
void main() {
    vec3 c = mix(_Color.rgb, vec3(1.0, 0.0, 0.0), 0.5 * _IsInvalidPos);
    float pulse = 0.75 + 0.25 * cos((k_Time.y - _StartTime) * 6.2831853);
    k_Target = vec4(c * mix(1.0, pulse, _IsBlink), _Color.a);
}
#endif
