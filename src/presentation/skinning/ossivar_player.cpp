/*
 * Plays baked clips on one unit: it picks the frame for the current time, hands that frame's
 * values to the renderer's property block, and moves the unit and its joints to match. Play and
 * CrossFade only change state; Update then draws the current time, advances the clocks and follows
 * a transition when a clip ends. Clips that run once use the player's own time, while looping
 * clips read the clock in the shared resources, so units with the same resources stay in step.
 * Shader values, root motion and events are handled when the frame index or clip changes, not on
 * each update. A culled unit keeps counting frames and makes up the skipped shader write when it
 * is seen again.
 */
#include "presentation/skinning/ossivar_player.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "presentation/active_below.h"
#include "presentation/skinning/ossivar_player_mono.h"

namespace Korvane {

namespace {

using State = OssivarPlayerResources::MaterialState;

/// Uniform in [0, max].
float RandomUpTo(float max) {
    static std::mt19937 random{std::random_device{}()};
    // Written as a negated comparison so that NaN also returns 0; the distribution needs a finite,
    // ordered range.
    if (!(max > 0) || !std::isfinite(max)) return 0;
    // The distribution excludes its upper bound, so the bound is moved to the next float to let
    // max itself come up.
    return std::uniform_real_distribution<float>(0, std::nextafter(max, INFINITY))(random);
}

/// ceil(fps x t) modulo (last frame + 1), never negative.
int32_t FrameAtTime(const OssivarClip& clip, float t) {
    // For 0.5 s at 30 fps the run is 16 frames, 0 to 15. Time 0.25 gives ceil(7.5) = 8, time 0.51
    // gives 16, which wraps to 0, and time -0.25 gives -7, which wraps to 9.
    const double frames = static_cast<double>(clip.LastFrame()) + 1;
    const double f = std::ceil(static_cast<double>(clip.fps) * t);
    // Casting NaN or infinity to an integer is undefined, so such a time shows the first frame.
    if (!std::isfinite(f)) return 0;
    const double wrapped = std::fmod(f, frames);
    return static_cast<int32_t>(wrapped < 0 ? wrapped + frames : wrapped);
}

/// The frame of that index; registration made sure every index of the clip's run has one.
OssivarFrame* FrameAt(OssivarClip& clip, int32_t index) {
    // Null only for a clip without frames; an index outside the run is clamped to the nearest end.
    if (clip.frames.empty()) return nullptr;
    return &clip.frames[static_cast<size_t>(std::clamp(index, 0, clip.FrameCount() - 1))];
}

}  // namespace

OssivarPlayer::OssivarPlayer(Engine::SceneObject* unit, std::shared_ptr<OssivarPlayerResources> resources)
    : go(unit), transform(unit->GetTransform()), res(std::move(resources)) {
    // Components already on the unit are reused, so a prepared unit keeps its renderer and filter.
    auto* renderer = unit->GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = unit->AddComponent<Engine::MeshRenderer>();
    auto* filter = unit->GetComponent<Engine::MeshFilter>();
    if (!filter) filter = unit->AddComponent<Engine::MeshFilter>();
    mr = renderer;
    mf = filter;
    // Hidden until its first frame is written, so it never shows an unposed mesh.
    if (Engine::App::isPlaying()) renderer->SetEnabled(false);
    std::vector<std::shared_ptr<Engine::Material>> materials;
    // No clip is playing yet, so these are the materials of the state without root motion and
    // blending. The main material goes in before the shadow one, matching slots 0 and 1 that
    // ApplyMaterials and WriteShaderValues use.
    if (OssivarMaterial* m = GetCurrentMaterial(); m && m->material) materials.push_back(m->material);
    if (OssivarMaterial* s = GetCurrentShadowMaterial(); s && s->material) materials.push_back(s->material);
    renderer->SetSharedMaterials(std::move(materials));
    filter->mesh = res->mesh;
    ConstructJoints();
}

// With duplicate names the first clip in the list is found; empty entries are skipped.
std::shared_ptr<OssivarClip> OssivarPlayer::GetClip(const std::string& clipName) const {
    if (!res || !res->anim) return nullptr;
    for (const auto& clip : res->anim->clips) {
        if (clip && clip->name == clipName) return clip;
    }
    return nullptr;
}

std::shared_ptr<OssivarClip> OssivarPlayer::FindClip(int32_t index) const {
    if (!res || !res->anim || index < 0 || index >= static_cast<int32_t>(res->anim->clips.size())) return nullptr;
    return res->anim->clips[static_cast<size_t>(index)];
}

std::vector<std::string> OssivarPlayer::GetAnimationNames() const {
    std::vector<std::string> names;
    if (!res || !res->anim) return names;
    // An empty entry yields an empty name and is not dropped, so a position in this list is still
    // a valid index for FindClip.
    for (const auto& clip : res->anim->clips)
        names.push_back(clip ? clip->name : std::string());
    return names;
}

bool OssivarPlayer::ShouldBegin(const std::shared_ptr<OssivarClip>& clip) const {
    // Asking for the clip that is already playing does nothing while it loops or is still under
    // way; one that runs once restarts when it has reached its end. The clip must not be null,
    // since the last test reads it.
    return clip != playingClip || !isPlaying || (!clip->Loops() && IsTimeAtTheEndOfLoop());
}

void OssivarPlayer::Play(const std::string& clipName) {
    if (auto clip = GetClip(clipName); clip && ShouldBegin(clip)) SetNewPlayingClip(clip);
}

void OssivarPlayer::Play(int32_t clipIndex) {
    if (auto clip = FindClip(clipIndex); clip && ShouldBegin(clip)) SetNewPlayingClip(clip);
}

void OssivarPlayer::BeginCrossFade(const std::shared_ptr<OssivarClip>& clip, float fadeLength) {
    if (!clip) return;
    // A fade needs two different clips. Asking for the current one leaves a running fade untouched
    // and at most restarts the clip, under the same rule as Play.
    if (clip != playingClip) {
        crossFadeProgress = 0;
        crossFadeTime = fadeLength;
        SetNewPlayingClip(clip);
    } else if (ShouldBegin(clip)) {
        SetNewPlayingClip(clip);
    }
}

void OssivarPlayer::CrossFade(const std::string& clipName, float fadeLength) {
    // With nothing playing there is no pose to fade from, so the clip starts directly.
    if (!playingClip) {
        Play(clipName);
        return;
    }
    BeginCrossFade(GetClip(clipName), fadeLength);
}

void OssivarPlayer::CrossFade(int32_t clipIndex, float fadeLength) {
    if (!playingClip) {
        Play(clipIndex);
        return;
    }
    BeginCrossFade(FindClip(clipIndex), fadeLength);
}

void OssivarPlayer::SetNewPlayingClip(const std::shared_ptr<OssivarClip>& clip) {
    // The old clip and its time have to be saved first: GetCurrentTime depends on playingClip,
    // mTime and timeDiff, all of which are overwritten below.
    lastPlayedClip = playingClip;
    lastPlayedTime = GetCurrentTime();
    isPlaying = true;
    playingClip = clip;
    mTime = 0;
    // -1 matches no frame, so frame 0 of the new clip also contributes its root motion.
    rootMotionFrameIndex = -1;
    editorResetTime = true;
    // Drawn for every clip, but GetCurrentTime adds it only when the clip loops and has individual
    // differences enabled.
    timeDiff = RandomUpTo(clip->length);
}

float OssivarPlayer::GetCurrentTime() const {
    // A clip that runs once has a private clock. Looping clips read the one in the resources,
    // which is why starting a loop does not begin at frame 0 but joins the others where they are.
    if (!playingClip || !playingClip->Loops()) return mTime;
    return res->time + (playingClip->individualDifferenceEnabled ? timeDiff : 0);
}

int32_t OssivarPlayer::GetFrameIndex() const {
    if (!playingClip) return 0;
    const float t = GetCurrentTime();
    // Update pins a finished clip to exactly its length, so this keeps it on its last frame.
    if (t == playingClip->length) return playingClip->LastFrame();
    return FrameAtTime(*playingClip, t);
}

int32_t OssivarPlayer::GetCrossFadeFrameIndex() const {
    if (!lastPlayedClip) return 0;
    // The outgoing clip goes on moving during a fade, because Update advances lastPlayedTime too.
    // One that runs once holds its last frame, while a loop wraps round.
    if (!lastPlayedClip->Loops() && lastPlayedTime >= lastPlayedClip->length) return lastPlayedClip->LastFrame();
    return FrameAtTime(*lastPlayedClip, lastPlayedTime);
}

bool OssivarPlayer::IsBlending() const {
    return OssivarPlayerResources::IsCrossFadeBlending(lastPlayedClip.get(), crossFadeTime, crossFadeProgress);
}

bool OssivarPlayer::BothRootMotion() const {
    return playingClip && playingClip->rootMotionEnabled && rootMotionEnabled;
}

State OssivarPlayer::CurrentMaterialState() const {
    if (!playingClip) return State::RootOff_BlendOff;
    const bool blending = IsBlending();
    // Blending must imply a last played clip, as it is dereferenced here and in UpdateMaterial
    // without another test.
    const bool lastRoot = blending && lastPlayedClip->rootMotionEnabled;
    // Both the clip and the unit have to allow root motion for the RootOn states; the suffix then
    // tells whether the outgoing clip has root motion as well.
    if (BothRootMotion()) {
        if (!blending) return State::RootOn_BlendOff;
        return lastRoot ? State::RootOn_BlendOn_CrossFadeRootOn : State::RootOn_BlendOn_CrossFadeRootOff;
    }
    if (!blending) return State::RootOff_BlendOff;
    return lastRoot ? State::RootOff_BlendOn_CrossFadeRootOn : State::RootOff_BlendOn_CrossFadeRootOff;
}

OssivarMaterial* OssivarPlayer::GetCurrentMaterial() const { return res->GetMaterial(CurrentMaterialState()); }

OssivarMaterial* OssivarPlayer::GetCurrentShadowMaterial() const {
    return res->GetShadowMaterial(CurrentMaterialState());
}

void OssivarPlayer::Update(float deltaTime) {
    if (!playingClip) return;
    // The multiplier scales everything that follows, including the fade, the outgoing clip's time
    // and the step given to the shared resources.
    const float dt = deltaTime * (playingClip->hasSpeedMultiplier ? mSpeedMultiplier : 1);
    OssivarMaterial* material = GetCurrentMaterial();
    // Without a material nothing advances, so the clip waits at its current time and does not run
    // on unseen.
    if (!isPlaying || !material) return;
    OssivarMaterial* shadow = GetCurrentShadowMaterial();
    ApplyMaterials(material, shadow);
    bool ended = false;
    if (!playingClip->Loops()) {
        if (mTime >= playingClip->length) {
            mTime = playingClip->length;
            UpdateMaterial(dt, material, shadow);
        } else {
            // The current time is drawn before it advances, and the first step after a start is
            // thrown away. With steps of 0.1 and a length of 0.25, the first two updates draw 0,
            // the next two draw 0.1 and 0.2, and the fourth reaches the end at 0.25.
            UpdateMaterial(dt, material, shadow);
            mTime += dt;
            if (editorResetTime) {
                mTime = 0;
                editorResetTime = false;
            }
            mTime = std::min(mTime, playingClip->length);
        }
        ended = mTime >= playingClip->length;
    } else {
        UpdateMaterial(dt, material, shadow);
    }
    // Advanced after the drawing, so the first update of a fade is written with progress zero.
    crossFadeProgress += dt;
    lastPlayedTime += dt;
    // A looping clip never counts as ended, so a transition from it does not fire.
    if (!ended || _aniTransitions.empty()) return;
    if (const auto next = _aniTransitions.find(playingClip->name);
        next != _aniTransitions.end() && !next->second.empty())
        Play(std::string(next->second));
}

// Called on each update, but the renderer is touched only when a slot holds the wrong material.
// The shadow slot is replaced only where the renderer already has one; it is not added here. The
// list is copied because the renderer hands out its own as read-only.
void OssivarPlayer::ApplyMaterials(OssivarMaterial* material, OssivarMaterial* shadowMaterial) {
    Engine::MeshRenderer* renderer = mr.Get();
    if (!renderer) return;
    const auto& current = renderer->sharedMaterials();
    const bool first = current.empty() || current[0] != material->material;
    const bool second = current.size() > 1 && current[1] && shadowMaterial && shadowMaterial->material &&
                        current[1] != shadowMaterial->material;
    if (!first && !second) return;
    auto materials = current;
    if (materials.empty()) materials.resize(1);
    materials[0] = material->material;
    if (second) materials[1] = shadowMaterial->material;
    renderer->SetSharedMaterials(std::move(materials));
}

// Outside play mode nothing counts as culled, so an edited unit shows its pose whatever its
// visibility flag says.
bool OssivarPlayer::Culled() const {
    return Engine::App::isPlaying() && !visible && cullingMode != OssivarCullingMode::AlwaysAnimate;
}

void OssivarPlayer::UpdateMaterial(float deltaTime, OssivarMaterial* material, OssivarMaterial* shadowMaterial) {
    // Undoes the hiding done in the constructor. It is tested on each call, so a renderer switched
    // off elsewhere during play comes back on with the next update.
    if (Engine::MeshRenderer* renderer = mr.Get(); renderer && Engine::App::isPlaying() && !renderer->Enabled())
        renderer->SetEnabled(true);
    // The shared clock advances before any unit of the frame reads it, so that units sharing it
    // show the same frame, and it runs whether or not this unit is seen.
    res->Update(deltaTime, material, shadowMaterial, EnableShadow);
    const int32_t f = GetFrameIndex();
    const bool blending = IsBlending();
    int32_t lastIndex = -1;
    OssivarFrame* lastFrame = nullptr;
    if (blending) {
        lastIndex = GetCrossFadeFrameIndex();
        lastFrame = FrameAt(*lastPlayedClip, lastIndex);
    }
    // Ends the call when nothing new is to be shown. A 30 fps clip updated 60 times a second
    // leaves here about every other time, which keeps one frame from moving the unit or raising
    // its events twice. The fade weight is therefore refreshed in step with the frames as well.
    if (playingClip == lastPlayingClip && f == lastPlayingFrameIndex) {
        // A frame that culling kept from the shader is written once the unit is seen again.
        if (culledWrite_ && !Culled()) WriteShaderValues(shadowMaterial, f, lastIndex, lastFrame);
        return;
    }
    // Remembered even when the unit is culled; culledWrite_ then records that the shader values
    // are still owed.
    lastPlayingClip = playingClip;
    lastPlayingFrameIndex = f;
    // The weight of the playing clip; the outgoing one gets the rest.
    const float b = blending ? OssivarPlayerResources::CrossFadeBlendFactor(crossFadeProgress, crossFadeTime) : 1;
    if (Culled()) {
        culledWrite_ = true;
    } else {
        WriteShaderValues(shadowMaterial, f, lastIndex, lastFrame);
    }
    // Only a culled unit skips its root motion: one that is seen moves as its frames show.
    const bool cullsMotion = Engine::App::isPlaying() && cullingMode == OssivarCullingMode::CullCompletely && Culled();
    // The index is tracked apart from the drawn frame, because motion can be skipped while frames
    // go on.
    if (BothRootMotion() && f != rootMotionFrameIndex && !cullsMotion) {
        rootMotionFrameIndex = f;
        // With b = 0.25, an outgoing step of 2 units moves the unit 1.5 and an incoming step of 1
        // moves it 0.25. Only the second call turns the unit, after its own move, so both steps
        // use the same heading. Without a fade lastFrame is null and the first call does nothing.
        DoRootMotion(lastFrame, 1 - b, false);
        DoRootMotion(FrameAt(*playingClip, f), b, true);
    }
    // Events come after the motion, so a listener sees the unit where this frame puts it. During a
    // fade the outgoing clip still raises its own.
    UpdateClipEvent(playingClip.get(), f);
    if (blending) UpdateClipEvent(lastPlayedClip.get(), lastIndex);
}

void OssivarPlayer::WriteShaderValues(OssivarMaterial* shadowMaterial, int32_t frameIndex, int32_t lastIndex,
                                      OssivarFrame* lastFrame) {
    // Cleared before the early return, so a unit without a frame or renderer does not try again
    // until its frame changes.
    culledWrite_ = false;
    OssivarFrame* frame = FrameAt(*playingClip, frameIndex);
    Engine::MeshRenderer* renderer = mr.Get();
    if (!frame || !renderer) return;
    const bool blending = IsBlending();
    // The same block serves both slots, so the shadow is posed from the same frame as the body.
    // The outgoing clip is passed as null when no fade runs.
    res->UpdatePlayingData(mpb, *playingClip, frameIndex, *frame, BothRootMotion(),
                           blending ? lastPlayedClip.get() : nullptr, lastIndex, lastFrame, crossFadeTime,
                           crossFadeProgress);
    renderer->SetPropertyBlock(mpb, 0);
    if (shadowMaterial) renderer->SetPropertyBlock(mpb, 1);
    // Joints are posed only together with the shader values, so those of a culled unit stay where
    // they were last seen.
    UpdateJoints(*frame);
}

void OssivarPlayer::DoRootMotion(const OssivarFrame* frame, float weight, bool rotate) {
    Engine::Transform* t = transform.Get();
    if (!frame || !t) return;
    // The stored rotation is relative to the unit's forward axis, so the same frame moves a turned
    // unit along its new heading. The weight scales the distance but not the turn below.
    const Engine::Vector3 direction = frame->rootMotionDeltaPositionQ * t->Forward();
    t->Translate(direction * (frame->rootMotionDeltaPositionL * weight), Engine::Space::World);
    if (rotate) t->SetRotation(t->Rotation() * frame->rootMotionDeltaRotation);
}

void OssivarPlayer::UpdateClipEvent(const OssivarClip* clip, int32_t frameIndex) {
    // Stops early when nobody listens. Otherwise the first event on this frame is raised and the
    // search ends, so one call raises at most one.
    if (!clip || clip->events.empty() || onAnimEvent.Empty()) return;
    for (const OssivarAnimEvent& e : clip->events) {
        if (e.frameIndex != frameIndex) continue;
        // Needs the player to be owned by a shared pointer; the listener receives that ownership
        // along with the id.
        onAnimEvent(shared_from_this(), e.eventId);
        return;
    }
}

std::optional<std::string> OssivarPlayer::PlayingClipName() const {
    // No clip and a clip with an empty name are different answers, hence the optional.
    if (!playingClip) return std::nullopt;
    return playingClip->name;
}

OssivarWrapMode OssivarPlayer::WrapMode() const {
    return playingClip && playingClip->Loops() ? OssivarWrapMode::Loop : OssivarWrapMode::Once;
}

Engine::Vector3 OssivarPlayer::Position() const {
    Engine::Transform* t = transform.Get();
    return t ? t->Position() : Engine::Vector3::zero;
}

Engine::Vector3 OssivarPlayer::LocalPosition() const {
    Engine::Transform* t = transform.Get();
    return t ? t->LocalPosition() : Engine::Vector3::zero;
}

std::vector<OssivarPlayerJoint*> OssivarPlayer::Joints() const {
    std::vector<OssivarPlayerJoint*> out;
    if (!joints) return out;
    for (const auto& joint : *joints) {
        // Joints destroyed since the list was built are left out here; UpdateJoints is what
        // removes them from the list.
        if (joint) out.push_back(joint.Get());
    }
    return out;
}

bool OssivarPlayer::IsTimeAtTheEndOfLoop() const {
    if (!playingClip) return false;
    // The product is truncated, not rounded up. For 0.5 s at 30 fps it is 15, so this holds from
    // frame 15, the last. For 0.51 s it is 15.3, and it holds from frame 15 although the last is
    // 16.
    return GetFrameIndex() > static_cast<int32_t>(playingClip->length * static_cast<float>(playingClip->fps)) - 1;
}

float OssivarPlayer::NormalizedTime() const {
    if (!playingClip) return 0;
    const int32_t last = static_cast<int32_t>(playingClip->length * static_cast<float>(playingClip->fps)) - 1;
    if (last <= 0) return 0;  // a clip of one frame has no span to divide by
    return static_cast<float>(GetFrameIndex()) / static_cast<float>(last);
}

void OssivarPlayer::SetNormalizedTime(float value) {
    if (!playingClip) return;
    // NaN is handled apart because clamp would pass it through into the clock.
    const float v = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
    const float length = playingClip->length;
    if (!playingClip->Loops()) {
        mTime = v * length;
    } else if (playingClip->individualDifferenceEnabled) {
        // GetCurrentTime adds timeDiff back, so it is taken off here. The extra length keeps the
        // clock from going negative while timeDiff is at most one length: with length 2, value 0.5
        // and offset 0.7 the clock becomes 2.3 and the unit reads 3.
        res->time = length + v * length - timeDiff;
    } else {
        // This is the shared clock, so every looping unit with these resources jumps along.
        res->time = v * length;
    }
}

OssivarCullingMode OssivarPlayer::CullingMode() const {
    return Engine::App::isPlaying() ? cullingMode : OssivarCullingMode::AlwaysAnimate;
}

bool OssivarPlayer::Visible() const { return !Engine::App::isPlaying() || visible; }

void OssivarPlayer::SetRootMotionEnabled(bool on) {
    rootMotionEnabled = on;
    // Forgets the last frame that moved the unit; otherwise switching back on when the loop
    // returns to that same frame would lose its step.
    rootMotionFrameIndex = -1;
}

void OssivarPlayer::SetLODEnabled(bool on) {
    lodEnabled = on;
    // The resources are told at once, so the mesh need not wait for a change of distance band.
    if (res) res->LODSettingChanged(*this);
}

void OssivarPlayer::SetLODMesh(const std::shared_ptr<Engine::Mesh>& mesh) {
    // Null or disabled detail falls back to the full mesh. The filter is written only on a real
    // change, so repeated calls for the same band cost little.
    const std::shared_ptr<Engine::Mesh>& target = lodEnabled && mesh ? mesh : res->mesh;
    if (Engine::MeshFilter* filter = mf.Get(); filter && filter->mesh != target) filter->mesh = target;
}

// Holds until the next clip starts, because SetNewPlayingClip draws a new offset.
void OssivarPlayer::SetTimeDiff(bool on) { timeDiff = on && playingClip ? RandomUpTo(playingClip->length) : 0; }

void OssivarPlayer::SetNormalDiff(float factor) {
    timeDiff = RandomUpTo(playingClip ? playingClip->length : 0) * factor;
}

// Affects only clips that run once, as loops do not read mTime. With no clip the result is 0.
void OssivarPlayer::SetNormalTime(float factor) { mTime = RandomUpTo(playingClip ? playingClip->length : 0) * factor; }

bool OssivarPlayer::AddAniTransition(const std::string& from, const std::string& to) {
    // The first transition from a clip stays; a second one is ignored and returns false.
    return _aniTransitions.try_emplace(from, to).second;
}

std::string OssivarPlayer::GetNextAni(const std::string& clipName) const {
    const auto it = _aniTransitions.find(clipName);
    // Empty means no successor, and Update treats an empty target the same way.
    return it == _aniTransitions.end() ? std::string() : it->second;
}

void OssivarPlayer::SetAniHasSpeedMultiplier(const std::string& clipName) {
    // The flag sits on the clip, which players of the same animation share, so it switches on the
    // multiplier for all of them. Each still applies its own mSpeedMultiplier.
    if (auto clip = GetClip(clipName)) clip->hasSpeedMultiplier = true;
}

void OssivarPlayer::FillEvents(const OssivarClip& clip, std::vector<OssivarAnimEvent>& events) {
    // Replaces what the caller's list held; it does not append.
    events.clear();
    events.insert(events.end(), clip.events.begin(), clip.events.end());
}

Engine::MeshRenderer* OssivarPlayer::Renderer() const { return mr.Get(); }

void OssivarPlayer::ConstructJoints() {
    // Joints are built once. The list is created before the unit is tested, so a later call
    // returns here even if nothing was built.
    if (joints || !res->anim) return;
    joints.emplace();
    Engine::SceneObject* unit = go.Get();
    if (!unit) return;
    // Joints already below the unit are matched by bone guid, so objects attached to them survive
    // a new bake that reorders the bones.
    std::vector<OssivarPlayerJoint*> existing = ActiveBelow<OssivarPlayerJoint>(*unit);
    std::vector<bool> used(existing.size(), false);
    const auto& bones = res->anim->bones;
    for (size_t i = 0; i < bones.size(); ++i) {
        if (!bones[i].isExposed) continue;
        const auto index = static_cast<int32_t>(i);
        size_t k = 0;
        // Used joints are passed over, so two bones with the same guid do not share one joint.
        while (k < existing.size() && (used[k] || existing[k]->boneGUID != bones[i].guid))
            ++k;
        if (k < existing.size()) {
            used[k] = true;
            // The guid matched but the bone has moved in the list, so only the index needs
            // refreshing.
            if (existing[k]->boneIndex != index) existing[k]->Init(index, bones[i].guid);
            joints->emplace_back(existing[k]);
            continue;
        }
        Engine::SceneObject* object = Engine::SceneObject::Create(bones[i].name);
        object->GetTransform()->SetParent(unit->GetTransform(), false);
        object->GetTransform()->SetLocalPosition(Engine::Vector3::zero);
        object->GetTransform()->SetLocalScale(Engine::Vector3::one);
        auto* joint = object->AddComponent<OssivarPlayerJoint>();
        joint->Init(index, bones[i].guid);
        joints->emplace_back(joint);
    }
    // In the editor unmatched joints are kept; clearing them out is limited to play mode.
    if (!Engine::App::isPlaying()) return;
    for (size_t k = 0; k < existing.size(); ++k) {
        if (used[k]) continue;
        // A joint of a bone that is no longer exposed: what hangs on it moves to the unit.
        Engine::Transform* old = existing[k]->GetTransform();
        // Moving a child away shortens the list, so the first one is taken until none is left.
        // This has to finish before the joint is destroyed, or its children would go with it.
        while (old->ChildCount() > 0) {
            Engine::Transform* child = old->GetChild(0);
            child->SetParent(unit->GetTransform(), false);
            child->SetLocalPosition(Engine::Vector3::zero);
        }
        Engine::DestroyImmediate(existing[k]->GetSceneObject());
    }
}

void OssivarPlayer::UpdateJoints(OssivarFrame& frame) {
    if (!joints || !res->anim) return;
    auto& bones = res->anim->bones;
    const int32_t root = res->anim->rootBoneIndex;
    for (size_t i = 0; i < joints->size();) {
        OssivarPlayerJoint* joint = (*joints)[i].Get();
        if (!joint) {
            // The index stays put after an erase, since the next joint has moved into this place.
            joints->erase(joints->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        const int32_t b = joint->boneIndex;
        // A joint whose index does not fit this frame or the bones keeps its last pose.
        if (b < 0 || static_cast<size_t>(b) >= frame.matrices.size() || static_cast<size_t>(b) >= bones.size())
            continue;
        // The frame stores bone pose x bind pose, so multiplying by the inverse bind pose on the
        // right leaves the bone's own pose.
        Engine::Matrix4x4 m = frame.matrices[static_cast<size_t>(b)] * bones[static_cast<size_t>(b)].BindposeInv();
        // With root motion on, the unit's transform already carries the root's movement. Taking
        // the root matrix out on the left keeps the joint from moving twice.
        if (BothRootMotion()) m = frame.RootMotionInv(root) * m;
        Engine::Transform* t = joint->GetTransform();
        t->SetLocalPosition(m.MultiplyPoint3x4(Engine::Vector3::zero));
        t->SetLocalRotation(
            Engine::Quaternion::FromToRotation(Engine::Vector3::right, m.MultiplyVector(Engine::Vector3::right)));
    }
}

}  // namespace Korvane
