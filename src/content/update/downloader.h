#pragma once
/// Runs content downloads a few at a time, starting at most one a frame, and retries the failed
/// ones a second after each pass until all have arrived. In daemon mode it keeps waiting for files
/// that scripts add later.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/update/file_version.h"
#include "core/task.h"

namespace Korvane {

class Downloader : public std::enable_shared_from_this<Downloader> {
public:
    using ProgressCallback = std::function<void(Downloader&)>;

    Downloader(int32_t maxDownload, std::string writePrefix);
    Downloader(int32_t maxDownload, const std::vector<FileVersion>& files, ProgressCallback progress,
               std::string writePrefix);

    void AddTask(const FileVersion& fileVersion);
    void SetMaxDownload(int32_t maxDownload) { MaxDownload = maxDownload; }
    void OnFileDowloaded(std::function<void(const std::string&)> cb) { onFileDownloaded = std::move(cb); }
    void OnFileProgress(std::function<void(const std::string&, float)> cb) { onFileProgress = std::move(cb); }
    /// The downloader must be held by a shared_ptr.
    Engine::Routine Start(bool isDaemon);

    /// Where a file lands: below the persistent root, and below the prefix when there is one.
    std::string TargetOf(const std::string& name) const;

    int32_t MaxDownload = 5;
    std::deque<FileVersion> Files;
    std::string WritePrefix;
    int32_t TotalCount = 0;
    int32_t FinishedCount = 0;
    int64_t TotalSize = 0;
    int64_t FinishedSize = 0;
    int32_t downloading = 0;
    ProgressCallback Progress;
    std::function<void(const std::string&)> onFileDownloaded;
    std::function<void(const std::string&, float)> onFileProgress;

private:
    using FailedList = std::shared_ptr<std::vector<FileVersion>>;
    static Engine::Routine Run(std::shared_ptr<Downloader> self, bool isDaemon);
    static Engine::Routine downloadFile(std::shared_ptr<Downloader> self, FileVersion file, FailedList failed);
    void Notify();

    int64_t uncountedSize_ = 0;  // bytes of the files handed to the constructor, counted at the first start
};

}  // namespace Korvane
