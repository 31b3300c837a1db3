#pragma once
/// A content version ("1.4.7"), the gate's update decision, and the steps of the boot funnel that
/// reach the tracking services.
#include <cstdint>
#include <optional>
#include <string>

#include "core/enum.h"

namespace Korvane {

class Version {
public:
    static constexpr const char* VersionFileName = "version.txt";
    static constexpr const char* VersionListFileName = "version_list";
    static constexpr const char* TransferedVersionFileName = "transfered_version.txt";

    Version() = default;
    /// Parts that are empty or not numbers count as 0.
    explicit Version(const std::string& version);
    /// The version only when its text is three whole numbers ("1.4.7").
    static std::optional<Version> ParseStrict(const std::string& version);

    /// The persistent "version.txt" as the search strategy finds it (package or downloaded).
    static Version GetLocalVersion();
    /// The package's own "version.txt".
    static Version GetInAppVersion();

    std::string String;
    int32_t Main = 0;
    int32_t Sub = 0;
    int32_t Fix = 0;
};

KORVANE_ENUM(UpdateType, int32_t, NoUpdate = 0, ForceUpdate = 1, PreHotUpdate = 2, HotUpdate = 3);

KORVANE_ENUM(LossReason, int32_t, prepare_first_launch_begin = 0, prepare_first_launch_end = 1, check_update_begin = 2,
             check_update_end = 3, download_version_list = 4, parse_version_list = 5, generate_download_list = 6,
             resource_decompression1_begin = 7, resource_decompression1_end = 8, resource_update_begin = 9,
             resource_update_end = 10, pre_resource_decompression1_begin = 11, resource_decompression1_30per = 12,
             resource_decompression1_60per = 13, pre_resource_decompression1_end = 14);

/// Reports the steps of the boot funnel, so that the publisher sees where players drop off.
class LossTrack {
public:
    static constexpr const char* EventName = "custom_loss";

    /// Every step the host raises carries the value "1".
    static void Add(LossReason reason, const std::string& value = "1");
    static void AddCustomReason(const std::string& reason, const std::string& value);
};

/// A decimal integer with white space around it; an empty text is 0; none for anything else.
std::optional<int64_t> ParseVersionNumber(std::string_view text);

}  // namespace Korvane
