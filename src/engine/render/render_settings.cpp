/*
 * Stores scene lighting and fog directly in the shader globals, with no copy of its own, so a
 * getter also sees what other code wrote to the same global. k_FogParams packs three settings: x
 * is the start, y the end and z the switch.
 */
#include "engine/render/render_settings.h"

#include "engine/render/cubemap.h"
#include "engine/render/properties.h"

namespace Engine {

namespace {

ShaderProperties& Globals() { return ShaderGlobals::Values(); }

}  // namespace

Color RenderSettings::ambientLight() { return Globals().GetColor("k_AmbientLight"); }
void RenderSettings::SetAmbientLight(const Color& colour) { Globals().SetColor("k_AmbientLight", colour); }
bool RenderSettings::fog() { return Globals().GetVector("k_FogParams").z > 0.5f; }
// Reads the whole vector and writes it back, so that switching fog leaves the distances alone; the
// distance setters do likewise.
void RenderSettings::SetFog(bool on) {
    Vector4 p = Globals().GetVector("k_FogParams");
    p.z = on ? 1.0f : 0.0f;
    Globals().SetVector("k_FogParams", p);
}
Color RenderSettings::fogColor() { return Globals().GetColor("k_FogColor"); }
void RenderSettings::SetFogColor(const Color& colour) { Globals().SetColor("k_FogColor", colour); }
float RenderSettings::fogStartDistance() { return Globals().GetVector("k_FogParams").x; }
void RenderSettings::SetFogStartDistance(float distance) {
    Vector4 p = Globals().GetVector("k_FogParams");
    p.x = distance;
    Globals().SetVector("k_FogParams", p);
}
float RenderSettings::fogEndDistance() { return Globals().GetVector("k_FogParams").y; }
void RenderSettings::SetFogEndDistance(float distance) {
    Vector4 p = Globals().GetVector("k_FogParams");
    p.y = distance;
    Globals().SetVector("k_FogParams", p);
}
// Null when the global is unset or holds a texture that is not a cube map.
std::shared_ptr<Cubemap> RenderSettings::customReflection() {
    return std::dynamic_pointer_cast<Cubemap>(Globals().GetTexture("k_ReflectionCube"));
}
void RenderSettings::SetCustomReflection(std::shared_ptr<Cubemap> cube) {
    Globals().SetTexture("k_ReflectionCube", std::move(cube));
}
void RenderSettings::SetLight(const Vector3& towardsLight, const Color& colour) {
    // Normalised here, so callers may pass a direction of any non-zero length: (0, 2, 0) is stored
    // as (0, 1, 0, 0).
    Globals().SetVector("k_LightDirection", Vector4(towardsLight.normalized(), 0));
    Globals().SetColor("k_LightColor", colour);
}

}  // namespace Engine
