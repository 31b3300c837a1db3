#pragma once
/// Sorts the device into a performance class from the graphics device, the processor count and
/// the memory sizes.
#include <cstdint>

#include "core/enum.h"

namespace korvanesdk {

KORVANE_ENUM(DeviceLevel, int32_t, Low = 0, Mid = 1, High = 2);

class CheckDeviceLevelUtil {
public:
    CheckDeviceLevelUtil() = delete;
    static DeviceLevel GetDevicePerformanceLevel();
};

}  // namespace korvanesdk
