#pragma once
/// The crash-report agent: it catches unhandled errors and reports them with the client's
/// version, a user id and a line of game context that the log callback builds. The desktop agent
/// stands in for it on this machine; the boot may put a connected one in its place.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/scene/log.h"

namespace Korvane {

class CrashAgent {
public:
    /// Builds the text of a report from the log message, its stack trace and its kind. The agent
    /// may call it on any thread.
    using LogCallback =
        std::function<std::string(const std::string& condition, const std::string& stackTrace, Engine::LogType type)>;

    virtual ~CrashAgent() = default;
    virtual void ConfigDefault(const std::string& channel, const std::string& version, const std::string& user,
                               int64_t delayMs) = 0;
    virtual void ConfigDebugMode(bool enable) = 0;
    virtual void InitWithAppId(const std::string& appId) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void RegisterLogCallback(LogCallback callback) = 0;
    virtual void EnableExceptionHandler() = 0;

    /// The agent in use: the desktop one until another is put in place.
    static std::shared_ptr<CrashAgent> Get();
    static void Replace(std::shared_ptr<CrashAgent> agent);
};

/// The crash agent on a desktop, where no report service is connected: once its exception handler
/// is on, every error and exception of the engine log becomes a report appended to
/// "crash-reports.txt" in the data folder, headed by the app id, version and user id.
class DesktopCrashAgent : public CrashAgent {
public:
    DesktopCrashAgent() = default;
    ~DesktopCrashAgent() override;
    DesktopCrashAgent(const DesktopCrashAgent&) = delete;
    DesktopCrashAgent& operator=(const DesktopCrashAgent&) = delete;

    void ConfigDefault(const std::string& channel, const std::string& version, const std::string& user,
                       int64_t delayMs) override;
    void ConfigDebugMode(bool enable) override;
    void InitWithAppId(const std::string& appId) override;
    void SetUserId(const std::string& userId) override;
    void RegisterLogCallback(LogCallback callback) override;
    void EnableExceptionHandler() override;

    std::string Version() const;
    std::string UserId() const;
    std::string AppId() const;
    bool DebugMode() const;

private:
    void Report(const std::string& message, const std::string& stackTrace, Engine::LogType type);

    mutable std::mutex mutex_;  // the engine log reports from any thread
    std::string version_;
    std::string userId_;
    std::string appId_;
    bool debug_ = false;
    bool listening_ = false;
    LogCallback callback_;
    Engine::Debug::Listener listener_;
};

}  // namespace Korvane
