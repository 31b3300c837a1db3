#pragma once
/// The sound engine's initialisation settings as content: a common settings asset and one per
/// platform, all "soundsettings" entries (a JSON object). The common one carries the platforms it
/// is combined with; an initialiser starts the engine with it.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

class SoundSettings : public Asset {
public:
    /// Platform words, in the order their settings were added.
    std::vector<std::string> platformNames;
    /// The settings of each platform in `platformNames`, in the same order.
    std::vector<std::shared_ptr<SoundSettings>> platformSettings;
};

/// Registers the "soundsettings" loader and the ".soundsettings" resource extension. An entry
/// that is not a JSON object loads as none. The members tune a device's output; this engine takes
/// its output from the device and reads none of them.
void RegisterSoundSettingsAssets();

}  // namespace Engine
