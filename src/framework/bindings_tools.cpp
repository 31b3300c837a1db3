#include <lua.hpp>
#include "framework/bindings_detail.h"

#include "engine/animation/legacy_animation.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/controls/rect_transform.h"
#include "framework/debugger_flags.h"
#include "framework/game_scene_mgr.h"
#include "framework/ktool.h"
#include "framework/kv_log.h"
#include "framework/log.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_file_watcher.h"
#include "framework/lua_module.h"
#include "framework/notify_mgr.h"
#include "framework/object_util.h"
#include "framework/tessar_extensions.h"
#include "framework/util.h"
#include "framework/xlua_event.h"
#include "script/box.h"
#include "script/class_builder.h"

namespace Korvane {

namespace {

using namespace BindingDetail;

/// The text of a script value where a tool formats it: numbers as Lua writes them, booleans as
/// True and False, none as the empty text.
std::string ScriptText(const Value& value) {
    switch (value.GetType()) {
        case Value::Type::Nil:
            return {};
        case Value::Type::Boolean:
            return value.AsBool() ? "True" : "False";
        case Value::Type::String:
        case Value::Type::Integer:
        case Value::Type::Number:
            return value.AsString();
        default:
            return "table";
    }
}

std::optional<std::vector<std::string>> ScriptTexts(const std::optional<std::vector<Value>>& values) {
    if (!values) return std::nullopt;
    std::vector<std::string> texts;
    for (const Value& v : *values)
        texts.push_back(ScriptText(v));
    return texts;
}

/// The bytes of a plain record from a script: a value whose bytes are all of it, such as a vector,
/// a colour or a map coordinate.
Engine::Bytes StructToBytes(Stack record) {
    const Engine::Script::Box* box = Engine::Script::ToBox(record.L, record.index);
    if (!box || box->kind != Engine::Script::HoldKind::Value || !box->cls->trivialValue)
        throw Engine::ArgumentError("StructToBytes: the value is no plain record.");
    const auto* bytes = static_cast<const uint8_t*>(box->object);
    return Engine::Bytes(bytes, bytes + box->cls->valueSize);
}

void BindKTool(Engine::Script::Types& types) {
    using K = KTool;
    using Engine::DateTime;
    using Engine::SceneObject;
    using Engine::Transform;
    types.Value<FromToNumber>("Korvane.FromToNumber")
        .Constructor(
            [](float from, float to) {
                return FromToNumber{from, to};
            },
            Defaults(0.0f, 0.0f))
        .Field("From", &FromToNumber::From)
        .Field("To", &FromToNumber::To);
    types.Value<IpHostEntry>("Korvane.IpHostEntry")
        .Constructor([](const std::string& name, const std::vector<std::string>& addresses) {
            return IpHostEntry{name, addresses};
        })
        .Field("HostName", &IpHostEntry::HostName)
        .Field("AddressList", &IpHostEntry::AddressList);
    const auto format = [](const std::string& source, const std::optional<std::vector<Value>>& args) {
        return K::FormatArgs(source, ScriptTexts(args));
    };
    types
        .Class<K>("Korvane.KTool")
        // Math
        .Static("GetNearestPower2", &K::GetNearestPower2)
        .Static("CheckPow2", &K::CheckPow2)
        .Static("GetGCD", &K::GetGCD)
        .Static("IntLerp", &K::IntLerp)
        .Static("GetNormalizedAngle", &K::GetNormalizedAngle)
        .Static("Angle", &K::Angle)
        .Static("Probability", static_cast<bool (*)(uint8_t)>(&K::Probability))
        .Static("Probability", static_cast<bool (*)(float)>(&K::Probability))
        // Wave numbers
        .Static("GetWaveRandomNumber", &K::GetWaveRandomNumber)
        .Static("GetWaveRandomNumberInt", &K::GetWaveRandomNumberInt)
        .Static("ParseMinMaxNumber", &K::ParseMinMaxNumber)
        .Static("IsBetweenWave", &K::IsBetweenWave)
        .Static(
            "IsContains",
            [](const std::string& numbers, const std::string& value, const std::string& sp) {
                if (sp.size() != 1) throw Engine::ArgumentError("IsContains: the separator is one character");
                return K::IsContains(numbers, value, sp[0]);
            },
            Defaults(std::string(",")))
        // Time
        .Static("GetUtcDay", &K::GetUtcDay)
        .Static("GetDeltaDay", &K::GetDeltaDay)
        .Static("GetDeltaHours", &K::GetDeltaHours)
        .Static("GetDeltaMinutes", &K::GetDeltaMinutes)
        .Static("GetDateTimeByUtcMilliseconds", &K::GetDateTimeByUtcMilliseconds, Defaults(0))
        .Static("GetDateTimeByUtcSeconds", &K::GetDateTimeByUtcSeconds, Defaults(0))
        .Static("GetUtcMilliseconds", static_cast<double (*)(const DateTime&)>(&K::GetUtcMilliseconds))
        .Static("GetUtcMilliseconds", static_cast<double (*)()>(&K::GetUtcMilliseconds))
        .Static("GetUtcSeconds", static_cast<double (*)(const DateTime&)>(&K::GetUtcSeconds))
        .Static("GetUtcSeconds", static_cast<double (*)()>(&K::GetUtcSeconds))
        .Static("HumanizeTimeString", &K::HumanizeTimeString)
        // Texts
        .Static("HumanizeNumber", &K::HumanizeNumber)
        .Static("NumberFormatTo3", &K::NumberFormatTo3, Defaults(std::string(",")))
        .Static("IsNumber", &K::IsNumber)
        .Static("ToTitleCase", &K::ToTitleCase)
        .Static("ToSentenceCase", &K::ToSentenceCase)
        .Static("Format", format)
        .Static("FormatArgs", format)
        .Static("Match", &K::Match)
        .Static("FormatToAssetUrl", &K::FormatToAssetUrl)
        // MD5: a stream is handed over as its bytes
        .Static("MD5_Stream", &K::MD5_Bytes)
        .Static("MD5_File", &K::MD5_File)
        .Static("MD5_bytes", &K::MD5_bytes)
        .Static("MD5_16bit", &K::MD5_16bit)
        // Words
        .Static("MakeDword", &K::MakeDword)
        .Static("HiWord", &K::HiWord)
        .Static("LoWord", &K::LoWord)
        .Static("MakeLong", &K::MakeLong)
        .Static("HiInt", &K::HiInt)
        .Static("LowInt", &K::LowInt)
        .Static("StructToBytes", &StructToBytes)
        // Scene objects
        .Static("ResetLocalTransform", &K::ResetLocalTransform)
        .Static("ResetTransform", &K::ResetTransform, Defaults(false, false))
        .Static("SetChild", static_cast<void (*)(SceneObject*, SceneObject*, bool, bool)>(&K::SetChild),
                Defaults(false, false))
        .Static("SetChild", static_cast<void (*)(Transform*, Transform*, bool, bool)>(&K::SetChild),
                Defaults(false, false))
        .Static("CopyTransformToTarget", &K::CopyTransformToTarget)
        .Static("DestroyGameObjectChildren", &K::DestroyGameObjectChildren)
        .Static("SetLayer", &K::SetLayer)
        .Static("SetStaticRecursively", &K::SetStaticRecursively)
        .Static("DFSFindObject", &K::DFSFindObject)
        .Static("GetGameObject", &K::GetGameObject, Defaults(true))
        .Static("GetRootPathName", &K::GetRootPathName)
        .Static("AdjustCollidersCenterZ", &K::AdjustCollidersCenterZ, Defaults(0.0f))
        .Static("ScaleParticleSystem", &K::ScaleParticleSystem)
        .Static("SetParticleSystemRenderQueue", &K::SetParticleSystemRenderQueue, Defaults(3900))
        .Static("FindShader", &K::FindShader)
        .Static("FindType", &K::FindType)
        // Geometry
        .Static("GetSmartNpcPoints", &K::GetSmartNpcPoints)
        .Static("GetParallelPoints", &K::GetParallelPoints)
        .Static("LineIntersectionPoint",
                [](Stack ps1, const Engine::Vector2& pe1, const Engine::Vector2& ps2, const Engine::Vector2& pe2) {
                    Engine::Vector2 at;
                    const auto& start = *Engine::Script::CheckObject<Engine::Vector2>(ps1.L, ps1.index, false);
                    const bool met = K::LineIntersectionPoint(at, start, pe1, ps2, pe2);
                    lua_pushboolean(ps1.L, met);
                    Engine::Script::Convert<Engine::Vector2>::Push(ps1.L, at);
                    return Engine::Script::Pushed{2};
                })
        .Static("GetRelativePositionOfEllipse", &K::GetRelativePositionOfEllipse)
        // Device and network
        .Static("IsWifi", &K::IsWifi)
        .Static("HasWriteAccessToFolder", &K::HasWriteAccessToFolder)
        .Static("GetIpAddress", &K::GetIpAddress)
        .Static("GetIpAddressFromIpHostEntry", &K::GetIpAddressFromIpHostEntry);
}

void BindObjectUtil(Engine::Script::Types& types) {
    using O = ObjectUtil;
    using Engine::SceneObject;
    using Engine::Transform;
    using Engine::Vector3;
    types.Class<O>("Korvane.ObjectUtil")
        .Static("SetActive", &O::SetActive)
        .Static("GetObjectActive", &O::GetObjectActive)
        .Static("GetTransform", &O::GetTransform)
        .Static("Destroy", &O::Destroy)
        .Static("AttachChild", &O::AttachChild)
        .Static("SetParent", static_cast<void (*)(SceneObject*, SceneObject*)>(&O::SetParent))
        .Static("SetParent", static_cast<void (*)(Transform*, Transform*)>(&O::SetParent))
        .Static("GetParent", [](Stack at) { return O::GetParent(PlacementAt(at)); })
        .Static("GetChild", &O::GetChild, Defaults(true, true))
        .Static("FindTransformInChild", &O::FindTransformInChild)
        .Static("SetPosition", SetXYZ<static_cast<void (*)(Transform*, float, float, float)>(&O::SetPosition)>())
        .Static("GetPosition", GetXYZ<&O::GetPosition>())
        .Static("SetLocalPosition",
                SetXYZ<static_cast<void (*)(Transform*, float, float, float)>(&O::SetLocalPosition)>())
        .Static("GetLocalPosition", GetXYZ<&O::GetLocalPosition>())
        .Static("SetObjectTransform",
                SetXYZ<static_cast<void (*)(Transform*, float, float, float)>(&O::SetLocalPosition)>())
        .Static("MoveToWorldPos", &O::MoveToWorldPos)
        .Static("LogPos", &O::LogPos)
        .Static("InverseTransformPointXYZ",
                [](Stack at, const Vector3& pos) {
                    return PushXYZ(at.L, O::InverseTransformPointXYZ(PlacementAt(at), pos));
                })
        .Static("InverseTransformDirectionXYZ",
                [](Stack at, const Vector3& pos) {
                    return PushXYZ(at.L, O::InverseTransformDirectionXYZ(PlacementAt(at), pos));
                })
        .Static("SetRotation", SetXYZ<&O::SetRotation>())
        .Static("SetObjectRotation", SetXYZ<&O::SetRotation>())
        .Static("GetRotation", GetXYZ<&O::GetRotation>())
        .Static("GetObjectRotation", GetXYZ<&O::GetRotation>())
        .Static("SetLocalRotation", SetXYZ<&O::SetLocalRotation>())
        .Static("GetLocalRotation", GetXYZ<&O::GetLocalRotation>())
        .Static("GetObjectLocalRotation", GetXYZ<&O::GetLocalRotation>())
        .Static("GetQuaternion", [](Stack at) { return O::GetQuaternion(PlacementAt(at)); })
        .Static("Rotate", &O::Rotate)
        .Static("LookAt", [](Stack at, Stack target) { O::LookAt(PlacementAt(at), PlacementAt(target)); })
        .Static("LookAtTransform",
                [](SceneObject* obj, Transform* target) { O::LookAt(obj ? obj->GetTransform() : nullptr, target); })
        .Static("LookAtPos", [](Stack at, const Vector3& worldPosition,
                                const Vector3& worldUp) { O::LookAtPos(PlacementAt(at), worldPosition, worldUp); })
        .Static("LookRotationXYZ",
                [](Stack forward, const Vector3& upwards) {
                    const auto& f = *Engine::Script::CheckObject<Vector3>(forward.L, forward.index, false);
                    return PushXYZ(forward.L, O::LookRotationXYZ(f, upwards));
                })
        .Static("SetScale", SetXYZ<&O::SetLocalScale>())
        .Static("SetLocalScale", SetXYZ<&O::SetLocalScale>())
        .Static("GetLocalScale", GetXYZ<&O::GetLocalScale>())
        .Static("GetCameraTran", &O::GetCameraTran)
        .Static("SetCameraPos", &O::SetCameraPos)
        .Static("LerpCameraPos", &O::LerpCameraPos)
        .Static("SetTexture", &O::SetTexture)
        .StaticProperty("vec3", [] { return O::vec3; });

    using T = TessarExtensions;
    using Opt = const std::optional<std::string>&;
    types.Class<T>("Korvane.TessarExtensions")
        .Static("SetWidth", &T::SetWidth)
        .Static("SetHeight", &T::SetHeight)
        .Static("SetPositionX", [](Stack at, float v) { T::SetPositionX(PlacementAt(at), v); })
        .Static("SetPositionY", [](Stack at, float v) { T::SetPositionY(PlacementAt(at), v); })
        .Static("SetPositionZ", [](Stack at, float v) { T::SetPositionZ(PlacementAt(at), v); })
        .Static("SetLocalPositionX", [](Stack at, float v) { T::SetLocalPositionX(PlacementAt(at), v); })
        .Static("SetLocalPositionY", [](Stack at, float v) { T::SetLocalPositionY(PlacementAt(at), v); })
        .Static("SetLocalPositionZ", [](Stack at, float v) { T::SetLocalPositionZ(PlacementAt(at), v); })
        .Static("GetPositionX", [](Stack at) { return T::GetPositionX(PlacementAt(at)); })
        .Static("GetPositionY", [](Stack at) { return T::GetPositionY(PlacementAt(at)); })
        .Static("GetPositionZ", [](Stack at) { return T::GetPositionZ(PlacementAt(at)); })
        .Static("GetLocalPositionX", [](Stack at) { return T::GetLocalPositionX(PlacementAt(at)); })
        .Static("GetLocalPositionY", [](Stack at) { return T::GetLocalPositionY(PlacementAt(at)); })
        .Static("GetLocalPositionZ", [](Stack at) { return T::GetLocalPositionZ(PlacementAt(at)); })
        .Static("SetLocalScale", [](Stack at, const Vector3& s) { T::SetLocalScale(PlacementAt(at), s); })
        .Static("SetLocalScaleZero", [](Stack at) { T::SetLocalScaleZero(PlacementAt(at)); })
        .Static("HasRigidbody", &T::HasRigidbody)
        .Static("HasAnimation", &T::HasAnimation)
        .Static("SetSpeed", &T::SetSpeed)
        .Static("ToVector2", &T::ToVector2)
        .Static("ToByte", static_cast<uint8_t (*)(Opt)>(&T::ToByte))
        .Static("ToInt32", static_cast<int32_t (*)(Opt)>(&T::ToInt32))
        .Static("ToInt64", static_cast<int64_t (*)(Opt)>(&T::ToInt64))
        .Static("ToFloat", static_cast<float (*)(Opt)>(&T::ToFloat));
}

}  // namespace

void BindingDetail::BindToolboxes(Engine::Script::Types& types) {
    BindObjectUtil(types);
    BindKTool(types);
}

}  // namespace Korvane
