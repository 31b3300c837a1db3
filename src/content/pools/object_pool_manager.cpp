/*
 * Lends out scene objects by pool name and takes them back for reuse. The manager's Get and
 * Release look the name up and pass the call to that pool, which pops from the back of its stack
 * or parks the returned object on it. CreatePool is a routine, so Get logs an error and returns
 * null until the routine has passed its first frame wait. Instance reads a slot that Awake fills.
 */
#include "content/pools/object_pool_manager.h"

#include "content/resources/res_mgr.h"
#include "core/error.h"
#include "engine/assets/object_template.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Korvane {

namespace {

Engine::Ref<ObjectPoolManager>& Slot() {
    static Engine::Ref<ObjectPoolManager> instance;
    return instance;
}

/// Out of every camera's view, so parked objects need no deactivation.
const Engine::Vector3 kParking{10000, 10000, 10000};

}  // namespace

GameObjectPool::GameObjectPool(std::string name, std::shared_ptr<Engine::ObjectTemplate> prefab, int32_t initCount,
                               Engine::Transform* pool)
    : poolSize(initCount), poolName(std::move(name)), poolRoot(pool), poolObjectPrefab(std::move(prefab)) {
    // poolSize only drives this first fill: 3 parks three objects, while zero or a negative number
    // parks none and leaves the first take to create one.
    for (int32_t i = 0; i < poolSize; ++i)
        AddObjectToPool(NewObjectInstance());
}

Engine::SceneObject* GameObjectPool::NewObjectInstance() {
    if (!poolObjectPrefab) throw Engine::NullValueError("The pool " + poolName + " has no template to instantiate");
    return Engine::Instantiate(*poolObjectPrefab);
}

void GameObjectPool::AddObjectToPool(Engine::SceneObject* go) {
    availableObjStack.emplace_back(go);
    Engine::Transform* t = go->GetTransform();
    // The pose is reset after reparenting, so whatever rotation, position or scale the last user
    // left is overwritten. The push above does not search for duplicates, so a caller gives an
    // object back once per take.
    t->SetParent(poolRoot.Get(), false);
    t->SetRotation(Engine::Quaternion::identity);
    t->SetPosition(kParking);
    t->SetLocalScale(Engine::Vector3::one);
}

Engine::SceneObject* GameObjectPool::NextAvailableObject() {
    // A parked object destroyed by someone else is gone from the pool.
    while (!availableObjStack.empty() && !availableObjStack.back())
        availableObjStack.pop_back();
    // A new object is pushed and popped again at once, so it gets the same reset as a reused one.
    // Either way the caller receives it under the pool root at kParking and has to place it.
    if (availableObjStack.empty()) AddObjectToPool(NewObjectInstance());
    Engine::SceneObject* go = availableObjStack.back().Get();
    availableObjStack.pop_back();
    // Parking does not deactivate, but the last holder may have done so.
    go->SetActive(true);
    return go;
}

void GameObjectPool::ReturnObjectToPool(const std::string& pool, Engine::SceneObject* po) {
    if (pool != poolName) {
        Engine::Debug::LogError("Trying to add object to incorrect pool " + poolName + " ");
        return;
    }
    // Null is ignored without a log. After a name mismatch above, the object stays where it is and
    // remains the caller's.
    if (po) AddObjectToPool(po);
}

ObjectPoolManager* ObjectPoolManager::Instance() { return Slot().Get(); }

void ObjectPoolManager::Awake() { Slot() = this; }

Engine::Transform* ObjectPoolManager::PoolRootObject() {
    // The root is made on first use. A destroyed one tests false as well, so the next call builds
    // another.
    if (!m_PoolRootObject) {
        Engine::SceneObject* root = Engine::SceneObject::Create("ObjectPool");
        root->GetTransform()->SetParent(GetTransform(), true);
        root->GetTransform()->SetLocalScale(Engine::Vector3::one);
        root->GetTransform()->SetLocalPosition(Engine::Vector3::zero);
        m_PoolRootObject = root->GetTransform();
    }
    return m_PoolRootObject.Get();
}

Engine::Routine ObjectPoolManager::CreatePool(std::string poolName, int32_t initSize, std::string prefabName) {
    Engine::Ref<ObjectPoolManager> self = this;
    ResMgr::Instance()->GetPrefab(prefabName);
    co_await Engine::NextFrame();
    // The manager may have been destroyed during the frame wait; then no pool is made.
    if (!self) co_return;
    auto prefab = ResMgr::Instance()->GetPrefab(prefabName);
    // With no template, an initSize above zero throws here, before the map is touched. With zero
    // the pool is registered and the first take throws instead.
    auto pool = std::make_shared<GameObjectPool>(poolName, prefab, initSize, self->PoolRootObject());
    // An existing pool of the same name is replaced in the map; whoever still holds the old one
    // from GetPool keeps it alive.
    self->m_GameObjectPools[poolName] = pool;
    co_await Engine::NextFrame();
}

std::shared_ptr<GameObjectPool> ObjectPoolManager::GetPool(const std::string& poolName) const {
    auto it = m_GameObjectPools.find(poolName);
    return it == m_GameObjectPools.end() ? nullptr : it->second;
}

Engine::SceneObject* ObjectPoolManager::Get(const std::string& poolName) {
    auto pool = GetPool(poolName);
    if (!pool) {
        Engine::Debug::LogError("Invalid pool name specified: " + poolName);
        return nullptr;
    }
    return pool->NextAvailableObject();
}

void ObjectPoolManager::Release(const std::string& poolName, Engine::SceneObject* go) {
    auto pool = GetPool(poolName);
    if (!pool) {
        Engine::Debug::LogWarning("No pool available with name: " + poolName);
        return;
    }
    pool->ReturnObjectToPool(poolName, go);
}

}  // namespace Korvane
