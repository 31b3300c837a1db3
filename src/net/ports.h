#pragma once
/// What the network layer needs of higher layers, filled by the boot in one place. Until then
/// each port does nothing, which is what tools and tests without those layers need.
#include <functional>
#include <string>

namespace Korvane {

/// One step of the login process for the tracking service: step, failed address, its parameters,
/// failure code and description, account id, server id and role id; empty texts are unknown.
struct NetworkStep {
    std::string step;
    std::string failedUrl;
    std::string failedUrlParams;
    std::string failedCode;
    std::string failedDescription;
    std::string accountId;
    std::string userServerId;
    std::string roleId;
};

struct NetPorts {
    /// The tracker's network step report; unfilled, the report is dropped.
    std::function<void(const NetworkStep& step)> trackNetWorkError;
};

NetPorts& NetworkPorts();

}  // namespace Korvane
