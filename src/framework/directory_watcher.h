#pragma once
/// Watches a folder tree for files written to, on a thread of its own (Linux inotify). Every
/// folder below the watched one is watched too, also those made while it runs. The handler gets
/// the full path of each file whose name matches the filter and runs on the watching thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

namespace Korvane {

/// The platform's file-system watcher: a file descriptor, its folders and the thread reading it.
class FolderNotifier {
public:
    using Handler = std::function<void(const std::string& fullPath)>;
    /// Raises Engine::IoError when the system refuses a watch.
    FolderNotifier(const std::string& folder, std::string filter, Handler handler);
    FolderNotifier(const FolderNotifier&) = delete;
    FolderNotifier& operator=(const FolderNotifier&) = delete;
    /// Stops the thread and waits for it.
    ~FolderNotifier();

private:
    void WatchTree(const std::string& folder);
    void Run();
    void Dispatch(const char* buffer, long length);

    int fd_ = -1;
    int wake_ = -1;       // an eventfd that ends the thread's wait
    std::string filter_;  // a file-name pattern such as "*.lua"
    Handler handler_;
    std::unordered_map<int, std::string> folders_;  // watch descriptor to folder path
    std::thread thread_;
};

class DirectoryWatcher {
public:
    using Handler = FolderNotifier::Handler;
    /// Logs "create directory watcher", then watches `path` for written ".lua" files.
    DirectoryWatcher(const std::string& path, Handler handler);
    /// Watches the folder, with its subfolders; makes no watcher when the folder is missing.
    void CreateWatch(const std::string& path, Handler handler);
    void Dispose() { watcher.reset(); }
    bool Watching() const { return watcher != nullptr; }

    std::unique_ptr<FolderNotifier> watcher;
};

}  // namespace Korvane
