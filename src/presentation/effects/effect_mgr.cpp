/*
 * Moves effect instances round a cycle of three maps keyed by asset path. A request takes an
 * instance from the pool or makes one from its template, and enters it in the in-use map. When the
 * effect dies it queues itself in the waiting map, and LateUpdate carries it from there back to
 * the pool. LateUpdate also drives the effects in use, which is how delayed deaths and following a
 * parent come about.
 */
#include "presentation/effects/effect_mgr.h"

#include "content/resources/res_mgr.h"
#include "core/format.h"
#include "engine/assets/object_template.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Korvane {

// The slot is a handle and not an owner: once the manager is gone it reads as empty, and Create
// can make a new one.
Engine::Ref<EffectMgr>& EffectMgr::Slot() {
    static Engine::Ref<EffectMgr> instance;
    return instance;
}

EffectMgr* EffectMgr::Instance() { return Slot().Get(); }

void EffectMgr::Create() {
    if (Slot()) return;
    Engine::SceneObject* root = Engine::SceneObject::Create("EffectMgr");
    Engine::DontDestroyOnLoad(root);
    auto* manager = root->AddComponent<EffectMgr>();
    // Runs before the slot is filled, so whoever gets the manager through Instance finds its root
    // already set.
    manager->Init(root);
    Slot() = manager;
}

void EffectMgr::Init(Engine::SceneObject* root) {
    EffectRoot = root;
    _poolEffectObjects = {};
    _usingEffectObjects = {};
    _waitToPoolEffectObjects = {};
}

void EffectMgr::DeInit() {
    for (EffectMap* map : {&_poolEffectObjects, &_usingEffectObjects, &_waitToPoolEffectObjects}) {
        // A script may still share one of these effects after the maps are cleared; its object
        // handles are then empty. EffectRoot is left alone, so effects made later still get their
        // parent.
        for (auto& [path, set] : *map) {
            for (int32_t i = 0; i < set.Count(); ++i)
                set[i]->DeInit();
        }
    }
    _poolEffectObjects.clear();
    _usingEffectObjects.clear();
    _waitToPoolEffectObjects.clear();
}

EffectMgr::EffectSet& EffectMgr::SetOf(EffectMap& map, const std::string& assetPath) {
    auto it = map.find(assetPath);
    if (it == map.end()) it = map.try_emplace(assetPath).first;
    // Iterators of this map give only const access through `->second`; `value()` is the way to a
    // set that can be changed.
    return it.value();
}

std::shared_ptr<GameEffect> EffectMgr::TakePooled(const std::string& assetPath) {
    auto it = _poolEffectObjects.find(assetPath);
    if (it == _poolEffectObjects.end()) return nullptr;
    EffectSet& pool = it.value();
    while (pool.Count() > 0) {
        // Held by a shared pointer of its own before the removal, which would otherwise drop what
        // may be the last reference. Taking from the end means a pool of A, B, C gives C and keeps
        // A, B.
        std::shared_ptr<GameEffect> effect = pool[pool.Count() - 1];
        pool.RemoveAt(pool.Count() - 1);
        // An instance whose object was destroyed behind the pool's back cannot be shown again.
        if (effect->gameObject) return effect;
        // The dropped instance must not linger in the in-use set either, where LateUpdate would go
        // on updating it.
        if (auto in = _usingEffectObjects.find(assetPath); in != _usingEffectObjects.end()) in.value().Remove(effect);
    }
    return nullptr;
}

std::shared_ptr<GameEffect> EffectMgr::MakeEffect(const std::string& assetPath) {
    Engine::SceneObject* instance = nullptr;
    try {
        // A failure shows up as an exception or as an empty template. Both leave `instance` null,
        // so one check below handles them, and callers just get a null effect.
        const auto prefab = ResMgr::Instance()->GetPrefab(assetPath);
        if (prefab) instance = Engine::Instantiate(*prefab);
    } catch (const std::exception& e) {
        // A path the catalogues do not know fails like a template that does not load.
        Engine::Debug::LogException(e, "EffectMgr");
    }
    if (!instance) {
        Engine::Debug::LogError("[EffectMgr] Failed to load effect resource '" + assetPath + "'");
        return nullptr;
    }
    auto effect = std::make_shared<GameEffect>();
    effect->Init(assetPath, EffectRoot ? EffectRoot->GetTransform() : nullptr, instance);
    return effect;
}

