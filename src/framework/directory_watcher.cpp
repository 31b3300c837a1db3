/*
 * Watches a folder tree through one inotify descriptor and hands changed files to a callback. The
 * constructor sets up the descriptors and the initial watches, then starts a thread that sleeps in
 * poll until a file event or the wake-up descriptor ends the wait. Dispatch turns each raw event
 * into a full path, adds watches for new folders and calls the handler for matching files.
 * DirectoryWatcher on top of this fixes the filter to Lua files and owns the notifier.
 */
#include "framework/directory_watcher.h"

#include <fnmatch.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/error.h"
#include "engine/scene/log.h"
#include "framework/log.h"

namespace Korvane {

namespace fs = std::filesystem;

namespace {
// Written-to files, files moved in (editors that save through a rename) and new folders.
constexpr uint32_t kMask = IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO | IN_CREATE | IN_ONLYDIR;
constexpr size_t kBufferBytes = 10240;
}  // namespace

FolderNotifier::FolderNotifier(const std::string& folder, std::string filter, Handler handler)
    : filter_(std::move(filter)), handler_(std::move(handler)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd_ < 0 || wake_ < 0) {
        // Read before the close calls, which may overwrite errno.
        const std::string reason = std::strerror(errno);
        if (fd_ >= 0) close(fd_);
        if (wake_ >= 0) close(wake_);
        throw Engine::IoError("Cannot watch " + folder + ": " + reason);
    }
    try {
        WatchTree(folder);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the descriptors
        // are closed here.
        close(fd_);
        close(wake_);
        throw;
    }
    // Started last, when folders_ is filled: from here on only the new thread uses the map, which
    // is why it needs no lock.
    thread_ = std::thread([this] { Run(); });
}

FolderNotifier::~FolderNotifier() {
    const uint64_t one = 1;
    // Makes wake_ readable, which ends the wait in Run. The descriptors may be closed only after
    // the join, since the thread polls them until it returns.
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    thread_.join();
    close(fd_);
    close(wake_);
}

// An inotify watch covers one folder and not those below it, so each subfolder gets its own. A
// refused watch raises, while a folder that cannot be listed just ends its part of the walk.
void FolderNotifier::WatchTree(const std::string& folder) {
    // IN_ONLYDIR applies to the watch itself; file events inside arrive all the same.
    const int wd = inotify_add_watch(fd_, folder.c_str(), kMask);
    if (wd < 0) throw Engine::IoError("Cannot watch " + folder + ": " + std::strerror(errno));
    folders_[wd] = folder;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) WatchTree(it->path().string());
    }
}

void FolderNotifier::Run() {
    alignas(inotify_event) char buffer[kBufferBytes];
    pollfd waits[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
    while (true) {
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the file events, so a stop request wins and events still waiting are
        // dropped.
        if (waits[1].revents) return;
        const long length = read(fd_, buffer, sizeof buffer);
        if (length > 0) Dispatch(buffer, length);
    }
}

void FolderNotifier::Dispatch(const char* buffer, long length) {
    for (long at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // Events vary in size, as the header is followed by len bytes of name. Moving on before
        // the checks below lets each continue land on the next event.
        at += static_cast<long>(sizeof(inotify_event) + event->len);
        const auto folder = folders_.find(event->wd);
        // A length of 0 means that the event carries no name, so there is no file to report.
        if (folder == folders_.end() || event->len == 0) continue;
        const std::string path = (fs::path(folder->second) / event->name).string();
        if (event->mask & IN_ISDIR) {
            if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
                try {
                    WatchTree(path);
                } catch (const std::exception& e) {
                    // The folder may be gone again before its watch is added. An exception leaving
                    // the thread function would end the process, so it is logged instead.
                    Engine::Debug::LogWarning(e.what());
                }
            }
            continue;
        }
        const bool matches = fnmatch(filter_.c_str(), event->name, 0) == 0;
        // The creation of a file alone is not reported. One save can call the handler more than
        // once, for the modification and again for the close.
        if (!matches || !(event->mask & (IN_CLOSE_WRITE | IN_MODIFY | IN_MOVED_TO))) continue;
        try {
            handler_(path);
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e);
        }
    }
}

DirectoryWatcher::DirectoryWatcher(const std::string& path, Handler handler) {
    Engine::Debug::Log("create directory watcher");
    CreateWatch(path, std::move(handler));
}

void DirectoryWatcher::CreateWatch(const std::string& path, Handler handler) {
    Log::Info(path);
    std::error_code error;
    if (!fs::is_directory(path, error)) return;
    // The new notifier is complete before the assignment stops and destroys a previous one. When
    // the path is not a folder, the return above leaves a previous one running.
    watcher = std::make_unique<FolderNotifier>(path, "*.lua", std::move(handler));
}

}  // namespace Korvane
