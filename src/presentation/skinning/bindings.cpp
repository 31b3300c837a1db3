/*
 * Publishes the baked-animation data, the player and its scene components to scripts. Setup
 * registers the animation loader, then fills one type table in three steps: data types, the player
 * that works on them, and the components that hold a player. Most members are bound directly.
 * Lambdas stand in where a script value has to be adapted: a clip given by name or index, a null
 * object, an overloaded function, or a result that Lua would misread.
 */
#include <lua.hpp>

#include "engine/assets/setting_values.h"
#include "engine/assets/text_asset.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/transform.h"
#include "presentation/bindings.h"
#include "presentation/skinning/ossivar_loader.h"
#include "presentation/skinning/ossivar_player.h"
#include "presentation/skinning/ossivar_player_mono.h"
#include "presentation/skinning/ossivar_resources.h"
#include "presentation/skinning/ossivar_util.h"
#include "script/class_builder.h"

namespace Korvane {

namespace {

using Engine::Script::Stack;

/// Clips are named by text or by their index.
bool ByName(Stack at) { return lua_type(at.L, at.index) == LUA_TSTRING; }

void BindData(Engine::Script::Types& types) {
    types.Enum<OssivarWrapMode>("Korvane.OssivarWrapMode");
    types.Enum<OssivarCullingMode>("Korvane.OssivarCullingMode");
    types.Enum<OssivarQuality>("Korvane.OssivarQuality");
    types.Enum<OssivarShaderType>("Korvane.OssivarShaderType");
    types.Enum<OssivarPlayerResources::MaterialState>("Korvane.OssivarPlayerResources.MaterialState");
    // Two plain fields, bound as a value type; the player's FillEvents returns a list of these.
    types.Value<OssivarAnimEvent>("Korvane.OssivarAnimEvent")
        .Field("frameIndex", &OssivarAnimEvent::frameIndex)
        .Field("eventId", &OssivarAnimEvent::eventId);
    // The fields are the clip's own members, while frameCount goes through a function and has no
    // setter here.
    types.Class<OssivarClip>("Korvane.OssivarClip")
        .Field("name", &OssivarClip::name)
        .Field("length", &OssivarClip::length)
        .Field("fps", &OssivarClip::fps)
        .Field("wrapMode", &OssivarClip::wrapMode)
        .Field("pixelSegmentation", &OssivarClip::pixelSegmentation)
        .Field("rootMotionEnabled", &OssivarClip::rootMotionEnabled)
        .Field("individualDifferenceEnabled", &OssivarClip::individualDifferenceEnabled)
        .Field("hasSpeedMultiplier", &OssivarClip::hasSpeedMultiplier)
        .Field("events", &OssivarClip::events)
        .Property("frameCount", &OssivarClip::FrameCount);
    // Bound with the asset base, unlike its clips, which are plain objects held by the animation.
    // boneCount is read through a function and has no setter here.
    types.Class<OssivarAnimation, Engine::Asset>("Korvane.OssivarAnimation")
        .Field("guid", &OssivarAnimation::guid)
        .Field("rootBoneIndex", &OssivarAnimation::rootBoneIndex)
        .Field("clips", &OssivarAnimation::clips)
        .Field("textureWidth", &OssivarAnimation::textureWidth)
        .Field("textureHeight", &OssivarAnimation::textureHeight)
        .Field("lodDistances", &OssivarAnimation::lodDistances)
        .Field("sphereRadius", &OssivarAnimation::sphereRadius)
        .Property("boneCount", &OssivarAnimation::BoneCount);
    // Scripts hold clips and animations by shared pointer, while these helpers take a raw pointer
    // or a reference, so the lambdas convert between the two.
    types.Class<OssivarUtil>("Korvane.OssivarUtil")
        .Static("NormalizeTimeToFrameIndex", [](const std::shared_ptr<OssivarClip>& c,
                                                float t) { return OssivarUtil::NormalizeTimeToFrameIndex(c.get(), t); })
        .Static("FrameIndexToNormalizedTime",
                [](const std::shared_ptr<OssivarClip>& c, int32_t f) {
                    // A null clip is passed on as a null pointer, not caught here.
                    return OssivarUtil::FrameIndexToNormalizedTime(c.get(), f);
                })
        .Static("MD5", &OssivarUtil::MD5)
        .Static("BoneHierarchyPath",
                [](const std::shared_ptr<OssivarAnimation>& a, int32_t bone) {
                    // The helper takes a reference, so a null animation has to be answered before
                    // it is dereferenced; the script then gets an empty string.
                    return a ? OssivarUtil::BoneHierarchyPath(*a, bone) : std::string();
                })
        .Static("BonesHierarchyTree",
                [](const std::shared_ptr<OssivarAnimation>& a) {
                    return a ? OssivarUtil::BonesHierarchyTree(*a) : std::string();
                })
        .Static("MarkAllScenesDirty", &OssivarUtil::MarkAllScenesDirty);
}

// Binds the player's control methods and its state. Properties given a single function have only a
// getter, such as PlayingClipName; those given two, such as NormalizedTime, can also be set.
void BindPlayer(Engine::Script::Types& types) {
    using P = OssivarPlayer;
    types.Class<P>("Korvane.OssivarPlayer")
        .Method("Play",
                [](P& p, Stack clip) {
                    // ByName asks for the exact string type, so 3 picks a clip by index while "3"
                    // is looked up as a name; lua_isstring would have accepted the number as text
                    // too. The index is passed on unchanged, without a shift for Lua's counting
                    // from 1. A value that is neither, such as nil, raises a Lua error in
                    // luaL_checkinteger.
                    ByName(clip) ? p.Play(lua_tostring(clip.L, clip.index))
                                 : p.Play(static_cast<int32_t>(luaL_checkinteger(clip.L, clip.index)));
                })
        .Method("CrossFade",
                [](P& p, Stack clip, float fade) {
                    // The clip is chosen as in Play, and the fade value goes unchanged to either
                    // overload.
                    ByName(clip) ? p.CrossFade(lua_tostring(clip.L, clip.index), fade)
                                 : p.CrossFade(static_cast<int32_t>(luaL_checkinteger(clip.L, clip.index)), fade);
                })
        .Method("Stop", &P::Stop)
        .Method("Resume", &P::Resume)
        .Method("Update", &P::Update)
        .Method("GetClip", &P::GetClip)
        .Method("GetCurrentClip", [](const P& p) { return p.GetCurrentClip(); })
        .Method("GetAnimationNames", &P::GetAnimationNames)
        .Method("IsPlaying", &P::IsPlaying)
        .Method("IsTimeAtTheEndOfLoop", &P::IsTimeAtTheEndOfLoop)
        .Method("SetTimeDiff",
                [](P& p, Stack v) {
                    // The boolean test comes first because luaL_checknumber raises an error for
                    // true or false.
                    if (lua_isboolean(v.L, v.index)) {
                        // lua_toboolean returns an int, which converts equally well to bool and to
                        // float, so the cast is what selects the overload.
                        p.SetTimeDiff(static_cast<bool>(lua_toboolean(v.L, v.index)));
                    } else {
                        // Lua numbers are usually doubles, so this cast to float is needed to
                        // select the other overload. Anything that can't be read as a number
                        // raises a Lua error.
                        p.SetTimeDiff(static_cast<float>(luaL_checknumber(v.L, v.index)));
                    }
                })
        .Method("GetTimeDiff", &P::GetTimeDiff)
        .Method("SetNormalDiff", &P::SetNormalDiff)
        .Method("SetNormalTime", &P::SetNormalTime)
        .Method("AddAniTransition", &P::AddAniTransition)
        .Method("GetNextAni",
                [](const P& p, const std::string& clip) -> std::optional<std::string> {
                    std::string next = p.GetNextAni(clip);
                    // The player reports a missing follow-up clip as an empty string, but in Lua
                    // an empty string counts as true, so a plain "if next then" would pass. The
                    // empty optional keeps the two cases apart.
                    if (next.empty()) return std::nullopt;
                    return next;
                })
        .Method("SetAniHasSpeedMultiplier", &P::SetAniHasSpeedMultiplier)
        .Method("ChangeSpeedMultiplier", &P::ChangeSpeedMultiplier)
        .Method("SetLODMesh", &P::SetLODMesh)
        .Method("FillEvents",
                [](const P&, const std::shared_ptr<OssivarClip>& clip) {
                    std::vector<OssivarAnimEvent> events;
                    // The C++ function fills a vector passed in by reference; here that vector
                    // becomes the return value. Each call builds a new list, and a null clip gives
                    // an empty one. The events come from the clip passed in, so the player it is
                    // called on makes no difference.
                    if (clip) P::FillEvents(*clip, events);
                    return events;
                })
        .Property("PlayingClipName", &P::PlayingClipName)
        .Property("WrapMode", &P::WrapMode)
        .Property("Position", &P::Position)
        .Property("LocalPosition", &P::LocalPosition)
        .Property("Joints", &P::Joints)
        .Property("NormalizedTime", &P::NormalizedTime, &P::SetNormalizedTime)
        .Property("RootMotionEnabled", &P::RootMotionEnabled, &P::SetRootMotionEnabled)
        .Property("CullingMode", &P::CullingMode, &P::SetCullingMode)
        .Property("Visible", &P::Visible, &P::SetVisible)
        .Property("LODEnabled", &P::LODEnabled, &P::SetLODEnabled)
        .Field("mSpeedMultiplier", &P::mSpeedMultiplier)
        .Field("EnableShadow", &P::EnableShadow)
        .Event("onAnimEvent", &P::onAnimEvent);
}

// Binds the scene side of skinning: the component that owns the settings and gives access to its
// player, and the joint tied to a bone. Both carry the component base, which the player itself
// lacks, so a script goes from the component to the player through the Player property.
void BindComponents(Engine::Script::Types& types) {
    types.Class<OssivarPlayerMono, Engine::Component>("Korvane.OssivarPlayerMono")
        .Setting("anim", &OssivarPlayerMono::anim)
        .Setting("mesh", &OssivarPlayerMono::mesh)
        .Setting("mtrl", &OssivarPlayerMono::mtrl)
        .Setting("shadowMtrl", &OssivarPlayerMono::shadowMtrl)
        .Setting("textureRawData", &OssivarPlayerMono::textureRawData)
        .Setting("defaultPlayingClipIndex", &OssivarPlayerMono::defaultPlayingClipIndex)
        .Setting("rootMotionEnabled", &OssivarPlayerMono::rootMotionEnabled)
        .Setting("lodEnabled", &OssivarPlayerMono::lodEnabled)
        .Setting("cullingMode", &OssivarPlayerMono::cullingMode)
        .Property("Player", [](const OssivarPlayerMono& m) { return m.Player(); })
        .Method("Init", [](OssivarPlayerMono& m) { m.Init(); })
        .Method("Init",
                [](OssivarPlayerMono& m, std::shared_ptr<OssivarAnimation> a, std::shared_ptr<Engine::Mesh> mesh,
                   std::shared_ptr<Engine::Material> material, std::shared_ptr<Engine::TextAsset> texture) {
                    // Init is bound twice under one name, without arguments and with these four.
                    // The pointers arrive by value and are moved on, so the component's Init
                    // receives them without another reference being counted.
                    m.Init(std::move(a), std::move(mesh), std::move(material), std::move(texture));
                })
        .Static("SetCamera", &OssivarPlayerMono::SetCamera);
    // The index and the GUID are each bound twice: as a setting on the member itself, and as a
    // capitalised property that goes through the getter.
    types.Class<OssivarPlayerJoint, Engine::Component>("Korvane.OssivarPlayerJoint")
        .Setting("boneIndex", &OssivarPlayerJoint::boneIndex)
        .Setting("boneGUID", &OssivarPlayerJoint::boneGUID)
        .Method("Init", &OssivarPlayerJoint::Init)
        .Property("BoneIndex", &OssivarPlayerJoint::BoneIndex)
        .Property("BoneGUID", &OssivarPlayerJoint::BoneGUID)
        .Property("Transform", &OssivarPlayerJoint::Transform);
}

}  // namespace

void BindSkinning(Engine::Script::Types& types) {
    // The baked animations these classes play are loaded with them.
    RegisterOssivarLoader();
    // The enums, clips and animations go in ahead of the player whose members use them, and the
    // player ahead of the component that returns it. A new type fits the same order.
    BindData(types);
    BindPlayer(types);
    BindComponents(types);
}

}  // namespace Korvane