std::shared_ptr<GameEffect> EffectMgr::TakeEffect(const std::string& assetPath) {
    std::shared_ptr<GameEffect> effect = TakePooled(assetPath);
    if (!effect) effect = MakeEffect(assetPath);
    // Registered before the caller places or plays it, since LateUpdate finds effects only through
    // this map, and moving one to the pool needs its path to be there.
    if (effect) SetOf(_usingEffectObjects, assetPath).AddUnique(effect);
    return effect;
}

std::shared_ptr<GameEffect> EffectMgr::GetEffect(const std::string& assetPath) {
    auto effect = TakeEffect(assetPath);
    if (effect) effect->Wait();
    return effect;
}

std::shared_ptr<GameEffect> EffectMgr::AddWorldEffect(const std::string& assetPath, float x, float y, float z) {
    auto effect = TakeEffect(assetPath);
    if (!effect) return nullptr;
    // Placed before it is played: a pooled effect still stands at the parking position where Die
    // left it, and would start emitting there.
    effect->SetPosition(x, y, z);
    effect->Play();
    return effect;
}

std::shared_ptr<GameEffect> EffectMgr::AddEffect(const std::string& assetPath, Engine::SceneObject* obj, float offsetX,
                                                 float offsetY, float offsetZ) {
    if (!obj) return AddWorldEffect(assetPath, offsetX, offsetY, offsetZ);
    auto effect = TakeEffect(assetPath);
    if (!effect) return nullptr;
    effect->SetParent(obj, offsetX, offsetY, offsetZ);
    effect->Play();
    return effect;
}

void EffectMgr::DeleteEffect(const std::shared_ptr<GameEffect>& effect, float delayTime) {
    if (effect) effect->Die(delayTime);
}

void EffectMgr::DeleteEffectToPool(const std::shared_ptr<GameEffect>& effect) {
    // Filed under the effect's own path, the same key TakeEffect used, so LateUpdate finds the
    // matching in-use set.
    if (effect) SetOf(_waitToPoolEffectObjects, effect->assetPath).AddUnique(effect);
}

// Moving the dead comes before updating the living. An effect that dies inside the update loop
// therefore stays in the waiting map until the next late update.
void EffectMgr::LateUpdate() {
    for (auto it = _waitToPoolEffectObjects.begin(); it != _waitToPoolEffectObjects.end(); ++it) {
        EffectSet& waiting = it.value();
        if (waiting.Count() == 0) continue;
        auto in = _usingEffectObjects.find(it->first);
        if (in == _usingEffectObjects.end()) {
            // Skipping without a Clear leaves these effects queued, so they are tried again at the
            // next late update.
            Engine::Debug::LogError("path==" + it->first + "的特效找不到_usingEffectObjects");
            continue;
        }
        EffectSet& pool = SetOf(_poolEffectObjects, it->first);
        for (int32_t i = 0; i < waiting.Count(); ++i) {
            in.value().Remove(waiting[i]);
            pool.AddUnique(waiting[i]);
        }
        waiting.Clear();
    }
    // By position, and the set looked up again each time: a callback may add a path or an effect.
    for (size_t k = 0; k < _usingEffectObjects.size(); ++k) {
        for (int32_t i = 0; i < _usingEffectObjects.nth(k).value().Count(); ++i) {
            // The copy keeps the effect alive through its own update, whatever callbacks do to the
            // maps. A death in there only queues the effect and leaves this set as it is, so the
            // index does not skip a neighbour.
            std::shared_ptr<GameEffect> effect = _usingEffectObjects.nth(k).value()[i];
            effect->CustomUpdate();
        }
    }
}

}  // namespace Korvane
