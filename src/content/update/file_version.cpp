/*
 * Works out which files of a target version the device lacks and hands them to a Downloader.
 * Prepare parses the package's list, fetches and parses the remote one, then checks each remote
 * entry against the files on disk and the package. The result is two lists: NeedDownloadFiles has
 * what must be fetched, and AllDownloadFiles adds the files that already wait, correct, in the
 * PreHotUpdate directory. Download needs the first list and so must run after Prepare.
 */
#include "content/update/file_version.h"

#include <filesystem>

#include "content/ports.h"
#include "content/resources/gate_config.h"
#include "content/resources/k_resource_module.h"
#include "content/resources/res_mgr.h"
#include "content/update/downloader.h"
#include "content/update/game_version.h"
#include "content/update/hu_loading.h"
#include "content/update/version.h"
#include "core/text.h"
#include "engine/web/http_client.h"
#include "framework/log.h"
#include "framework/util.h"
#include "sdk/af_event_tracker.h"

namespace Korvane {

namespace {

// Has to match PreHotUpdateDir in game_version.cpp plus a slash; otherwise checkFileMD5 would not
// recognise files that were downloaded ahead.
constexpr const char* PreHotUpdatePrefix = "PreHotUpdate/";
constexpr double VersionListTimeoutSeconds = 10;

}  // namespace

FileVersionList::FileVersionList(std::string _downloadDir, bool compareHotUpdatedFiles)
    : CompareHotUpdatedFiles(compareHotUpdatedFiles), downloadDir(std::move(_downloadDir)) {}

std::string FileVersionList::versionListPath() {
    return KResourceModule::BundlesPathRelative() + Version::VersionListFileName;
}

FileVersionMap FileVersionList::parse(const std::string& hostUrl, const std::string& content) {
    FileVersionMap files;
    for (const std::string& line : Engine::Text::Split(content, '\n')) {
        if (line.empty()) continue;
        const auto fields = Engine::Text::Split(line, '=');
        if (fields.size() != 3 || !ResMgr::StaysInside(fields[0])) {
            if (!fields[0].empty()) Log::Info("Invalid file info: " + fields[0]);
            continue;
        }
        const auto size = ParseVersionNumber(fields[2]);
        // Throws instead of skipping the line, since a skipped file would go missing unnoticed.
        // initLocal then drops the package's list, and syncRemote offers a retry.
        if (!size || *size < 0) throw VersionListError("Invalid file size: " + line);
        // The md5 is part of the address: the line "a/b=0f=12" with host H gives the URL
        // "H/a/b.0f" and a size of 12.
        FileVersion file{fields[0], hostUrl + "/" + fields[0] + "." + fields[1], fields[1], *size, 0};
        files.insert_or_assign(file.Name, std::move(file));
    }
    return files;
}

Engine::Routine FileVersionList::Prepare() {
    initLocal();
    co_await syncRemote();
    co_await genDownloadList();
}

void FileVersionList::initLocal() {
    try {
        InApp = parse(GameVersion::VersionHostUrl(), ResMgr::LoadAndUnzipInAppFile(versionListPath()));
    } catch (const std::exception& e) {
        // Without the package's list every file counts as missing, which costs bytes, not safety.
        Log::Error("The package version list is unusable: {0}", {std::string(e.what())});
        InApp.clear();
    }
}

Engine::Routine FileVersionList::syncRemote() {
    for (;;) {
        HULoading::SetLoadingTip("download_versionlist");
        LossTrack::Add(LossReason::download_version_list);
        // Built anew in each round, because a failed round switches to the next CDN before it asks
        // the user.
        const std::string url = GameVersion::VersionListUrl();
        auto request = Engine::Web::Http::Send({.url = url, .timeoutSeconds = VersionListTimeoutSeconds});
        co_await Engine::Until([&request] { return request->IsDone(); });
        std::string error;
        if (request->GetResult() == Engine::Web::Result::Success) {
            try {
                LossTrack::Add(LossReason::parse_version_list);
                std::string text = Util::Unzip(request->Body());
                HULoading::SetLoadingTip("gen_versionlist");
                Remote = parse(GameVersion::VersionHostUrl(), text);
                // Kept only after parse succeeded, so the text that GameVersion later saves
                // belongs to the same list as Remote.
                RemoteVersionListContent = std::move(text);
                co_return;
            } catch (const std::exception& e) {
                error = e.what();
            }
        } else {
            error = request->Error();
        }
        request.reset();
        const std::string message = "Get remote version list failed: " + url + " " + error;
        Log::Info("Get remote version list failed: {0} {1}", {url, error});
        GateConfig::UseNextCDN();
        // Shared with the alert's callback, which may still be held after this routine is gone; a
        // reference to a local could then dangle.
        auto confirmed = std::make_shared<bool>(false);
        HULoading::AlertRetry(message, [confirmed] { *confirmed = true; });
        auto answered = [confirmed] { return *confirmed; };
        co_await Engine::Until(answered);
    }
}

// For each entry the first place that holds the file decides: the copy in the download directory,
// then, if asked for, the hot-updated copy under the plain name, and last the package's md5. The
// loop pauses while it walks Remote, so neither Remote nor this object may change hands or be
// destroyed meanwhile.
Engine::Routine FileVersionList::genDownloadList() {
    LossTrack::Add(LossReason::generate_download_list);
    const auto total = static_cast<int32_t>(Remote.size());
    int32_t k = 0;
    for (const auto& [name, file] : Remote) {
        HULoading::SetFileCheckPercent(k, total);
        // Spreads the hashing over frames: 100 entries pause at 0, 40 and 80.
        if (k % CheckPerFrame == 0) co_await Engine::NextFrame();
        k += 1;
        const std::string relpath = downloadDir.empty() ? name : downloadDir + "/" + name;
        if (checkFileMD5(relpath, file)) continue;
        if (CompareHotUpdatedFiles && !downloadDir.empty() && checkFileMD5(name, file)) continue;
        const auto inApp = InApp.find(name);
        if (inApp == InApp.end() || inApp->second.MD5 != file.MD5) addNewFile(file);
    }
}

// True means that a file was found, not that it is right: a damaged or unreadable copy is queued
// here, and the caller must not queue it a second time.
bool FileVersionList::checkFileMD5(const std::string& relpath, const FileVersion& file) {
    const std::string path = KResourceModule::DocumentPath() + relpath;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::string md5;
    try {
        md5 = Util::md5file(path);
    } catch (const std::exception&) {
        addNewFile(file);
        return true;
    }
    if (md5 != file.MD5) {
        addNewFile(file);
    } else if (Engine::Text::StartsWith(relpath, PreHotUpdatePrefix)) {
        AllDownloadFiles.push_back(file);
    }
    return true;
}

void FileVersionList::addNewFile(const FileVersion& file) {
    NeedDownloadFiles.push_back(file);
    AllDownloadFiles.push_back(file);
}

Engine::Routine FileVersionList::Download(ProgressCallback onProgress, std::function<void()> onFinish,
                                          int32_t maxDownloadTasks) {
    HULoading::SetLoadingTip("download_files");
    LossTrack::Add(LossReason::resource_update_begin);
    AfEventTracker::TrackNetWorkBegin("45_resource_update_begin");
    // The directory becomes the write prefix, so an empty one sends the files straight to their
    // live places.
    auto downloader = std::make_shared<Downloader>(maxDownloadTasks, NeedDownloadFiles, onProgress, downloadDir);
    co_await downloader->Start(false);
    LossTrack::Add(LossReason::resource_update_end);
    AfEventTracker::TrackNetWorkEnd("55_resource_update_end");
    if (onFinish) onFinish();
}

}  // namespace Korvane
