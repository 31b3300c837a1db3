/*
 * Hands out wrappers by asset path and takes them back for reuse. `Create` revives a parked
 * wrapper or starts a load, whose result passes through `OnAssetLoad` and `InitObj` to the
 * callback; `Release` disposes the wrapper and parks it. Two members carry the state: `_disposed`
 * marks a wrapper as not in use, and an empty `_root` marks it as destroyed. `CreateMgr` has to
 * run before `Instance` returns a manager.
 */
#include "content/pools/obj_wrapper.h"

#include "content/resources/res_mgr.h"
#include "engine/assets/object_template.h"
#include "engine/scene/transform.h"
#include "framework/kv_log.h"

namespace Korvane {

int32_t& ObjWrapper::UUID() {
    static int32_t last = 0;
    return last;
}

// The increment writes through the returned reference, so the first wrapper gets id 1 and the next
// 2.
ObjWrapper::ObjWrapper(std::string name) : _uuid(++UUID()), _name(std::move(name)) {}

Engine::Task<void> ObjWrapper::Load(std::string assetPath, bool async) {
    // Keeps the wrapper alive across the `co_await`, even if the caller drops its pointer. A
    // `shared_ptr` must already own the wrapper, as `make_shared` in `Create` ensures.
    auto self = shared_from_this();
    _path = std::move(assetPath);
    _root = Engine::SceneObject::Create(_name);
    // Without a path there is nothing to load, and the root doubles as the instance.
    if (_path.empty()) {
        _realObj = _root;
        if (_onAssetLoadCallback) _onAssetLoadCallback(_root.Get());
        co_return;
    }
    std::shared_ptr<Engine::ObjectTemplate> prefab;
    if (async) {
        auto get = ResMgr::Instance()->GetPrefabAsync(_path);
        prefab = co_await get;
    } else {
        prefab = ResMgr::Instance()->GetPrefab(_path);
    }
    if (prefab) OnAssetLoad(Engine::Instantiate(*prefab));
}

void ObjWrapper::OnAssetLoad(Engine::SceneObject* obj) {
    if (!obj) return;
    if (!_root) {
        // Destroyed while the load ran: the instance has no place to go.
        Engine::Destroy(obj);
        // `Destroy` found `_realObj` empty and skipped its own release, so the reference taken by
        // the load goes back here.
        ResMgr::Instance()->ReleasePrefab(_path, 1);
        return;
    }
    _realObj = obj;
    obj->GetTransform()->SetParent(_root->GetTransform(), false);
    InitObj();
}

// Runs on first arrival and again on each reuse, to undo the last holder's position and rotation;
// scale is left as it is. The callback comes last, so it sees the object placed and active.
void ObjWrapper::InitObj() {
    Engine::SceneObject* obj = _realObj.Get();
    if (!obj) return;
    obj->GetTransform()->SetLocalPosition(Engine::Vector3::zero);
    obj->GetTransform()->SetLocalEulerAngles(Engine::Vector3::zero);
    obj->SetActive(true);
    if (_onAssetLoadCallback) _onAssetLoadCallback(obj);
}

void ObjWrapper::SetAssetLoadCallback(AssetLoadCallback cb) {
    _onAssetLoadCallback = std::move(cb);
    if (_realObj && _onAssetLoadCallback) _onAssetLoadCallback(_realObj.Get());
}

void ObjWrapper::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_root) _root->SetActive(false);
    // Otherwise a load that finishes after the release would call the former holder.
    _onAssetLoadCallback = nullptr;
}

void ObjWrapper::Enable() {
    if (!_disposed) return;
    _disposed = false;
    if (_root) _root->SetActive(true);
    InitObj();
}

void ObjWrapper::Destroy() {
    if (!_root) return;
    _disposed = true;
    Engine::Destroy(_root.Get());
    _root = nullptr;
    _onAssetLoadCallback = nullptr;
    if (_realObj) {
        _realObj = nullptr;
        ResMgr::Instance()->ReleasePrefab(_path, 1);
    }
}

void ObjWrapper::SetActive(bool active) {
    if (_root) _root->SetActive(active);
}

void ObjWrapper::SetParent(Engine::Transform* parent) {
    if (_root) _root->GetTransform()->SetParent(parent, true);
}

Engine::Ref<ObjWrapperMgr>& ObjWrapperMgr::Slot() {
    static Engine::Ref<ObjWrapperMgr> instance;
    return instance;
}

ObjWrapperMgr* ObjWrapperMgr::Instance() { return Slot().Get(); }

bool& ObjWrapperMgr::CanExecuteDeInit() {
    static bool can = true;
    return can;
}

// A repeated call keeps the existing manager and its pool. The slot is filled after `Init`, so
// `Instance` does not expose a manager without its root.
void ObjWrapperMgr::CreateMgr() {
    if (Slot()) return;
    Engine::SceneObject* root = Engine::SceneObject::Create("ObjWrapperMgr");
    Engine::DontDestroyOnLoad(root);
    auto* manager = root->AddComponent<ObjWrapperMgr>();
    manager->Init(root);
    Slot() = manager;
}

void ObjWrapperMgr::Init(Engine::SceneObject* root) {
    _root = root;
    _poolWrapper = {};
}

std::shared_ptr<ObjWrapper> ObjWrapperMgr::Create(const std::string& assetPath, bool async) {
    if (auto it = _poolWrapper.find(assetPath); it != _poolWrapper.end()) {
        // `tsl::ordered_map` gives only const access through `it->second`; `value()` is the
        // mutable way in.
        auto& parked = it.value();
        // A parked wrapper that a script destroyed has no root left to show: pass over it.
        while (!parked.empty()) {
            auto wrapper = std::move(parked.back());
            parked.pop_back();
            if (!wrapper->GetRoot()) continue;
            wrapper->Enable();
            return wrapper;
        }
    }
    auto wrapper = std::make_shared<ObjWrapper>(assetPath);
    // The task is not awaited, so an async wrapper may come back without its instance; holders
    // learn of it through `SetAssetLoadCallback`.
    wrapper->Load(assetPath, async);
    return wrapper;
}

void ObjWrapperMgr::Release(const std::shared_ptr<ObjWrapper>& wrapper) {
    if (!wrapper) return;
    // Parking a wrapper twice would let `Create` give it to two holders. Destroyed wrappers also
    // count as disposed and stop here.
    if (wrapper->Disposed()) {
        KVDebug::KVLog::Error("ObjWrapper 重复release了, assetPath=={0}, UID=={1} 请检查",
                              {wrapper->GetAssetPath(), wrapper->GetUUID()});
        return;
    }
    // Moves the root out of the holder's hierarchy, so that it does not go down with the holder's
    // objects.
    if (_root && wrapper->GetRoot()) wrapper->GetRoot()->GetTransform()->SetParent(_root->GetTransform(), true);
    wrapper->Dispose();
    auto it = _poolWrapper.find(wrapper->GetAssetPath());
    if (it == _poolWrapper.end()) it = _poolWrapper.try_emplace(wrapper->GetAssetPath()).first;
    it.value().push_back(wrapper);
}

// The manager and its slot stay in place, so `Create` still works afterwards and loads afresh.
void ObjWrapperMgr::DeInit() {
    for (auto& [path, parked] : _poolWrapper) {
        for (const auto& wrapper : parked)
            wrapper->Destroy();
    }
    _poolWrapper.clear();
}

}  // namespace Korvane
