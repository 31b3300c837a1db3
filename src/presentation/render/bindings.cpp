/*
 * Publishes the scene-look and effect classes to scripts under "Korvane." names. One public
 * function passes the same type table through two local helpers, first for scene lighting, then
 * for effects and materials. Members are bound by pointer, so a renamed C++ member stops this from
 * compiling, while the quoted script names are plain text that the compiler can't check.
 */
#include "presentation/bindings.h"
#include "engine/assets/setting_values.h"
#include "engine/render/cubemap.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "presentation/render/environment_setting.h"
#include "presentation/render/post_disort.h"
#include "presentation/render/render_components.h"
#include "script/class_builder.h"

namespace Korvane {

namespace {

void BindSceneLook(Engine::Script::Types& types) {
    using E = EnvironmentSetting;
    types.Enum<E::AmbientMode>("Korvane.EnvironmentSetting.AmbientMode");
    types.Enum<E::FogMode>("Korvane.EnvironmentSetting.FogMode");
    types.Class<E, Engine::Component>("Korvane.EnvironmentSetting")
        .Setting("lightmapTextures", &E::lightmapTextures)
        .Setting("ambientMode", &E::ambientMode)
        .Setting("ambientColor", &E::ambientColor)
        .Setting("cube", &E::cube)
        .Setting("fogEnable", &E::fogEnable)
        .Setting("fogColor", &E::fogColor)
        .Setting("fogMode", &E::fogMode)
        .Setting("fogDensity", &E::fogDensity)
        .Setting("fogStart", &E::fogStart)
        .Setting("fogEnd", &E::fogEnd)
        .Method("SetEnvironmentInfo", &E::SetEnvironmentInfo);
    using P = PrefabLightmapData;
    using SaveFromRenderer = void (P::*)();
    using SaveValues = void (P::*)(int32_t, const Engine::Vector4&);
    // Both overloads of SaveLightmap go under one script name. A bare &P::SaveLightmap would be
    // ambiguous, so the casts pick them: without arguments the placement is read from the
    // renderer, with an index and a vector those two values are stored.
    types.Class<P, Engine::Component>("Korvane.PrefabLightmapData")
        .Setting("lightmapIndex", &P::lightmapIndex)
        .Setting("lightmapOffsetScale", &P::lightmapOffsetScale)
        .Method("LoadLightmap", &P::LoadLightmap)
        .Method("SaveLightmap", static_cast<SaveFromRenderer>(&P::SaveLightmap))
        .Method("SaveLightmap", static_cast<SaveValues>(&P::SaveLightmap));
    types.Class<Framework::Light::FakeGlobalLight, Engine::Component>("Korvane.Framework.Light.FakeGlobalLight")
        .Method("UpdateDir", &Framework::Light::FakeGlobalLight::UpdateDir);
    // Bound by name alone, as its whole work is done in Start and it offers no members to scripts.
    types.Class<ShadowRT, Engine::Component>("Korvane.ShadowRT");
    types.Class<AreaMask::Scripts::SparkCtrl, Engine::Component>("Korvane.AreaMask.Scripts.SparkCtrl");
}

void BindEffectsLook(Engine::Script::Types& types) {
    // Bound without the component base, since it is a render feature. Create also adds the new
    // feature to the pipeline, so a script has no second step to take.
    types.Class<PostDisort>("Korvane.PostDisort")
        .Static("Create", &PostDisort::Create)
        .Method("Play", &PostDisort::Play)
        .Method("Stop", &PostDisort::Stop)
        .Method("UpdateParams", &PostDisort::UpdateParams);
    // rendering is a plain field beside the two settings because it is running state, written by
    // OnEnable and OnDisable.
    types.Class<PostDisortParams, Engine::Component>("Korvane.PostDisortParams")
        .Setting("minR", &PostDisortParams::minR)
        .Setting("maxR", &PostDisortParams::maxR)
        .Field("rendering", &PostDisortParams::rendering);
    using B = CityBuildingRendererSetting;
    types.Class<B, Engine::Component>("Korvane.CityBuildingRendererSetting")
        .Method("Init", &B::Init)
        .Method("SetBlink", &B::SetBlink)
        .Method("SetInvalidPosition", &B::SetInvalidPosition);
    types.Class<TerrainRollUVOffset, Engine::Component>("Korvane.TerrainRollUVOffset")
        .Setting("delayTime", &TerrainRollUVOffset::delayTime)
        .Setting("rollSpeed", &TerrainRollUVOffset::rollSpeed)
        .Field("timeNow", &TerrainRollUVOffset::timeNow);
    // Combine is static and works on the textures passed to it, not on the two set on a component.
    types.Class<TextureCombine, Engine::Component>("Korvane.TextureCombine")
        .Setting("sourceTexture2D", &TextureCombine::sourceTexture2D)
        .Setting("targetTexture2D", &TextureCombine::targetTexture2D)
        .Static("Combine", &TextureCombine::Combine);
}

}  // namespace

void BindRenderHelpers(Engine::Script::Types& types) {
    BindSceneLook(types);
    BindEffectsLook(types);
}

}  // namespace Korvane
