/*
 * Holds the process-wide crash agent and the desktop version, which turns engine log errors into
 * text appended to a file. The setters store the report header's fields and the callback;
 * EnableExceptionHandler subscribes to the log, and Report then joins both for each error. One
 * mutex guards those fields, since log messages may arrive on another thread than the setters.
 */
#include "sdk/crash_agent.h"

#include <filesystem>
#include <fstream>

#include "engine/device/device.h"

namespace Korvane {

namespace {
std::shared_ptr<CrashAgent>& Slot() {
    static std::shared_ptr<CrashAgent> agent;
    return agent;
}
}  // namespace

std::shared_ptr<CrashAgent> CrashAgent::Get() {
    if (!Slot()) Slot() = std::make_shared<DesktopCrashAgent>();
    return Slot();
}

// Settings are not carried over to the new agent, so replace it before configuring. After a null,
// the next Get creates a fresh desktop agent.
void CrashAgent::Replace(std::shared_ptr<CrashAgent> agent) { Slot() = std::move(agent); }

DesktopCrashAgent::~DesktopCrashAgent() {
    // The listener captures this, so it must be gone from the log before the object is.
    if (listening_) Engine::Debug::RemoveThreadedListener(listener_);
}

void DesktopCrashAgent::ConfigDefault(const std::string&, const std::string& version, const std::string& user,
                                      int64_t) {
    std::lock_guard lock(mutex_);
    version_ = version;
    userId_ = user;
}

void DesktopCrashAgent::ConfigDebugMode(bool enable) {
    std::lock_guard lock(mutex_);
    debug_ = enable;
}

void DesktopCrashAgent::InitWithAppId(const std::string& appId) {
    std::lock_guard lock(mutex_);
    appId_ = appId;
}

void DesktopCrashAgent::SetUserId(const std::string& userId) {
    std::lock_guard lock(mutex_);
    userId_ = userId;
}

void DesktopCrashAgent::RegisterLogCallback(LogCallback callback) {
    std::lock_guard lock(mutex_);
    callback_ = std::move(callback);
}

void DesktopCrashAgent::EnableExceptionHandler() {
    // A second subscription would write each error twice.
    if (listening_) return;
    listening_ = true;
    listener_ = Engine::Debug::Listener::From(
        [this](const std::string& message, const std::string& stackTrace, Engine::LogType type) {
            if (type == Engine::LogType::Error || type == Engine::LogType::Exception) Report(message, stackTrace, type);
        });
    Engine::Debug::AddThreadedListener(listener_);
}

void DesktopCrashAgent::Report(const std::string& message, const std::string& stackTrace, Engine::LogType type) {
    // Held through the callback and the write, so reports from two threads cannot interleave. The
    // mutex is not recursive: the callback must not call this agent's setters or getters.
    std::lock_guard lock(mutex_);
    const std::string folder = Engine::Device::Info().persistentDataPath;
    // Without a data folder the report is dropped.
    if (folder.empty()) return;
    const std::string text = callback_ ? callback_(message, stackTrace, type) : message;
    std::ofstream out(std::filesystem::path(folder) / "crash-reports.txt", std::ios::app | std::ios::binary);
    out << "app " << appId_ << " version " << version_ << " user " << userId_ << '\n' << text << '\n';
    if (!stackTrace.empty()) out << stackTrace << '\n';
}

std::string DesktopCrashAgent::Version() const {
    std::lock_guard lock(mutex_);
    return version_;
}
std::string DesktopCrashAgent::UserId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}
std::string DesktopCrashAgent::AppId() const {
    std::lock_guard lock(mutex_);
    return appId_;
}
bool DesktopCrashAgent::DebugMode() const {
    std::lock_guard lock(mutex_);
    return debug_;
}

}  // namespace Korvane
