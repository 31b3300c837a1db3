#pragma once
/// Fetches one content file and checks it by its md5. The bytes go into a file beside the target
/// and are hashed on a worker as they arrive; only a file with the right md5 is renamed over the
/// target, so a partial or wrong file never stands where it could be loaded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "content/update/file_version.h"
#include "core/bytes.h"
#include "core/task.h"

namespace Korvane {

class DownloadTask : public std::enable_shared_from_this<DownloadTask> {
public:
    /// The suffix of the file that a download or a write fills before it is checked.
    static constexpr const char* PendingSuffix = ".download";

    DownloadTask(FileVersion remoteFile, std::string writeTo);

    /// Reports each increment of the downloaded bytes. The task must be held by a shared_ptr.
    Engine::Routine Start(std::function<void(int64_t)> progress);

    /// Whether the file exists with this md5; logs why not.
    static bool CheckFile(const std::string& writeTo, const std::string& md5);
    /// Writes the bytes beside the target and renames them over it when their md5 matches.
    static bool WriteFile(const std::string& writeTo, Engine::ByteSpan data, const std::string& md5);

    FileVersion RemoteFile;
    std::string WriteTo;
    int64_t DownloadedSize = 0;
    bool Success = false;
    std::string Error;

private:
    static Engine::Routine Run(std::shared_ptr<DownloadTask> self, std::function<void(int64_t)> progress);
};

/// Logs a failed check as the target's and puts a checked pending file in place. `actualMd5` is
/// none when the pending file is missing.
bool PlaceChecked(const std::string& pending, const std::string& target, const std::optional<std::string>& actualMd5,
                  const std::string& md5);

}  // namespace Korvane
