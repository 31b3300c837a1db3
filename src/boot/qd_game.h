#pragma once
/// The game-start component: `Main::GotoGame` adds it to the boot object, and its wake-up makes
/// sure the Lua environment exists, adds the object pool manager, answers the engine's requests
/// for sprite atlases from the resource manager and runs the scripts' entry module "Init". The
/// restart destroys it; the next game entry adds a new one.
#include <memory>
#include <string>

#include "core/handle.h"
#include "engine/scene/component.h"

namespace Engine {
class AtlasRequestCallback;
}

namespace Korvane {

class QDGame : public Engine::Component {
public:
    static inline Engine::Ref<QDGame> Instance;

    void Awake() override;
    void OnDestroy() override;

    void AddComponents();
    /// Answers with the sprite atlas asset "uiatlas/" + name.
    static void OnAtlasRequested(const std::string& name, std::shared_ptr<Engine::AtlasRequestCallback> callback);
    /// The engine's folders and device values, in debug builds.
    void PrintInfos();
};

}  // namespace Korvane
