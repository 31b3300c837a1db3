#pragma once
/// Scene-wide lighting and fog, read by the engine's lit shader (and any other) as globals.
#include <memory>

#include "core/math/color.h"
#include "core/math/vector.h"

namespace Engine {

class Cubemap;

class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(const Color& colour);
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(const Color& colour);
    /// Where linear fog begins and where it is full, as depth along the view.
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    /// The main light: the direction it shines from and its colour.
    static void SetLight(const Vector3& towardsLight, const Color& colour);
    /// The cube map that shaders reflect, as the global samplerCube k_ReflectionCube; none for none.
    static std::shared_ptr<Cubemap> customReflection();
    static void SetCustomReflection(std::shared_ptr<Cubemap> cube);
};

}  // namespace Engine
