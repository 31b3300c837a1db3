/*
 * Asks the gate server whether the client is current and carries out the answer: enter the game,
 * demand a new app, update now, or download ahead. CheckUpdate prepares local state and posts the
 * request; the reply goes through onReply, which parses it, to decide, which picks the routine or
 * retries. The state is static and shared by these steps, above all RemoteVersion, which the URLs
 * and the saved version depend on. Both update routines rely on FileVersionList for the work and
 * record the new version only after the files are in place.
 */
#include "content/update/game_version.h"

#include <filesystem>

#include "content/ports.h"
#include "content/resources/gate_config.h"
#include "content/resources/k_resource_module.h"
#include "content/resources/res_mgr.h"
#include "content/update/download_task.h"
#include "content/update/downloader.h"
#include "content/update/hu_loading.h"
#include "core/json.h"
#include "core/text.h"
#include "engine/scene/log.h"
#include "framework/kv_log.h"
#include "framework/log.h"
#include "framework/util.h"
#include "net/network_manager.h"
#include "sdk/af_event_tracker.h"
#include "sdk/init_sdk.h"
#include "sdk/sdk_model.h"

namespace Korvane {

namespace {

namespace fs = std::filesystem;

constexpr const char* PreHotUpdateDir = "PreHotUpdate";
constexpr int32_t MaxDownloads = 5;
constexpr int32_t TransferPerFrame = 10;
constexpr size_t LoggedResponseLength = 500;

BootPorts& Boot() { return ContentPort().boot; }
std::string Doc(const std::string& relPath) { return KResourceModule::DocumentPath() + relPath; }

/// Replaces a file by writing beside it and renaming, so a cut-off write never leaves half a file.
void WriteReplacing(const std::string& relPath, Engine::ByteSpan bytes) {
    const std::string target = Doc(relPath);
    const std::string pending = target + DownloadTask::PendingSuffix;
    Util::WriteFile(pending, bytes, false);
    // This overload throws when the rename fails, so a caller cannot mistake the old content for
    // the new.
    fs::rename(pending, target);
}

void WriteTextReplacing(const std::string& relPath, std::string_view text) {
    WriteReplacing(relPath, Engine::ByteSpan(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

NetworkManager& Network() {
    if (NetworkManager::Instance) return *NetworkManager::Instance;
    static NetworkManager detached;  // before the boot scene has one; posts need no scene
    return detached;
}

}  // namespace

std::string GameVersion::versionListPath() { return FileVersionList::versionListPath(); }

// The order matters: checkDelOldRes may reset the local version and run initVars again, and the
// request sends that version, so it has to come after. Retries enter here as well, which repeats
// all of these steps.
void GameVersion::CheckUpdate() {
    PreCheckHotUpdate();
    HULoading::Open();
    initVars();
    checkDelOldRes();
    processUpdateCheck();
    HULoading::SetVersion();
}

void GameVersion::PreCheckHotUpdate() {
    try {
        ResMgr::BundleManifest();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(Engine::Format("PreCheckRes failed : {0}", std::string(e.what())));
    }
}

// Clears the previous reply, so URLs built before a new one arrives have no remote version.
// retryCount is left alone on purpose: this runs on each retry, and a reset would keep decide from
// ever reaching its limit.
void GameVersion::initVars() {
    LocalVersion = Version::GetLocalVersion();
    InAppVersion = Version::GetInAppVersion();
    RemoteVersion.reset();
    IsWhiteDevice = false;
    UpdateType = Korvane::UpdateType::NoUpdate;
    InitSdk::LocalVersion = LocalVersion.String;
    if (InitSdk::PkgVersion.empty()) InitSdk::PkgVersion = InAppVersion.String;
}

// The marker file holds the package version that the downloaded content was made for. Without a
// marker it is written and nothing is deleted; with an equal one the content stays; a different
// one means the app package was replaced, so the older downloads are removed.
void GameVersion::checkDelOldRes() {
    std::error_code error;
    if (!fs::is_regular_file(Doc(Version::TransferedVersionFileName), error)) {
        setTransferVersion();
        return;
    }
    const std::string installed = Util::GetFileText(Doc(Version::TransferedVersionFileName));
    const std::string inApp(Engine::AsText(ResMgr::LoadInAppFileBytes(Version::VersionFileName)));
    Log::Info("CheckDelOldRes inAppVersion: {0}, installedVersion: {1}", {inApp, installed});
    // Both sides are trimmed, because the marker is stored trimmed while the package's text may
    // end in a line break.
    if (Engine::Text::Trim(inApp) == Engine::Text::Trim(installed)) return;
    LossTrack::Add(LossReason::resource_decompression1_begin);
    CleanHotUpdateRes();
    LossTrack::Add(LossReason::resource_decompression1_end);
}

void GameVersion::setTransferVersion() {
    const std::string inApp(Engine::AsText(ResMgr::LoadInAppFileBytes(Version::VersionFileName)));
    WriteTextReplacing(Version::TransferedVersionFileName, Engine::Text::Trim(inApp));
    // Sets the local version back to the package's, so the next check starts from there.
    WriteTextReplacing(Version::VersionFileName, inApp);
}

void GameVersion::CleanHotUpdateRes() {
    Util::DeleteFile(Doc(versionListPath()));
    Util::DeleteDir(Doc(KResourceModule::BundlesDirName));
    Util::DeleteDir(Doc(PreHotUpdateDir));
    // Written after the deletions: if the cleaning is cut off, the old marker still differs from
    // the package and the next check cleans again. initVars then reloads the version that has just
    // changed on disk.
    setTransferVersion();
    initVars();
}

// Resets the records but leaves the content files, unlike CleanHotUpdateRes. A later comparison
// can still accept those whose md5 matches.
void GameVersion::CleanHotUpdateStatus() {
    setTransferVersion();
    Util::DeleteFile(Doc(versionListPath()));
}

void GameVersion::SetLocalVersion(const std::string& content) { WriteTextReplacing(Version::VersionFileName, content); }

void GameVersion::SetLocalVersionList(const std::string& content) {
    // Stored zipped; syncRemote had unpacked the text it received.
    WriteReplacing(versionListPath(), Util::Zip(std::string_view(content)));
}

void GameVersion::processUpdateCheck() {
    HULoading::HideProgressBar();
    HULoading::SetLoadingTipUpI18n("id_tips_check_version", "check version");
    HULoading::SetLoadingTip("check_version");
    LossTrack::Add(LossReason::check_update_begin);
    const std::string url = GateConfig::GateUrl() + "/auth/checkupdate";
    const std::string deviceId = InitSdk::GetDeviceId();
    Engine::Json body = Engine::Json::MakeObject();
    body.Set("device_id", deviceId);
    body.Set("version", LocalVersion.String);
    body.Set("pkg_version", InAppVersion.String);
    const std::string json = body.Dump();
    KVDebug::KVLog::Log("requestUpdateInfo, url:" + url + ", device_id:" + deviceId +
                        ", version:" + LocalVersion.String + ", pkg_version:" + InAppVersion.String);
    AfEventTracker::TrackNetWorkBegin("15_check_update_begin");
    // The callback copies url and json, since the reply can come after this method has returned
    // and its locals are gone.
    auto post = Network().PostJsonWithStatusCode(
        url, json,
        [url, json](const std::string& error, const std::string& response, int64_t code) {
            if (!error.empty()) {
                AfEventTracker::TrackNetWorkError("20_check_update_fail", url, json, std::to_string(code), error, "",
                                                  "", "");
            }
            onReply(error, response, code);
        },
        CheckVersionTimeout);
    Boot().startRoutine(std::move(post));
}

// The error is taken by value because a reply that cannot be parsed turns into an error here, so
// decide handles network and parse failures alike.
void GameVersion::onReply(std::string error, const std::string& response, int64_t code) {
    Engine::Debug::Log(
        Engine::Format("requestUpdateInfo response: err:{0}, rsp: {1}, code: {2}", error, response, code));
    if (error.empty()) {
        AfEventTracker::TrackNetWorkEnd("25_check_update_end");
        try {
            const auto reply = Engine::Json::Parse(response);
            const auto target = Version::ParseStrict(reply["target"].AsString());
            if (!reply.IsObject() || !reply["target"].IsString() || !target) throw std::runtime_error("no target");
            // The reply's values are stored only once its target has parsed, so a malformed target
            // leaves RemoteVersion empty as initVars set it.
            IsWhiteDevice = reply["isWhiteDevice"].AsBool(false);
            // The number is cast unchecked; one that matches no case ends in the default branch of
            // decide, which logs it.
            UpdateType = static_cast<Korvane::UpdateType>(reply["UpdateType"].AsInt(0));
            RemoteVersion = *target;
            const std::string country = reply["country"].AsString();
            if (!country.empty()) {
                Country = country;
                Log::Info("SetCountry: " + country);
                GateConfig::SetCountry(country);
            }
        } catch (const std::exception&) {
            error = "Parse response data error.";
        }
    }
    if (!error.empty()) Engine::Debug::LogError("requestUpdateInfo failed: " + error + ", rsp: " + response);
    decide(error, response, code);
}

void GameVersion::decide(const std::string& error, const std::string& response, int64_t code) {
    if (!error.empty()) {
        HULoading::SetLoadingTipUpI18n("id_tips_enter_recheck", "retry check version");
        GateConfig::CleanCountryInfo();
        // Done before the retry, because processUpdateCheck asks GateConfig for the address again
        // and can so reach another host.
        GateConfig::UseNextHost();
        if (retryCount >= 1) {
            const std::string shown =
                response.size() > LoggedResponseLength ? response.substr(0, LoggedResponseLength) : response;
            Log::Error("processUpdateCheck failed: err: {0}, rsp:{1}, code: {2}", {error, shown, code});
        }
        // The count starts at 0, so the first two failures retry by themselves and the third shows
        // the alert. Resetting it there gives the user's retry two automatic ones again.
        if (retryCount < 2) {
            retryCount += 1;
            Boot().startRoutine(retryCheck());
        } else {
            retryCount = 0;
            HULoading::AlertRetry(Engine::Format("requestUpdateInfo failed: {0} code:{1}", error, code),
                                  [] { Boot().startRoutine(retryCheck()); });
        }
        return;
    }
    InitSdk::TrackGameEvent("connect_gate", GateConfig::GateHost(), "", "", "");
    retryCount = 0;
    // Skips the update type altogether: with direct reading the game starts whatever the server
    // answered.
    if (ResMgr::IsReadDirect()) {
        Boot().gotoGame();
        return;
    }
    switch (UpdateType) {
        case Korvane::UpdateType::NoUpdate:
            KVDebug::KVLog::Warning("不需要更新");
            HULoading::SetLoadingTipUpI18n("id_tips_enter", "enter game");
            Boot().delayGotoGame();
            break;
        case Korvane::UpdateType::ForceUpdate:
            KVDebug::KVLog::Warning("强制更包");
            HULoading::SetLoadingTipUpI18n("id_tips_update_app", "update app");
            HULoading::AlertUpdateApp();
            break;
        case Korvane::UpdateType::PreHotUpdate:
            KVDebug::KVLog::Warning("静默下载");
            HULoading::SetLoadingTipUpI18n("id_tips_extra_pack", "download extra pack");
            Boot().startRoutine(preUpdate());
            break;
        case Korvane::UpdateType::HotUpdate:
            KVDebug::KVLog::Warning("正常热更");
            HULoading::SetLoadingTipUpI18n("id_tips_begin_download", "begin downloading");
            Boot().startRoutine(hotUpdate());
            break;
        default:
            KVDebug::KVLog::Error(Engine::Format("Invalid UpdateType: {0}", static_cast<int32_t>(UpdateType)));
            break;
    }
    LossTrack::Add(LossReason::check_update_end);
}

// Waits without blocking and then repeats the whole of CheckUpdate, not just the request, so
// versions and addresses are read afresh.
Engine::Routine GameVersion::retryCheck() {
    co_await Engine::Seconds(1);
    CheckUpdate();
}

Engine::Routine GameVersion::hotUpdate() {
    HULoading::SetLoadingTip("start_hotupdate");
    // The empty directory makes downloads replace the live files directly, and files that are
    // already correct there are not fetched again.
    auto list = std::make_shared<FileVersionList>("", false);
    co_await list->Prepare();
    if (!list->NeedDownloadFiles.empty()) {
        auto progress = [](Downloader& d) {
            const float fraction =
                d.TotalSize > 0 ? static_cast<float>(d.FinishedSize) / static_cast<float>(d.TotalSize) : 1.0f;
            HULoading::SetLoadingPercent(fraction, d.FinishedSize, d.TotalSize);
        };
        co_await list->Download(progress, nullptr, MaxDownloads);
    }
    HULoading::SetLoadingTip("save_version");
    saveVersionInfo(list->RemoteVersionListContent);
    finishUpdate();
}

// Takes two checks to finish. The first finds files missing, downloads them in the background and
// enters the game without recording the new version. A later one finds nothing left to fetch and
// moves the waiting files into place; if none wait, only the version is saved.
Engine::Routine GameVersion::preUpdate() {
    auto list = std::make_shared<FileVersionList>(PreHotUpdateDir, true);
    co_await list->Prepare();
    if (!list->NeedDownloadFiles.empty()) {
        // The list is a parameter, not a capture: a coroutine copies its parameters into its
        // frame, whereas captures live in the lambda object, which is gone after this statement.
        Boot().startRoutine([](std::shared_ptr<FileVersionList> l) -> Engine::Routine {
            co_await l->Download(nullptr, nullptr, MaxDownloads);
        }(list));
        Boot().gotoGame();
        co_return;
    }
    co_await transferPreHotUpdateFiles(list->RemoteVersionListContent, list->AllDownloadFiles);
}

Engine::Routine GameVersion::transferPreHotUpdateFiles(std::string versionList, std::vector<FileVersion> files) {
    Log::Info("GameVersionList.TransferPreHotUpdateFiles");
    const auto total = static_cast<int32_t>(files.size());
    int32_t transferred = 0;
    std::vector<FileVersion> failed;
    for (const auto& file : files) {
        const auto source = ResMgr::LoadFileBytes(std::string(PreHotUpdateDir) + "/" + file.Name, true);
        // Checked again before a live file is replaced, since the source may have been damaged
        // after it was downloaded.
        if (!source || Util::md5ForBytes(*source) != file.MD5) {
            // Retrying cannot mend a lost or damaged source: check again, which downloads it anew.
            Log::Error("transfer source missing or damaged: " + file.Name);
            Boot().startRoutine(retryCheck());
            co_return;
        }
        if (DownloadTask::WriteFile(Doc(file.Name), *source, file.MD5)) {
            transferred += 1;
        } else {
            // One failed write does not stop the rest; only the files collected here are tried
            // again.
            failed.push_back(file);
        }
        HULoading::SetTransferPercent(transferred, total);
        // With no failures, 25 files pause after the 10th and the 20th.
        if (transferred % TransferPerFrame == 0) co_await Engine::NextFrame();
    }
    if (failed.empty()) {
        // The sources go only when all files are placed, because a retry reads them again. If the
        // app stops right after this, the next check finds the placed copies by name and has
        // nothing to fetch.
        Util::DeleteDir(Doc(PreHotUpdateDir));
        saveVersionInfo(versionList);
        finishUpdate();
        co_return;
    }
    KVDebug::KVLog::Error(Engine::Format("transfer files failed files: {0}", total - transferred));
    co_await Engine::Seconds(1);
    // Starts over with the failed files alone, so the progress total shrinks too: if 2 of 25
    // failed, it counts to 2.
    co_await transferPreHotUpdateFiles(versionList, failed);
    CleanHotUpdateStatus();
}

void GameVersion::saveVersionInfo(const std::string& versionList) {
    // The list is saved before the version. If the app stops in between, the version file still
    // names the old version and the next check reports that one to the server.
    SetLocalVersionList(versionList);
    SetLocalVersion(RemoteVersion ? RemoteVersion->String : LocalVersion.String);
}

void GameVersion::finishUpdate() {
    SdkModel::IsReLogin = true;
    Boot().finishHotUpdate();
}

bool GameVersion::IsWindows() {
    // The Windows player only: the editor on Windows reads the content server like a phone.
    if (Util::GetPlayformStr() == "WINDOWS") _isWindowsOrEditor = true;
    return _isWindowsOrEditor;
}

// Windows comes first and uses its own address with the stage in lower case, so "Production" ends
// in "/production". A white device gets its special host only on a Production stage and only if
// one is configured; otherwise the common address applies.
std::string GameVersion::VersionHost() {
    const std::string stage = GateConfig::GetStage();
    if (IsWindows())
        return GateConfig::RawGet("WindowsHotupdateUrl").value_or("") + "/" + Engine::Text::ToLowerAscii(stage);
    if (Engine::Text::Contains(stage, "Production") && IsWhiteDevice) {
        if (auto white = GateConfig::WhiteHotupdateUrl()) return *white;
    }
    return GateConfig::HotUpdateUrl();
}

std::string GameVersion::VersionHostUrl() {
    return VersionHost() + "/" + Util::GetBaseVersion(RemoteVersion ? RemoteVersion->String : "");
}

// For remote version 1.2.3 the address ends in "version_list.1.2.3". It needs the version from the
// reply, so it is useful only after onReply has stored one.
std::string GameVersion::VersionListUrl() {
    return VersionHostUrl() + "/" + KResourceModule::BundlesPathRelative() + "version_list." +
           (RemoteVersion ? RemoteVersion->String : "");
}

}  // namespace Korvane
