/*
 * Gives the script side its view of the city map's zoom detail and fog. BindCity runs two helpers,
 * one for the level-of-detail manager and its monitors, the other for the fog mask, fog camera
 * settings and pipeline feature. Each registration pairs a script name with a C++ member, so
 * renaming the C++ side leaves scripts untouched, while changing a string changes what they must
 * ask for. Nothing here holds state: getters read the classes' own statics when they are called.
 */
#include "worldmap/bindings.h"
#include "engine/assets/object_template.h"
#include "engine/assets/setting_values.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "script/class_builder.h"
#include "worldmap/city/fog_camera_params.h"
#include "worldmap/city/fog_pass.h"
#include "worldmap/city/gen_fog_mask.h"
#include "worldmap/city/lod_mgr.h"
#include "worldmap/city/lod_monitors.h"

namespace Korvane {

namespace {

// Base classes are registered ahead of the classes that name them as base: LodMonitor before
// EntityLodMonitor and GroundLodMonitor, LodMonitorGroup before GroundLodMonitorGroup. Keep that
// order when adding a monitor.
void BindZoomDetail(Engine::Script::Types& types) {
    using Game::Map::LodMgr;
    // LodMgr is registered without a component base and is reached through Instance. A script that
    // writes LodValue itself must call CalcLodInfo to bring LodLevel and LodPercent up to date;
    // UpdateLod does both and also calls the listener.
    types.Class<LodMgr>("Game.Map.LodMgr")
        .StaticProperty("Instance", [] { return LodMgr::Instance(); })
        .StaticProperty("MinLodLevel", [] { return LodMgr::MinLodLevel; })
        .StaticProperty("MaxLodLevel", [] { return LodMgr::MaxLodLevel; })
        .StaticProperty(
            "LodThresholdValue",
            [] { return std::vector<float>(LodMgr::LodThresholdValue.begin(), LodMgr::LodThresholdValue.end()); })
        .StaticProperty("LodDragThresholdValue",
                        [] {
                            // Both threshold tables are handed out as fresh vectors, so a script
                            // that edits the result changes its own copy and not the table that
                            // LodMgr computes with.
                            return std::vector<float>(LodMgr::LodDragThresholdValue.begin(),
                                                      LodMgr::LodDragThresholdValue.end());
                        })
        .Field("LodValue", &LodMgr::LodValue)
        .Field("LodLevel", &LodMgr::LodLevel)
        .Field("LodPercent", &LodMgr::LodPercent)
        .Method("UpdateLod", &LodMgr::UpdateLod)
        .Method("CalcLodInfo", &LodMgr::CalcLodInfo)
        .Method("SetLodChangedListener", &LodMgr::SetLodChangedListener)
        .Method("DStep", &LodMgr::DStep)
        .Static("Step", &LodMgr::Step)
        .Static("RStep", &LodMgr::RStep)
        .Static("CheckLodMark", &LodMgr::CheckLodMark)
        .Static("GetObjectLod", &LodMgr::GetObjectLod);
    using namespace Game::Map;
    // The level set here is the one that CheckLodMark overwrites and GetObjectLod reads back.
    types.Class<LodMark, Engine::Component>("Game.Map.LodMark").Setting("lodLevel", &LodMark::lodLevel);
    types.Class<LodMonitor, Engine::Component>("Game.Map.LodMonitor")
        .Method("OnZoom", &LodMonitor::OnZoom)
        .Method("SetOnZoomAction", &LodMonitor::SetOnZoomAction);
    types.Class<LodMonitorGroup, Engine::Component>("Game.Map.LodMonitorGroup")
        .Setting("lodMonitors", &LodMonitorGroup::lodMonitors)
        .Method("OnZoom", &LodMonitorGroup::OnZoom)
        .Method("SetOnBeforeZoomAction", &LodMonitorGroup::SetOnBeforeZoomAction)
        .Method("SetOnAfterZoomAction", &LodMonitorGroup::SetOnAfterZoomAction);
    // Only the two limits are listed, since OnZoom and SetOnZoomAction are registered on the
    // LodMonitor base.
    types.Class<EntityLodMonitor, LodMonitor>("Game.Map.EntityLodMonitor")
        .Setting("minLod", &EntityLodMonitor::minLod)
        .Setting("maxLod", &EntityLodMonitor::maxLod);
    types.Class<GroundLodMonitor, LodMonitor>("Game.Map.GroundLodMonitor").StaticProperty("TerrainLerp", [] {
        return std::string(GroundLodMonitor::TerrainLerp);
    });
    types.Class<GroundLodMonitorGroup, LodMonitorGroup>("Game.Map.GroundLodMonitorGroup");
    // Only baseSize is registered as a setting; oldCameraSize and scale are plain fields.
    types.Class<EntityLodFixedSize, Engine::Component>("Game.Map.EntityLodFixedSize")
        .Setting("baseSize", &EntityLodFixedSize::baseSize)
        .Field("oldCameraSize", &EntityLodFixedSize::oldCameraSize)
        .Field("scale", &EntityLodFixedSize::scale);
}

void BindFog(Engine::Script::Types& types) {
    // SetupInitMaterial takes this enum as a parameter, so scripts need it to call that method.
    types.Enum<GenFogMask::EFogClearState>("Korvane.GenFogMask.EFogClearState");
    types.Class<GenFogMask, Engine::Component>("Korvane.GenFogMask")
        .StaticField("LogVerbose", &GenFogMask::LogVerbose)
        .Method("GenFogMaskFunc", &GenFogMask::GenFogMaskFunc)
        .Method("ClearFogMask", &GenFogMask::ClearFogMask)
        .Method("TryHideMaskObject", &GenFogMask::TryHideMaskObject)
        .Static("GetCamera", &GenFogMask::GetCamera)
        .Static("SetupInitMaterial", &GenFogMask::SetupInitMaterial)
        .Static("LerpMask", &GenFogMask::LerpMask);
    using P = FogCameraParams;
    // The three members bound with Field are made by Start_V2 and are empty before it runs; the
    // Setting entries are its inputs and those of the blur and the fades. The internal camera
    // handle _des is not exposed.
    types.Class<P, Engine::Component>("Korvane.FogCameraParams")
        .StaticField("Version", &P::Version)
        .StaticField("InitOnce", &P::InitOnce)
        .Setting("target", &P::target)
        .Setting("RTWidth", &P::RTWidth)
        .Setting("RTHeight", &P::RTHeight)
        .Setting("blurMat", &P::blurMat)
        .Setting("fogNormalMaterial", &P::fogNormalMaterial)
        .Setting("fogAllClearedMaterial", &P::fogAllClearedMaterial)
        .Setting("blurRadius", &P::blurRadius)
        .Setting("blurIteration", &P::blurIteration)
        .Setting("downSample", &P::downSample)
        .Setting("fogRenderPlane", &P::fogRenderPlane)
        .Setting("fogMaskObject", &P::fogMaskObject)
        .Setting("fogMaskMaterial", &P::fogMaskMaterial)
        .Setting("event_camera", &P::event_camera)
        .Field("fogMaskRT", &P::fogMaskRT)
        .Field("targetMask", &P::targetMask)
        .Field("fogMaterial", &P::fogMaterial)
        .Method("Start_V2", &P::Start_V2);
    // FogCameraName has a getter only. The scene's fog camera object must carry exactly this name,
    // because both the pass and GenFogMask look it up by it.
    types.Class<URP::FogPass>("Korvane.URP.FogPass")
        .StaticProperty("FogCameraName", [] { return std::string(URP::FogPass::FogCameraName); })
        .StaticField("SupportTextureR8", &URP::FogPass::SupportTextureR8);
    // camColor is a plain field because Start overwrites it with the background colour of cam when
    // one is set.
    types.Class<GetFogPosition, Engine::Component>("Korvane.GetFogPosition")
        .Setting("fogPosition", &GetFogPosition::fogPosition)
        .Setting("cam", &GetFogPosition::cam)
        .Field("camColor", &GetFogPosition::camColor);
}

}  // namespace

void BindCity(Engine::Script::Types& types) {
    BindZoomDetail(types);
    BindFog(types);
}

}  // namespace Korvane
