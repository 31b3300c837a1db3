#pragma once
/// Knows which event names go to the attribution service as events of their own, and reports the
/// numbered network steps of boot, hot update and connection ("15_check_update_begin" ...).
#include <string>

namespace Korvane {

class AfEventTracker {
public:
    AfEventTracker() = delete;
    /// Exact, case-sensitive membership in the common attribution events.
    static bool IsCommonAfEvent(const std::string& name);
    static void TrackNetWorkBegin(const std::string& step);
    static void TrackNetWorkEnd(const std::string& step);
    static void TrackNetWorkError(const std::string& step, const std::string& failedURL,
                                  const std::string& failedURLParams, const std::string& failedCode,
                                  const std::string& failedDesc, const std::string& accountID,
                                  const std::string& userServerID, const std::string& roleID);
};

}  // namespace Korvane
