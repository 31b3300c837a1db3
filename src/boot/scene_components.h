#pragma once
/// The small components of the boot scene: `DontDestroy` keeps its object across scene loads,
/// `GameQualitySetting` is the quality hook the scripts call, and `ScriptHolder` holds type
/// references so that the build keeps those types; it must never run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Korvane {

class DontDestroy : public Engine::Component {
public:
    void Awake() override;
};

class GameQualitySetting : public Engine::Component {
public:
    /// The device keeps the quality level it chose; a script's choice changes nothing.
    static void SetQuality(int32_t level);
    /// Writes the current texture limit, skin weights, anisotropic filtering and anti-aliasing
    /// back unchanged, which makes the renderer apply them again.
    static void Debug();
};

class ScriptHolder : public Engine::Component {
public:
    /// Raises "never run this script." after setting "_UnscaleTime" and writing the quality back.
    void Start() override;

    /// Names of the track, timeline and territory types it keeps.
    std::vector<std::string> types;
};

}  // namespace Korvane
