#pragma once
/// Reusable instances of object templates by asset path. A wrapper is a root scene object with a
/// running id; under it sits the template's instance, loaded at once or asynchronously. Released
/// wrappers are hidden and parked per path under the manager's persistent object, and the next
/// request for the path takes the one parked last instead of loading again. The instance keeps
/// one reference on its template for the wrapper's whole life; only `Destroy` gives it back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/handle.h"
#include "core/task.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Korvane {

class ObjWrapper : public std::enable_shared_from_this<ObjWrapper> {
public:
    using AssetLoadCallback = std::function<void(Engine::SceneObject*)>;

    explicit ObjWrapper(std::string name);

    /// The last id handed out; ids are never reused within the process.
    static int32_t& UUID();

    /// Nobody needs to await it; a failure leaves the wrapper without instance.
    Engine::Task<void> Load(std::string assetPath, bool async = false);
    void OnAssetLoad(Engine::SceneObject* obj);
    void InitObj();
    /// Called at once when the instance is already there, else when it arrives.
    void SetAssetLoadCallback(AssetLoadCallback cb);
    void Dispose();
    void Enable();
    void Destroy();

    int32_t GetUUID() const { return _uuid; }
    Engine::SceneObject* GetRoot() const { return _root.Get(); }
    Engine::SceneObject* GetRealGameObject() const { return _realObj.Get(); }
    const std::string& GetAssetPath() const { return _path; }
    bool Disposed() const { return _disposed; }
    void SetActive(bool active);
    void SetParent(Engine::Transform* parent);

private:
    int32_t _uuid = 0;
    Engine::Ref<Engine::SceneObject> _root;
    Engine::Ref<Engine::SceneObject> _realObj;
    std::string _name;
    std::string _path;
    AssetLoadCallback _onAssetLoadCallback;
    bool _disposed = false;
};

class ObjWrapperMgr : public Engine::Component {
public:
    static ObjWrapperMgr* Instance();
    /// Read and set by scripts; the host does not consult it.
    static bool& CanExecuteDeInit();

    static void CreateMgr();
    void Init(Engine::SceneObject* root);
    /// Destroys every parked wrapper; wrappers in use keep their roots and instances.
    void DeInit();
    std::shared_ptr<ObjWrapper> Create(const std::string& assetPath, bool async = false);
    /// Parks the wrapper; a second release logs an error and changes nothing.
    void Release(const std::shared_ptr<ObjWrapper>& wrapper);
    void AddRef(const std::string&) {}
    void DeleteRef(const std::string&) {}

    /// The free list of each path, in order of parking.
    tsl::ordered_map<std::string, std::vector<std::shared_ptr<ObjWrapper>>> _poolWrapper;
    Engine::Ref<Engine::SceneObject> _root;

private:
    static Engine::Ref<ObjWrapperMgr>& Slot();
};

}  // namespace Korvane
