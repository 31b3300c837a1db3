#pragma once
/// Configures the crash-report agent once per process, at boot: the version text (package
/// version, then the local one), the stage's app id, the device id as user id, and the log
/// callback that gives each report a line of game context.
#include <map>
#include <memory>
#include <string>

#include "engine/scene/log.h"

namespace Korvane {

class BuglyTool {
public:
    static constexpr const char* VersionFileName = "version.txt";

    static BuglyTool& Instance();

    /// Raises the package reader's error when the package has no version file; the agent then
    /// stays unconfigured.
    void InitBuglySDK();
    void SetUserId(const std::string& uid);
    /// The context line and the message: "ServerId: .. , PlayerId: .. , GameVersion: .. ,
    /// PublicIP: .. <condition>". Safe on any thread.
    std::string BuglyLogCallback(const std::string& condition, const std::string& stacktrace, Engine::LogType type);
    std::map<std::string, std::string> LogCallbackExtrasHandler();
    std::map<std::string, std::string>& AddExtrasByName(std::map<std::string, std::string>& extras,
                                                        const std::string& keyName);

private:
    BuglyTool() = default;
};

/// The boot's entry to the crash reporter.
class SdkController {
public:
    SdkController() = delete;
    static void InitSdk();
};

}  // namespace Korvane
