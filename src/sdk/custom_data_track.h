#pragma once
/// Sends custom data on both tracking channels, the gate's event report and the attribution
/// service; at boot, the device's details.
#include <cstdint>
#include <string>

#include "core/enum.h"

namespace Korvane {

KORVANE_ENUM(CustomTrackDataType, int32_t, device_details = 0);

class CustomDataTrack {
public:
    CustomDataTrack() = delete;
    static constexpr const char* EventName = "custom_data";

    static void Add(CustomTrackDataType type, const std::string& value);
    /// The device, processor and graphics details as one JSON object under device_details.
    static void TrackDevice();
    /// The largest ASTC block size that the device supports with every smaller one, or "None".
    static std::string MaxSupportASTC();

    static inline bool LogVerbose = true;
    /// Kept for the scripts; the host does not read it.
    static inline bool CsFlag = true;
};

}  // namespace Korvane
