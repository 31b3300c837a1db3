#pragma once
/// One content version as its version list describes it, and the comparison of a target
/// version's list with the package's and with what the device already holds, which gives the
/// files to download.
///
/// A list has one line per file: "name=md5=size", the name relative to the content root.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/task.h"

namespace Korvane {

class Downloader;

struct FileVersion {
    std::string Name;
    std::string Url;
    std::string MD5;
    int64_t Size = 0;
    /// Lower values are fetched first once any queued file has one above 0.
    int32_t Priority = 0;
};

/// A version list that cannot be trusted as a whole, such as one with a size that is no number.
class VersionListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using FileVersionMap = tsl::ordered_map<std::string, FileVersion>;

class FileVersionList {
public:
    static constexpr int32_t CheckPerFrame = 40;
    using ProgressCallback = std::function<void(Downloader&)>;

    FileVersionList(std::string _downloadDir, bool compareHotUpdatedFiles);

    /// Reads the package's list, fetches the target's, and works out what to download.
    Engine::Routine Prepare();
    Engine::Routine Download(ProgressCallback onProgress, std::function<void()> onFinish, int32_t maxDownloadTasks);

    /// Of a name listed twice the last line counts. A line without three fields or whose name
    /// would leave the content root is logged and skipped; a size that is no number throws
    /// VersionListError.
    static FileVersionMap parse(const std::string& hostUrl, const std::string& content);
    static std::string versionListPath();

    FileVersionMap InApp;
    FileVersionMap Remote;
    std::string RemoteVersionListContent;
    std::vector<FileVersion> NeedDownloadFiles;
    std::vector<FileVersion> AllDownloadFiles;
    bool CompareHotUpdatedFiles = false;
    std::string downloadDir;

private:
    void initLocal();
    Engine::Routine syncRemote();
    Engine::Routine genDownloadList();
    /// Whether the persistent copy at `relpath` decided the entry.
    bool checkFileMD5(const std::string& relpath, const FileVersion& file);
    void addNewFile(const FileVersion& file);
};

}  // namespace Korvane
