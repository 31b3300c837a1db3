/*
 * Keeps plain decoration instances for reuse, with an instance's name as the key that ties Release
 * to Create. Init makes the root that released instances are parented to, Create takes from the
 * list of a path before it instantiates, and DeInit destroys only what is parked, so instances
 * still handed out stay with their holders.
 */
#include "worldmap/decorate_pool.h"

#include "content/resources/res_mgr.h"
#include "engine/assets/object_template.h"
#include "engine/scene/transform.h"

namespace Korvane {

void VMapDecoratePool::Init() {
    _root = Engine::SceneObject::Create("VMapDecoratePool");
    _pool.clear();
}

void VMapDecoratePool::DeInit() {
    for (auto& [path, parked] : _pool) {
        for (auto& obj : parked) {
            if (obj) Engine::DestroyImmediate(obj.Get());
        }
    }
    _pool.clear();
    if (_root) Engine::DestroyImmediate(_root.Get());
    _root = nullptr;
}

Engine::SceneObject* VMapDecoratePool::Create(const std::string& path) {
    if (auto it = _pool.find(path); it != _pool.end()) {
        // The iterators of tsl::ordered_map give const access to the mapped value; value() is the
        // mutable way in, which pop_back needs.
        auto& parked = it.value();
        while (!parked.empty()) {
            Engine::SceneObject* obj = parked.back().Get();
            parked.pop_back();
            if (!obj) continue;  // destroyed while parked
            obj->SetActive(true);
            return obj;
        }
    }
    const std::shared_ptr<Engine::ObjectTemplate> prefab = ResMgr::Instance()->GetPrefab(path);
    if (!prefab) return nullptr;
    Engine::SceneObject* obj = Engine::Instantiate(*prefab);
    // Release files by name, so an instance renamed while in use would be parked under another
    // path.
    if (obj) obj->SetName(path);
    return obj;
}

void VMapDecoratePool::Release(Engine::SceneObject* obj) {
    if (!obj) return;
    _pool[obj->Name()].emplace_back(obj);
    if (_root) obj->GetTransform()->SetParent(_root->GetTransform(), true);
    obj->SetActive(false);
}

}  // namespace Korvane
