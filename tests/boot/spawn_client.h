#pragma once
/// Starts the real program (or the development server) as a child process, its standard output
/// and error in two files, and reads those files back.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Korvane::Testing {

/// The child's process id, or -1 when it could not start. `args` begins with the program. An
/// `input` descriptor becomes the child's standard input.
inline pid_t SpawnClient(std::vector<std::string> args, const std::filesystem::path& out,
                         const std::filesystem::path& err, int input = -1) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (input >= 0) posix_spawn_file_actions_adddup2(&files, input, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.front(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return spawned == 0 ? pid : -1;
}

/// A child started by SpawnClient, killed when it is dropped before it has ended.
class ChildProcess {
public:
    ChildProcess(std::vector<std::string> args, const std::filesystem::path& out, const std::filesystem::path& err,
                 int input = -1)
        : pid_(SpawnClient(std::move(args), out, err, input)), started_(pid_ > 0) {}
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Kill(); }

    bool Started() const { return started_; }
    /// Whether it has ended (or never started); its exit code is then kept.
    bool Ended() {
        if (pid_ <= 0) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        pid_ = 0;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }
    /// The exit code, or -1 when it was killed at `limit` (or by anyone) or did not start.
    int Wait(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!Ended()) {
            if (std::chrono::steady_clock::now() > end) {
                Kill();
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return exitCode_;
    }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
        exitCode_ = -1;
    }

private:
    pid_t pid_ = 0;
    bool started_ = false;
    int exitCode_ = -1;
};

/// A whole file, "" when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace Korvane::Testing
