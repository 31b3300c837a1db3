// Territory outlines: flat bands just above the ground in the alliance's colour, blended over
// the fills. A solid band is an opaque line at the border and a glow fading towards the land's
// inside (its v runs 0 at the border to 1 inside). DASHED cuts the band into dashes along the
// border: u runs one dash and one gap every 0.6 world units, continuously round corners. BLINK
// lightens a dashed band and pulses it once a second, from nearly gone to full, so that it shows
// over a border as well. Bands are drawn a little nearer than the fills and holes that lie in the
// same plane, so that the depth test never speckles them.
#pragma queue 3010
#pragma keywords DASHED BLINK
#pragma blend alpha
#pragma zwrite off
#pragma ztest lequal
#pragma cull off
KORVANE_INSTANCED(vec4, _Color);
#ifdef VERTEX
out vec2 uv;
void main() {
    uv = k_UV;
    gl_Position = k_MatrixVP * k_ObjectToWorld * vec4(k_Position, 1.0);
    gl_Position.z -= 4e-4 * gl_Position.w;
}
#endif
#ifdef FRAGMENT
in vec2 uv;
void main() {
    vec3 colour = KORVANE_PROP(_Color).rgb;
#ifdef DASHED
    if (fract(uv.x) >= 0.55) discard;
    float alpha = 1.0;
#else
    float alpha = uv.y < 0.08 ? 1.0 : mix(0.55, 0.1, smoothstep(0.08, 1.0, uv.y));
#endif
#ifdef BLINK
    colour = mix(colour, vec3(1.0), 0.55);
    alpha *= 0.1 + 0.9 * (0.5 + 0.5 * cos(k_Time.y * 6.2831853));
#endif
    k_Target = vec4(colour, alpha);
}
#endif
