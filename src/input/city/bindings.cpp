/*
 * Exposes the city camera components to scripts and teaches the settings reader two structured
 * values, the inset and the group of four insets. The SettingValue specialisations turn JSON into
 * those values and throw FormatError on a wrong shape. BindCityCameras is the entry point and runs
 * two groups of registrations: first the movers with their limit and depth probe, then the depth
 * and camera stack components. The strings given here are the names scripts use, so renaming one
 * breaks the scripts that rely on it.
 */
#include "input/bindings.h"
#include "engine/assets/setting_values.h"
#include "engine/render/camera.h"
#include "input/city/camera_area_limit.h"
#include "input/city/camera_move_base.h"
#include "input/city/camera_stack_manager.h"
#include "input/city/camera_track_move.h"
#include "input/city/depth_for_camera.h"
#include "script/class_builder.h"

namespace Engine::Script {

using Korvane::City::CameraTrackMove;

/// An inset in a scene: {"Percent": bool, "value": number}.
template <>
struct SettingValue<CameraTrackMove::OffsetValue> : PlainSetting<CameraTrackMove::OffsetValue> {
    // The shape is checked before anything is written, so a value that is not an object leaves the
    // inset as it was. The current values are passed as fallbacks for the two members.
    static void Read(CameraTrackMove::OffsetValue& out, const Json& v, const SettingContext&) {
        if (!v.IsObject()) throw FormatError("expects {\"Percent\": bool, \"value\": number}");
        out.Percent = v["Percent"].AsBool(out.Percent);
        // The number goes through the setter, not straight into the field, and Percent is assigned
        // first, so the setter already sees the new flag.
        out.SetValue(static_cast<float>(v["value"].AsDouble(out.value)));
    }
};

/// The four insets: {"Left": …, "Right": …, "Top": …, "Bottom": …}, each optional.
template <>
struct SettingValue<CameraTrackMove::ScreenOffset> : PlainSetting<CameraTrackMove::ScreenOffset> {
    using Side = SettingValue<CameraTrackMove::OffsetValue>;
    // Sides are read in the order Left, Right, Top, Bottom, and one that is absent keeps its
    // value: an object with only "Top" changes Top alone. A malformed side throws at its turn,
    // when the sides before it have already been written. Other member names are ignored.
    static void Read(CameraTrackMove::ScreenOffset& out, const Json& v, const SettingContext& context) {
        if (!v.IsObject()) throw FormatError("expects an object of Left, Right, Top and Bottom");
        for (auto [name, side] : Sides(out))
            if (const Json* member = v.Find(name)) Side::Read(*side, *member, context);
    }
    // Pairs each JSON name with a pointer into the caller's object, so Read writes in place. The
    // pointers are valid only as long as that object lives.
    static std::array<std::pair<const char*, CameraTrackMove::OffsetValue*>, 4> Sides(
        CameraTrackMove::ScreenOffset& s) {
        return {{{"Left", &s.Left}, {"Right", &s.Right}, {"Top", &s.Top}, {"Bottom", &s.Bottom}}};
    }
};

}  // namespace Engine::Script

