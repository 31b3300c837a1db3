/*
 * Grades the device by successive cut-offs: an Intel graphics vendor id or fewer than five
 * processors ends at Low before memory is looked at.
 */
#include "sdk/device_level.h"

#include <string>

#include "engine/device/device.h"
#include "engine/device/graphics.h"
#include "engine/scene/log.h"

namespace korvanesdk {

namespace {
constexpr int32_t kIntelVendor = 0x8086;
}  // namespace

DeviceLevel CheckDeviceLevelUtil::GetDevicePerformanceLevel() {
    const auto& graphics = Engine::Graphics::Info();
    const auto& device = Engine::Device::Info();
    if (graphics.deviceVendorId == kIntelVendor) return DeviceLevel::Low;
    Engine::Debug::Log("CPU核心数:" + std::to_string(device.processorCount));
    if (device.processorCount < 5) return DeviceLevel::Low;
    Engine::Debug::Log("显存:" + std::to_string(graphics.memorySizeMB));
    Engine::Debug::Log("内存:" + std::to_string(device.systemMemoryMB));
    // High needs both sizes: 6000 MB graphics with 8000 MB system memory is High, with 7999 it is
    // Mid, with 3999 Low.
    if (graphics.memorySizeMB >= 6000) {
        if (device.systemMemoryMB >= 8000) return DeviceLevel::High;
        return device.systemMemoryMB >= 4000 ? DeviceLevel::Mid : DeviceLevel::Low;
    }
    if (graphics.memorySizeMB < 2000) return DeviceLevel::Low;
    // From 2000 to 5999 MB of graphics memory, Mid is the ceiling, however large the system
    // memory.
    return device.systemMemoryMB >= 4000 ? DeviceLevel::Mid : DeviceLevel::Low;
}

}  // namespace korvanesdk
