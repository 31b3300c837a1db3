/*
 * Wraps one instance of an effect template: it gathers the instance's parts once, then starts,
 * stops, moves and recycles them as a unit. Init must come first, since the other methods work on
 * the handles it stores. Play marks the effect as taken; Die resets it, parks it and reports it to
 * the manager. In between, the manager's late update calls CustomUpdate, which carries out a
 * delayed death or keeps the effect on its parent.
 */
#include "presentation/effects/game_effect.h"

#include "engine/animation/animator.h"
#include "engine/animation/line_renderer.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "presentation/active_below.h"
#include "presentation/effects/effect_mgr.h"
#include "presentation/effects/recyclable_effect_component.h"

namespace Korvane {

namespace {

template <class T>
std::vector<Engine::Ref<T>> RefsOf(const std::vector<T*>& components) {
    return std::vector<Engine::Ref<T>>(components.begin(), components.end());
}

}  // namespace

void GameEffect::Init(const std::string& path, Engine::Transform* root, Engine::SceneObject* go) {
    gameObject = go;
    transform = go->GetTransform();
    assetPath = path;
    pss = RefsOf(go->GetComponentsInChildren<Engine::ParticleSystem>(true));
    trs = RefsOf(go->GetComponentsInChildren<Engine::TrailRenderer>(true));
    animator = FirstActiveBelow<Engine::Animator>(*go);
    lineRenderer = FirstActiveBelow<Engine::LineRenderer>(*go);
    coms = RefsOf(go->GetComponentsInChildren<RecyclableEffectComponent>(true));
    // Works on the lists gathered above, so it has to follow them.
    StopAndClear();
    go->GetTransform()->SetParent(root, true);
    canUse = true;
    m_offset = Engine::Vector3::zero;
    // Read only after the new parent is set, because a local scale is relative to the parent. Die
    // puts this value back.
    m_originalScale = go->GetTransform()->LocalScale();
}

void GameEffect::DeInit() {
    // Emptying the handles makes later calls harmless: the setters test `transform`, and Die does
    // not queue an effect without an object.
    if (Engine::SceneObject* go = gameObject.Get()) Engine::DestroyImmediate(go);
    gameObject = nullptr;
    transform = nullptr;
}

void GameEffect::Play() {
    canUse = false;
    for (const auto& ps : pss) {
        if (ps) ps->Play(false);
    }
    for (const auto& com : coms) {
        if (com) com->OnAwoken();
    }
    if (lineRenderer) lineRenderer->SetEnabled(true);
}

void GameEffect::StopAndClear() {
    for (const auto& ps : pss) {
        if (ps) ps->Stop(false, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    for (const auto& trail : trs) {
        if (trail) trail->Clear();
    }
    if (lineRenderer) lineRenderer->SetEnabled(false);
}

// Only ends the emission: particles already out live on, and trails, line and `canUse` are
// untouched. The effect stays in use until Die.
void GameEffect::Stop() {
    for (const auto& ps : pss) {
        if (ps) ps->Stop(false, Engine::ParticleSystemStopBehavior::StopEmitting);
    }
}

void GameEffect::Die(float delayTime) {
    if (delayTime > 0) {
        // At time 12, a delay of 1.5 stores 13.5, and the first CustomUpdate past 13.5 calls
        // Die(0). A second delayed call replaces the first deadline.
        dieTime = static_cast<float>(Engine::Time::time()) + delayTime;
        return;
    }
    canUse = true;
    StopAndClear();
    // Zero stands for no pending death; a deadline left here would make CustomUpdate kill the
    // effect again after reuse.
    dieTime = 0;
    parent = nullptr;
    if (Engine::Transform* t = transform.Get()) t->SetLocalScale(m_originalScale);
    // The components are told once scale and parent are reset, but before the parking below, so a
    // move they make does not last.
    for (const auto& com : coms) {
        if (com) com->OnRecycled();
    }
    // Parked, not deactivated: showing it again needs no activation.
    if (Engine::Transform* t = transform.Get()) t->SetPosition(poolPos);
    // One whose instance a restart destroyed has nothing left to pool; queued, it would be
    // reported missing from the in-use sets every frame from then on.
    if (!gameObject) return;
    // `shared_from_this` needs the effect to be owned by a shared pointer, as those from
    // MakeEffect are.
    if (EffectMgr* manager = EffectMgr::Instance()) manager->DeleteEffectToPool(shared_from_this());
}

void GameEffect::CustomUpdate() {
    if (dieTime > 0 && Engine::Time::time() > dieTime) {
        Die(0);
        return;
    }
    // A recycled effect must stay parked, so following stops as soon as `canUse` is set.
    if (canUse || !parent) return;
    FollowParent();
}

void GameEffect::FollowParent() {
    Engine::Transform* t = transform.Get();
    Engine::Transform* p = parent.Get();
    // With the parent destroyed, the effect stays where it last stood.
    if (!t || !p) return;
    Engine::Vector3 position = p->Position();
    // The offset is added along world axes and does not turn with the parent: a parent at (10, 0,
    // 5) and an offset of (0, 2, 0) give (10, 2, 5) at any rotation.
    if (m_offset != Engine::Vector3::zero) position += m_offset;
    t->SetPosition(position);
    t->SetRotation(p->Rotation());
}

// While a parent is followed, the next CustomUpdate overwrites a position or rotation set by hand.
void GameEffect::SetPosition(float x, float y, float z) {
    if (Engine::Transform* t = transform.Get()) t->SetPosition({x, y, z});
}

void GameEffect::SetLocalPosition(float x, float y, float z) {
    if (Engine::Transform* t = transform.Get()) t->SetLocalPosition({x, y, z});
}

void GameEffect::SetRotation(float x, float y, float z, float w) {
    if (Engine::Transform* t = transform.Get()) t->SetRotation({x, y, z, w});
}

void GameEffect::SetLocalRotation(float x, float y, float z, float w) {
    if (Engine::Transform* t = transform.Get()) t->SetLocalRotation({x, y, z, w});
}

void GameEffect::SetScale(float x, float y, float z) {
    if (Engine::Transform* t = transform.Get()) t->SetLocalScale({x, y, z});
}

// The object is only followed, not made the parent in the hierarchy, so local positions stay
// relative to the root given to Init. Following once right away puts the effect in place before
// AddEffect plays it. A null object ends the following and leaves the effect where it is.
void GameEffect::SetParent(Engine::SceneObject* obj, float offsetX, float offsetY, float offsetZ) {
    parent = obj ? obj->GetTransform() : nullptr;
    m_offset = {offsetX, offsetY, offsetZ};
    FollowParent();
}

Engine::Animator* GameEffect::GetAnimator() const { return animator.Get(); }

}  // namespace Korvane
