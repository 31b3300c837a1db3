#pragma once
/// The version check of every start: reads the content versions, drops downloaded content that an
/// app change made stale, asks the gate what to do, retries with the next gate, and carries out its
/// decision: enter the game, ask for a new app, fetch the next version while playing, or fetch the
/// current one before playing, then save it and restart.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/update/file_version.h"
#include "content/update/version.h"
#include "core/task.h"

namespace Korvane {

class GameVersion {
public:
    static void CheckUpdate();
    static void CleanHotUpdateRes();
    static void CleanHotUpdateStatus();
    static void SetLocalVersion(const std::string& content);
    static void SetLocalVersionList(const std::string& content);

    static std::string VersionHost();
    static std::string VersionHostUrl();
    static std::string VersionListUrl();
    static bool IsWindows();
    static std::string DynamicResVersion() { return LocalVersion.String; }
    static bool AppStoreAudit() { return false; }
    static bool ShowDebugTools() { return false; }
    /// The persistent version list, relative to the persistent root.
    static std::string versionListPath();

    static inline Version LocalVersion;
    static inline Version InAppVersion;
    static inline std::optional<Version> RemoteVersion;
    static inline bool IsWhiteDevice = false;
    static inline Korvane::UpdateType UpdateType = Korvane::UpdateType::NoUpdate;
    static inline int32_t retryCount = 0;
    static inline std::string Country;
    static inline int32_t CheckVersionTimeout = 10;
    static inline bool DisableUpdate = false;

private:
    static void PreCheckHotUpdate();
    static void initVars();
    static void checkDelOldRes();
    static void setTransferVersion();
    static void processUpdateCheck();
    static void onReply(std::string error, const std::string& response, int64_t code);
    static void decide(const std::string& error, const std::string& response, int64_t code);
    static Engine::Routine retryCheck();
    static Engine::Routine hotUpdate();
    static Engine::Routine preUpdate();
    static Engine::Routine transferPreHotUpdateFiles(std::string versionList, std::vector<FileVersion> files);
    static void saveVersionInfo(const std::string& versionList);
    static void finishUpdate();

    static inline bool _isWindowsOrEditor = false;
};

}  // namespace Korvane