namespace Korvane {

namespace {

using namespace City;

// CameraMoveBase is registered ahead of the classes that name it as their base. Its centerPos is
// bound as a static because the movers share one value, which CameraMoveBase::Awake overwrites.
void BindCityMovers(Engine::Script::Types& types) {
    types.Class<CameraMoveBase, Engine::Component>("Korvane.City.CameraMoveBase")
        .StaticField("centerPos", &CameraMoveBase::centerPos)
        .Field("cam", &CameraMoveBase::cam)
        .Field("JustEnabled", &CameraMoveBase::JustEnabled)
        .Field("touchInvalidHandler", &CameraMoveBase::touchInvalidHandler)
        .Method("MoveCamByScreenDelta", &CameraMoveBase::MoveCamByScreenDelta)
        .Method("WorldToScreenPoints", &CameraMoveBase::WorldToScreenPoints)
        .Static("PointsInPlane", &CameraMoveBase::PointsInPlane);
    types.Class<CameraDirectMove, CameraMoveBase>("Korvane.City.CameraDirectMove")
        .Field("lastPoint", &CameraDirectMove::lastPoint);
    using T = CameraTrackMove;
    // Scripts reach the number through the same setter as the JSON reader, while Percent is a
    // plain field; changing Percent alone does not run the setter.
    types.Value<T::OffsetValue>("Korvane.City.CameraTrackMove.OffsetValue")
        .Constructor([] { return T::OffsetValue(); })
        .Field("Percent", &T::OffsetValue::Percent)
        .Property("Value", &T::OffsetValue::Value, &T::OffsetValue::SetValue);
    types.Value<T::ScreenOffset>("Korvane.City.CameraTrackMove.ScreenOffset")
        .Constructor([] { return T::ScreenOffset(); })
        .Field("Left", &T::ScreenOffset::Left)
        .Field("Right", &T::ScreenOffset::Right)
        .Field("Top", &T::ScreenOffset::Top)
        .Field("Bottom", &T::ScreenOffset::Bottom);
    types.Class<T, CameraMoveBase>("Korvane.City.CameraTrackMove")
        .Setting("baseOffset", &T::baseOffset)
        .Setting("basicTrackSpeed", &T::basicTrackSpeed)
        .Setting("addByDistance", &T::addByDistance)
        .Field("moveSpeed", &T::moveSpeed)
        .Field("baseTrackArea", &T::baseTrackArea)
        .Field("actualTrackArea", &T::actualTrackArea)
        .Field("trackingWorldPolygon", &T::trackingWorldPolygon)
        .Field("trackingWorldArea", &T::trackingWorldArea)
        .Field("lastScreenPoint", &T::lastScreenPoint)
        .Method("SetTrackingTarget", &T::SetTrackingTarget)
        .Method("ScreenToWorldPoint", &T::ScreenToWorldPoint)
        .Static("GetVectorFromPointToRect", &T::GetVectorFromPointToRect)
        .Static("GetVectorFromPointsToRect", &T::GetVectorFromPointsToRect)
        .Static("DebugPolygon", &T::DebugPolygon);
    types.Class<CameraAreaLimit, CameraMoveBase>("Korvane.City.CameraAreaLimit")
        .Setting("Points", &CameraAreaLimit::Points)
        .StaticProperty("Endpoints",
                        [] {
                            // Builds a new vector on each read, so a script gets a copy of the
                            // four corners and editing it does not change the limit.
                            return std::vector<Engine::Vector3>(CameraAreaLimit::Endpoints.begin(),
                                                                CameraAreaLimit::Endpoints.end());
                        })
        .Event("onCameraLimited", &CameraAreaLimit::onCameraLimited)
        .Method("SetPoints", &CameraAreaLimit::SetPoints)
        .Static("LimitPolygonInArea", &CameraAreaLimit::LimitPolygonInArea);
    // The floor settings take effect when the component wakes. Changing FloorPoint or FloorNormal
    // from a script later does not update MaxDistance, which Awake computes once.
    types.Class<CameraMaxDepth, Engine::Component>("Korvane.City.CameraMaxDepth")
        .Setting("FloorPoint", &CameraMaxDepth::FloorPoint)
        .Setting("FloorNormal", &CameraMaxDepth::FloorNormal)
        .Field("MaxDistance", &CameraMaxDepth::MaxDistance)
        .StaticProperty("Instance", [] { return CameraMaxDepth::Instance.Get(); });
}

void BindCityDepth(Engine::Script::Types& types) {
    types.Class<DepthOffset, Engine::Component>("Korvane.City.DepthOffset").Setting("Offset", &DepthOffset::Offset);
    types.Class<SeparateDepth, Engine::Component>("Korvane.City.SeparateDepth")
        .Setting("Offset", &SeparateDepth::Offset);
    // Depth and Layer go through their setters, whereas LayerId is written directly.
    types.Class<DepthForCamera, Engine::Component>("Korvane.City.DepthForCamera")
        .Property("Depth", &DepthForCamera::Depth, &DepthForCamera::SetDepth)
        .Property("Layer", &DepthForCamera::Layer, &DepthForCamera::SetLayer)
        .Field("LayerId", &DepthForCamera::LayerId)
        .Method("CollectRenderers", &DepthForCamera::CollectRenderers)
        .Method("UpdateSortingOrder", &DepthForCamera::UpdateSortingOrder);
    // Registered directly under Korvane, without the City part that the other classes here carry;
    // scripts must use exactly this name.
    types.Class<CameraStackManager, Engine::Component>("Korvane.CameraStackManager")
        .Method("AddCamera", &CameraStackManager::AddCamera)
        .Method("RemoveCamera", &CameraStackManager::RemoveCamera);
}

}  // namespace

void BindCityCameras(Engine::Script::Types& types) {
    BindCityMovers(types);
    BindCityDepth(types);
}

}  // namespace Korvane
