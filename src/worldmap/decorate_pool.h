#pragma once
/// A pool of decoration instances by template path, kept beside the object-wrapper pool for
/// game code that wants plain instances: a released instance is filed under its name (the path
/// it was made from), parked under "VMapDecoratePool" and hidden, and handed out again, last
/// parked first. The streaming does not use it. Main thread only.
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/handle.h"
#include "engine/scene/scene_object.h"
#include "framework/singleton.h"

namespace Korvane {

class VMapDecoratePool : public Singleton<VMapDecoratePool> {
public:
    void Init();
    /// Destroys every parked instance and the pool's root.
    void DeInit();
    /// A parked instance of the path made active, else a new one; none when the template is missing.
    Engine::SceneObject* Create(const std::string& path);
    void Release(Engine::SceneObject* obj);

private:
    friend class Singleton<VMapDecoratePool>;
    VMapDecoratePool() = default;

    Engine::Ref<Engine::SceneObject> _root;
    tsl::ordered_map<std::string, std::vector<Engine::Ref<Engine::SceneObject>>> _pool;
};

}  // namespace Korvane
