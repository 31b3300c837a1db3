/*
 * Sets up the crash agent and supplies the game context for its reports. SdkController::InitSdk
 * goes through the single BuglyTool, which hands the version, mode, app id and user id to
 * CrashAgent::Get() and then turns the handler on. After that control runs the other way: the
 * agent calls BuglyLogCallback, which reads the game data afresh for each report.
 */
#include "sdk/bugly_tool.h"

#include "core/format.h"
#include "sdk/crash_agent.h"
#include "sdk/init_sdk.h"
#include "sdk/ports.h"

namespace Korvane {

namespace {
std::string Text(const Engine::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
}  // namespace

BuglyTool& BuglyTool::Instance() {
    static BuglyTool m_Instance;
    return m_Instance;
}

void BuglyTool::InitBuglySDK() {
    auto& ports = SdkPort();
    // Package text first, local text second: 1.2.0 and 1.2.7 give "1.2.0-1.2.7".
    const std::string version =
        Text(ports.loadInAppFileBytes(VersionFileName)) + "-" + Text(ports.loadFileBytes(VersionFileName, true));
    auto agent = CrashAgent::Get();
    agent->ConfigDefault("", version, "", 0);
    const bool production = ports.isProduction();
    agent->ConfigDebugMode(!production);
    agent->InitWithAppId(production ? ports.services.crashAppIdProduction : ports.services.crashAppIdDevelopment);
    // Has to follow ConfigDefault, whose empty user argument overwrites the id held by the desktop
    // agent.
    SetUserId(InitSdk::GetDeviceId());
    agent->RegisterLogCallback([this](const std::string& condition, const std::string& stacktrace,
                                      Engine::LogType type) { return BuglyLogCallback(condition, stacktrace, type); });
    // Comes last so that the first report already finds the ids and the callback in place.
    agent->EnableExceptionHandler();
}

void BuglyTool::SetUserId(const std::string& uid) { CrashAgent::Get()->SetUserId(uid); }

std::string BuglyTool::BuglyLogCallback(const std::string& condition, const std::string&, Engine::LogType) {
    const auto& data = SdkPort().getData;
    const std::string context =
        Engine::Format("ServerId: {0} , PlayerId: {1} , GameVersion: {2} , PublicIP: {3}", data("ServerId"),
                       data("PlayerId"), data("GameVersion"), data("PublicIP"));
    return Engine::Format("{0} {1}", context, condition);
}

std::map<std::string, std::string> BuglyTool::LogCallbackExtrasHandler() {
    std::map<std::string, std::string> extras;
    for (const char* key : {"ServerId", "PlayerId", "GameVersion", "PublicIP"})
        AddExtrasByName(extras, key);
    return extras;
}

std::map<std::string, std::string>& BuglyTool::AddExtrasByName(std::map<std::string, std::string>& extras,
                                                               const std::string& keyName) {
    const std::string value = SdkPort().getData(keyName);
    // "ServerId" with value "12" is stored under "ServerId:"; an empty value adds nothing and
    // leaves an existing entry alone.
    if (!value.empty()) extras[Engine::Format("{0}:", keyName)] = value;
    return extras;
}

void SdkController::InitSdk() { BuglyTool::Instance().InitBuglySDK(); }

}  // namespace Korvane
