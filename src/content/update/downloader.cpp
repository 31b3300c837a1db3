/*
 * Works through a queue of files with a limited number of transfers at once and keeps the totals
 * that progress callbacks read. Run takes files off the queue and starts a downloadFile routine
 * for each; these routines update the shared counters and put failures into a list that belongs to
 * the pass. Once no transfer is left, Run queues that list again and calls itself.
 */
#include "content/update/downloader.h"

#include <algorithm>

#include "content/ports.h"
#include "content/resources/k_resource_module.h"
#include "content/resources/res_mgr.h"
#include "content/update/download_task.h"
#include "framework/log.h"

namespace Korvane {

Downloader::Downloader(int32_t maxDownload, std::string writePrefix)
    : MaxDownload(maxDownload), WritePrefix(std::move(writePrefix)) {}

Downloader::Downloader(int32_t maxDownload, const std::vector<FileVersion>& files, ProgressCallback progress,
                       std::string writePrefix)
    : MaxDownload(maxDownload),
      Files(files.begin(), files.end()),
      WritePrefix(std::move(writePrefix)),
      TotalCount(static_cast<int32_t>(files.size())),
      Progress(std::move(progress)) {
    for (const auto& file : files)
        uncountedSize_ += file.Size;
}

void Downloader::AddTask(const FileVersion& fileVersion) {
    Files.push_back(fileVersion);
    if (fileVersion.Priority > 0) {
        // Sorts the whole queue by rising priority: adding 2 to 0, 0, 3 gives 0, 0, 2, 3.
        // std::sort promises no order among equal priorities.
        std::sort(Files.begin(), Files.end(),
                  [](const FileVersion& a, const FileVersion& b) { return a.Priority < b.Priority; });
    }
    TotalCount += 1;
    TotalSize += fileVersion.Size;
}

// The root is joined without a separator, so it has to end in one; only the prefix gets a slash of
// its own.
std::string Downloader::TargetOf(const std::string& name) const {
    const std::string root = KResourceModule::DocumentPath();
    return WritePrefix.empty() ? root + name : root + WritePrefix + "/" + name;
}

Engine::Routine Downloader::Start(bool isDaemon) { return Run(shared_from_this(), isDaemon); }

void Downloader::Notify() {
    if (Progress) Progress(*this);
}

Engine::Routine Downloader::Run(std::shared_ptr<Downloader> self, bool isDaemon) {
    Downloader& d = *self;
    d.TotalCount = static_cast<int32_t>(d.Files.size());
    d.FinishedCount = 0;
    d.downloading = 0;
    // Zeroed right after it is added, so a retry pass, which enters Run again, does not count the
    // constructor's files twice. TotalCount, in contrast, restarts with the files of this pass.
    d.TotalSize += d.uncountedSize_;
    d.uncountedSize_ = 0;
    auto failed = std::make_shared<std::vector<FileVersion>>();
    for (;;) {
        while (!d.Files.empty() || d.downloading > 0) {
            if (!d.Files.empty() && d.downloading < d.MaxDownload) {
                FileVersion file = d.Files.front();
                d.Files.pop_front();
                // Raised before the routine starts, because downloadFile lowers it again on each
                // of its exits, including the early one for a rejected name.
                d.downloading += 1;
                ContentPort().boot.startRoutine(downloadFile(self, std::move(file), failed));
            }
            co_await Engine::NextFrame();
        }
        if (!isDaemon) break;
        co_await Engine::Seconds(1);
    }
    if (d.FinishedCount == d.TotalCount) co_return;
    Log::Warning("UpdateRes not complete! remaining: {0}", {d.TotalCount - d.FinishedCount});
    // Rejected names are in neither FinishedCount nor the failed list. If they alone are what
    // remains, another pass could not help.
    if (failed->empty()) co_return;
    d.Files.assign(failed->begin(), failed->end());
    co_await Engine::Seconds(1);
    co_await Run(self, false);
}

Engine::Routine Downloader::downloadFile(std::shared_ptr<Downloader> self, FileVersion file, FailedList failed) {
    Downloader& d = *self;
    if (!ResMgr::StaysInside(file.Name) || (!d.WritePrefix.empty() && !ResMgr::StaysInside(d.WritePrefix))) {
        d.downloading -= 1;
        Log::Error("Invalid file info: " + file.Name);
        co_return;
    }
    auto task = std::make_shared<DownloadTask>(file, d.TargetOf(file.Name));
    auto progress = [&d, task, name = file.Name, size = file.Size](int64_t increment) {
        d.Notify();
        if (d.onFileProgress) {
            const float fraction =
                size > 0 ? static_cast<float>(task->DownloadedSize) / static_cast<float>(size) : 1.0f;
            d.onFileProgress(name, fraction);
        }
        d.FinishedSize += increment;
    };
    co_await task->Start(progress);
    // Keep co_await out between here and the push into the failed list: Run ends its pass when
    // this count reaches zero and must find the failure listed by then.
    d.downloading -= 1;
    if (task->Success) {
        d.FinishedCount += 1;
        d.Notify();
        if (d.onFileDownloaded) d.onFileDownloaded(file.Name);
        co_return;
    }
    // The task reported its full size even though it failed. For a file of 1000 bytes this takes
    // the 1000 back, so the retry can add them again.
    d.FinishedSize -= task->DownloadedSize;
    d.Notify();
    failed->push_back(file);
    Log::Error("UpdateRes failed: " + file.Name + " err: " + task->Error);
}

}  // namespace Korvane
