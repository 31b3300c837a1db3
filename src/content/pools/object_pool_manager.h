#pragma once
/// Named pools of scene objects made from one object template each, and typed pools of plain
/// objects keyed by their type's short name. A scene-object pool grows on demand; objects given
/// back stay active but are parked far away under the pool root object "ObjectPool".
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/pools/object_pool.h"
#include "core/handle.h"
#include "core/task.h"
#include "engine/scene/component.h"
#include "framework/type_name.h"

namespace Engine {
class ObjectTemplate;
class SceneObject;
class Transform;
}  // namespace Engine

namespace Korvane {

class GameObjectPool {
public:
    GameObjectPool(std::string poolName, std::shared_ptr<Engine::ObjectTemplate> poolObjectPrefab, int32_t initCount,
                   Engine::Transform* pool);

    /// Throws when the template is missing.
    Engine::SceneObject* NewObjectInstance();
    void AddObjectToPool(Engine::SceneObject* go);
    Engine::SceneObject* NextAvailableObject();
    void ReturnObjectToPool(const std::string& pool, Engine::SceneObject* po);
    size_t AvailableCount() const { return availableObjStack.size(); }

    int32_t poolSize = 0;
    std::string poolName;
    Engine::Ref<Engine::Transform> poolRoot;
    std::shared_ptr<Engine::ObjectTemplate> poolObjectPrefab;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> availableObjStack;
};

class ObjectPoolManager : public Engine::Component {
public:
    static ObjectPoolManager* Instance();
    void Awake() override;

    Engine::Transform* PoolRootObject();
    /// Runs over two frames once started; the pool exists from its second step.
    Engine::Routine CreatePool(std::string poolName, int32_t initSize, std::string prefabName);
    std::shared_ptr<GameObjectPool> GetPool(const std::string& poolName) const;
    bool IsExistPool(const std::string& poolName) const { return m_GameObjectPools.contains(poolName); }
    Engine::SceneObject* Get(const std::string& poolName);
    void Release(const std::string& poolName, Engine::SceneObject* go);

    template <class T>
    std::shared_ptr<ObjectPool<T>> CreatePool(typename ObjectPool<T>::Action actionOnGet = {},
                                              typename ObjectPool<T>::Action actionOnRelease = {}) {
        auto pool = std::make_shared<ObjectPool<T>>(std::move(actionOnGet), std::move(actionOnRelease));
        m_ObjectPools[ShortName<T>()] = pool;
        return pool;
    }
    template <class T>
    std::shared_ptr<ObjectPool<T>> GetPool() const {
        auto it = m_ObjectPools.find(ShortName<T>());
        return it == m_ObjectPools.end() ? nullptr : std::dynamic_pointer_cast<ObjectPool<T>>(it->second);
    }
    template <class T>
    std::shared_ptr<T> Get() {
        auto pool = GetPool<T>();
        return pool ? pool->Get() : nullptr;
    }
    template <class T>
    void Release(std::shared_ptr<T> obj) {
        if (auto pool = GetPool<T>()) pool->Release(std::move(obj));
    }

private:
    template <class T>
    static std::string ShortName() {
        const std::string full = DottedTypeName<T>();
        return full.substr(full.rfind('.') + 1);
    }

    Engine::Ref<Engine::Transform> m_PoolRootObject;
    std::map<std::string, std::shared_ptr<IObjectPool>> m_ObjectPools;
    std::map<std::string, std::shared_ptr<GameObjectPool>> m_GameObjectPools;
};

}  // namespace Korvane
