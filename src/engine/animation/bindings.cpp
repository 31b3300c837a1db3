/*
 * Publishes the animation classes to Lua: enums, values and classes get a script name, and their
 * members are tied to fields, getters and setters, member functions or small lambdas. The one
 * function outside the unnamed namespace registers the asset loaders, then passes the same Types
 * registry through one binder per subject. Lambdas stand in where an overload has to be picked, a
 * raw stack slot read or another result returned. Defaults supplies the last parameters of a call
 * when a script leaves them out, so the values a script gets are those written here.
 */
#include "engine/animation/bindings.h"

#include "engine/animation/animation_loaders.h"
#include "engine/animation/animation_settings.h"
#include "engine/animation/animator.h"
#include "engine/animation/culling_group.h"
#include "engine/animation/legacy_animation.h"
#include "engine/animation/line_renderer.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/skeletal_animation.h"
#include "engine/animation/trail_renderer.h"
#include "engine/animation/tween.h"
#include "engine/assets/setting_values.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "script/class_builder.h"

namespace Engine {

namespace {

using Script::Defaults;

// Keys and curves are values with constructors, so scripts can build them directly and hand them
// to whatever takes a curve. The wrap mode enum is declared here too, ahead of the clips and
// legacy animations that also have a wrapMode.
void BindCurves(Script::Types& types) {
    types.Enum<WrapMode>("Engine.WrapMode");
    // The two defaults are the tangents: Keyframe(1, 2) becomes Keyframe(1, 2, 0, 0), a key at
    // time 1 with value 2 and flat on both sides. Time and value have to be given.
    types.Value<Keyframe>("Engine.Keyframe")
        .Constructor([](float time, float value, float in, float out) { return Keyframe(time, value, in, out); },
                     Defaults(0.0f, 0.0f))
        .Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
    // Assigning keys goes through SetKeys, while length has a getter only. AddKey is bound once
    // for a time and a value and once for a finished key; the lambdas are needed because the
    // address of an overloaded member does not say which one is meant. Called without arguments,
    // the constructor gets an empty list of keys.
    types.Value<AnimationCurve>("Engine.AnimationCurve")
        .Constructor([](std::vector<Keyframe> keys) { return AnimationCurve(std::move(keys)); },
                     Defaults(std::vector<Keyframe>{}))
        .Field("preWrapMode", &AnimationCurve::preWrapMode)
        .Field("postWrapMode", &AnimationCurve::postWrapMode)
        .Property("keys", &AnimationCurve::keys, &AnimationCurve::SetKeys)
        .Property("length", &AnimationCurve::length)
        .Method("Evaluate", &AnimationCurve::Evaluate)
        .Method("AddKey", [](AnimationCurve& c, float time, float value) { return c.AddKey(time, value); })
        .Method("AddKey", [](AnimationCurve& c, const Keyframe& key) { return c.AddKey(key); })
        .Method("MoveKey", &AnimationCurve::MoveKey)
        .Method("RemoveKey", &AnimationCurve::RemoveKey)
        .Method("SmoothTangents", &AnimationCurve::SmoothTangents)
        .Static("Constant", &AnimationCurve::Constant)
        .Static("Linear", &AnimationCurve::Linear)
        .Static("EaseInOut", &AnimationCurve::EaseInOut);
}

void BindClips(Script::Types& types) {
    types.Enum<ClipProperty>("Engine.ClipProperty");
    // All the arguments have defaults, so a script may create an event with nothing and fill in
    // its fields afterwards.
    types.Value<AnimationEvent>("Engine.AnimationEvent")
        .Constructor(
            [](float time, std::string function, std::string parameter) {
                // The values are matched by position. The function name and the parameter are both
                // strings, so swapping them would still compile and only show when the event is
                // used.
                return AnimationEvent{time, std::move(function), std::move(parameter)};
            },
            Defaults(0.0f, std::string(), std::string()))
        .Field("time", &AnimationEvent::time)
        .Field("functionName", &AnimationEvent::functionName)
        .Field("stringParameter", &AnimationEvent::stringParameter);
    // Scripts can create clips of their own as well as use loaded ones. The events property has no
    // setter, so events are added with AddEvent, and length, isLooping and empty can likewise only
    // be read.
    types.Class<AnimationClip, Asset>("Engine.AnimationClip")
        .Constructor<>()
        .Field("frameRate", &AnimationClip::frameRate)
        .Field("wrapMode", &AnimationClip::wrapMode)
        .Field("sprites", &AnimationClip::sprites)
        .Property("length", &AnimationClip::length)
        .Property("isLooping", &AnimationClip::isLooping)
        .Property("empty", &AnimationClip::empty)
        .Property("events", &AnimationClip::events)
        .Method("SetCurve", &AnimationClip::SetCurve, Defaults(std::string()))
        .Method("ClearCurves", &AnimationClip::ClearCurves)
        .Method("AddEvent", &AnimationClip::AddEvent)
        .Method("SampleAnimation", [](const AnimationClip& c, SceneObject* o, float t) { c.SampleAnimation(o, t); });
}

/// A state or parameter given by its name or its hash.
int32_t HashArgument(Script::Stack id) {
    // The test is on the exact type because lua_isstring also accepts numbers, and a hash passed
    // as a number would then be hashed again as text. In turn, a string of digits such as "12"
    // counts as a name and is not converted to the number 12.
    if (lua_type(id.L, id.index) == LUA_TSTRING) return AnimatorHash(lua_tostring(id.L, id.index));
    // Anything that is neither a string nor convertible to an integer raises a Lua error here,
    // before the animator is touched. The cast keeps the low 32 bits, so a hash written as the
    // unsigned 2166136261 and the signed -2128831035 that AnimatorHash returns name the same
    // thing.
    return static_cast<int32_t>(luaL_checkinteger(id.L, id.index));
}

// The C++ animator takes hashes only. Wrappers with a Script::Stack parameter receive the raw
// argument and turn it into a hash with HashArgument, so SetFloat("Speed", 2) and
// SetFloat(StringToHash("Speed"), 2) do the same. HasState is bound straight to its member and
// takes the layer first, then the hash as a number. The controller is bound as the plain field:
// the animator compares it with the one it bound last and restarts its playback at the next call
// or frame.
void BindAnimator(Script::Types& types) {
    types.Enum<AnimatorCullingMode>("Engine.AnimatorCullingMode");
    types.Enum<AnimatorControllerParameterType>("Engine.AnimatorControllerParameterType");
    // The state's name is not published as a field; scripts compare it through IsName, which also
    // accepts the "layer.state" form, or through the hashes. No constructor is bound, so scripts
    // get these snapshots from the animator's two state info methods.
    types.Value<AnimatorStateInfo>("Engine.AnimatorStateInfo")
        .Field("shortNameHash", &AnimatorStateInfo::shortNameHash)
        .Field("fullPathHash", &AnimatorStateInfo::fullPathHash)
        .Field("tagHash", &AnimatorStateInfo::tagHash)
        .Field("normalizedTime", &AnimatorStateInfo::normalizedTime)
        .Field("length", &AnimatorStateInfo::length)
        .Field("speed", &AnimatorStateInfo::speed)
        .Field("loop", &AnimatorStateInfo::loop)
        .Method("IsName", &AnimatorStateInfo::IsName)
        .Method("IsTag", &AnimatorStateInfo::IsTag);
    // The list is built anew on each read by walking the states of all layers, so a script that
    // needs it often does better to keep it. It is returned by value: changing the list leaves the
    // controller as it was, though the clips in it are the shared ones.
    types.Class<AnimatorController, Asset>("Engine.AnimatorController")
        .Property("animationClips", &AnimatorController::animationClips);
    // Minus infinity marks a time that was not given, which leaves 0 free to mean the start.
    // Play("Run") arrives as layer -1 with this mark and lets a state already playing go on;
    // Play("Run", 0, 0) restarts it on the first layer. Default arguments in the header do not
    // carry over to a lambda or a member pointer, so they are repeated below, and a change to one
    // has to be made in both.
    const float keep = Animator::kKeepTime;
    using S = Script::Stack;
    // States and parameters are named by text or by the hash of it.
    types.Class<Animator, Component>("Engine.Animator")
        .Setting("runtimeAnimatorController", &Animator::runtimeAnimatorController)
        .Setting("speed", &Animator::speed)
        .Setting("applyRootMotion", &Animator::applyRootMotion)
        .Setting("cullingMode", &Animator::cullingMode)
        .Property("isInitialized", &Animator::isInitialized)
        .Property("layerCount", &Animator::layerCount)
        .Property("parameterCount", &Animator::parameterCount)
        .Static("StringToHash", [](const std::string& name) { return AnimatorHash(name); })
        .Method("GetFloat", [](const Animator& a, S id) { return a.GetFloat(HashArgument(id)); })
        .Method("SetFloat", [](Animator& a, S id, float v) { a.SetFloat(HashArgument(id), v); })
        .Method("GetInteger", [](const Animator& a, S id) { return a.GetInteger(HashArgument(id)); })
        .Method("SetInteger", [](Animator& a, S id, int32_t v) { a.SetInteger(HashArgument(id), v); })
        .Method("GetBool", [](const Animator& a, S id) { return a.GetBool(HashArgument(id)); })
        .Method("SetBool", [](Animator& a, S id, bool v) { a.SetBool(HashArgument(id), v); })
        .Method("SetTrigger", [](Animator& a, S id) { a.SetTrigger(HashArgument(id)); })
        .Method("ResetTrigger", [](Animator& a, S id) { a.ResetTrigger(HashArgument(id)); })
        .Method(
            "Play", [](Animator& a, S id, int32_t layer, float t) { a.Play(HashArgument(id), layer, t); },
            Defaults(-1, keep))
        .Method(
            "CrossFade",
            [](Animator& a, S id, float d, int32_t layer, float t) { a.CrossFade(HashArgument(id), d, layer, t); },
            Defaults(-1, keep))
        .Method(
            "CrossFadeInFixedTime",
            [](Animator& a, S id, float d, int32_t layer, float t) {
                // The start is in seconds here and defaults to a plain 0, not to the keep-time
                // mark used by CrossFade. A call with a state and 0.25 becomes a fade of a quarter
                // of a second, on the first layer that has the state, into its beginning.
                a.CrossFadeInFixedTime(HashArgument(id), d, layer, t);
            },
            Defaults(-1, 0.0f))
        .Method("HasState", &Animator::HasState)
        .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
        .Method("GetNextAnimatorStateInfo", &Animator::GetNextAnimatorStateInfo)
        .Method("IsInTransition", &Animator::IsInTransition)
        .Method("GetLayerName", &Animator::GetLayerName)
        .Method("GetLayerIndex", &Animator::GetLayerIndex)
        .Method("GetLayerWeight", &Animator::GetLayerWeight)
        .Method("SetLayerWeight", &Animator::SetLayerWeight)
        .Method("Update", &Animator::AdvanceBy)
        .Method("Rebind", &Animator::Rebind);
}

// Binds the older player, which works with named clips and a state object for each, beside the
// controller-driven animator. Scripts obtain a state with GetState and change its time, speed and
// weight in place; no constructor is bound for it.
void BindLegacyAnimation(Script::Types& types) {
    types.Enum<PlayMode>("Engine.PlayMode");
    // Both time and normalizedTime can be written, the first as a field and the second through
    // SetNormalizedTime. Name, clip and length have getters only.
    types.Class<AnimationState>("Engine.AnimationState")
        .Property("name", &AnimationState::name)
        .Property("clip", &AnimationState::clip)
        .Field("enabled", &AnimationState::enabled)
        .Field("time", &AnimationState::time)
        .Field("speed", &AnimationState::speed)
        .Field("weight", &AnimationState::weight)
        .Field("wrapMode", &AnimationState::wrapMode)
        .Property("length", &AnimationState::length)
        .Property("normalizedTime", &AnimationState::normalizedTime, &AnimationState::SetNormalizedTime);
    // Both Play overloads end in the mode, so one set of defaults serves them: Play("Run") calls
    // Play("Run", StopSameLayer) and Play() calls Play(StopSameLayer).
    const auto stopSame = Defaults(PlayMode::StopSameLayer);
    // Play, Stop and Rewind are each bound twice, with and without a clip name, and the number or
    // type of the arguments tells the forms apart. The clip count can be read as a property or
    // called as GetClipCount; both reach the same function. CrossFade given only its first
    // argument uses 0.3 and StopSameLayer, and Blend uses 1 and 0.3.
    types.Class<Animation, Component>("Engine.Animation")
        .Setting("clip", &Animation::clip)
        .Setting("clips", &Animation::clips)
        .Setting("playAutomatically", &Animation::playAutomatically)
        .Setting("wrapMode", &Animation::wrapMode)
        .Property("isPlaying", &Animation::isPlaying)
        .Property("clipCount", &Animation::GetClipCount)
        .Method("GetClipCount", &Animation::GetClipCount)
        .Method("AddClip", &Animation::AddClip)
        .Method("RemoveClip", &Animation::RemoveClip)
        .Method("GetState", &Animation::State)
        .Method(
            "Play", [](Animation& a, const std::string& n, PlayMode m) { return a.Play(n, m); }, stopSame)
        .Method(
            "Play", [](Animation& a, PlayMode m) { return a.Play(m); }, stopSame)
        .Method("CrossFade", &Animation::CrossFade, Defaults(0.3f, PlayMode::StopSameLayer))
        .Method("Blend", &Animation::Blend, Defaults(1.0f, 0.3f))
        .Method("Stop", [](Animation& a, const std::string& n) { a.Stop(n); })
        .Method("Stop", [](Animation& a) { a.Stop(); })
        .Method("Rewind", [](Animation& a, const std::string& n) { a.Rewind(n); })
        .Method("Rewind", [](Animation& a) { a.Rewind(); })
        .Method("IsPlaying", &Animation::IsPlaying)
        .Method("Sample", &Animation::Sample);
}

// The key types come before the gradient whose lists are made of them. Their constructors have no
// defaults, so both arguments are expected.
void BindGradients(Script::Types& types) {
    types.Enum<GradientMode>("Engine.GradientMode");
    types.Value<GradientColorKey>("Engine.GradientColorKey")
        .Constructor([](const Color& c, float t) {
            return GradientColorKey{c, t};
        })
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
    types.Value<GradientAlphaKey>("Engine.GradientAlphaKey")
        .Constructor([](float a, float t) {
            // Alpha comes first and time second. Both are floats, so the compiler would not notice
            // them exchanged; GradientAlphaKey(0, 1) is a key with alpha 0 at time 1.
            return GradientAlphaKey{a, t};
        })
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
    // The two key lists have getters only, so scripts replace them through SetKeys and not one by
    // one. The mode is a plain field and can be set on its own.
    types.Value<Gradient>("Engine.Gradient")
        .Constructor<>()
        .Field("mode", &Gradient::mode)
        .Property("colorKeys", &Gradient::colorKeys)
        .Property("alphaKeys", &Gradient::alphaKeys)
        .Method("SetKeys", &Gradient::SetKeys)
        .Method("Evaluate", &Gradient::Evaluate)
        .Static("Between", &Gradient::Between);
}

// The shared ribbon class is declared first because lines and trails name it as their base and
// take their widths and colours from it.
void BindRibbons(Script::Types& types) {
    // The width curve, multiplier and gradient are bound as stored members, while the widths and
    // colours of the two ends go through getter and setter functions. New code for the ends
    // belongs in those functions, since a script's assignment calls them.
    types.Class<RibbonRenderer, Renderer>("Engine.RibbonRenderer")
        .Setting("widthCurve", &RibbonRenderer::widthCurve)
        .Setting("widthMultiplier", &RibbonRenderer::widthMultiplier)
        .Setting("colorGradient", &RibbonRenderer::colorGradient)
        .Property("startWidth", &RibbonRenderer::startWidth, &RibbonRenderer::SetStartWidth)
        .Property("endWidth", &RibbonRenderer::endWidth, &RibbonRenderer::SetEndWidth)
        .Property("startColor", &RibbonRenderer::startColor, &RibbonRenderer::SetStartColor)
        .Property("endColor", &RibbonRenderer::endColor, &RibbonRenderer::SetEndColor);
    // The position count of a line can be written, so a script can size the line first and then
    // fill it by SetPosition or replace the points by SetPositions.
    types.Class<LineRenderer, RibbonRenderer>("Engine.LineRenderer")
        .Setting("useWorldSpace", &LineRenderer::useWorldSpace)
        .Setting("loop", &LineRenderer::loop)
        .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
        .Method("GetPosition", &LineRenderer::GetPosition)
        .Method("SetPosition", &LineRenderer::SetPosition)
        .Method("GetPositions", &LineRenderer::GetPositions)
        .Method("SetPositions", &LineRenderer::SetPositions);
    // Unlike a line's, the position count of a trail can only be read; scripts lengthen a trail
    // with AddPosition and empty it with Clear.
    types.Class<TrailRenderer, RibbonRenderer>("Engine.TrailRenderer")
        .Setting("time", &TrailRenderer::time)
        .Setting("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Setting("emitting", &TrailRenderer::emitting)
        .Setting("autodestruct", &TrailRenderer::autodestruct)
        .Property("positionCount", &TrailRenderer::positionCount)
        .Method("GetPosition", &TrailRenderer::GetPosition)
        .Method("AddPosition", &TrailRenderer::AddPosition)
        .Method("Clear", &TrailRenderer::Clear);
}

// Declares what the modules are built from, the enums, MinMax and bursts, and then the modules
// themselves. The modules get no constructor, so a script starts from one it has read from a
// particle system.
void BindParticleModules(Script::Types& types) {
    using PS = ParticleSystem;
    types.Enum<ParticleSystemSimulationSpace>("Engine.ParticleSystemSimulationSpace");
    types.Enum<ParticleSystemShapeType>("Engine.ParticleSystemShapeType");
    types.Enum<ParticleSystemStopBehavior>("Engine.ParticleSystemStopBehavior");
    types.Value<MinMax>("Engine.MinMax")
        .Constructor([](float min, Script::Stack max) {
            // Reading the raw slot lets a missing or nil max be told from one that was given,
            // which a fixed default could not do. MinMax(2) uses the constructor with one value,
            // MinMax(2, 0) keeps the 0 as its max, and a max that is no number raises a Lua error.
            return lua_isnoneornil(max.L, max.index)
                       ? MinMax(min)
                       : MinMax(min, static_cast<float>(luaL_checknumber(max.L, max.index)));
        })
        .Field("min", &MinMax::min)
        .Field("max", &MinMax::max);
    types.Value<ParticleBurst>("Engine.ParticleBurst")
        .Constructor(
            [](float time, int32_t count, int32_t cycles, float interval) {
                // Matched by position, with cycles and interval optional: ParticleBurst(2, 30)
                // gives time 2, count 30, one cycle and an interval of 0.01.
                return ParticleBurst{time, count, cycles, interval};
            },
            Defaults(1, 0.01f))
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
    types.Value<PS::MainModule>("Engine.ParticleSystem.MainModule")
        .Field("duration", &PS::MainModule::duration)
        .Field("loop", &PS::MainModule::loop)
        .Field("startDelay", &PS::MainModule::startDelay)
        .Field("startLifetime", &PS::MainModule::startLifetime)
        .Field("startSpeed", &PS::MainModule::startSpeed)
        .Field("startSize", &PS::MainModule::startSize)
        .Field("startRotation", &PS::MainModule::startRotation)
        .Field("startColor", &PS::MainModule::startColor)
        .Field("gravityModifier", &PS::MainModule::gravityModifier)
        .Field("simulationSpace", &PS::MainModule::simulationSpace)
        .Field("simulationSpeed", &PS::MainModule::simulationSpeed)
        .Field("playOnAwake", &PS::MainModule::playOnAwake)
        .Field("maxParticles", &PS::MainModule::maxParticles);
    // The getter for bursts returns a copy and the setter replaces the whole list. To add a burst,
    // a script reads emission, reads its bursts, extends that list, assigns it to the module and
    // then assigns the module to the system; leaving out either assignment leaves the system
    // unchanged.
    types.Value<PS::EmissionModule>("Engine.ParticleSystem.EmissionModule")
        .Field("enabled", &PS::EmissionModule::enabled)
        .Field("rateOverTime", &PS::EmissionModule::rateOverTime)
        .Property(
            "bursts", [](const PS::EmissionModule& m) { return m.bursts; },
            [](PS::EmissionModule& m, std::vector<ParticleBurst> b) { m.bursts = std::move(b); });
    types.Value<PS::ShapeModule>("Engine.ParticleSystem.ShapeModule")
        .Field("enabled", &PS::ShapeModule::enabled)
        .Field("shapeType", &PS::ShapeModule::shapeType)
        .Field("radius", &PS::ShapeModule::radius)
        .Field("angle", &PS::ShapeModule::angle)
        .Field("scale", &PS::ShapeModule::scale);
    types.Value<PS::ColorOverLifetimeModule>("Engine.ParticleSystem.ColorOverLifetimeModule")
        .Field("enabled", &PS::ColorOverLifetimeModule::enabled)
        .Field("color", &PS::ColorOverLifetimeModule::color);
    types.Value<PS::SizeOverLifetimeModule>("Engine.ParticleSystem.SizeOverLifetimeModule")
        .Field("enabled", &PS::SizeOverLifetimeModule::enabled)
        .Field("size", &PS::SizeOverLifetimeModule::size);
}

void BindParticles(Script::Types& types) {
    // The module types are declared before the system that has settings of these types. Among the
    // methods below, Simulate(0.5) is completed to Simulate(0.5, true, true) and Stop() to
    // Stop(true, StopEmitting), while Emit has no defaults.
    BindParticleModules(types);
    using PS = ParticleSystem;
    // Modules are values: scripts read one, change it and give it back (ps.main = main).
    types.Class<ParticleSystem, Component>("Engine.ParticleSystem")
        .Setting("main", &PS::main)
        .Setting("emission", &PS::emission)
        .Setting("shape", &PS::shape)
        .Setting("colorOverLifetime", &PS::colorOverLifetime)
        .Setting("sizeOverLifetime", &PS::sizeOverLifetime)
        .Setting("randomSeed", &PS::randomSeed)
        .Setting("useAutoRandomSeed", &PS::useAutoRandomSeed)
        .Property("isPlaying", &PS::isPlaying)
        .Property("isPaused", &PS::isPaused)
        .Property("isEmitting", &PS::isEmitting)
        .Property("isStopped", &PS::isStopped)
        .Property("particleCount", &PS::particleCount)
        .Property("time", &PS::time)
        .Method("Play", &PS::Play, Defaults(true))
        .Method("Stop", &PS::Stop, Defaults(true, ParticleSystemStopBehavior::StopEmitting))
        .Method("Pause", &PS::Pause, Defaults(true))
        .Method("Clear", &PS::Clear, Defaults(true))
        .Method("Simulate", &PS::Simulate, Defaults(true, true))
        .Method("Emit", &PS::Emit);
    // Adds no members to those of Renderer, but gives the type a script name of its own.
    types.Class<ParticleSystemRenderer, Renderer>("Engine.ParticleSystemRenderer");
}

// No constructor is bound: scripts get a tween from one of the static functions and then configure
// it. Kill exists on both sides: the static forms take an object or a component and pass it to
// KillAll, returning its result, while the method acts on the one tween. In each form the flag is
// false unless given.
void BindTweens(Script::Types& types) {
    types.Enum<TweenEase>("Engine.Ease");
    types.Enum<LoopType>("Engine.LoopType");
    types.Enum<Tween::Kind>("Engine.Tween.Kind");
    // The setters hand the tween back, so that scripts can chain them.
    types.Class<Tween>("Engine.Tween")
        .Static("Move", &Tween::Move)
        .Static("MoveLocal", &Tween::MoveLocal)
        .Static("Rotate", &Tween::Rotate)
        .Static("RotateLocal", &Tween::RotateLocal)
        .Static("Scale", &Tween::Scale)
        .Static("Fade", &Tween::Fade)
        .Static("ShakePosition", &Tween::ShakePosition, Defaults(10, 90.0f, false, true))
        .Static(
            "Kill", [](SceneObject* o, bool complete) { return Tween::KillAll(o, complete); }, Defaults(false))
        .Static(
            "Kill", [](Component* c, bool complete) { return Tween::KillAll(c, complete); }, Defaults(false))
        .StaticProperty("activeCount", &Tween::ActiveCount)
        .Method("SetEase",
                [](Tween& t, TweenEase e) {
                    t.SetEase(e);
                    // The script receives a shared pointer to this same tween, so the chain goes
                    // on configuring one object. This requires the tween to be owned by a
                    // shared_ptr already; without an owner shared_from_this throws
                    // std::bad_weak_ptr.
                    return t.shared_from_this();
                })
        .Method("SetDelay",
                [](Tween& t, float d) {
                    t.SetDelay(d);
                    return t.shared_from_this();
                })
        .Method(
            "SetLoops",
            [](Tween& t, int32_t n, LoopType type) {
                // The loop type is optional, so SetLoops(3) arrives here as 3 with Restart.
                t.SetLoops(n, type);
                return t.shared_from_this();
            },
            Defaults(LoopType::Restart))
        .Method("SetUpdate",
                [](Tween& t, bool unscaled) {
                    t.SetUpdate(unscaled);
                    return t.shared_from_this();
                })
        .Method("OnComplete",
                [](Tween& t, Delegate<void()> f) {
                    // The delegate is taken by value and moved on, so it must not be used in this
                    // lambda after this line.
                    t.OnComplete(std::move(f));
                    return t.shared_from_this();
                })
        .Method("Pause", &Tween::Pause)
        .Method("Play", &Tween::Play)
        .Method("Kill", &Tween::Kill, Defaults(false))
        .Method("Complete", &Tween::Complete)
        .Property("kind", &Tween::kind)
        .Property("duration", &Tween::duration)
        .Property("delay", &Tween::delay)
        .Property("ease", &Tween::ease)
        .Property("loops", &Tween::loops)
        .Property("elapsed", &Tween::elapsed)
        .Property("isActive", &Tween::isActive)
        .Property("isPlaying", &Tween::isPlaying)
        .Property("isComplete", &Tween::isComplete);
}

// A culling group is a plain class with a constructor, not a component: a script creates it, sets
// its camera and spheres, and has Update and Dispose to call on it.
void BindCullingGroups(Script::Types& types) {
    types.Value<BoundingSphere>("Engine.BoundingSphere")
        .Constructor([](const Vector3& p, float r) {
            return BoundingSphere{p, r};
        })
        .Field("position", &BoundingSphere::position)
        .Field("radius", &BoundingSphere::radius);
    // The two "has become" members are computed by functions and so are properties without a
    // setter; the others are stored fields.
    types.Value<CullingGroupEvent>("Engine.CullingGroupEvent")
        .Field("index", &CullingGroupEvent::index)
        .Field("isVisible", &CullingGroupEvent::isVisible)
        .Field("wasVisible", &CullingGroupEvent::wasVisible)
        .Field("currentDistance", &CullingGroupEvent::currentDistance)
        .Field("previousDistance", &CullingGroupEvent::previousDistance)
        .Property("hasBecomeVisible", &CullingGroupEvent::hasBecomeVisible)
        .Property("hasBecomeInvisible", &CullingGroupEvent::hasBecomeInvisible);
    // SetDistanceReferencePoint is bound for a transform and for a fixed point, with lambdas to
    // pick the overload. The callback onStateChanged is a field, so a script assigns its function
    // to it directly.
    types.Class<CullingGroup>("Engine.CullingGroup")
        .Constructor<>()
        .Field("enabled", &CullingGroup::enabled)
        .Field("targetCamera", &CullingGroup::targetCamera)
        .Field("onStateChanged", &CullingGroup::onStateChanged)
        .Method("SetBoundingSpheres", &CullingGroup::SetBoundingSpheres)
        .Method("SetBoundingSphereCount", &CullingGroup::SetBoundingSphereCount)
        .Method("SetBoundingSphere", &CullingGroup::SetBoundingSphere)
        .Method("SetBoundingDistances", &CullingGroup::SetBoundingDistances)
        .Method("SetDistanceReferencePoint", [](CullingGroup& g, Transform* t) { g.SetDistanceReferencePoint(t); })
        .Method("SetDistanceReferencePoint", [](CullingGroup& g, const Vector3& p) { g.SetDistanceReferencePoint(p); })
        .Method("IsVisible", &CullingGroup::IsVisible)
        .Method("GetDistance", &CullingGroup::GetDistance)
        .Method("QueryIndices", &CullingGroup::QueryIndices, Defaults(-1))
        .Method("Update", &CullingGroup::Update)
        .Method("Dispose", &CullingGroup::Dispose);
}

}  // namespace

void BindAnimation(Script::Types& types) {
    // The assets that these classes load from are declared with them.
    RegisterAnimationLoaders();
    // Curves come before clips, and both before the animator and the legacy animation that play
    // them; curves and gradients also precede the ribbons. A binder added here fits best after
    // those that declare the types it uses.
    BindCurves(types);
    BindClips(types);
    BindAnimator(types);
    BindLegacyAnimation(types);
    BindGradients(types);
    BindRibbons(types);
    BindParticles(types);
    BindTweens(types);
    BindCullingGroups(types);
    // Only the type and its base are declared, so scripts can name the component and use what
    // Component offers, with no members of its own.
    types.Class<SkeletalAnimation, Component>("Engine.SkeletalAnimation");
}

}  // namespace Engine
