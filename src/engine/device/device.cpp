/*
 * Holds one process-wide set of device values and builds both paths from its packagePath afresh at
 * each call.
 */
#include "engine/device/device.h"

namespace Engine {

DeviceInfo& Device::Info() {
    static DeviceInfo info;
    return info;
}

std::string Device::StreamingAssetsPath() { return "jar:file://" + Info().packagePath + "!/assets"; }

std::string Device::DataPath() { return Info().packagePath; }

}  // namespace Engine
