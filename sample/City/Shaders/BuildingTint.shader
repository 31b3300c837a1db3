// A city building: its colour, tinted red while it stands where it may not, and glowing gold once
// a second since _StartTime while it blinks. Faces turned from the scene's light
// (_FakeGlobalLightDir, when one is published) are darker.
uniform vec4 _Color;
uniform float _IsBlink;
uniform float _IsInvalidPos;
uniform float _StartTime;
uniform vec4 _FakeGlobalLightDir;
#ifdef VERTEX
out float lit;
void main() {
    vec3 towardLight = -_FakeGlobalLightDir.xyz;
    vec3 normal = normalize(mat3(k_ObjectToWorld) * k_Normal);
    lit = dot(towardLight, towardLight) > 0.0 ? 0.55 + 0.45 * max(dot(normal, normalize(towardLight)), 0.0) : 1.0;
    gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in float lit;
void main() {
    vec3 c = mix(_Color.rgb * lit, vec3(1.0, 0.0, 0.0), 0.5 * _IsInvalidPos);
    float glow = 0.5 - 0.5 * cos((k_Time.y - _StartTime) * 6.2831853);
    k_Target = vec4(mix(c, vec3(1.0, 0.86, 0.45), 0.5 * glow * _IsBlink), _Color.a);
}
#endif
