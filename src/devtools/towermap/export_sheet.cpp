// The spreadsheet export: the external generator reads the data folder itself.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "core/error.h"
#include "devtools/towermap/export_data.h"
#include "engine/scene/log.h"

extern char** environ;

namespace TowerMapEditor {

namespace {

constexpr const char* kFailed = "生成配置失败。";

/// Starts the program found on the search path with these arguments, without a shell.
pid_t Start(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) throw Engine::IoError("cannot start " + arguments[0] + ": " + std::strerror(error));
    return pid;
}

/// The exit status once the process has ended within the time, or none.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        if (done < 0 && errno != EINTR) throw Engine::IoError(std::string("cannot wait: ") + std::strerror(errno));
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

void ExportDataToSheet::ExportFile(const std::string& dirPath) {
    try {
        const pid_t pid = Start({"python", PythonFilePath, dirPath, OutPath});
        const std::optional<int> status = WaitFor(pid, std::chrono::milliseconds(TimeoutMs));
        if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) return;
        Engine::Debug::LogError(kFailed);
        if (!status) {
            kill(pid, SIGKILL);
            int ignored = 0;
            waitpid(pid, &ignored, 0);
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string(kFailed) + e.what());
    }
}

}  // namespace TowerMapEditor
